#pragma once

#include "medium/base_builder.h"

#include <string>
#include <vector>

namespace tavu::test {

// A base of one document per entry of `places`, in order: its NUMERO
// (columns 1-4) is its position from 1, its TEXTO the entry of `texts` at
// that position or "Lugar", its geometry the entry itself.
inline medium::BaseInput placeBase(std::string code, std::string description,
                                   const std::vector<std::vector<medium::GeometryElement>>& places,
                                   const std::vector<std::string>& texts = {})
{
    medium::BaseInput input;
    input.code = std::move(code);
    input.description = std::move(description);
    input.layout.fields = {{"NUMERO", 1, 4, 'N'}};
    input.layout.recordLength = 4;
    input.layout.paragraphs = {"TEXTO"};
    for (std::size_t i = 0; i < places.size(); ++i) {
        medium::InputDocument document;
        document.values = {std::to_string(i + 1)};
        document.paragraphs = {{"TEXTO", i < texts.size() ? texts[i] : "Lugar"}};
        document.geometry = places[i];
        input.documents.push_back(std::move(document));
    }
    return input;
}

// One point where each place is.
inline std::vector<std::vector<medium::GeometryElement>> pointsAt(
    const std::vector<medium::Vertex>& places)
{
    std::vector<std::vector<medium::GeometryElement>> out;
    for (const medium::Vertex& place : places)
        out.push_back({{medium::ElementKind::Point, {{place}}}});
    return out;
}

}  // namespace tavu::test

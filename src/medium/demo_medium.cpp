#include "medium/demo_medium.h"

#include "medium/base_builder.h"
#include "medium/catalogue_writer.h"
#include "medium/fortunes.h"
#include "medium/state_capitals.h"

namespace tavu::medium {

namespace {

// NUMERO 1-5, LINHAS 6-8, AUTOR: 9-68; the longest attributions are cut.
BaseLayout demoLayout()
{
    BaseLayout layout;
    layout.fields = {
        {"NUMERO", 1, 5, 'N'},
        {"LINHAS", 6, 8, 'N'},
        {"AUTOR:", 9, 68, 'C'},
    };
    layout.recordLength = 68;
    layout.paragraphs = {"TEXTO", "AUTOR"};
    return layout;
}

Vertex shifted(const Vertex& v, double dlon, double dlat)
{
    return {v.lon + dlon, v.lat + dlat};
}

// Document n lies near capital (n - 1) mod 27, a little off it so that no two
// share a spot: every tenth is the road to the next capital, every tenth from
// the fifth a square district with a square park inside, the others points.
std::vector<GeometryElement> demoGeometry(std::size_t number)
{
    const std::size_t i = number - 1;
    const Vertex& home = stateCapitals[i % stateCapitals.size()].place;
    const Vertex& next = stateCapitals[(i + 1) % stateCapitals.size()].place;
    const Vertex spot = shifted(home, static_cast<double>(i * 7 % 41) / 100 - 0.2,
                                static_cast<double>(i * 11 % 37) / 100 - 0.18);
    if (number % 10 == 0) {
        const Vertex middle{(spot.lon + next.lon) / 2, (spot.lat + next.lat) / 2};
        const Vertex bend = shifted(middle, 0.5, 0.5);
        return {{ElementKind::Line, {{spot, bend, next}}}};
    }
    if (number % 10 == 5) {
        auto square = [&](double half) {
            return std::vector<Vertex>{shifted(spot, -half, -half), shifted(spot, -half, half),
                                       shifted(spot, half, half), shifted(spot, half, -half)};
        };
        return {{ElementKind::Polygon, {square(0.3), square(0.1)}}};
    }
    return {{ElementKind::Point, {{spot}}}};
}

// Document 1 shows every picture; every third document from the fourth on
// shows one of them, in turn.
std::vector<std::string> demoImages(std::size_t number)
{
    if (number == 1)
        return {demoPictures.begin(), demoPictures.end()};
    if (number % 3 != 1)
        return {};
    return {demoPictures[(number / 3 - 1) % demoPictures.size()]};
}

InputDocument fortuneDocument(std::size_t number, const Fortune& fortune)
{
    InputDocument document;
    document.values = {std::to_string(number), std::to_string(fortune.lines.size()),
                       fortune.author};
    std::string text;
    for (const auto& line : fortune.lines)
        text += line + "\n";
    document.paragraphs.push_back({"TEXTO", std::move(text)});
    if (!fortune.author.empty())
        document.paragraphs.push_back({"AUTOR", fortune.author});
    document.geometry = demoGeometry(number);
    document.images = demoImages(number);
    return document;
}

}  // namespace

bool writeDemoMedium(const std::filesystem::path& root, std::string_view fortunesUtf8,
                     std::string& error)
{
    BaseInput input;
    input.code = demoBaseCode;
    input.description = "Frases e citacoes brasileiras";
    input.layout = demoLayout();
    auto fortunes = parseFortunes(fortunesUtf8);
    input.documents.reserve(fortunes.size());
    for (std::size_t i = 0; i < fortunes.size(); ++i)
        input.documents.push_back(fortuneDocument(i + 1, fortunes[i]));

    return buildBase(root, input, error);
}

}  // namespace tavu::medium

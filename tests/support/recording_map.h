#pragma once

#include "session/map_link.h"

#include <string>
#include <vector>

namespace tavu::test {

// The map window as the result windows see it: every message it gets, as
// its number and arguments.
class RecordingMap : public MapLink {
public:
    void showSearch(int messageNumber, std::int32_t search) override
    {
        calls.push_back(std::to_string(messageNumber) + " " + std::to_string(search));
    }
    void hideSearch(std::int32_t search) override
    {
        calls.push_back(std::to_string(message::hideSearch) + " " + std::to_string(search));
    }
    void setCurrentDocument(std::int32_t search, std::int32_t position) override
    {
        calls.push_back(std::to_string(message::setCurrentDocument) + " " +
                        std::to_string(search) + " " + std::to_string(position));
    }
    std::vector<std::string> calls;
};

}  // namespace tavu::test

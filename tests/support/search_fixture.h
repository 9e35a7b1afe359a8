#pragma once

#include "medium/base_builder.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"
#include "support/temp_dir.h"
#include "textsearch/doc_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavu::test {

// The items of respar.tmp as (count, label).
using Items = std::vector<std::pair<std::int32_t, std::string>>;

// A text base built on drive E, made current, and a work directory of its
// own: searches run as a confirmed dialog leaves them.
template <typename UiType = ScriptedUi>
class SearchFixture : public ::testing::Test {
protected:
    void useBase(const medium::BaseInput& input)
    {
        std::filesystem::create_directories(work);
        std::string error;
        ASSERT_TRUE(medium::buildBase(medium, input, error)) << error;
        auto base = readBaseDescriptor(session.drives, 'E', input.code);
        ASSERT_TRUE(base);
        session.app.currentBase = *base;
    }

    // The next search number, the command line written, the evaluation; the result's count.
    std::int32_t runSearch(const std::string& line,
                           std::optional<std::int32_t> (*evaluate)(Session&))
    {
        beginSearch(session.app);
        clearSearchFiles(session);
        EXPECT_TRUE(writeCommandLine(session, line));
        const auto count = evaluate(session);
        EXPECT_TRUE(count) << "the result stored";
        return count.value_or(-1);
    }

    Items items() const
    {
        Items out;
        for (const PartialItem& item : readPartials(session))
            out.emplace_back(item.count, item.label);
        return out;
    }

    DocList result(std::int32_t number) const
    {
        auto found = readResult(session, number);
        EXPECT_TRUE(found) << "search " << number;
        return found ? found->numbers : DocList{};
    }

    bool exists(const char* name) const { return std::filesystem::exists(session.workFile(name)); }

    TempDir dir;
    std::filesystem::path medium = dir / "medium";
    std::filesystem::path work = dir / "work";
    UiType ui;
    Session session{ui, driveE(medium), work};

private:
    static DriveMap driveE(const std::filesystem::path& root)
    {
        DriveMap drives;
        drives.add('E', root);
        return drives;
    }
};

}  // namespace tavu::test

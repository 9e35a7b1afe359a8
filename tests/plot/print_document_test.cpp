#include "plot/print_document.h"

#include "platform/recording_surface.h"
#include "platform/scripted_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu {
namespace {

// A printer that fails where it is told to, noting what was asked of it.
class ScriptedJob : public PrintJob {
public:
    bool started() const override { return !failAtStart; }
    DrawSurface& page() override { return surface; }
    bool nextPage() override
    {
        steps.push_back("next");
        return !failAtNextPage;
    }
    bool failed() const override { return pagesPlotted > failAfterPages; }
    bool finish() override
    {
        steps.push_back("finish");
        return !failAtFinish;
    }
    void discard() override { steps.push_back("discard"); }

    bool failAtStart = false, failAtNextPage = false, failAtFinish = false;
    int failAfterPages = 1000;
    int pagesPlotted = 0;
    std::vector<std::string> steps;
    RecordingSurface surface;
};

TEST(PrintDocumentTest, AFailingPrinterLeavesNoDocumentAndSaysSo)
{
    struct Case {
        const char* name;
        void (*arrange)(ScriptedJob&);
        int pages;  // plotted
        std::vector<std::string> steps;
    } cases[] = {
        {"sound", [](ScriptedJob&) {}, 2, {"next", "finish"}},
        {"no start", [](ScriptedJob& j) { j.failAtStart = true; }, 0, {"discard"}},
        {"second page", [](ScriptedJob& j) { j.failAtNextPage = true; }, 1, {"next", "discard"}},
        {"mid-page", [](ScriptedJob& j) { j.failAfterPages = 0; }, 1, {"discard"}},
        {"at the end", [](ScriptedJob& j) { j.failAtFinish = true; }, 2,
         {"next", "finish", "discard"}},
    };
    for (const Case& c : cases) {
        ScriptedJob job;
        c.arrange(job);
        ScriptedUi ui;
        int ownerId = 0;
        const bool sound = std::string(c.name) == "sound";
        EXPECT_EQ(printDocument(job, 2, [&](DrawSurface&) { ++job.pagesPlotted; }, ui,
                                WindowHandle{&ownerId}),
                  sound)
            << c.name;
        EXPECT_EQ(job.pagesPlotted, c.pages) << c.name;
        EXPECT_EQ(job.steps, c.steps) << c.name;
        ASSERT_EQ(ui.messages().size(), sound ? 0u : 1u) << c.name;
        if (!sound) {
            EXPECT_EQ(ui.messages()[0].text, "A impressora falhou.\nO mapa nao foi impresso !");
            EXPECT_EQ(ui.messages()[0].caption, "Imprime");
            EXPECT_EQ(ui.messages()[0].icon, Icon::Stop);
        }
    }
}

}  // namespace
}  // namespace tavu

#include "studyarea/theme_choice.h"

#include "platform/text_reader.h"
#include "studyarea/line_fields.h"

#include <algorithm>
#include <cstdint>

namespace tavu {

namespace {

constexpr const char* caption = "Escolha de Temas";

std::optional<TextReader> openDictionary(const DriveMap& drives, const StudyArea& area)
{
    return TextReader::open(drives, studyAreaFile(area, themeDictionaryName));
}

std::string upperCased(std::string word)
{
    for (char& c : word)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return word;
}

void refuseLine(Ui& ui, WindowHandle owner, int position, ThemeLineProblem problem)
{
    const std::string line = "Linha " + std::to_string(position + 1) + " do dicionario de temas";
    const char* why = problem == ThemeLineProblem::TooLong ? " longa demais !" : " incompleta !";
    ui.warn(owner, line + why, caption);
}

}  // namespace

std::optional<LineNames> listThemes(const DriveMap& drives, const StudyArea& area)
{
    auto dictionary = openDictionary(drives, area);
    if (!dictionary)
        return std::nullopt;
    return LineNames(*dictionary, themeLineLimit);
}

ThemeLine parseThemeLine(std::string_view line)
{
    if (line.size() > themeLineLimit)
        return {std::nullopt, ThemeLineProblem::TooLong};
    TextReader in{std::string(line)};
    Theme theme;
    std::string numberWord;
    if (!in.scanWord(theme.file) || !in.scanWord(theme.name) || !in.scanWord(theme.kindWord) ||
        !in.scanWord(numberWord) || !in.scanWord(theme.legend))
        return {std::nullopt, ThemeLineProblem::Incomplete};
    const auto number = wholeInteger(numberWord);
    if (!number)
        return {std::nullopt, ThemeLineProblem::Incomplete};
    if (theme.file.size() > themeFileLimit || theme.name.size() > themeNameLimit ||
        theme.kindWord.size() > themeKindLimit || theme.legend.size() > themeLegendLimit)
        return {std::nullopt, ThemeLineProblem::TooLong};
    theme.kindWord = upperCased(std::move(theme.kindWord));
    theme.kind = themeKindOf(theme.kindWord);
    theme.number = static_cast<std::int16_t>(*number);
    return {std::move(theme), ThemeLineProblem::None};
}

bool chooseThemes(Ui& ui, WindowHandle owner, const DriveMap& drives, StudyArea& area,
                  std::vector<int> selected, const ImageComposer& composeImage)
{
    std::ranges::sort(selected);
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    const bool hadThemes = !area.chosenThemes.empty();
    releaseThemes(area);
    auto dictionary = openDictionary(drives, area);
    if (!dictionary)
        return hadThemes;
    std::string line;
    int position = -1;
    bool imageSeen = false;
    for (int wanted : selected) {
        if (wanted < 0)
            continue;
        while (position < wanted && dictionary->readLine(line, themeLineLimit + 1))
            ++position;
        if (position < wanted)
            break;  // the dictionary ended before: nothing more to take
        ThemeLine parsed = parseThemeLine(line);
        if (!parsed.theme) {
            refuseLine(ui, owner, position, parsed.problem);
            continue;
        }
        if (area.chosenThemes.size() == maxChosenThemes) {
            ui.warn(owner, "Somente os 50 primeiros temas escolhidos serao considerados !",
                    caption);
            break;
        }
        Theme& theme = *parsed.theme;
        if (theme.kind == ThemeKind::Image) {
            if (imageSeen) {
                ui.message(owner, "Somente a primeira IMAGEM escolhida sera considerada !", caption,
                           Icon::Stop, Buttons::Ok);
                continue;
            }
            imageSeen = true;
            if (composeImage && !composeImage(theme))
                continue;
        }
        area.chosenThemes.push_back({std::move(theme), chosenThemePriority});
    }
    return hadThemes;
}

void releaseThemes(StudyArea& area)
{
    area.chosenThemes.clear();
}

}  // namespace tavu

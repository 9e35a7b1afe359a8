#include "studyarea/theme_priority.h"

#include <algorithm>
#include <cstdint>

namespace tavu {

namespace {

constexpr std::size_t priorityFieldLimit = 9;

std::string lineOf(const ChosenTheme& t)
{
    return std::to_string(t.priority) + " - " + t.theme.name;
}

// As atoi reads the field: blanks, a sign, the leading digits; 0 without any.
int priorityOf(std::string text)
{
    if (text.size() > priorityFieldLimit)
        text.resize(priorityFieldLimit);
    std::size_t p = 0;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
        ++p;
    const bool negative = p < text.size() && text[p] == '-';
    if (p < text.size() && (text[p] == '-' || text[p] == '+'))
        ++p;
    std::int64_t value = 0;  // nine characters hold no more than nine digits
    for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p)
        value = value * 10 + (text[p] - '0');
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

void sortThemesByPriority(std::vector<ChosenTheme>& themes)
{
    std::ranges::stable_sort(themes, [](const ChosenTheme& a, const ChosenTheme& b) {
        return a.priority > b.priority;
    });
}

PriorityForm::PriorityForm(std::vector<ChosenTheme>& themes) : themes_(themes)
{
    for (const ChosenTheme& t : themes_)
        lines_.push_back(lineOf(t));
}

void PriorityForm::select(std::size_t line)
{
    if (line >= themes_.size())
        return;
    selected_ = line;
    nameField_ = themes_[line].theme.name;
    showStep(themes_[line].priority);
    scrollEnabled_ = true;
    applyEnabled_ = true;
}

void PriorityForm::showStep(int priority)
{
    shown_ = priority;
    priorityField_ = std::to_string(priority);
}

void PriorityForm::scrollUp()
{
    if (scrollEnabled_)
        showStep(shown_ + 1 > 9 ? 0 : shown_ + 1);
}

void PriorityForm::scrollDown()
{
    if (scrollEnabled_)
        showStep(shown_ - 1 < 0 ? 9 : shown_ - 1);
}

void PriorityForm::typePriority(std::string text)
{
    priorityField_ = std::move(text);
}

void PriorityForm::apply()
{
    if (!applyEnabled_ || !selected_)
        return;
    ChosenTheme& theme = themes_[*selected_];
    const int priority = priorityOf(priorityField_);
    if (priority != theme.priority) {
        changed_ = true;
        theme.priority = priority;
        lines_[*selected_] = lineOf(theme);
    }
    nameField_ = " ";
    priorityField_ = " ";
    applyEnabled_ = false;
}

bool PriorityForm::confirm()
{
    if (changed_)
        sortThemesByPriority(themes_);
    return changed_;
}

}  // namespace tavu

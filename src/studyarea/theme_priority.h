#pragma once

#include "studyarea/study_area.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavu {

// Descending priority, equal priorities keeping their order (so priority 9
// is drawn first, underneath, and 0 last, on top).
void sortThemesByPriority(std::vector<ChosenTheme>& themes);

// "Prioriza Temas" as its controls see it; the dialog shows these fields and
// calls these steps.
class PriorityForm {
public:
    explicit PriorityForm(std::vector<ChosenTheme>& themes);

    // One line per chosen theme, in list order: "%1d - name".
    const std::vector<std::string>& lines() const { return lines_; }
    const std::string& nameField() const { return nameField_; }
    const std::string& priorityField() const { return priorityField_; }
    bool scrollEnabled() const { return scrollEnabled_; }
    bool applyEnabled() const { return applyEnabled_; }

    void select(std::size_t line);
    // The scroll arrows step the shown priority, 9 up to 0 and 0 down to 9;
    // nothing is stored until "Aplique".
    void scrollUp();
    void scrollDown();
    // What the user types into the priority field.
    void typePriority(std::string text);
    // Stores the field's priority (its leading digits, at most 9 characters)
    // in the selected theme when it differs, then blanks both fields.
    void apply();
    // "OK": true when a priority changed; the themes are then sorted.
    bool confirm();

private:
    void showStep(int priority);

    std::vector<ChosenTheme>& themes_;
    std::vector<std::string> lines_;
    std::optional<std::size_t> selected_;
    int shown_ = 0;
    std::string nameField_;
    std::string priorityField_;
    bool scrollEnabled_ = false;
    bool applyEnabled_ = false;
    bool changed_ = false;
};

}  // namespace tavu

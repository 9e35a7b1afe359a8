#pragma once

#include "platform/ui.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace tavu {

// What failed, for the exception being handled (call only inside a catch
// block): its what() text, or a fixed text for one of no standard type.
std::string escapedExceptionText();

// Runs a program's whole work; an exception that escapes it is written on
// `err` as "PROGRAM: stopped by an error: WHAT" and the program ends with 1.
int runCatchingEscapes(const char* program, std::ostream& err, const std::function<int()>& run);

// Around the delivery of one event: an exception its handler lets escape is
// shown as a critical message with caption "Tavu" and the event counts as
// not handled, so the program goes on. One that escapes while that message
// is up (from the events of the box itself) is not shown again.
class EscapeGuard {
public:
    explicit EscapeGuard(Ui& ui) : ui_(ui) {}

    template <typename Deliver>
    bool deliver(Deliver&& delivery)
    {
        try {
            return delivery();
        } catch (...) {
            showEscaped();
            return false;
        }
    }

private:
    void showEscaped();  // inside the catch block

    Ui& ui_;
    bool showing_ = false;
};

}  // namespace tavu

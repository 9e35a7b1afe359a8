#include "app/escaped_exceptions.h"

#include <exception>
#include <ostream>

namespace tavu {

std::string escapedExceptionText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of no standard type";
    }
}

int runCatchingEscapes(const char* program, std::ostream& err, const std::function<int()>& run)
{
    try {
        return run();
    } catch (...) {
        err << program << ": stopped by an error: " << escapedExceptionText() << std::endl;
        return 1;
    }
}

void EscapeGuard::showEscaped()
{
    if (showing_)
        return;
    showing_ = true;
    ui_.message({}, "A operacao foi interrompida por um erro: " + escapedExceptionText(), "Tavu",
                Icon::Stop, Buttons::Ok);
    showing_ = false;
}

}  // namespace tavu

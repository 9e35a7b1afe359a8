#include "platform/program_directory.h"

#include <system_error>

namespace tavu {

std::filesystem::path programDirectory()
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program.parent_path();
}

}  // namespace tavu

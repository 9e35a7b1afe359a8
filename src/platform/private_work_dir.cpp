#include "platform/private_work_dir.h"

#include "platform/exit_cleanup.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace tavu {

PrivateWorkDir::PrivateWorkDir(std::string_view program)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + std::string(program) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    path_ = makeRemovedAtExit([&] {
        return ::mkdtemp(name.data()) ? std::filesystem::path(name.data()) : std::filesystem::path();
    });
}

PrivateWorkDir::~PrivateWorkDir()
{
    if (path_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    keepAtExit(path_);
}

}  // namespace tavu

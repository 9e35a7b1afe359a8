/*
 * Runs a builder only when the target path is missing; whatever already stands there counts as
 * complete, and its contents are not examined.
 */
#include "built_once.h"

namespace tavu::bench {

void buildOnce(const std::filesystem::path& target,
               const std::function<void(const std::filesystem::path&)>& build)
{
    namespace fs = std::filesystem;
    if (fs::exists(target))
        return;
    fs::path scratch = target;
    scratch += ".part";
    fs::remove_all(scratch);  // what an interrupted run left
    fs::create_directories(scratch);
    build(scratch);
    fs::rename(scratch, target);
}

}  // namespace tavu::bench

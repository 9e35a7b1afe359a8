// A library that tells it was loaded: loading it creates the file named by
// TAVU_LOAD_MARKER. The connection tests name it where a connection string
// could make a driver or an extension be loaded.
#include <cstdio>
#include <cstdlib>

namespace {

struct Marker {
    Marker()
    {
        if (const char* path = std::getenv("TAVU_LOAD_MARKER"))
            if (std::FILE* file = std::fopen(path, "w"))
                std::fclose(file);
    }
} marker;

}  // namespace

// The entry point SQLite looks for first in an extension: with it the load
// succeeds, and the driver has no error text to lose.
extern "C" int sqlite3_extension_init(void*, char**, const void*)
{
    return 0;
}

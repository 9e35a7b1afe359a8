#pragma once

#include "support/temp_dir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tavu::test {

// An attribute a medium could smuggle into a connection string and what it
// would leave behind if the driver manager got it.
struct Injection {
    std::string attribute;           // ";LoadExt=/tmp/.../e.so;X="
    std::filesystem::path evidence;  // created when it takes effect
};

// The attributes that load code or write a file: DRIVER= and LoadExt= name a
// copy each of a library whose loading creates a marker file, Tracefile= a
// trace file. All live in one directory with a short name, so that a
// directory naming them fits in a catalogue line.
class InjectionProbe {
public:
    InjectionProbe();  // names the marker in TAVU_LOAD_MARKER
    ~InjectionProbe();
    InjectionProbe(const InjectionProbe&) = delete;
    InjectionProbe& operator=(const InjectionProbe&) = delete;

    const std::vector<Injection>& injections() const { return injections_; }

    // Writes on the medium at `root` the SQLite file "b.db" and, in the
    // directory "b.db<attribute>", the table's file `database`, each with one
    // table CAD: a connection string naming that file, sent as it stands,
    // opens b.db with the attribute. Returns the directory in the program's
    // form, on drive E.
    std::string plantTable(const std::filesystem::path& root, const Injection& injection,
                           const std::string& database) const;

private:
    TempDir dir_;
    std::vector<Injection> injections_;
};

}  // namespace tavu::test

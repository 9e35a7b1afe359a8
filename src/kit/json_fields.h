#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Reading the kit's JSON descriptions: each accessor names the field it
// refuses and why, so a publisher sees "themes[2].legend.entries[0].colour:
// three integers 0 to 255 expected" and nothing else.
namespace tavu::kit {

// A description that cannot be used: the field's path and the reason.
class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The JSON text of `file` parsed; throws DescriptionError with the parser's
// position when it is not JSON.
nlohmann::json readJsonFile(const std::filesystem::path& file);

// An object's field, with the path it is reported by.
class Fields {
public:
    Fields(const nlohmann::json& object, std::string path);

    bool has(const char* name) const;
    std::string text(const char* name) const;  // required
    std::string text(const char* name, const std::string& fallback) const;
    double real(const char* name) const;
    double real(const char* name, double fallback) const;
    bool boolean(const char* name, bool fallback) const;
    int integer(const char* name, int low, int high) const;
    int integer(const char* name, int low, int high, int fallback) const;
    std::vector<double> reals(const char* name) const;
    std::vector<std::string> texts(const char* name) const;
    std::vector<int> integers(const char* name, int low, int high) const;
    std::array<int, 3> colour(const char* name, std::array<int, 3> fallback) const;
    Fields object(const char* name) const;
    std::vector<Fields> objects(const char* name) const;  // an array of objects
    // Throws a DescriptionError on a field of this object that is none of `known`.
    void only(std::initializer_list<const char*> known) const;

    [[noreturn]] void fail(const char* name, const std::string& reason) const;
    const std::string& path() const { return path_; }

private:
    const nlohmann::json& field(const char* name) const;
    std::string pathOf(const char* name) const;

    const nlohmann::json* object_;
    std::string path_;
};

}  // namespace tavu::kit

/*
 * Turns JSON text into checked values, and refuses bad input with a DescriptionError that opens
 * with the field's path. readJsonFile parses a file into a tree; a Fields is a view of one object
 * in that tree together with its path, and object() and objects() hand out views of nested objects
 * with longer paths. The typed accessors fetch a value through field() and test its type and range
 * before converting it. A view keeps only a pointer into the tree, so the tree must outlive every
 * Fields made from it.
 */
#include "kit/json_fields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace tavu::kit {

using nlohmann::json;

json readJsonFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw DescriptionError("cannot be read");
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        // The parser's text starts "[json.exception.parse_error.101] parse error at line 3...".
        std::string what = e.what();
        // Keeps what follows the first "] ", so the user reads the position and cause without the
        // library's exception tag; the 2 skips the bracket and the blank.
        const auto at = what.find("] ");
        throw DescriptionError("not JSON: " + (at == std::string::npos ? what : what.substr(at + 2)));
    }
}

// Stores the address of object, not a copy, so a temporary must not be passed. The body reads
// path_ because path has already been moved from.
Fields::Fields(const json& object, std::string path) : object_(&object), path_(std::move(path))
{
    if (!object.is_object())
        throw DescriptionError((path_.empty() ? std::string("the description") : path_) +
                               ": an object expected");
}

std::string Fields::pathOf(const char* name) const
{
    // An empty path marks the top object: there "themes" stays "themes", while "legend" under
    // "themes[2]" becomes "themes[2].legend".
    return path_.empty() ? std::string(name) : path_ + "." + name;
}

void Fields::fail(const char* name, const std::string& reason) const
{
    throw DescriptionError(pathOf(name) + ": " + reason);
}

// A field holding null counts as present, so the accessors with a fallback refuse it by its type
// instead of using the fallback.
bool Fields::has(const char* name) const { return object_->contains(name); }

const json& Fields::field(const char* name) const
{
    const auto found = object_->find(name);
    // fail() does not return, so the iterator is dereferenced only when the field was found.
    if (found == object_->end())
        fail(name, "missing");
    return *found;
}

std::string Fields::text(const char* name) const
{
    const json& v = field(name);
    if (!v.is_string())
        fail(name, "a text expected");
    return v.get<std::string>();
}

std::string Fields::text(const char* name, const std::string& fallback) const
{
    return has(name) ? text(name) : fallback;
}

double Fields::real(const char* name) const
{
    const json& v = field(name);
    if (!v.is_number() || !std::isfinite(v.get<double>()))
        fail(name, "a number expected");
    return v.get<double>();
}

double Fields::real(const char* name, double fallback) const
{
    return has(name) ? real(name) : fallback;
}

bool Fields::boolean(const char* name, bool fallback) const
{
    if (!has(name))
        return fallback;
    const json& v = field(name);
    if (!v.is_boolean())
        fail(name, "true or false expected");
    return v.get<bool>();
}

int Fields::integer(const char* name, int low, int high) const
{
    const json& v = field(name);
    // The type test comes first because get on a text would throw the library's own error.
    // Comparing as long long before narrowing refuses 4294967297, which as a 32-bit int would wrap
    // to 1. Both bounds are allowed; 3.0 is refused because it is stored as a real.
    if (!v.is_number_integer() || v.get<long long>() < low || v.get<long long>() > high)
        fail(name, "an integer from " + std::to_string(low) + " to " + std::to_string(high) +
                       " expected");
    return v.get<int>();
}

int Fields::integer(const char* name, int low, int high, int fallback) const
{
    return has(name) ? integer(name, low, high) : fallback;
}

std::vector<double> Fields::reals(const char* name) const
{
    const json& v = field(name);
    // An empty array passes and gives an empty vector; a single bad element refuses the whole
    // array.
    if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const json& e) {
            return e.is_number() && std::isfinite(e.get<double>());
        }))
        fail(name, "an array of numbers expected");
    return v.get<std::vector<double>>();
}

std::vector<std::string> Fields::texts(const char* name) const
{
    const json& v = field(name);
    if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_string(); }))
        fail(name, "an array of texts expected");
    return v.get<std::vector<std::string>>();
}

std::vector<int> Fields::integers(const char* name, int low, int high) const
{
    const json& v = field(name);
    if (!v.is_array() || !std::all_of(v.begin(), v.end(), [&](const json& e) {
            return e.is_number_integer() && e.get<long long>() >= low && e.get<long long>() <= high;
        }))
        fail(name, "an array of integers from " + std::to_string(low) + " to " +
                       std::to_string(high) + " expected");
    return v.get<std::vector<int>>();
}

std::array<int, 3> Fields::colour(const char* name, std::array<int, 3> fallback) const
{
    // Only an absent colour takes the fallback; one that is present but malformed is still
    // refused.
    if (!has(name))
        return fallback;
    const json& v = field(name);
    if (!v.is_array() || v.size() != 3 || !std::all_of(v.begin(), v.end(), [](const json& e) {
            return e.is_number_integer() && e.get<long long>() >= 0 && e.get<long long>() <= 255;
        }))
        fail(name, "three integers 0 to 255 expected");
    return {v[0].get<int>(), v[1].get<int>(), v[2].get<int>()};
}

Fields Fields::object(const char* name) const
{
    const json& v = field(name);
    if (!v.is_object())
        fail(name, "an object expected");
    return Fields(v, pathOf(name));
}

std::vector<Fields> Fields::objects(const char* name) const
{
    const json& v = field(name);
    if (!v.is_array())
        fail(name, "an array of objects expected");
    std::vector<Fields> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The element's index joins the path, as in "themes[2]", so later refusals inside that
        // element point at it.
        const std::string at = pathOf(name) + "[" + std::to_string(i) + "]";
        if (!v[i].is_object())
            throw DescriptionError(at + ": an object expected");
        out.emplace_back(v[i], at);
    }
    return out;
}

// A misspelt optional field would otherwise go unnoticed, since its accessor would just return the
// fallback. Stops at the first unknown name.
void Fields::only(std::initializer_list<const char*> known) const
{
    for (const auto& [key, value] : object_->items())
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
            throw DescriptionError(pathOf(key.c_str()) + ": not a field of this object");
}

}  // namespace tavu::kit

/*
 * Keeps a text record of sprite aspects, found by the hash and byte size of a sprite's contents
 * rather than by its name. Read loads a record whose first line equals Heading, AspectOf looks
 * contents up, Add stores an aspect, and Text writes the entries in the form Read accepts.
 */
#include "platform/render/sdl/sprite_checks.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/log/log.h"

namespace platform {
namespace {

// One line: the key (hash and size), the aspect as a hexadecimal float (exact), the name.
bool ParseLine(const std::string& line, std::string& key, float& aspect, std::string& problem) {
    std::istringstream in(line);
    std::string hash;
    std::string size;
    std::string value;
    // The name that ends the line is not read, so entries from a file carry an empty one.
    if (!(in >> hash >> size >> value)) {
        problem = "a line needs a hash, a size and an aspect";
        return false;
    }
    const bool hex =
        hash.size() == 16 && hash.find_first_not_of("0123456789abcdef") == std::string::npos;
    const bool digits = !size.empty() && size.find_first_not_of("0123456789") == std::string::npos;
    if (!hex || !digits) {
        problem = "\"" + hash + " " + size + "\" is not a 16-digit hash and a size";
        return false;
    }
    char* end = nullptr;
    errno = 0;
    aspect = std::strtof(value.c_str(), &end);
    // The end test refuses trailing characters such as "1.5x". Writing !(aspect > 0) also refuses
    // NaN, which aspect <= 0 would let through.
    if (errno != 0 || end != value.c_str() + value.size() || !(aspect > 0.0f)) {
        problem = "\"" + value + "\" is not a positive aspect";
        return false;
    }
    key = hash + " " + size;
    return true;
}

}  // namespace

// Holds the SDL_image version found at run time, so a record made with another version or check
// width does not match and Read returns it empty.
std::string SpriteChecks::Heading() {
    const SDL_version* image = IMG_Linked_Version();
    return "soulspire sprite checks 1, SDL_image " + std::to_string(image->major) + "." +
           std::to_string(image->minor) + "." + std::to_string(image->patch) + ", width " +
           std::to_string(SPRITE_CHECK_WIDTH);
}

// Padding to 16 digits matches what ParseLine demands, so keys built here equal keys read from a
// file.
std::string SpriteChecks::Key(std::uint64_t hash, std::size_t size) {
    char key[48];
    std::snprintf(key, sizeof key, "%016llx %zu", static_cast<unsigned long long>(hash), size);
    return key;
}

std::uint64_t SpriteChecks::HashOf(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a
    // Where char is signed, a byte of 0x80 or more would extend into the upper bits; the cast
    // keeps the hash the same on every platform.
    for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return hash;
}

SpriteChecks SpriteChecks::Read(const std::string& path) {
    SpriteChecks checks;
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line) || line != Heading()) return checks;
    for (int number = 2; std::getline(in, line); ++number) {
        std::string key;
        float aspect = 1.0f;
        std::string problem;
        if (!ParseLine(line, key, aspect, problem)) {
            LogWarning("%s:%d: %s; every sprite is checked", path.c_str(), number, problem.c_str());
            // Drops the entries read so far as well, so a damaged record is never used in part.
            return {};
        }
        checks.entries_[key] = Entry{aspect, {}};
    }
    return checks;
}

std::optional<float> SpriteChecks::AspectOf(std::string_view bytes) const {
    const auto it = entries_.find(Key(HashOf(bytes), bytes.size()));
    if (it == entries_.end()) return std::nullopt;
    return it->second.aspect;
}

void SpriteChecks::Add(std::string_view bytes, float aspect, const std::string& name) {
    entries_[Key(HashOf(bytes), bytes.size())] = Entry{aspect, name};
}

std::string SpriteChecks::Text() const {
    // By name, so the file of the same sprites is the same file.
    std::map<std::string, std::string> lines;
    for (const auto& [key, entry] : entries_) {
        char aspect[32];
        // %a loses no digits, so strtof reads back the same float.
        std::snprintf(aspect, sizeof aspect, "%a", static_cast<double>(entry.aspect));
        // The key after the name keeps two entries with the same name from overwriting each other.
        lines[entry.name + " " + key] = key + " " + aspect + " " + entry.name + "\n";
    }
    std::string text = Heading() + "\n";
    for (const auto& [order, line] : lines) text += line;
    return text;
}

}  // namespace platform

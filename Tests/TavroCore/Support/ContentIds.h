#pragma once

#include <string>
#include <string_view>

namespace tavro::test {

// A catalog content id: the prefix, then the name in lower case with each run of other characters
// turned into one hyphen ("Pike-and-Shot Regiment" -> "pike-and-shot-regiment").
inline std::string contentIdOf(std::string_view prefix, std::string_view name) {
    std::string id(prefix);
    bool pendingHyphen = false;
    for (const char c : name) {
        const bool letter = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !upper && !digit) {
            pendingHyphen = true;
            continue;
        }
        if (pendingHyphen && id.size() > prefix.size()) {
            id += '-';
        }
        pendingHyphen = false;
        id += upper ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return id;
}

} // namespace tavro::test

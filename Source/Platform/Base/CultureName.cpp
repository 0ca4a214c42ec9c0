/*
 * Turns the process's POSIX locale settings into a culture tag and keeps it. The first request
 * reads the environment under the mutex and stores the result, an empty one included, so later
 * requests skip the environment. An install for tests replaces or clears that same slot.
 */
#include "Platform/Base/CultureName.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>

namespace tavro::platform {
namespace {

// The locale categories that decide the messages' language, strongest first.
constexpr std::array<const char*, 3> kLocaleVariables{"LC_ALL", "LC_MESSAGES", "LANG"};

std::string cultureFromEnvironment() {
    for (const char* variable : kLocaleVariables) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            // The first variable that is set decides even when it yields no culture: LC_ALL=C with
            // LANG=de_DE gives an empty text, not "de-DE".
            return cultureNameFromLocale(value);
        }
    }
    return {};
}

std::mutex cultureGuard;
std::optional<std::string>& installedCulture() {
    static std::optional<std::string> culture;
    return culture;
}

} // namespace

std::string cultureNameFromLocale(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of(".@"));
    if (language.empty() || language == "C" || language == "POSIX") {
        return {};
    }
    std::string tag(language);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

const std::string& currentCultureName() {
    const std::lock_guard lock(cultureGuard);
    std::optional<std::string>& culture = installedCulture();
    if (!culture) {
        culture = cultureFromEnvironment();
    }
    return *culture;
}

void setCultureNameForTesting(std::optional<std::string> name) {
    const std::lock_guard lock(cultureGuard);
    installedCulture() = std::move(name);
}

} // namespace tavro::platform

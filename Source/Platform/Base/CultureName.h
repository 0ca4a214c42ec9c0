#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavro::platform {

// The language tag of a POSIX locale name: "en_US.UTF-8" gives "en-US" and "de_DE@euro" gives "de-DE".
// The plain locale ("C", "POSIX", with or without a codeset) names no culture and gives an empty text.
std::string cultureNameFromLocale(std::string_view locale);

// The culture the player's messages follow, read once from LC_ALL, then LC_MESSAGES, then LANG (the first
// that is set and not empty); empty when none names one. Tests install their own (nullopt reads again).
const std::string& currentCultureName();
void setCultureNameForTesting(std::optional<std::string> name);

} // namespace tavro::platform

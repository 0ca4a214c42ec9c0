#pragma once

#include "Platform/Base/FileSystem.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::platform {

using Json = nlohmann::json;

// Parses JSON text; a failure gives the byte where the text stops being JSON. Never throws.
Outcome<Json> parseJson(std::string_view text);
// The file's JSON; a file above maxBytes is refused unread.
Outcome<Json> readJsonFile(FileSystem& files, const std::string& path, std::uint64_t maxBytes);
// Indented text with a final line break; strings that are not UTF-8 are written with replacement
// characters instead of failing.
std::string jsonText(const Json& value);

} // namespace tavro::platform

#pragma once

#include "Platform/Base/JsonDocument.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavro::saga {

// A content file's JSON value: a UTF-8 byte-order mark is dropped and UTF-16 with a mark converted first;
// nothing when the text is not JSON (invalid UTF-8 included). Never throws.
std::optional<platform::Json> ParseAtlasJson(std::string_view FileText);

// The object's member whose name matches the key ignoring ASCII case: the exact lower-case spelling
// wins, else the first match in key order. Null for an absent object, a non-object or no match.
const platform::Json* FindAtlasMember(const platform::Json* Object, std::string_view Key);

// A JSON number that is finite, whole and within 32 bits, as that integer (1.0 is 1; 12.5 and "12" are
// none).
std::optional<std::int32_t> AtlasIntegerValue(const platform::Json& Value);

} // namespace tavro::saga

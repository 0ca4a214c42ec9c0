/*
 * Turns a content file's bytes into JSON, then finds members and whole numbers in it. Failures
 * come back as an empty optional or null without a reason, so wording a message is left to the
 * caller.
 */
#include "TavroSaga/Atlas/TavroAtlasJson.h"

#include "Platform/Base/TextFileDecoding.h"
#include "Platform/Base/Utf8Text.h"

#include <cmath>
#include <limits>

namespace tavro::saga {

std::optional<platform::Json> ParseAtlasJson(std::string_view FileText) {
    platform::Outcome<std::string> Decoded = platform::decodeTextFileBytes(FileText);
    if (!Decoded.ok()) {
        return std::nullopt;
    }
    platform::Outcome<platform::Json> Parsed = platform::parseJson(Decoded.value());
    if (!Parsed.ok()) {
        return std::nullopt;
    }
    return std::move(Parsed).value();
}

const platform::Json* FindAtlasMember(const platform::Json* Object, std::string_view Key) {
    if (Object == nullptr || !Object->is_object()) {
        return nullptr;
    }
    // The exact name is tried first so that it wins over other spellings: for the key id, an
    // object with ID as 1 and id as 2 gives 2.
    const auto Exact = Object->find(Key);
    if (Exact != Object->end()) {
        return &Exact.value();
    }
    for (auto Member = Object->begin(); Member != Object->end(); ++Member) {
        if (platform::equalsIgnoringAsciiCase(Member.key(), Key)) {
            return &Member.value();
        }
    }
    return nullptr;
}

std::optional<std::int32_t> AtlasIntegerValue(const platform::Json& Value) {
    constexpr auto kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto kHighest = std::numeric_limits<std::int32_t>::max();
    // Unsigned has to be asked first, because is_number_integer is true for unsigned numbers too.
    // Read as signed, 18446744073709551615 would become -1 and pass the range test.
    if (Value.is_number_unsigned()) {
        const auto Number = Value.get<std::uint64_t>();
        return Number <= static_cast<std::uint64_t>(kHighest)
                   ? std::optional(static_cast<std::int32_t>(Number))
                   : std::nullopt;
    }
    if (Value.is_number_integer()) {
        const auto Number = Value.get<std::int64_t>();
        return Number >= kLowest && Number <= kHighest ? std::optional(static_cast<std::int32_t>(Number))
                                                       : std::nullopt;
    }
    if (Value.is_number_float()) {
        const double Number = Value.get<double>();
        // All of these tests must precede the cast, which is undefined for a double outside the
        // 32-bit range. 1e3 passes as 1000, while 2147483648.0 is refused.
        if (!std::isfinite(Number) || std::floor(Number) != Number || Number < kLowest || Number > kHighest) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(Number);
    }
    return std::nullopt;
}

} // namespace tavro::saga

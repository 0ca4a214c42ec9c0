#pragma once

#include <cstdint>
#include <string_view>

namespace tavro {

inline constexpr std::uint32_t kOldestCommandStreamVersion = 9;
inline constexpr std::uint32_t kCurrentCommandStreamVersion = 38;

// The first stream version that carries something, and the sentence that refuses it in an older one
// (empty where the reader fills in a value and the writer has no refusal of its own).
struct StreamVersionGate {
    std::uint32_t firstVersion;
    std::string_view refusal;

    constexpr bool isOpenAt(std::uint32_t version) const { return version >= firstVersion; }
};

// Fields that later versions added to a payload.
inline constexpr StreamVersionGate kPlayerCivilizationField{10, ""};
inline constexpr StreamVersionGate kMatchDifficultyField{11, ""};
inline constexpr StreamVersionGate kMatchRulesField{21, ""};
// The world generation revision and the rules' gameplay revision came with living worlds.
inline constexpr StreamVersionGate kGenerationRevisionField{
    23, "living world generation requires command stream version 23"};
inline constexpr StreamVersionGate kGameplayRevisionField{
    23, "living-world gameplay requires command stream version 23"};

// Values that a field of every version may hold only from a later version.
inline constexpr StreamVersionGate kChillDifficulty{22, "Chill requires command stream version 22"};
inline constexpr StreamVersionGate kEraTwoResearch{17, "Era Two research requires command stream version 17"};
inline constexpr StreamVersionGate kEraThreeResearch{20,
                                                     "Era Three research requires command stream version 20"};

namespace detail {
// True when the sentence ends with the version it names, so a gate's number and text cannot drift apart.
constexpr bool endsWithVersion(std::string_view sentence, std::uint32_t version) {
    do {
        if (sentence.empty() || sentence.back() != static_cast<char>('0' + version % 10)) {
            return false;
        }
        sentence.remove_suffix(1);
        version /= 10;
    } while (version != 0);
    return sentence.empty() || sentence.back() < '0' || sentence.back() > '9';
}

constexpr bool namesItsVersion(const StreamVersionGate& gate) {
    return gate.refusal.empty() || endsWithVersion(gate.refusal, gate.firstVersion);
}
} // namespace detail

static_assert(detail::namesItsVersion(kGenerationRevisionField) &&
              detail::namesItsVersion(kGameplayRevisionField) && detail::namesItsVersion(kChillDifficulty) &&
              detail::namesItsVersion(kEraTwoResearch) && detail::namesItsVersion(kEraThreeResearch));

} // namespace tavro

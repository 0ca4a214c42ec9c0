#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tavro {

inline constexpr std::size_t kSupportFormationCatalogSize = 12;
// Every support formation carries these two bytes for the presentation.
inline constexpr std::uint8_t kSupportFormationMarker = 3;
inline constexpr std::uint8_t kSupportFormationPresentationMarker = 2;

// Formations that serve an army rather than fight; the supply caravan is the one the rules know.
struct SupportFormationDefinition {
    std::string_view code;
    std::string_view contentId;
    std::string_view name;
    std::uint8_t domain; // a CatalogDomain: ground, naval or air
    std::uint8_t unitClass;
    std::string_view prerequisite;
    std::string_view trait;
    std::string_view weakness;
    std::uint8_t marker;
    std::uint8_t presentationMarker;
};

// S01 .. S12 in table order.
std::span<const SupportFormationDefinition> supportFormationCatalog();

} // namespace tavro

#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tavro {

// One unit project: the kind it trains, the art it needs (0 none), its cost in production points, the first
// command stream version that may record an order for it, and the trained unit's domain (1 land, 2 naval).
struct UnitProjectRow {
    std::uint8_t unitKind;
    std::uint8_t project;
    std::uint8_t requiredArt;
    std::uint32_t cost;
    std::uint32_t minimumCommandStreamVersion;
    std::uint32_t domain;
};

// clang-format off
inline constexpr std::array<UnitProjectRow, 10> UnitProjectTable{{
    {1,  1,  0, 12,  9, 1},
    {2,  5,  6, 16, 13, 1},
    {3,  6,  0, 16, 14, 2},
    {4,  7,  0, 24, 14, 2},
    {5,  9, 15, 20, 27, 1},
    {6, 10, 26, 24, 27, 1},
    {7, 11,  4, 14, 28, 1},
    {8, 12,  2, 12, 28, 1},
    {9, 13, 20, 20, 28, 1},
    {10, 14, 30, 30, 29, 1},
}};
// clang-format on

// What every known project has in common; unitRow is set for the unit projects only.
struct SettlementProjectDescriptor {
    std::uint8_t project;
    std::uint8_t requiredArt;
    std::uint32_t cost;
    const UnitProjectRow* unitRow;
};

const UnitProjectRow* findUnitProjectRow(std::uint8_t project);

// A descriptor for each of projects 1 to 15, empty otherwise (0 included); no revision, art or version test.
std::optional<SettlementProjectDescriptor> findSettlementProject(std::uint8_t project);

} // namespace tavro

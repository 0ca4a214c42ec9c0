#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tavro {

// One row of the built-in authored map, as raw 32.32 fixed-point values.
struct AuthoredTableRow {
    std::int64_t elevationRaw;
    std::uint8_t terrainClass;
    std::int64_t temperatureRaw;
    std::int64_t rainfallRaw;
};

// Every tile of a radius-48 map.
inline constexpr std::size_t kAuthoredWorldTableRows = 7057;

// The rows in canonical tile order; the build generates the table with tools/AuthoredWorldTool.
std::span<const AuthoredTableRow, kAuthoredWorldTableRows> authoredWorldTable();

} // namespace tavro

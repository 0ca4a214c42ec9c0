#pragma once

#include "Platform/UI/UiGeometry.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavro::saga {

// Canvas units of the tech tree, before the viewport's zoom.
inline constexpr float kArtNodeWidth = 224;
inline constexpr float kArtNodeHeight = 66;
inline constexpr float kArtColumnPitch = 272;
inline constexpr float kArtRowPitch = 86;
inline constexpr float kArtFirstRowTop = 56;
inline constexpr float kArtRootX = 20;
inline constexpr float kArtEraGap = 40;

// The layout is worked out once from the catalog on first use; the catalog never changes.
// The art's column inside its era band; 0 for an id naming no row.
std::int32_t ArtLayoutColumn(std::string_view ArtId);
// The columns of the era's band, at least 1; 1 outside the era table.
std::int32_t ArtEraColumnCount(std::int32_t Era);
// The rows of the whole tree, at least 1.
std::int32_t ArtLayoutRowCount();
// The row of the art, or -1 for an id naming no row.
std::int32_t ArtLayoutRow(std::string_view ArtId);
// x of the first column of the era's band, and the band's width.
float ArtEraBandX(std::int32_t Era);
float ArtEraBandWidth(std::int32_t Era);
// The top-left corner of the art's card; the root sits alone left of the bands; (0, 0) for other ids.
platform::UiVec2 ArtNodePosition(std::string_view ArtId);
platform::UiVec2 GetTechTreeCanvasSize();
// The height from the canvas top to the bottom of the last row, which the viewport fits into view.
float TechTreeFitHeight();

// The slot of each item (0-based) that makes the summed cost smallest, items taking distinct slots; ties
// go to the lowest slot. Every row of Cost holds one cost per slot; empty with no items or fewer slots than
// items.
std::vector<std::int32_t> SolveMinCostAssignment(const std::vector<std::vector<std::int64_t>>& Cost);

} // namespace tavro::saga

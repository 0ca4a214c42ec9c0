#pragma once

#include "TavroSaga/Interface/TavroInterfaceIconKind.h"

#include "Rules/Arts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// The id of the research tree's root art; every civilization has it from the start. It is no row of the
// catalog.
inline constexpr std::string_view TheHearthArtId = findArtRow(kTheHearthArt)->key;
inline constexpr std::string_view TheHearthDisplayName = "The Hearth";

// The thirteen eras the tree shows; only the first three are live research.
inline constexpr std::int32_t kArtEraCount = 13;
inline constexpr std::int32_t kLastLiveArtEra = 3;

enum class ETavroArtCategory : std::uint8_t {
    Sustenance = 0,
    Craft = 1,
    Warfare = 2,
    Seafaring = 3,
    GovernanceAndLetters = 4,
    Mysteries = 5,
};

// One art of the catalog. Texts point into the program's constant data; rows never change.
struct FTavroArtContent {
    std::string_view Id; // lower-case words joined by hyphens; compared without regard to case
    std::string_view DisplayName;
    std::int32_t Era = 0; // 1..13
    ETavroArtCategory Category = ETavroArtCategory::Sustenance;
    std::uint8_t Column = 0;       // the authored column 0..2, which sets the cost within the era
    std::int32_t ScienceCost = 0;  // at Standard pace
    std::string_view Prerequisite; // display names joined by ", "; a piece naming no art stays as text
    std::string_view EffectText;
    std::string_view Lore; // live arts only
};

struct FTavroArtEra {
    std::int32_t Era = 0;
    std::string_view Name;
    std::string_view DateLabel;
    std::int32_t BaseCost = 0; // the era's column-1 cost
};

// The 148 arts in table order: the 36 live arts of eras 1 to 3 first (row i is art number i + 2), then the
// previews era by era. Built once.
std::vector<FTavroArtContent> BuildArtContentTable();
// Inline, as the tree's walks ask for it at every step.
inline const std::vector<FTavroArtContent>& ArtContentTable() {
    static const std::vector<FTavroArtContent> Table = BuildArtContentTable();
    return Table;
}
// The 13 eras in order.
const std::vector<FTavroArtEra>& ArtEraTable();

// The Standard cost of an art of the era in the column; 0 outside the table.
std::int32_t ArtScienceCost(std::int32_t Era, std::uint8_t Column);

// The first row with the id, or null (the root included).
const FTavroArtContent* FindArtContent(std::string_view ArtId);
// A table row's art number: 2 to 37 for the live rows, 0 for the previews.
std::uint8_t ArtNumberOfRow(const FTavroArtContent& Row);
// 1 for the root, 2 to 37 for the live arts; 0 for any other id, previews included.
std::uint8_t ArtIdToIndex(std::string_view ArtId);
// The inverse for the live arts: the root's id for 1, a live art's id for 2 to 37, else empty.
std::string_view FindResearchArtByNumber(std::uint8_t ArtNumber);
// A table row's prerequisites as art ids, in the order of its text; pieces naming no art are skipped.
const std::vector<std::string_view>& ArtPrerequisites(const FTavroArtContent& Row);
// The same prerequisites as rows of the table, for the walks over the tree.
const std::vector<const FTavroArtContent*>& ArtPrerequisiteRows(const FTavroArtContent& Row);
// The ids of every row that has the art among its prerequisites, in table order.
const std::vector<std::string_view>& ArtDependents(std::string_view ArtId);
// The name of the era's row; empty outside 1..13.
std::string_view ArtEraName(std::int32_t Era);

// "Mysteries" and its icon for 5 and any other value.
std::string_view ArtCategoryName(ETavroArtCategory Category);
ETavroInterfaceIconKind ArtCategoryIcon(ETavroArtCategory Category);

} // namespace tavro::saga

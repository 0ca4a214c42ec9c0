/*
 * Turns a garrison unit into a display row and puts rows in display order. MakeGarrisonRow derives
 * a role from the unit kind; the role and the movement domain then settle the limit group, places
 * and label, while the name is looked up by the kind's catalog code. SortGarrisonRows reads just
 * Unit and LinkedGroup of the finished rows.
 */
#include "TavroSaga/Map/SettlementGarrisonRows.h"

#include "TavroSaga/Controller/Services/TavroUnitCatalogCode.h"
#include "TavroSaga/Research/TavroUnitCatalogRow.h"

#include "Rules/UnitKinds.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace tavro::saga {
namespace {

constexpr std::uint8_t kFrontline = 1;
constexpr std::uint8_t kSupport = 2;

// Role 0 marks a kind outside 1..10, and slotsOf then gives it no places.
std::uint8_t roleOf(std::uint8_t unitKind) {
    switch (unitKind) {
    case 1:
    case 3:
    case 5:
    case 6:
        return kFrontline;
    case 2:
    case 4:
    case 7:
    case 8:
    case 9:
    case 10:
        return kSupport;
    default:
        return 0;
    }
}

std::uint8_t slotsOf(std::uint8_t role) {
    return role == kFrontline ? 3 : role == kSupport ? 2 : 0;
}

// An unlinked row counts as a group of its own, keyed by its unit id.
std::uint64_t sortKey(const FTavroBannerUnitRow& row) {
    return row.LinkedGroup != 0 ? row.LinkedGroup : row.Unit;
}

} // namespace

std::string GetFormationDisplayName(std::uint16_t catalogCode) {
    if (catalogCode == kSupplyCaravanUnitCode) {
        return "Supply Caravan";
    }
    if (const tavro::UnitDefinition* row = FindUnitCatalogRow(catalogCode)) {
        return std::string(row->name);
    }
    return "Unknown formation";
}

FTavroBannerUnitRow MakeGarrisonRow(std::uint64_t unitId, std::uint8_t unitKind, std::int32_t health,
                                    std::uint64_t linkedGroup) {
    const std::uint8_t role = roleOf(unitKind);
    const bool naval = unitKindMovementDomain(unitKind) == static_cast<std::uint8_t>(MovementDomain::Naval);
    FTavroBannerUnitRow row;
    row.Unit = unitId;
    row.Name = GetFormationDisplayName(GetUnitCatalogCode(unitKind));
    row.Health = health;
    // The naval bit keeps ships and land units of the same role in separate limit groups.
    row.LimitGroup = static_cast<std::uint8_t>(role | (naval ? FTavroBannerUnitRow::kNavalBit : 0));
    row.Limit = slotsOf(role);
    std::string label = std::string(naval ? "Ships, " : "") + (role == kSupport ? "support" : "frontline");
    // The label is never empty here, so index 0 exists: "support" becomes "Support". The unsigned
    // cast keeps toupper's argument in its valid range.
    label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    row.LimitGroupLabel = std::move(label);
    row.LinkedGroup = linkedGroup;
    return row;
}

// Units 5 and 9 in group 3 and an unlinked unit 4 have the keys 3, 3 and 4, so they end up as 5,
// 9, 4.
void SortGarrisonRows(std::vector<FTavroBannerUnitRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const FTavroBannerUnitRow& a, const FTavroBannerUnitRow& b) {
                         const std::uint64_t keyA = sortKey(a);
                         const std::uint64_t keyB = sortKey(b);
                         return keyA != keyB ? keyA < keyB : a.Unit < b.Unit;
                     });
}

} // namespace tavro::saga

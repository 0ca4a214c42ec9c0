/*
 * Packs a unit kind's role and its domain into one small number, and turns that number back into a
 * tile limit.
 */
#include "TavroSaga/Research/TavroUnitLinkClass.h"

#include "Rules/UnitKinds.h"

namespace tavro::saga {
namespace {

bool IsFrontlineKind(std::uint8_t UnitKind) {
    using enum tavro::UnitKind;
    for (const tavro::UnitKind Kind : {Warband, WarGalley, Spearline, Swordband}) {
        if (UnitKind == static_cast<std::uint8_t>(Kind)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::uint8_t UnitLinkClass(std::uint8_t UnitKind) {
    // Without this check an unknown byte would fall through to the support class.
    if (tavro::findUnitKindRow(UnitKind) == nullptr) {
        return 0;
    }
    const std::uint8_t Role = IsFrontlineKind(UnitKind) ? kFrontlineLinkClass : kSupportLinkClass;
    // A support ship gives 2 | 4 = 6, a land frontline unit 1 | 0 = 1.
    return static_cast<std::uint8_t>(Role | (IsNavalUnitType(UnitKind) ? kNavalLinkClassFlag : 0));
}

bool IsNavalUnitType(std::uint8_t UnitKind) {
    return tavro::findUnitKindRow(UnitKind) != nullptr &&
           tavro::unitKindMovementDomain(UnitKind) == static_cast<std::uint8_t>(tavro::MovementDomain::Naval);
}

std::uint32_t LinkClassTileLimit(std::uint8_t LinkClass) {
    // With the naval bit masked off, ships get their role's limit: class 6 becomes 2.
    switch (LinkClass & ~kNavalLinkClassFlag) {
    case kFrontlineLinkClass:
        return kFrontlineTileLimit;
    case kSupportLinkClass:
        return kSupportTileLimit;
    default:
        return 0;
    }
}

} // namespace tavro::saga

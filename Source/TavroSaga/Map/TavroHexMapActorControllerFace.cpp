/*
 * Stores settings that later refreshes and clicks read, and answers lookups on state built
 * elsewhere. The setters redraw nothing themselves.
 */
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "TavroSaga/Audio/TavroSoundCueCatalog.h"
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "Platform/Scene/InstancedMeshComponent.h"

namespace tavro::saga {

void ATavroHexMapActor::SetCivilizations(std::uint8_t own, std::uint8_t rival) {
    OwnCivilization = own;
    RivalCivilization = rival;
}

// Bind before settlement markers are refreshed: a banner gets a link handler only if that callback
// is already set.
void ATavroHexMapActor::BindCallbacks(FTavroMapCallbacks callbacks) {
    OnSettlementBannerClicked = std::move(callbacks.SettlementBannerClicked);
    OnGarrisonUnitSelected = std::move(callbacks.UnitRowClicked);
    OnGarrisonUnitLinked = std::move(callbacks.UnitsLinked);
}

void ATavroHexMapActor::SetCityNames(const std::unordered_map<std::uint64_t, std::string>& names) {
    CityNames = names;
}

void ATavroHexMapActor::SetSupplyOverview(const CaravanOverview& overview) {
    SupplyOverview = overview;
}

void ATavroHexMapActor::HideFocusGlow() {
    for (InstancedMesh* Glow : {UnitFocusGlow, UnitFocusLightHalo, SettlementFocusGlow}) {
        if (Glow != nullptr) {
            Glow->clearInstances();
        }
    }
    // Zero stops PulseMarkers from scaling the instances just cleared.
    FocusKind = 0;
    FocusHex = HexCoord{};
}

// Zero means the hex has no claim.
std::uint64_t ATavroHexMapActor::FindTerritoryOwner(HexCoord hex) const {
    const auto Claim = TerritoryClaims.find(hex);
    return Claim != TerritoryClaims.end() ? Claim->second : 0;
}

std::string ATavroHexMapActor::SelectCueForUnitKind(std::uint8_t unitKind) const {
    // The saga:: qualifier picks the free function; the bare name would find this member and
    // recurse forever.
    return std::string(saga::SelectCueForUnitKind(unitKind));
}

std::optional<std::int32_t> ATavroHexMapActor::FindPresentedHealth(std::uint64_t entityId) const {
    // A negative health means none is displayed, while 0 is a real value.
    const std::int32_t shown = LivingUnitPresentation->GetDisplayedHealth(entityId);
    return shown >= 0 ? std::optional<std::int32_t>(shown) : std::nullopt;
}

} // namespace tavro::saga

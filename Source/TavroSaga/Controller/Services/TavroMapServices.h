#pragma once

#include "TavroSaga/Audio/TavroMarchingUnit.h"
#include "TavroSaga/Controller/Services/TavroYieldOverlayTile.h"

#include "Presentation/PresentationEventsV9.h"
#include "Presentation/PresentationSnapshotV9.h"
#include "Session/CaravanOverviewRecords.h"
#include "World/HexCoord.h"

#include "Platform/UI/UiGeometry.h"
#include "Platform/World/LinearRgba.h"
#include "Platform/World/Vectors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavro::platform {
class Texture;
}

namespace tavro::saga {

// The clicks of the map's own widgets, handed back to the controller.
struct FTavroMapCallbacks {
    std::function<void(std::uint64_t SettlementId)> SettlementBannerClicked;
    std::function<void(std::uint64_t UnitId)> UnitRowClicked;
    std::function<void(std::uint64_t UnitId, std::uint64_t OtherUnitId, bool bLink)> UnitsLinked;
};

// What the glow under the selection marks.
enum class ETavroFocusKind : std::uint8_t { Unit = 1, Settlement = 2 };

// What the player controller asks of the hex map actor. The map actor implements it; the controller keeps
// a pointer to the one it spawned and never owns it.
class ITavroMapServices {
public:
    virtual ~ITavroMapServices() = default;

    // Rebuilds the map from the snapshot; without RebuildWorld the tiles stay unless world or knowledge
    // changed.
    virtual void RefreshFromSnapshot(const presentation_v9::PresentationSnapshot& Snapshot, bool RebuildWorld,
                                     std::uint8_t MapMode,
                                     const std::vector<presentation_v9::PresentationEvent>& Events) = 0;
    // Forgets everything taken from earlier snapshots, before a new or loaded campaign shows.
    virtual void ResetPresentation() = 0;
    // True while a unit still moves, attacks, is hit or a projectile flies.
    virtual bool IsPresentationAnimating() const = 0;

    // What the controller hands over before every rebuild.
    virtual void SetCivilizations(std::uint8_t Own, std::uint8_t Rival) = 0;
    virtual void SetCivilizationColors(const platform::LinearRgba& OwnColor,
                                       const platform::LinearRgba& RivalColor) = 0;
    virtual void BindCallbacks(FTavroMapCallbacks Callbacks) = 0;
    virtual void SetLinkedGroups(std::unordered_map<std::uint64_t, std::uint64_t>&& Groups) = 0;
    virtual void SetCityNames(const std::unordered_map<std::uint64_t, std::string>& Names) = 0;
    virtual void SetSupplyOverview(const tavro::CaravanOverview& Overview) = 0;

    virtual void SetSelectionMarker(tavro::HexCoord Hex, bool Show) = 0;
    // Moves or hides the hover marker and marks the banner on that hex as hovered.
    virtual void SetHoverHex(tavro::HexCoord Hex, bool Show) = 0;
    // Every settlement banner loses its hover mark.
    virtual void ClearBannerHoverMarks() = 0;
    // The units walking now, for their march loops.
    virtual std::vector<FTavroMarchingUnit> ListMarchingUnits() const = 0;
    virtual void SetFocusGlow(tavro::HexCoord Hex, std::uint8_t Kind) = 0;
    // Hides the three glow components and forgets the focus hex.
    virtual void HideFocusGlow() = 0;
    // The route's dots on every hex between its ends, and the destination marker when asked.
    virtual void ShowPathPreview(const std::vector<tavro::HexCoord>& Path, tavro::HexCoord Destination,
                                 bool bWithDestination) = 0;
    virtual void ShowJourneyBadge(tavro::HexCoord Destination, const std::string& Text, bool bShow) = 0;
    virtual void ShowStandingOrderPreview(const std::vector<tavro::HexCoord>& Destinations,
                                          const std::vector<std::string>& Labels) = 0;

    // The attack markers: the preview of who can strike a target, the green rings on attackable hexes and
    // the impact ring with its trace. The map may keep its target markers to itself while it shows a fight.
    // A map that draws no attack markers leaves these as they are.
    virtual void ShowAttackPreview(const std::vector<tavro::HexCoord>&, tavro::HexCoord) {}
    virtual void ClearAttackReadyRings() {}
    virtual bool SuppressesAttackTargetMarkers() const { return false; }
    virtual void ClearAttackTargetMarkers() {}
    virtual void AddAttackImpactRing(const platform::Vector3&, const platform::Vector3&) {}
    // The shown surface height of a tile, 0 where there is none.
    virtual double GetTileSurfaceHeight(tavro::HexCoord) const { return 0.0; }

    // The settlement whose territory holds the hex; 0 for none.
    virtual std::uint64_t FindTerritoryOwner(tavro::HexCoord Hex) const = 0;
    // The selection cue of a unit kind (kind 0 a civilian); empty when the map has none.
    virtual std::string SelectCueForUnitKind(std::uint8_t UnitKind) const = 0;
    // The health the map shows for a unit or settlement while it animates; none when it shows none.
    virtual std::optional<std::int32_t> FindPresentedHealth(std::uint64_t EntityId) const = 0;

    // What the shell's screen overlays read of the map at paint time; a map that draws none of these
    // answers none.
    // The known tiles with yields or a settlement, as the last refresh in the normal mode listed them.
    virtual const std::vector<FTavroYieldOverlayTile>* GetTileYieldEntries() const { return nullptr; }
    // 0 food, 1 gold, 2 science.
    virtual std::shared_ptr<const platform::Texture> GetYieldIcon(std::uint8_t) const { return nullptr; }
    // The settlement banners painted in the latest frame, in window pixels.
    virtual std::vector<platform::UiRect> CollectBannerRects() const { return {}; }
    // The path destination when shown, then every standing-order destination.
    virtual std::vector<platform::Vector3> GetDestinationMarkerLocations() const { return {}; }
    // The point above a shown unit at which screen overlays anchor it.
    virtual std::optional<platform::Vector3> GetUnitWorldLocation(std::uint64_t) const {
        return std::nullopt;
    }
};

} // namespace tavro::saga

/*
 * Runs the map's per-frame work and places the markers for selection, hover, focus, paths, attacks
 * and standing orders. UpdatePresentation ticks the unit animations, refreshes from the last
 * snapshot when something is due, then lets PulseMarkers scale the live markers. Pulsing markers
 * keep an unscaled base transform beside their mesh instance, and the setters write both together,
 * so index and transform must stay in step. Badges are first turned to the map view and then moved
 * toward the camera by PlaceBadgesTowardCamera, which shifts positions only and can be called
 * again when the view moves.
 */
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Map/MarkerShapes.h"
#include "TavroSaga/Realm/TavroSettlementBanner.h"
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/TextComponent.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga {
namespace {

// One shared breath for every pulsing marker: a full sine every four seconds.
constexpr float kPulsePeriod = 4.0f;
// Two pi divided by the period, so the sine is at zero where the phase wraps; change both
// together. At phase 1 it reaches its peak, sin(pi/2) = 1.
constexpr float kPulseAngularSpeed = 1.5707964f;
// Journey badges shrink for texts longer than this.
constexpr std::size_t kShortBadgeLength = 3;
// PlaceBadgesTowardCamera uses the same distance as a plain 6.0, so the two belong together.
constexpr double kHaloGap = 6.0;

// The transform with its X and Y scaled by the factor.
platform::Transform pulsed(platform::Transform transform, double factor) {
    // The parameter is a copy, so the stored base stays unscaled and the factors don't compound
    // from frame to frame.
    transform.scale.x *= factor;
    transform.scale.y *= factor;
    return transform;
}

platform::Transform markerOnHex(HexCoord hex, double z, const platform::Vector3& scale) {
    const MapPlaneVector centre = HexCentreOnPlane(hex);
    return {{centre.x, centre.y, z}, {}, scale};
}

struct BadgeSizes {
    double text;
    double halo;
};

// The halo is a tenth larger than the text. "+12" has three bytes and gets 132, "1234" gets 104;
// size() counts bytes, not letters.
BadgeSizes badgeSizesFor(const std::string& text) {
    return text.size() > kShortBadgeLength ? BadgeSizes{104.0, 114.4} : BadgeSizes{132.0, 145.2};
}

// The badge stands pulled back from the point toward the view by the given distance, its halo a little
// behind it; both face the map view.
void placeBadgePair(platform::TextComponent& text, platform::TextComponent& halo,
                    const platform::Vector3& point, double pullBack) {
    const platform::Vector3 forward = GetMapViewForward();
    const platform::Quaternion facing = MakeBadgeRotation();
    const platform::Vector3 at = point - forward * pullBack;
    text.setWorldPlacement({at, facing, text.worldPlacement().scale});
    halo.setWorldPlacement({at + forward * kHaloGap, facing, halo.worldPlacement().scale});
}

} // namespace

void ATavroHexMapActor::UpdatePresentation(double deltaSeconds) {
    LivingUnitPresentation->TickUnitPresentation(deltaSeconds);
    // Read after the tick, so an animation that ends in this frame already counts as finished.
    const bool animating = LivingUnitPresentation->IsAnimating();
    // A capture waits for its attack's impact; when nothing animates, no impact will come, so the town
    // must not stay on its old owner.
    if (!HeldSettlementOwners.empty() && !animating) {
        HeldSettlementOwners.clear();
        NeedsRebuild = true;
    }
    // Trodden hexes wait in their list until nothing animates, then cause one refresh and are
    // dropped.
    const bool trail = !TroddenHexes.empty() && !animating;
    if (NeedsRebuild || trail) {
        // Cleared first, so a request raised during the refresh would hold for the next frame.
        NeedsRebuild = false;
        if (trail) {
            TroddenHexes.clear();
        }
        // The local shared pointer keeps the snapshot alive while the refresh runs, even if
        // LastSnapshot is replaced. With no snapshot yet, the refresh is skipped.
        if (const std::shared_ptr<const PresentationSnapshot> shown = LastSnapshot) {
            RefreshFromSnapshot(*shown, false, CurrentMapMode, nullptr);
        }
    }
    PulseMarkers(deltaSeconds);
}

void ATavroHexMapActor::PulseMarkers(double deltaSeconds) {
    // Negative time counts as none. The remainder keeps the phase below four seconds: 3.9 + 0.2
    // gives 0.1, with no jump in the wave.
    PulsePhase = std::fmod(static_cast<float>(std::max(deltaSeconds, 0.0)) + PulsePhase, kPulsePeriod);
    const double wave = std::sin(PulsePhase * kPulseAngularSpeed);
    // The flag vouches for instance 0; updating it after a clear would address an instance that is
    // gone.
    if (SelectionShown) {
        SelectionMarker->updateInstanceTransform(0, pulsed(SelectionBaseTransform, 1.0 + 0.08 * wave),
                                                 platform::InstanceSpace::Component);
    }
    if (FocusKind != 0) {
        const double grow = 1.0 + 0.06 * wave;
        InstancedMesh& glow = FocusKind == 1 ? *UnitFocusGlow : *SettlementFocusGlow;
        if (glow.instanceCount() > 0) {
            glow.updateInstanceTransform(0, pulsed(FocusBaseTransform, grow),
                                         platform::InstanceSpace::Component);
        }
        // SetFocusGlow leaves old halo transforms in place for a settlement, so the instance
        // count, zero then, is what ends the loop.
        for (std::size_t i = 0; i < FocusHaloTransforms.size() && i < UnitFocusLightHalo->instanceCount();
             ++i) {
            UnitFocusLightHalo->updateInstanceTransform(i, pulsed(FocusHaloTransforms[i], grow),
                                                        platform::InstanceSpace::Component);
        }
    }
    const double breathe = 1.0 + 0.025 * wave;
    if (PathDestinationShown) {
        PathDestination->updateInstanceTransform(0, pulsed(PathDestinationTransform, breathe),
                                                 platform::InstanceSpace::Component);
    }
    // ShowStandingOrderPreview adds one transform per instance in the same order, so one index
    // serves both.
    for (std::size_t i = 0; i < StandingDestinationTransforms.size(); ++i) {
        StandingOrderDestination->updateInstanceTransform(
            i, pulsed(StandingDestinationTransforms[i], breathe), platform::InstanceSpace::Component);
    }
}

// Moves each badge from its anchor toward the camera by its own text size. Without a camera view
// the badges stay where placeBadgePair put them.
void ATavroHexMapActor::PlaceBadgesTowardCamera() {
    const platform::World* shownWorld = world();
    const platform::PlayerController* controller = shownWorld ? shownWorld->playerController() : nullptr;
    const std::optional<platform::CameraView> view = controller ? controller->cameraView() : std::nullopt;
    if (!view) {
        return;
    }
    auto place = [&](platform::TextComponent& text, platform::TextComponent& halo,
                     const platform::Vector3& anchor) {
        const platform::Vector3 toward = view->location - anchor;
        // A camera standing on the anchor has no direction; the zero vector avoids a division by
        // zero and leaves the badge at the anchor.
        const platform::Vector3 unit =
            toward.lengthSquared() <= 1e-8 ? platform::Vector3{} : toward / std::sqrt(toward.lengthSquared());
        text.setWorldPosition(anchor + unit * text.worldSize());
        // A 132-unit text stands 132 from the anchor and its halo 126, so the halo stays behind
        // the text as the camera sees it.
        halo.setWorldPosition(anchor + unit * (text.worldSize() - 6.0));
    };
    if (JourneyBadge != nullptr && JourneyBadgeHalo != nullptr && JourneyBadge->isVisible()) {
        place(*JourneyBadge, *JourneyBadgeHalo, JourneyBadgeAnchor);
    }
    // Without the standing badge pair to copy there can be destinations but no badges, hence the
    // second bound.
    for (std::size_t i = 0; i < StandingDestinationTransforms.size() && i < StandingBadgeTexts.size(); ++i) {
        place(*StandingBadgeTexts[i], *StandingBadgeHalos[i], StandingDestinationTransforms[i].location);
    }
}

void ATavroHexMapActor::SetSelectionMarker(HexCoord hex, bool bShow) {
    SelectionMarker->clearInstances();
    SelectionShown = false;
    if (bShow) {
        SelectionBaseTransform = markerOnHex(hex, GetTileHeight(hex) + 22.0, {102.0, 102.0, 20.0});
        SelectionMarker->addInstance(SelectionBaseTransform);
        SelectionShown = true;
    }
}

void ATavroHexMapActor::SetHoverHex(HexCoord hex, bool bShow) {
    // Every banner is told, so the one hovered before loses its mark. The bound covers banners
    // that have no hex recorded.
    for (std::size_t i = 0; i < BannerWidgets.size(); ++i) {
        BannerWidgets[i]->SetHoveredOnMap(bShow && i < BannerHexes.size() && BannerHexes[i] == hex);
    }
    HoverMarker->clearInstances();
    if (bShow) {
        HoverMarker->addInstance(markerOnHex(hex, GetTileHeight(hex) + 20.0, {92.0, 92.0, 14.0}));
    }
}

void ATavroHexMapActor::ClearBannerHoverMarks() {
    for (const std::shared_ptr<STavroSettlementBanner>& banner : BannerWidgets) {
        banner->SetHoveredOnMap(false);
    }
}

// Kind 0 only clears, 1 marks a unit with two extra halos, and any other kind marks a settlement.
void ATavroHexMapActor::SetFocusGlow(HexCoord hex, std::uint8_t kind) {
    for (InstancedMesh* glow : {UnitFocusGlow, UnitFocusLightHalo, SettlementFocusGlow}) {
        glow->clearInstances();
    }
    FocusKind = kind;
    FocusHex = hex;
    if (kind == 0) {
        return;
    }
    // Over a town the glow is higher and wider: at ground 10 a unit's glow sits at 70 instead of
    // 44, with its halos at 82 and 165.
    const bool onTown = SettlementHexes.contains(hex);
    const double ground = GetTileHeight(hex);
    double focusZ = 0.0;
    if (kind == 1) {
        focusZ = ground + (onTown ? 60.0 : 34.0);
        FocusBaseTransform = markerOnHex(
            hex, focusZ, onTown ? platform::Vector3{96.0, 96.0, 26.0} : platform::Vector3{86.0, 86.0, 26.0});
        UnitFocusGlow->addInstance(FocusBaseTransform);
    } else {
        focusZ = ground + (onTown ? 60.0 : 30.0);
        FocusBaseTransform = markerOnHex(
            hex, focusZ, onTown ? platform::Vector3{96.0, 96.0, 26.0} : platform::Vector3{82.0, 82.0, 26.0});
        SettlementFocusGlow->addInstance(FocusBaseTransform);
        return;
    }
    FocusHaloTransforms.clear();
    FocusHaloTransforms.push_back(markerOnHex(hex, focusZ + 12.0, {90.0, 90.0, 16.0}));
    FocusHaloTransforms.push_back(markerOnHex(hex, focusZ + 95.0, {24.0, 24.0, 10.0}));
    for (const platform::Transform& halo : FocusHaloTransforms) {
        UnitFocusLightHalo->addInstance(halo);
    }
}

void ATavroHexMapActor::ShowPathPreview(const std::vector<HexCoord>& path, HexCoord destination,
                                        bool bWithDestination) {
    PathPreview->clearInstances();
    PathDestination->clearInstances();
    PathDestinationShown = false;
    // The mover's own hex carries no dot, nor does a drawn destination; a path this short has none.
    const std::size_t dotEnd = bWithDestination ? (path.size() >= 2 ? path.size() - 1 : 0) : path.size();
    // With the destination drawn, a four-hex path gets dots at indices 1 and 2; without it, at 1,
    // 2 and 3. The length test above keeps an empty path from wrapping size() - 1 round to a huge
    // count.
    for (std::size_t i = 1; i < dotEnd; ++i) {
        PathPreview->addInstance(markerOnHex(path[i], GetTileHeight(path[i]) + 30.0, {20.0, 20.0, 12.0}));
    }
    if (bWithDestination) {
        PathDestinationTransform =
            markerOnHex(destination, GetTileHeight(destination) + 26.0, {72.0, 72.0, 14.0});
        PathDestination->addInstance(PathDestinationTransform);
        PathDestinationShown = true;
    }
}

void ATavroHexMapActor::ShowAttackPreview(const std::vector<HexCoord>& attackerHexes, HexCoord target) {
    ClearAttackReadyRings();
    ClearAttackTargetMarkers();
    for (const HexCoord hex : attackerHexes) {
        AttackReadyRings->addInstance(markerOnHex(hex, GetTileHeight(hex) + 26.0, {72.0, 72.0, 18.0}));
    }
    AttackImpactRing->addInstance(markerOnHex(target, GetTileHeight(target) + 29.0, {88.0, 88.0, 22.0}));
}

void ATavroHexMapActor::ClearAttackReadyRings() {
    AttackReadyRings->clearInstances();
}

void ATavroHexMapActor::ClearAttackTargetMarkers() {
    AttackImpactRing->clearInstances();
    AttackTrace->clearInstances();
}

// Adds to the rings already there, the preview's target ring included; ClearAttackTargetMarkers
// removes them all.
void ATavroHexMapActor::AddAttackImpactRing(const platform::Vector3& location,
                                            const platform::Vector3& scale) {
    AttackImpactRing->addInstance({location, {}, scale});
}

void ATavroHexMapActor::ShowJourneyBadge(HexCoord destination, const std::string& text, bool bShow) {
    if (JourneyBadge == nullptr) {
        return;
    }
    const bool visible = bShow && !text.empty();
    JourneyBadge->setVisibility(visible, true);
    JourneyBadgeHalo->setVisibility(visible, true);
    if (!visible) {
        JourneyBadge->setText("");
        JourneyBadgeHalo->setText("");
        return;
    }
    const BadgeSizes sizes = badgeSizesFor(text);
    JourneyBadge->setWorldSize(sizes.text);
    JourneyBadgeHalo->setWorldSize(sizes.halo);
    const MapPlaneVector centre = HexCentreOnPlane(destination);
    const double ground = GetTileHeight(destination);
    // Kept in a member so later PlaceBadgesTowardCamera calls can work from the hex and not from
    // the moved badge.
    JourneyBadgeAnchor = {centre.x, centre.y, ground + 26.0};
    JourneyBadge->setText(text);
    JourneyBadgeHalo->setText(text);
    // Sets the facing, which the camera step does not touch, and gives the fallback position when
    // there is no view.
    placeBadgePair(*JourneyBadge, *JourneyBadgeHalo, {centre.x, centre.y, ground + 24.0}, sizes.text);
    PlaceBadgesTowardCamera();
}

// Grows the pool of text and halo pairs, using the prebuilt pair as entry 0 and as the pattern for
// the rest. For a count of 3 an empty pool takes that pair and creates numbers 1 and 2; nothing
// here shrinks it.
void ATavroHexMapActor::EnsureStandingBadgePairs(std::size_t count) {
    if (StandingBadgeTexts.empty() && StandingJourneyBadge != nullptr &&
        StandingJourneyBadgeHalo != nullptr) {
        StandingBadgeTexts.push_back(StandingJourneyBadge);
        StandingBadgeHalos.push_back(StandingJourneyBadgeHalo);
    }
    while (StandingBadgeTexts.size() < count && !StandingBadgeTexts.empty()) {
        const std::size_t index = StandingBadgeTexts.size();
        platform::TextComponent* text =
            CreateTextComponent("StandingJourneyBadge_" + std::to_string(index),
                                StandingJourneyBadge->worldSize(), StandingJourneyBadge->color());
        platform::TextComponent* halo =
            CreateTextComponent("StandingJourneyBadgeHalo_" + std::to_string(index),
                                StandingJourneyBadgeHalo->worldSize(), StandingJourneyBadgeHalo->color());
        text->setMaterial(StandingJourneyBadge->material());
        halo->setMaterial(StandingJourneyBadgeHalo->material());
        StandingBadgeTexts.push_back(text);
        StandingBadgeHalos.push_back(halo);
    }
}

void ATavroHexMapActor::ShowStandingOrderPreview(const std::vector<HexCoord>& destinations,
                                                 const std::vector<std::string>& labels) {
    StandingOrderDestination->clearInstances();
    StandingDestinationTransforms.clear();
    EnsureStandingBadgePairs(destinations.size());
    auto labelOf = [&labels](std::size_t i) { return i < labels.size() ? labels[i] : std::string(); };
    // Runs over the whole pool, not just the destinations, so badges left from a longer list are
    // hidden and emptied.
    for (std::size_t i = 0; i < StandingBadgeTexts.size(); ++i) {
        const bool shown = i < destinations.size() && !labelOf(i).empty();
        const std::string text = shown ? labelOf(i) : std::string();
        for (platform::TextComponent* component : {StandingBadgeTexts[i], StandingBadgeHalos[i]}) {
            component->setVisibility(shown, true);
            component->setText(text);
        }
    }
    for (std::size_t i = 0; i < destinations.size(); ++i) {
        const HexCoord hex = destinations[i];
        const MapPlaneVector centre = HexCentreOnPlane(hex);
        const double ground = GetTileHeight(hex);
        if (i < StandingBadgeTexts.size()) {
            const BadgeSizes sizes = badgeSizesFor(labelOf(i));
            StandingBadgeTexts[i]->setWorldSize(sizes.text);
            StandingBadgeHalos[i]->setWorldSize(sizes.halo);
            // No pull-back here: the camera step below measures from the stored transform and sets
            // the distance itself.
            placeBadgePair(*StandingBadgeTexts[i], *StandingBadgeHalos[i],
                           {centre.x, centre.y, ground + 24.0}, 0.0);
        }
        StandingDestinationTransforms.push_back(markerOnHex(hex, ground + 28.0, {72.0, 72.0, 16.0}));
        StandingOrderDestination->addInstance(StandingDestinationTransforms.back());
    }
    PlaceBadgesTowardCamera();
}

// Banners without a screen rectangle are left out, so an index into the result is not a banner
// index.
std::vector<platform::UiRect> ATavroHexMapActor::CollectBannerRects() const {
    std::vector<platform::UiRect> rects;
    for (const std::shared_ptr<STavroSettlementBanner>& banner : BannerWidgets) {
        if (const std::optional<platform::UiRect> rect = banner->GetScreenRect()) {
            rects.push_back(*rect);
        }
    }
    return rects;
}

std::vector<platform::Vector3> ATavroHexMapActor::GetDestinationMarkerLocations() const {
    std::vector<platform::Vector3> points;
    if (PathDestinationShown) {
        points.push_back(PathDestinationTransform.location);
    }
    for (const platform::Transform& destination : StandingDestinationTransforms) {
        points.push_back(destination.location);
    }
    return points;
}

} // namespace tavro::saga

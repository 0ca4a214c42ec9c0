/*
 * Puts towns, explorers, units and sighted foreign caravans on the map from a snapshot. The
 * refresh methods add instances and clear none, so the meshes must be emptied before a refresh or
 * markers pile up. Moving parts are attached to LivingUnitPresentation by entity id and instance
 * index, which makes the order of adding and attaching matter. Explorers, units and caravans also
 * go as entries into the caller's list. The settlement pass fills SettlementHexes, BannerHexes and
 * ShownSettlementOwners, which focus, hover and later refreshes read.
 */
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Map/MapView.h"
#include "TavroSaga/Map/MarkerShapes.h"
#include "TavroSaga/Map/SettlementGarrisonRows.h"
#include "TavroSaga/Map/TerrainDressing.h"
#include "TavroSaga/Realm/TavroSettlementBanner.h"
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/Scene/WidgetComponent.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tavro::saga {
namespace {

constexpr double kSettlementRise = 19.2;
constexpr double kTownScale = 1.18;
constexpr double kPlateScale = 65.0;
constexpr double kDefenseBarRise = 87.0;
// Pairs with the fill's full length scale of 1.26: the fill's centre moves by this much times the
// missing share, which keeps one end in place while the other recedes.
constexpr double kBarHalfLength = 63.0;
// An empty bar still shows 8 percent; the same floor is passed to the presentation with each
// marker attached.
constexpr double kMinimumBarFraction = 0.08;
constexpr std::uint8_t kInView = 2;

bool inView(const TileVisibilityMap& visibility, HexCoord hex) {
    // A hex missing from the map counts as out of view, as does any state other than 2.
    const auto entry = visibility.find(hex);
    return entry != visibility.end() && entry->second == kInView;
}

platform::Vector3 uniform(double scale) {
    return {scale, scale, scale};
}

platform::Vector3 atHex(HexCoord hex, double dx, double dy, double z) {
    const MapPlaneVector centre = HexCentreOnPlane(hex);
    return {centre.x + dx, centre.y + dy, z};
}

double shownFraction(double fraction) {
    return std::max(std::clamp(fraction, 0.0, 1.0), kMinimumBarFraction);
}

std::uint32_t nonNegative(std::int32_t value) {
    // A negative value cast straight to unsigned would wrap to a huge number, so it is raised to 0
    // first.
    return static_cast<std::uint32_t>(std::max(value, 0));
}

platform::Quaternion markerYaw() {
    return platform::Orientation{0.0, MarkerYawDegrees(), 0.0}.toQuaternion();
}

} // namespace

// Click handlers hold a raw pointer to this actor, while the banners are shared with their
// components. Run before a refresh, this also leaves held towns without a handler, as
// RefreshSettlementMarkers sets none for them.
void ATavroHexMapActor::ResetBannerClickDelegates() {
    for (const std::shared_ptr<STavroSettlementBanner>& banner : BannerWidgets) {
        banner->SetOnClicked(nullptr);
    }
}

// Grows both lists in step and does not shrink them, so index i means the same settlement slot in
// each. New components stay hidden until RefreshSettlementMarkers has placed them.
void ATavroHexMapActor::EnsureBannerWidgets(std::size_t count) {
    while (BannerWidgetComponents.size() < count) {
        platform::WidgetComponent& component = createComponent<platform::WidgetComponent>(
            "SettlementBanner_" + std::to_string(BannerWidgetComponents.size()));
        component.attachTo(*SceneRoot);
        component.setSpace(platform::WidgetSpace::Screen);
        component.setDrawsAtDesiredSize(true);
        component.setPivot({0.5, 1.0});
        component.setVisibility(false);
        auto banner = std::make_shared<STavroSettlementBanner>(STavroSettlementBanner::FArguments{});
        component.setWidget(banner);
        BannerWidgetComponents.push_back(&component);
        BannerWidgets.push_back(std::move(banner));
    }
}

void ATavroHexMapActor::AddHealthBar(InstancedMesh& fill, const platform::Vector3& position, double fraction,
                                     double sizeFactor) {
    const BarOrientation bar = MakeBarOrientation();
    // Thickness shrinks by the square root: at size 0.38 the length falls to 38 percent but the
    // thickness only to about 62.
    const double root = std::sqrt(sizeFactor);
    HealthBarBacks->addInstance({position, bar.Rotation, {1.3 * sizeFactor, 0.08 * root, 1.0}});
    const double t = shownFraction(fraction);
    // At fraction 0.5 and size 1 the fill has a length scale of 0.63 and its centre moves by -31.5
    // along the bar, so the loss shows at one end only.
    const double shift = (1.0 - t) * sizeFactor * -kBarHalfLength;
    fill.addInstance({position + bar.Right * shift + bar.Back * 2.0,
                      bar.Rotation,
                      {std::max(1.26 * sizeFactor * t, 0.02), 0.05 * root, 1.0}});
}

// Attaches whatever was added to the component last, so it must follow its addInstance before
// anything else is added to that mesh.
void ATavroHexMapActor::AttachLastInstance(std::uint64_t entityId, InstancedMesh& component,
                                           const platform::Vector3& basePosition, bool bFollowMeshTop,
                                           std::uint8_t aboardMode) {
    if (component.instanceCount() == 0) {
        return;
    }
    const std::size_t last = component.instanceCount() - 1;
    LivingUnitPresentation->AttachMarker(entityId, &component, static_cast<std::int32_t>(last),
                                         *component.instanceTransform(last), basePosition, false, 0, 0,
                                         {0.0, 1.0, 0.0}, static_cast<float>(kMinimumBarFraction),
                                         bFollowMeshTop, aboardMode);
}

void ATavroHexMapActor::RefreshSettlementMarkers(const PresentationSnapshot& Snapshot,
                                                 const SharedHexLayout& Layout) {
    (void)Layout;
    // Comes first because the loop indexes the widgets by settlement.
    EnsureBannerWidgets(Snapshot.settlements.size());
    const BarOrientation bar = MakeBarOrientation();
    // Towns on a hex with a yield-overlay anchor put their banner there; the others use a fixed
    // rise above the ground.
    HexMap<platform::Vector3> anchors;
    for (const FTavroYieldOverlayTile& tile : TileYieldEntries) {
        if (tile.bHasAnchor != 0) {
            anchors[tile.Hex] = tile.BannerAnchor;
        }
    }
    for (std::size_t i = 0; i < Snapshot.settlements.size(); ++i) {
        const auto& settlement = Snapshot.settlements[i];
        // While a capture is held, the town keeps the owner shown last: one just taken from the
        // rival stays at 0 although owned is 1, until UpdatePresentation empties
        // HeldSettlementOwners. A held town never shown before counts as the rival's.
        const bool held = HeldSettlementOwners.contains(settlement.id);
        std::uint8_t shown = settlement.owned;
        if (held) {
            const auto previous = ShownSettlementOwners.find(settlement.id);
            shown = previous != ShownSettlementOwners.end() ? previous->second : 0;
        }
        ShownSettlementOwners[settlement.id] = shown;

        const double ground = GroundHeightAt(settlement.location);
        const platform::Vector3 base = atHex(settlement.location, 0.0, 0.0, ground + kSettlementRise);
        SettlementHexes.insert(settlement.location);
        const std::uint8_t civilization = shown != 0 ? OwnCivilization : RivalCivilization;

        InstancedMesh& town = civilization == 2 ? *PersianSettlementModels : *SettlementMarkers;
        const std::size_t townInstance = town.addInstance({base, {}, uniform(kTownScale)});
        SetCivilizationTint(town, townInstance, civilization);
        InstancedMesh& plate = shown != 0 ? *SettlementBanners : *RivalSettlementBanners;
        plate.addInstance({{base.x + 58.0, base.y, base.z + 18.0}, {}, uniform(kPlateScale)});

        const auto name = CityNames.find(settlement.id);
        STavroSettlementBanner& banner = *BannerWidgets[i];
        banner.SetSettlement(civilization,
                             name != CityNames.end() ? std::string(name->second) : std::string("City"),
                             shown == 0);
        std::vector<FTavroBannerUnitRow> rows;
        // Both must agree: a town just lost may still be shown as own, but its production and
        // garrison are no longer the player's to list.
        if (shown != 0 && settlement.owned == 1) {
            banner.SetProduction(settlement.population, settlement.project, settlement.projectProgress,
                                 settlement.projectCost, nonNegative(settlement.currentProduction),
                                 nonNegative(settlement.currentTurnsRemaining));
            for (const auto& unit : Snapshot.units) {
                if (unit.owned != 0 && unit.location == settlement.location) {
                    const auto group = LinkedGroups.find(unit.id);
                    rows.push_back(MakeGarrisonRow(unit.id, unit.kind, static_cast<std::int32_t>(unit.health),
                                                   group != LinkedGroups.end() ? group->second : 0));
                }
            }
            SortGarrisonRows(rows);
        }
        // The banner outlives nothing of ours: the pool belongs to this actor.
        STavroSettlementBanner::FSelectUnit select = [this](tavro::EntityId unit) {
            // Tested at click time, since the callback can be rebound or emptied after this
            // refresh.
            if (OnGarrisonUnitSelected) {
                OnGarrisonUnitSelected(unit);
            }
        };
        STavroSettlementBanner::FLinkUnits link;
        // With no link callback bound the banner gets an empty handler, so binding one later takes
        // effect at the next refresh.
        if (OnGarrisonUnitLinked) {
            link = [this](tavro::EntityId unit, tavro::EntityId other, bool bLink) {
                if (OnGarrisonUnitLinked) {
                    OnGarrisonUnitLinked(unit, other, bLink);
                }
            };
        }
        banner.SetUnitRows(std::move(rows), std::move(select), std::move(link));

        // Kept parallel to BannerWidgets, because SetHoverHex matches a hex to its banner by
        // index.
        if (BannerHexes.size() < i + 1) {
            BannerHexes.resize(i + 1);
        }
        BannerHexes[i] = settlement.location;
        // A town whose capture is still being shown cannot be clicked.
        if (!held) {
            // The id is copied, because the settlement reference may be gone by the time of a
            // click.
            banner.SetOnClicked([this, id = settlement.id] {
                if (OnSettlementBannerClicked) {
                    OnSettlementBannerClicked(id);
                }
            });
        }
        const auto anchor = anchors.find(settlement.location);
        BannerWidgetComponents[i]->setWorldPosition(
            anchor != anchors.end() ? anchor->second
                                    : atHex(settlement.location, 0.0, 0.0, ground + kBannerAnchorRise));
        BannerWidgetComponents[i]->setVisibility(true);

        // No bar for a town without a maximum, which also avoids dividing by zero. With 30 of 100
        // the fraction is 0.3, the shift -44.1 and the length scale 0.378.
        if (settlement.maximumDefense > 0) {
            const platform::Vector3 back{base.x, base.y, base.z + kDefenseBarRise};
            HealthBarBacks->addInstance({back, bar.Rotation, {1.3, 0.08, 1.0}});
            const double t = shownFraction(static_cast<double>(settlement.defense) /
                                           static_cast<double>(settlement.maximumDefense));
            InstancedMesh& fill = shown != 0 ? *DefenseBarFills : *RivalDefenseBarFills;
            const std::size_t index =
                fill.addInstance({back + bar.Right * ((1.0 - t) * -kBarHalfLength) + bar.Back * 2.0,
                                  bar.Rotation,
                                  {std::max(1.26 * t, 0.02), 0.05, 1.0}});
            // Fills are attached with true and their current and maximum values, unlike the plain
            // markers in AttachLastInstance, which pass false and zeros.
            LivingUnitPresentation->AttachMarker(
                settlement.id, &fill, static_cast<std::int32_t>(index), *fill.instanceTransform(index), base,
                true, static_cast<std::int32_t>(settlement.defense),
                static_cast<std::int32_t>(settlement.maximumDefense), bar.Right,
                static_cast<float>(kMinimumBarFraction), false, 0);
        }
    }
}

void ATavroHexMapActor::RefreshExplorerAndUnitMarkers(const PresentationSnapshot& Snapshot,
                                                      const SharedHexLayout& Layout,
                                                      std::vector<FTavroUnitEntry>& Entries) {
    const BarOrientation bar = MakeBarOrientation();
    for (const auto& explorer : Snapshot.explorers) {
        if (!inView(TileVisibility, explorer.location)) {
            continue;
        }
        const double ground = GroundHeightAt(explorer.location);
        // An explorer missing from the layout stands at the hex centre at full scale.
        const auto offset = Layout.ExplorerOffsets.find(explorer.id);
        const MapPlaneVector shift =
            offset != Layout.ExplorerOffsets.end() ? offset->second : MapPlaneVector{};
        const auto scaled = Layout.ExplorerScales.find(explorer.id);
        const double k = scaled != Layout.ExplorerScales.end() ? scaled->second : 1.0;
        const platform::Transform marker =
            FitMarkerTransform(UnitModelMeshes[0], markerYaw(),
                               atHex(explorer.location, shift.x, shift.y, ground + 18.0), uniform(0.9 * k));
        ExplorerTransforms.push_back(marker);

        FTavroUnitEntry entry;
        entry.Id = explorer.id;
        entry.HexQ = explorer.location.q;
        entry.HexR = explorer.location.r;
        entry.Transform = marker;
        entry.TeamColor = OwnColor;
        entry.bBelongsToPlayer = 1;
        // An explorer listed in the supply overview is a caravan: its entry then gets the caravan
        // asset and the route, while the instances below are the same for both.
        const auto route = std::find_if(
            SupplyOverview.caravans.begin(), SupplyOverview.caravans.end(),
            [&](const SupplyCaravanStatus& status) { return status.caravan.caravan == explorer.id; });
        if (route != SupplyOverview.caravans.end()) {
            entry.AssetIndex = kSupplyCaravanAssetIndex;
            entry.RoutePhase = route->caravan.phase;
            entry.RouteDestinationQ = route->caravan.destination.q;
            entry.RouteDestinationR = route->caravan.destination.r;
        }
        Entries.push_back(entry);

        // Added here but attached last; that works because no other instance joins ExplorerMarkers
        // in between.
        SetCivilizationTint(*ExplorerMarkers, ExplorerMarkers->addInstance(marker), OwnCivilization);
        const std::size_t canoe =
            CivilianCanoes->addInstance(FitMarkerTransform(CanoeMesh, {}, marker.location, uniform(0.95)));
        SetCivilizationTint(*CivilianCanoes, canoe, OwnCivilization);
        // Mode 2 for the canoe and 1 for the figure let the presentation tell apart two models
        // standing on the same spot.
        AttachLastInstance(explorer.id, *CivilianCanoes, marker.location, false, 2);
        // The ring marks the hex centre and ignores the layout shift, which the figure and the
        // banner follow.
        ExplorerGroundRings->addInstance(
            {atHex(explorer.location, 0.0, 0.0, ground + 26.0), {}, {56.0, 56.0, 8.0}});
        ExplorerBanners->addInstance(
            {atHex(explorer.location, shift.x + 74.0, shift.y + 12.0, ground + 60.0), {}, uniform(48.0)});
        AttachLastInstance(explorer.id, *ExplorerGroundRings, marker.location, false, 0);
        AttachLastInstance(explorer.id, *ExplorerBanners, marker.location, false, 0);
        AttachLastInstance(explorer.id, *ExplorerMarkers, marker.location, false, 1);
    }

    for (const auto& unit : Snapshot.units) {
        if (!inView(TileVisibility, unit.location)) {
            continue;
        }
        const double ground = GroundHeightAt(unit.location);
        const auto offset = Layout.UnitOffsets.find(unit.id);
        const MapPlaneVector shift = offset != Layout.UnitOffsets.end() ? offset->second : MapPlaneVector{};
        const auto scaled = Layout.UnitScales.find(unit.id);
        const double k = scaled != Layout.UnitScales.end() ? scaled->second : 1.0;
        const bool ship = unit.kind == 3 || unit.kind == 4;
        // Kinds 3 and 4 are ships, 2 is archers, and any other value falls back to the warband
        // mesh.
        InstancedMesh* component = unit.kind == 2   ? ArcherMarkers
                                   : unit.kind == 3 ? WarGalleyMarkers
                                   : unit.kind == 4 ? SiegeShipMarkers
                                                    : WarbandMarkers;
        const double baseScale = ship ? 0.82 : 0.9;
        // Added to 38 below, so ships stand 14 above the ground and land units 18.
        const double rise = ship ? -24.0 : -20.0;
        const MeshPointer& mesh = component->mesh();
        const platform::Transform marker = FitMarkerTransform(
            mesh, GetUnitMarkerRotation(unit.kind),
            atHex(unit.location, shift.x, shift.y, ground + 38.0 + rise), uniform(baseScale * k));
        const std::size_t instance = component->addInstance(marker);
        SetCivilizationTint(*component, instance, unit.owned != 0 ? OwnCivilization : RivalCivilization);
        // The index counts within the mesh chosen by kind, so it is of use only together with
        // UnitKinds.
        UnitInstances[unit.id] = static_cast<std::int32_t>(instance);
        UnitTransforms[unit.id] = marker;
        UnitKinds[unit.id] = unit.kind;

        const auto health = static_cast<std::int32_t>(unit.health);
        const auto maximum = static_cast<std::int32_t>(unit.maximumHealth);
        FTavroUnitEntry entry;
        entry.Id = unit.id;
        entry.AssetIndex = unit.kind;
        entry.HexQ = unit.location.q;
        entry.HexR = unit.location.r;
        entry.Transform = marker;
        entry.TeamColor = unit.owned != 0 ? OwnColor : RivalColor;
        entry.bBelongsToPlayer = unit.owned;
        entry.Posture = unit.posture;
        entry.Health = health;
        entry.MaximumHealth = maximum;
        Entries.push_back(entry);
        if (unit.kind == 1) {
            WarbandInstances[unit.id] = static_cast<std::int32_t>(instance);
            WarbandTransforms[unit.id] = marker;
        }

        InstancedMesh& ring = unit.owned != 0 ? *WarbandGroundRings : *HostileGroundRings;
        ring.addInstance({atHex(unit.location, 0.0, 0.0, ground + 26.0), {}, {62.0, 62.0, 9.0}});

        // A maximum below 1 counts as no health and avoids the division; shownFraction still draws
        // 8 percent of the bar.
        const double fraction =
            maximum < 1 ? 0.0 : static_cast<double>(health) / static_cast<double>(maximum);
        // A mesh 100 tall at scale 0.9 gives 90, and the bar sits 12 above that. With no usable
        // bounds, 110 stands in.
        const double height = mesh && mesh->bounds().valid ? mesh->bounds().size().z * marker.scale.z : 110.0;
        // The bar follows the layout scale between 0.38 and 1: 0.2 gives 0.38 and 1.5 gives 1.
        const double size = std::max(std::min(k, 1.0), 0.38);
        InstancedMesh& fill = unit.owned != 0 ? *HealthBarFills : *HostileHealthBarFills;
        AddHealthBar(fill, marker.location + platform::Vector3{0.0, 0.0, height + 12.0}, fraction, size);

        AttachLastInstance(unit.id, ring, marker.location, false, 0);
        AttachLastInstance(unit.id, *component, marker.location, false, 0);
        AttachLastInstance(unit.id, *HealthBarBacks, marker.location, true, 0);
        // AddHealthBar returns no index, but the fill it added is the last one, so nothing may be
        // added in between.
        const std::size_t last = fill.instanceCount() - 1;
        LivingUnitPresentation->AttachMarker(
            unit.id, &fill, static_cast<std::int32_t>(last), *fill.instanceTransform(last), marker.location,
            true, health, maximum, bar.Right, static_cast<float>(kMinimumBarFraction), true, 0);
    }
}

void ATavroHexMapActor::RefreshForeignCaravans(const PresentationSnapshot& Snapshot,
                                               const TileHeightMap& GroundHeights,
                                               std::vector<FTavroUnitEntry>& Entries) {
    (void)GroundHeights;
    for (const CaravanSighting& sighting : SupplyOverview.sightings) {
        const HexCoord hex = HexCoord::unpack(sighting.location);
        // The player's own caravans are skipped because they come in through the explorers.
        if (sighting.owner == Snapshot.playerPolity || !inView(TileVisibility, hex)) {
            continue;
        }
        FTavroUnitEntry entry;
        entry.Id = sighting.caravan;
        entry.AssetIndex = kSupplyCaravanAssetIndex;
        entry.HexQ = hex.q;
        entry.HexR = hex.r;
        // Builds an entry only, with no mesh instance, at a fixed offset from the hex centre
        // because no layout is passed in.
        entry.Transform =
            FitMarkerTransform(UnitModelMeshes[0], markerYaw(),
                               atHex(hex, -35.0, 20.0, GroundHeightAt(hex) + 38.0), uniform(0.9));
        entry.TeamColor = RivalColor;
        Entries.push_back(entry);
    }
}

} // namespace tavro::saga

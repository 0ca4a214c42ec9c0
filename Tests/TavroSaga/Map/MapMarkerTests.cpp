// Towns, banners, defence bars and the markers of parties and units, as a refresh lays them.
#include "MapMarkerFixtures.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Map/MarkerShapes.h"
#include "TavroSaga/Map/SettlementGarrisonRows.h"
#include "TavroSaga/Realm/TavroSettlementBanner.h"

#include "Platform/Scene/RuntimeMesh.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/Scene/WidgetComponent.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/StackBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using test::formation;
using test::openGrassland;
using test::Snapshot;
using test::town;

class MapMarkers : public ::testing::Test, protected test::MarkerFixture {};

TEST_F(MapMarkers, EachTownShowsItsShownOwnersModelPlateBannerAndBar) {
    // What one town should show. Model, plate and bar follow the owner last shown, while
    // production and garrison follow the owner in the snapshot, so a held capture looks like the
    // player's town but gives no figures.
    struct Case {
        const char* name;
        std::uint8_t owned;
        bool held; // shown before as the player's, its capture not yet presented
        std::uint32_t maximumDefense;
        const char* model;
        const char* plate;
        const char* bar; // none without a defence
        bool foreign;
        bool production;
    };
    const Case cases[] = {
        {"own", 1, false, 100, "SettlementMarkers", "SettlementBanners", "DefenseBarFills", false, true},
        {"rival", 0, false, 100, "PersianSettlementModels", "RivalSettlementBanners", "RivalDefenseBarFills",
         true, false},
        {"held capture", 0, true, 100, "SettlementMarkers", "SettlementBanners", "DefenseBarFills", false,
         false},
        {"no defence", 1, false, 0, "SettlementMarkers", "SettlementBanners", nullptr, false, true},
    };
    for (const Case& c : cases) {
        // A fresh actor for each case keeps banners and remembered owners from carrying over into
        // the next.
        test::MarkerFixture fresh;
        Snapshot world = openGrassland(2);
        auto settlement = town(5, {0, 0}, c.owned);
        settlement.defense = 40;
        // The maximum decides whether there is a bar: the last case has a defence of 40 but a
        // maximum of 0, and gets none.
        settlement.maximumDefense = c.maximumDefense;
        settlement.population = 3;
        settlement.currentProduction = 4;
        settlement.currentTurnsRemaining = 6;
        world.settlements.push_back(settlement);
        // The player's unit stands on the town's hex in every case. It adds one bar back of its
        // own, so the count is 2 with a defence bar and 1 without, and it is listed in the banner
        // only when the snapshot gives the town to the player.
        world.units.push_back(formation(8, 1, {0, 0}, 1));
        if (c.held) {
            fresh.actor.ShownSettlementOwners[5] = 1;
            // Both entries are needed for a held capture: one says how the town was last shown,
            // the other that the change must wait.
            fresh.actor.HeldSettlementOwners[5] = 77;
        }
        int clicks = 0;
        fresh.actor.OnSettlementBannerClicked = [&clicks](std::uint64_t) { ++clicks; };
        fresh.refresh(world);
        EXPECT_EQ(fresh.count(c.model), 1u) << c.name;
        EXPECT_EQ(fresh.count(c.plate), 1u) << c.name;
        EXPECT_EQ(fresh.count("HealthBarBacks"), c.bar ? 2u : 1u)
            << c.name << ": the unit's bar and the town's";
        if (c.bar) {
            EXPECT_EQ(fresh.count(c.bar), 1u) << c.name;
        }
        ASSERT_EQ(fresh.actor.BannerWidgets.size(), 1u);
        const STavroSettlementBanner& banner = *fresh.actor.BannerWidgets[0];
        EXPECT_EQ(banner.GetCity().bForeign, c.foreign) << c.name;
        EXPECT_EQ(banner.GetCity().bHasProduction, c.production) << c.name;
        EXPECT_EQ(banner.GetCity().Name, "City") << c.name;
        EXPECT_EQ(banner.GetUnitRows().size(), c.production ? 1u : 0u) << c.name;
        EXPECT_EQ(banner.GetCity().ProductionPerTurn, c.production ? 4u : 0u) << c.name;
        EXPECT_EQ(banner.GetCity().TurnsRemaining, c.production ? 6u : 0u) << c.name;
        EXPECT_EQ(banner.GetCity().Population, c.production ? 3u : 0u) << c.name;
        EXPECT_TRUE(fresh.actor.BannerWidgetComponents[0]->isVisible()) << c.name;
        // A refresh records the owner it showed, but a held town keeps its earlier value of 1
        // although the snapshot says 0.
        EXPECT_EQ(fresh.actor.ShownSettlementOwners.at(5), c.held ? 1 : c.owned) << c.name;
    }
}

TEST_F(MapMarkers, ARivalTownTakesTheRivalsTintAndAnOwnTheOwnCivilizations) {
    Snapshot world = openGrassland(2);
    world.settlements = {town(5, {0, 0}, 1), town(6, {1, 0}, 0)};
    refresh(world);
    // The two towns are drawn by different components, so each is instance 0 of its own.
    const auto greek = component("SettlementMarkers").customData(0);
    const auto persian = component("PersianSettlementModels").customData(0);
    ASSERT_EQ(greek.size(), 3u);
    EXPECT_FLOAT_EQ(greek[2], 0.235f);
    EXPECT_FLOAT_EQ(persian[0], 0.28f);
    EXPECT_EQ(actor.BannerWidgets[1]->GetCity().Civilization, 2);
}

TEST_F(MapMarkers, LinkedFormationsStandTogetherOrderedByTheirKeyThenByUnit) {
    Snapshot world = openGrassland(2);
    world.settlements = {town(5, {0, 0}, 1)};
    // Unit 40 is the rival's and unit 50 stands on another hex, so neither may be listed. The
    // other three are given out of order, to show that the rows are sorted.
    world.units = {formation(30, 1, {0, 0}, 1), formation(10, 2, {0, 0}, 1), formation(20, 3, {0, 0}, 1),
                   formation(40, 1, {0, 0}, 0), formation(50, 1, {1, 0}, 1)};
    // Units 30 and 20 share key 7, so they come first, by unit: 20, then 30. Unit 10 follows them
    // despite its lower number, and its row carries group 0 because it is not linked.
    actor.SetLinkedGroups({{30, 7}, {20, 7}});
    refresh(world);
    const auto& rows = actor.BannerWidgets[0]->GetUnitRows();
    ASSERT_EQ(rows.size(), 3u) << "only the player's formations in the town";
    EXPECT_EQ(rows[0].Unit, 20u);
    EXPECT_EQ(rows[1].Unit, 30u);
    EXPECT_EQ(rows[2].Unit, 10u);
    EXPECT_EQ(rows[0].LinkedGroup, 7u);
    EXPECT_EQ(rows[2].LinkedGroup, 0u);
    EXPECT_EQ(rows[0].LimitGroupLabel, "Ships, frontline");
    // The naval bit is combined with the line's own group, which keeps ships in the front line
    // apart from land formations there.
    EXPECT_EQ(rows[0].LimitGroup, FTavroBannerUnitRow::kNavalBit | 1);
    EXPECT_EQ(rows[1].LimitGroupLabel, "Frontline");
    EXPECT_EQ(rows[1].Limit, 3);
    EXPECT_EQ(rows[2].LimitGroupLabel, "Support");
    EXPECT_EQ(rows[2].Limit, 2);
}

TEST_F(MapMarkers, FormationNamesComeFromTheCatalog) {
    EXPECT_EQ(GetFormationDisplayName(1003), "Supply Caravan");
    EXPECT_EQ(GetFormationDisplayName(1), "Warband");
    EXPECT_EQ(GetFormationDisplayName(999), "Unknown formation");
    // A kind without an entry still gets a usable row, labelled like the front line but with group
    // 0.
    EXPECT_EQ(MakeGarrisonRow(1, 0, 50, 0).LimitGroupLabel, "Frontline") << "a kind outside the table";
    EXPECT_EQ(MakeGarrisonRow(1, 0, 50, 0).LimitGroup, 0);
}

TEST_F(MapMarkers, AnUnchangedGarrisonKeepsItsListAndSurplusBannersStayHidden) {
    Snapshot world = openGrassland(2);
    world.settlements = {town(5, {0, 0}, 1), town(6, {1, 0}, 1)};
    world.units = {formation(30, 1, {0, 0}, 1), formation(31, 1, {0, 0}, 1)};
    refresh(world);
    // The list must hold something first, or the emptiness checked below would prove nothing.
    const std::size_t slots = actor.BannerWidgets[0]->GetUnitListBox()->slotCount();
    ASSERT_GT(slots, 0u);
    // Emptied by hand: only a rebuild would fill it again.
    actor.BannerWidgets[0]->GetUnitListBox()->clearSlots();
    refresh(world);
    EXPECT_EQ(actor.BannerWidgets[0]->GetUnitListBox()->slotCount(), 0u) << "nothing changed: not rebuilt";

    // With one town fewer, the second banner is left over. It is hidden but stays in the pool, so
    // the size remains 2.
    world.settlements.pop_back();
    refresh(world);
    ASSERT_EQ(actor.BannerWidgetComponents.size(), 2u) << "the pool never shrinks";
    EXPECT_TRUE(actor.BannerWidgetComponents[0]->isVisible());
    EXPECT_FALSE(actor.BannerWidgetComponents[1]->isVisible());
}

// Lays the list out in a 236 by 400 area and returns the button at that place in the order of
// arrangement. An index past the end throws, and a child that is no button gives null.
std::shared_ptr<platform::Button> buttonAt(const platform::VerticalBox& list, std::size_t index) {
    platform::FixedMetricsFont font;
    std::vector<platform::ArrangedChild> arranged;
    list.arrangeChildren({font, 1}, {{0, 0}, {236, 400}, 1}, arranged);
    std::shared_ptr<platform::Widget> slot = arranged.at(index).widget;
    // Some entries wrap their button in a box, so the box is opened before the cast.
    if (auto* around = dynamic_cast<platform::Box*>(slot.get())) {
        slot = around->content();
    }
    return std::dynamic_pointer_cast<platform::Button>(slot);
}

// Sends press and release straight to the button, without a host to route them. Both fall on the
// same point inside the geometry, as a click needs.
void click(platform::Button& target) {
    const platform::WidgetGeometry geometry{{0, 0}, {40, 20}, 1};
    target.onMouseButtonDown(geometry, testing::PointerAt(5, 5, platform::Key::MouseLeft));
    target.onMouseButtonUp(geometry, testing::PointerAt(5, 5, platform::Key::MouseLeft));
}

// Clicks the plate's crest as the player would.
void clickCrest(const std::shared_ptr<STavroSettlementBanner>& banner) {
    // The banner has no screen rectangle until it has been painted, so painting must come before
    // GetScreenRect is read.
    testing::PaintFixture fixture(banner, {400, 300});
    fixture.paint();
    const platform::UiRect rect = *banner->GetScreenRect();
    // The point lies 14 in from the left edge, at half the height of the plate.
    const platform::PointerEvent down =
        testing::PointerAt(rect.left + 14, rect.top + rect.height / 2, platform::Key::MouseLeft);
    // Moves the pointer there before pressing, in the order in which real input arrives.
    fixture.host.pointerMoved(down);
    fixture.host.pointerPressed(down);
    fixture.host.pointerReleased(down);
}

TEST_F(MapMarkers, BannerClicksReachTheControllerUnlessTheCaptureIsHeld) {
    Snapshot world = openGrassland(2);
    // The garrison's town apart: a hovered garrison list moves the plate.
    world.settlements = {town(5, {0, 0}, 1), town(6, {1, 0}, 0), town(7, {0, 1}, 1)};
    world.units = {formation(30, 1, {0, 1}, 1), formation(31, 2, {0, 1}, 1)};
    std::vector<std::uint64_t> clicked;
    std::vector<std::uint64_t> selected;
    std::vector<std::tuple<std::uint64_t, std::uint64_t, bool>> links;
    actor.OnSettlementBannerClicked = [&](std::uint64_t id) { clicked.push_back(id); };
    actor.OnGarrisonUnitSelected = [&](std::uint64_t id) { selected.push_back(id); };
    actor.OnGarrisonUnitLinked = [&](std::uint64_t a, std::uint64_t b, bool link) {
        links.emplace_back(a, b, link);
    };
    // Town 6 is the rival's in the snapshot but is still shown as the player's, so its plate looks
    // clickable while the capture is held.
    actor.ShownSettlementOwners[6] = 1;
    actor.HeldSettlementOwners[6] = 77;
    refresh(world);
    clickCrest(actor.BannerWidgets[0]);
    clickCrest(actor.BannerWidgets[1]);
    EXPECT_EQ(clicked, (std::vector<std::uint64_t>{5})) << "the held town takes no click";

    // Banners follow the order of the settlements, so index 2 is town 7, the one with the
    // garrison.
    const platform::VerticalBox& list = *actor.BannerWidgets[2]->GetUnitListBox();
    click(*buttonAt(list, 0));
    EXPECT_EQ(selected, (std::vector<std::uint64_t>{30}));
    // Entry 0 is the button of unit 30, and entry 1 is the chain to the next row. Clicking the
    // chain reports both units, 30 and 31, with true for a link to be made.
    click(*buttonAt(list, 1));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], std::make_tuple(std::uint64_t{30}, std::uint64_t{31}, true));
    actor.SetLinkedGroups({{30, 30}, {31, 30}});
    refresh(world);
    // The list is fetched again after the refresh, because the new links change its rows. The same
    // chain now reports false.
    click(*buttonAt(*actor.BannerWidgets[2]->GetUnitListBox(), 1));
    ASSERT_EQ(links.size(), 2u);
    EXPECT_FALSE(std::get<2>(links[1])) << "linked: the chain unlinks";
}

TEST_F(MapMarkers, TheHoveredHexMarksItsBannerAndOnlyPaintedBannersGiveARect) {
    Snapshot world = openGrassland(2);
    world.settlements = {town(5, {0, 0}, 1), town(6, {1, 0}, 1)};
    refresh(world);
    // Hex (1, 0) holds the second town, so only banner 1 is marked.
    actor.SetHoverHex({1, 0}, true);
    EXPECT_FALSE(actor.BannerWidgets[0]->IsHoveredOnMap());
    EXPECT_TRUE(actor.BannerWidgets[1]->IsHoveredOnMap());
    EXPECT_EQ(count("HoverMarker"), 1u);
    actor.ClearBannerHoverMarks();
    EXPECT_FALSE(actor.BannerWidgets[1]->IsHoveredOnMap());

    EXPECT_TRUE(actor.CollectBannerRects().empty());
    // Only the second banner is painted. The single rectangle collected must be its own, though
    // both banners are visible.
    testing::PaintFixture fixture(actor.BannerWidgets[1], {400, 300});
    fixture.paint();
    ASSERT_EQ(actor.CollectBannerRects().size(), 1u);
    EXPECT_EQ(actor.CollectBannerRects()[0], *actor.BannerWidgets[1]->GetScreenRect());
}

TEST_F(MapMarkers, UnitsInViewGetAMarkerRingAndBarAndUnitsOutOfViewNothing) {
    Snapshot world = openGrassland(3);
    for (auto& tile : world.tiles) {
        if (tile.hex == HexCoord{2, 0}) {
            // Takes this one hex out of view, so unit 3 on it must leave no transform, marker,
            // ring or bar.
            tile.visibility = 1;
        }
    }
    // One unit for each outcome: 1 is the player's of kind 7, 2 a rival galley, 3 out of view, and
    // 4 has a maximum health of 0.
    world.units = {formation(1, 7, {0, 0}, 1), formation(2, 3, {1, 0}, 0), formation(3, 1, {2, 0}, 0),
                   formation(4, 1, {-1, 0}, 1, 0, 0)};
    refresh(world);
    EXPECT_FALSE(actor.UnitTransforms.contains(3)) << "out of view";
    // Units 1 and 4 share this mesh although their kinds differ, while WarbandTransforms, checked
    // below, takes only unit 4.
    EXPECT_EQ(count("WarbandMarkers"), 2u);
    EXPECT_EQ(count("WarGalleyMarkers"), 1u);
    EXPECT_EQ(count("WarbandGroundRings"), 2u);
    EXPECT_EQ(count("HostileGroundRings"), 1u);
    EXPECT_EQ(count("HealthBarFills"), 2u);
    EXPECT_EQ(count("HostileHealthBarFills"), 1u);

    const platform::Transform& javelins = actor.UnitTransforms.at(1);
    EXPECT_NEAR(javelins.orientation().yaw, 55.0, 1e-6);
    const platform::Transform& galley = actor.UnitTransforms.at(2);
    EXPECT_TRUE(galley.rotation.nearlyEquals(platform::Quaternion::identity(), 1e-9));
    EXPECT_NEAR(javelins.location.z - galley.location.z, 4.0, 1e-3) << "the same ground";
    EXPECT_EQ(actor.WarbandTransforms.size(), 1u) << "kind 7 is no warband";

    // The unit of maximum 0 shows the shortest fill, drawn at the left end of its bar.
    const std::size_t fill = 1;
    const auto shortest = component("HealthBarFills").instanceTransform(fill);
    ASSERT_TRUE(shortest);
    // The fill never goes below 0.08 of the full length 1.26, here 0.1008. A maximum of 0 ends at
    // this same floor.
    EXPECT_NEAR(shortest->scale.x, 1.26 * 0.08, 1e-9);
}

TEST_F(MapMarkers, EntriesCarryTheirAssetIndexRouteAndColours) {
    Snapshot world = openGrassland(2);
    presentation_v9::PresentationExplorer caravan;
    caravan.id = 60;
    caravan.location = {1, 0};
    presentation_v9::PresentationExplorer settlers;
    settlers.id = 61;
    settlers.location = {0, 1};
    world.explorers = {caravan, settlers};
    world.units = {formation(1, 5, {0, 0}, 0, 70, 100)};
    SupplyCaravanStatus route;
    // The route is matched to the explorer by id. Explorer 60 thereby becomes a supply caravan,
    // while 61, with no route, keeps index 0.
    route.caravan.caravan = 60;
    route.caravan.destination = {2, -1};
    route.caravan.phase = 2;
    CaravanOverview overview;
    overview.caravans.push_back(route);
    // The two sightings differ in their second number. The one with 2 becomes an entry, and the
    // one with 1, the player's own polity, is left out.
    overview.sightings.push_back({90, 2, HexCoord{-1, 0}.packed()});
    overview.sightings.push_back({91, 1, HexCoord{-1, 1}.packed()});
    actor.SetSupplyOverview(overview);
    actor.SetCivilizationColors({0, 0, 1, 1}, {1, 0, 0, 1});
    // The refresh must come first, since it fills the TileHeights passed on below.
    refresh(world);

    std::vector<FTavroUnitEntry> entries;
    // Both calls append to the same list, so the order is fixed: explorers at 0 and 1, the unit at
    // 2, the foreign caravan at 3.
    actor.RefreshExplorerAndUnitMarkers(world, {}, entries);
    actor.RefreshForeignCaravans(world, actor.TileHeights, entries);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].AssetIndex, kSupplyCaravanAssetIndex);
    EXPECT_EQ(entries[0].RoutePhase, 2);
    EXPECT_EQ(entries[0].RouteDestinationQ, 2);
    EXPECT_EQ(entries[0].RouteDestinationR, -1);
    EXPECT_EQ(entries[1].AssetIndex, 0) << "settlers without a route";
    EXPECT_EQ(entries[2].AssetIndex, 5);
    EXPECT_EQ(entries[2].Health, 70);
    EXPECT_EQ(entries[2].bBelongsToPlayer, 0);
    // The unit is the rival's, so it takes the second of the two colours set above.
    EXPECT_EQ(entries[2].TeamColor, (platform::LinearRgba{1, 0, 0, 1}));
    EXPECT_EQ(entries[3].Id, 90u) << "only the foreign caravan";
    EXPECT_EQ(entries[3].AssetIndex, kSupplyCaravanAssetIndex);
    EXPECT_EQ(entries[3].bBelongsToPlayer, 0);
}

// A single triangle is enough here: its corners stretch the bounds from the origin to (x, y, z),
// and the fit goes by the mesh's extent.
std::shared_ptr<const platform::StaticMesh> boxMesh(double x, double y, double z) {
    platform::RuntimeMesh data;
    const std::uint32_t a = data.addVertex({0, 0, 0});
    const std::uint32_t b = data.addVertex({x, y, 0});
    const std::uint32_t c = data.addVertex({0, 0, z});
    data.addTriangle(a, b, c);
    return std::make_shared<platform::StaticMesh>("Box", std::move(data));
}

TEST(MarkerFit, MarkersAreShrunkToTheLimitAndNeverEnlarged) {
    struct Case {
        double x, y, z;
        double factor;
    };
    // The larger extent is brought down to 180, whether across or upwards: 360 * 0.5 and 240 *
    // 0.75 both give 180. The box of 50 is already smaller and keeps factor 1.
    for (const Case& c : {Case{360, 20, 90, 0.5}, Case{100, 20, 240, 0.75}, Case{50, 50, 50, 1.0}}) {
        const platform::Transform fitted =
            FitMarkerTransform(boxMesh(c.x, c.y, c.z), {}, {1, 2, 3}, {1.0, 1.0, 1.0});
        EXPECT_NEAR(fitted.scale.x, c.factor, 1e-9) << c.x << " x " << c.z;
        EXPECT_NEAR(fitted.scale.z, c.factor, 1e-9);
    }
    // With no mesh there is nothing to measure, so the scale passed in comes back unchanged.
    EXPECT_EQ(FitMarkerTransform(nullptr, {}, {1, 2, 3}, {2, 2, 2}).scale, (platform::Vector3{2, 2, 2}));
}

TEST(MarkerFit, BarsRunAlongTheViewsRight) {
    const BarOrientation bar = MakeBarOrientation();
    // The bar's length is its local x axis, so turning that axis has to give the view's right.
    const platform::Vector3 along = bar.Rotation.rotate({1, 0, 0});
    EXPECT_NEAR((along - bar.Right).length(), 0.0, 1e-9);
    // The absolute value accepts either sign, since a bar turned to face along the view or against
    // it lies in the same plane.
    EXPECT_NEAR(std::abs(bar.Rotation.rotate({0, 0, 1}).dot(bar.Back)), 1.0, 1e-9) << "facing the viewer";
}

} // namespace
} // namespace tavro::saga

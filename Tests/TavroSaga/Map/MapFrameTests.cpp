// The per-frame breath of the markers, the previews the controller places and the deferred rebuild.
#include "MapMarkerFixtures.h"

#include "TavroSaga/Geometry/HexLayout.h"

#include "Platform/Scene/TextComponent.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro::saga {
namespace {

using test::openGrassland;
using test::Snapshot;
using test::town;

// Each test gets a fresh actor in its own world. No snapshot is shown until a test calls refresh,
// so tests that need towns or tile heights must do that first.
class MapFrame : public ::testing::Test, protected test::MarkerFixture {
protected:
    // Reads instance 0 without a check, so the selection marker must be shown before this is
    // called.
    double selectionScale() { return component("SelectionMarker").instanceTransform(0)->scale.x; }
};

TEST_F(MapFrame, ThePulseNeverRunsBackwardsAndReturnsAfterFourSeconds) {
    actor.SetSelectionMarker({0, 0}, true);
    // 1.3 seconds in, the scale has to differ from 102. If it were still 102, the comparisons
    // below would pass even for a marker that stands still.
    actor.UpdatePresentation(1.3);
    const double start = selectionScale();
    EXPECT_NE(start, 102.0) << "breathing";
    // A negative step must leave the scale exactly as it was, not just near it.
    actor.UpdatePresentation(-2.0);
    EXPECT_DOUBLE_EQ(selectionScale(), start);
    // Four steps of one second carry the pulse from 1.3 to 5.3, a full period, so the scale comes
    // back to its start within rounding.
    for (int frame = 0; frame < 4; ++frame) {
        actor.UpdatePresentation(1.0);
    }
    EXPECT_NEAR(selectionScale(), start, 1e-3);
    actor.SetSelectionMarker({0, 0}, false);
    EXPECT_EQ(count("SelectionMarker"), 0u);
    EXPECT_FALSE(actor.SelectionShown);
}

TEST_F(MapFrame, PathsDrawDotsBetweenTheirEndsAndNoneWhenTooShort) {
    struct Case {
        std::vector<HexCoord> path;
        bool destination;
        // With a destination marker the dots cover only the hexes strictly between the ends.
        // Without one the last hex gets a dot too, so three hexes give 1 dot or 2.
        std::size_t dots;
    };
    const Case cases[] = {{{{0, 0}, {1, 0}}, true, 0},
                          {{{0, 0}, {1, 0}, {2, 0}}, true, 1},
                          {{{0, 0}, {1, 0}, {2, 0}}, false, 2},
                          {{{0, 0}}, true, 0},
                          {{}, true, 0}};
    // The cases share one actor, so each call also has to replace what the last one drew: the
    // single-hex path must bring the 2 dots of the case before it down to 0.
    for (const Case& c : cases) {
        // The destination is passed apart from the path, which is why even an empty path marks it.
        actor.ShowPathPreview(c.path, {2, 0}, c.destination);
        EXPECT_EQ(count("PathPreview"), c.dots) << c.path.size();
        EXPECT_EQ(count("PathDestination"), c.destination ? 1u : 0u);
        EXPECT_EQ(actor.GetDestinationMarkerLocations().size(), c.destination ? 1u : 0u);
    }
}

TEST_F(MapFrame, TheAttackPreviewRingsEveryStrikerAndTheTargetUntilCleared) {
    // The ring heights checked below are measured from the tile surface, so the tiles have to be
    // laid first.
    refresh(openGrassland(2));
    ITavroMapServices& face = actor;
    face.ShowAttackPreview({{0, 0}, {1, 0}}, {1, -1});
    EXPECT_EQ(count("AttackReadyRings"), 2u);
    ASSERT_EQ(count("AttackImpactRing"), 1u);
    const platform::Transform impact = *component("AttackImpactRing").instanceTransform(0);
    const MapPlaneVector target = HexCentreOnPlane({1, -1});
    EXPECT_DOUBLE_EQ(impact.location.x, target.x);
    EXPECT_DOUBLE_EQ(impact.location.y, target.y);
    // The ring floats 29 above the tile's surface. The target's ring is also wider than a
    // striker's, 88 against 72.
    EXPECT_DOUBLE_EQ(impact.location.z, face.GetTileSurfaceHeight({1, -1}) + 29.0);
    EXPECT_DOUBLE_EQ(impact.scale.x, 88.0);
    EXPECT_DOUBLE_EQ(component("AttackReadyRings").instanceTransform(1)->scale.x, 72.0);

    face.ShowAttackPreview({{0, 1}}, {1, -1});
    EXPECT_EQ(count("AttackReadyRings"), 1u) << "a new preview replaces the old";
    EXPECT_EQ(count("AttackImpactRing"), 1u);
    face.ShowAttackPreview({}, {0, 0});
    EXPECT_EQ(count("AttackReadyRings"), 0u);
    EXPECT_EQ(count("AttackImpactRing"), 1u) << "the target is marked even with no striker";

    // This call adds to the rings already there, while ShowAttackPreview replaces them: 1 is left
    // from the empty preview, so the count becomes 2.
    face.AddAttackImpactRing({1.0, 2.0, 3.0}, {78.0, 78.0, 18.0});
    EXPECT_EQ(count("AttackImpactRing"), 2u);
    face.ClearAttackReadyRings();
    face.ClearAttackTargetMarkers();
    EXPECT_EQ(count("AttackImpactRing"), 0u);
    EXPECT_FALSE(face.SuppressesAttackTargetMarkers());

    // Puts both kinds of ring back, so that the refresh below has something to take away.
    face.ShowAttackPreview({{0, 0}}, {1, 0});
    refresh(openGrassland(2));
    EXPECT_EQ(count("AttackReadyRings"), 0u) << "a refresh takes the rings with the unit markers";
    EXPECT_EQ(count("AttackImpactRing"), 0u);
}

TEST_F(MapFrame, JourneyBadgesHideWithoutTextAndShrinkForLongTexts) {
    actor.ShowJourneyBadge({1, 0}, "2T", true);
    EXPECT_TRUE(actor.JourneyBadge->isVisible());
    EXPECT_DOUBLE_EQ(actor.JourneyBadge->worldSize(), 132.0);
    // Four characters bring the size down from 132 to 104. The halo is a tenth larger than its
    // badge: 104 * 1.1 = 114.4.
    actor.ShowJourneyBadge({1, 0}, "12T+", true);
    EXPECT_DOUBLE_EQ(actor.JourneyBadge->worldSize(), 104.0);
    EXPECT_DOUBLE_EQ(actor.JourneyBadgeHalo->worldSize(), 114.4);
    EXPECT_EQ(actor.JourneyBadgeHalo->text(), "12T+");
    // An empty text hides both parts even though the call asks for the badge to be shown, and it
    // clears the old text from both.
    actor.ShowJourneyBadge({1, 0}, "", true);
    EXPECT_FALSE(actor.JourneyBadge->isVisible());
    EXPECT_FALSE(actor.JourneyBadgeHalo->isVisible());
    EXPECT_EQ(actor.JourneyBadge->text(), "");
    EXPECT_EQ(actor.JourneyBadgeHalo->text(), "");
}

TEST_F(MapFrame, StandingOrdersGrowTheBadgePoolAndListTheirDestinations) {
    // Labels go with destinations by index. The empty second label hides only its badge; its
    // destination is still marked, so the count stays 3.
    actor.ShowStandingOrderPreview({{1, 0}, {2, 0}, {0, 1}}, {"3T", "", "Fort"});
    EXPECT_EQ(count("StandingOrderDestination"), 3u);
    ASSERT_EQ(actor.StandingBadgeTexts.size(), 3u);
    EXPECT_EQ(actor.StandingBadgeTexts[0], actor.StandingJourneyBadge);
    EXPECT_TRUE(actor.StandingBadgeTexts[0]->isVisible());
    EXPECT_FALSE(actor.StandingBadgeTexts[1]->isVisible()) << "no label";
    EXPECT_DOUBLE_EQ(actor.StandingBadgeTexts[2]->worldSize(), 104.0);
    // The path's destination joins the three standing ones, making 4. Clearing the standing orders
    // below leaves just the path's.
    actor.ShowPathPreview({{0, 0}, {1, 1}}, {1, 1}, true);
    EXPECT_EQ(actor.GetDestinationMarkerLocations().size(), 4u) << "the path's first";
    actor.ShowStandingOrderPreview({}, {});
    EXPECT_EQ(actor.StandingBadgeTexts.size(), 3u) << "pairs are kept";
    EXPECT_FALSE(actor.StandingBadgeTexts[0]->isVisible());
    EXPECT_EQ(actor.GetDestinationMarkerLocations().size(), 1u);
}

TEST_F(MapFrame, FocusGlowsTakeTheirKindAndRiseOverATown) {
    Snapshot world = openGrassland(2);
    world.settlements = {town(5, {1, 0}, 1)};
    refresh(world);
    actor.SetFocusGlow({0, 0}, 1);
    EXPECT_EQ(count("UnitFocusGlow"), 1u);
    EXPECT_EQ(count("UnitFocusLightHalo"), 2u);
    EXPECT_DOUBLE_EQ(actor.FocusBaseTransform.scale.x, 86.0);
    // Kind 2 draws in another component than kind 1, so the change must also empty the unit glow.
    // Kind 0 removes the glow altogether.
    actor.SetFocusGlow({1, 0}, 2);
    EXPECT_EQ(count("UnitFocusGlow"), 0u);
    EXPECT_EQ(count("SettlementFocusGlow"), 1u);
    EXPECT_DOUBLE_EQ(actor.FocusBaseTransform.scale.x, 96.0);
    actor.SetFocusGlow({1, 0}, 0);
    EXPECT_EQ(count("SettlementFocusGlow"), 0u);
    actor.UpdatePresentation(0.5);
    EXPECT_EQ(count("SettlementFocusGlow"), 0u) << "the pulse has nothing to breathe";
}

TEST_F(MapFrame, AHeldCaptureIsReleasedWhenNothingAnimatesSoTheTownChangesHands) {
    Snapshot world = openGrassland(2);
    world.settlements = {town(5, {0, 0}, 0)};
    // Set by hand as if the town had been shown as the player's and its capture were still waiting
    // to be presented. The snapshot already gives it to the rival, so the refresh has to prefer
    // the shown owner.
    actor.ShownSettlementOwners[5] = 1;
    actor.HeldSettlementOwners[5] = 77;
    refresh(world);
    EXPECT_EQ(count("SettlementBanners"), 1u) << "still the old owner's";
    // Nothing is animating, so a single frame drops the hold and rebuilds at once, which is why
    // NeedsRebuild is already false afterwards.
    actor.UpdatePresentation(1.0 / 60);
    EXPECT_TRUE(actor.HeldSettlementOwners.empty());
    EXPECT_EQ(count("RivalSettlementBanners"), 1u) << "rebuilt with the new owner";
    EXPECT_FALSE(actor.NeedsRebuild);
}

TEST_F(MapFrame, TroddenHexesRebuildOnceTheUnitsStop) {
    Snapshot world = openGrassland(2);
    refresh(world);
    actor.TroddenHexes.insert({0, 0});
    world.settlements = {town(5, {0, 0}, 1)};
    // Swaps the kept snapshot without a refresh. The town can then appear only if the frame itself
    // rebuilds from LastSnapshot, which the trodden hex makes it do.
    actor.LastSnapshot = std::make_shared<const Snapshot>(world);
    actor.UpdatePresentation(1.0 / 60);
    EXPECT_TRUE(actor.TroddenHexes.empty());
    EXPECT_EQ(count("SettlementMarkers"), 1u) << "the kept snapshot was shown again";
}

} // namespace
} // namespace tavro::saga

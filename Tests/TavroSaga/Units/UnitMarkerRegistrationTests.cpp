/*
 * Checks what AttachMarker stores, without a world, assets or a unit snapshot. A health bar
 * registered with a maximum above zero also feeds the unit's health display, which outlives the
 * markers: BeginMarkerRefresh empties the marker list but only clears the display's seen flag. The
 * tests use one unit and one bar component throughout.
 */
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "Platform/Scene/InstancedMeshComponent.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

class UnitMarkerRegistration : public ::testing::Test {
protected:
    UnitMarkerRegistration() : presentation("LivingUnits"), bars("Bars") {}

    // A bar of that X scale registered for unit 9 at the health given.
    const FTavroUnitMarker& attachBar(double scaleX, std::int32_t health, std::int32_t maximum) {
        const platform::Transform built{{100.0, 0.0, 40.0}, {}, {scaleX, 0.05, 1.0}};
        presentation.AttachMarker(9, &bars, 0, built, {100.0, 0.0, 0.0}, true, health, maximum,
                                  {0.0, 2.0, 0.0}, 0.08f, true, 0);
        // Refers to the newest entry of the marker list, so read it before attaching another.
        return presentation.GetMarkers().back();
    }

    UTavroUnitPresentationComponent presentation;
    platform::InstancedMeshComponent bars;
};

TEST_F(UnitMarkerRegistration, TheBarLengthIsTheFullHealthScaleNeverDividedBelowTheMinimum) {
    struct Case {
        double builtScale;
        std::int32_t health;
        std::int32_t maximum;
        float fullLength;
    };
    // The built scale is divided by the health share, held at 0.08 or more: 0.63 / 0.5 = 1.26, but
    // 3 of 100 gives 0.1008 / 0.08 = 1.26 rather than 0.1008 / 0.03 = 3.36. A maximum of zero uses
    // the same floor.
    for (const Case& c : {Case{1.26, 100, 100, 1.26f}, Case{0.63, 50, 100, 1.26f},
                          Case{0.1008, 3, 100, 1.26f}, Case{0.1008, 0, 0, 1.26f}}) {
        const FTavroUnitMarker& marker = attachBar(c.builtScale, c.health, c.maximum);
        EXPECT_NEAR(marker.BarLength, c.fullLength, 1e-5) << c.health << "/" << c.maximum;
        EXPECT_EQ(marker.BarDirection, (platform::Vector3{0.0, 1.0, 0.0})) << "normalised";
        // Half the bar's length back from its centre at y 0: a scale of 1.26 starts at -63.
        EXPECT_NEAR(marker.BarStart.y, -c.builtScale * 50.0, 1e-9) << "the left end as built";
    }
}

TEST_F(UnitMarkerRegistration, AFirstBarShowsTheHealthAtOnceAndALaterOneOnlyMovesTheTarget) {
    attachBar(1.26, 80, 100);
    const FTavroHealthDisplay* display = presentation.FindHealthDisplay(9);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->ShownHealth, 80);
    presentation.BeginMarkerRefresh();
    EXPECT_EQ(display->bSeen, 0);
    EXPECT_TRUE(presentation.GetMarkers().empty());
    attachBar(0.5, 40, 100);
    // The display found before the refresh is still the live one; the new bar sets its target and
    // seen flag but leaves the shown value.
    EXPECT_EQ(display->ShownHealth, 80);
    EXPECT_EQ(display->TargetHealth, 40);
    EXPECT_EQ(display->bSeen, 1);
}

TEST_F(UnitMarkerRegistration, AMaximumOfZeroTouchesNoDisplayAndAMissingInstanceIsNotKept) {
    attachBar(0.1008, 0, 0);
    EXPECT_EQ(presentation.FindHealthDisplay(9), nullptr);
    // A negative index and a null component are both turned away, which leaves unit 9's bar as the
    // one marker.
    presentation.AttachMarker(4, &bars, -1, {}, {}, false, 0, 0, {0.0, 1.0, 0.0}, 0.08f, false, 0);
    presentation.AttachMarker(4, nullptr, 0, {}, {}, false, 0, 0, {0.0, 1.0, 0.0}, 0.08f, false, 0);
    ASSERT_EQ(presentation.GetMarkers().size(), 1u);
    EXPECT_EQ(presentation.GetMarkers().front().UnitId, 9u);
}

} // namespace
} // namespace tavro::saga

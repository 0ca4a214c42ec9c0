/*
 * Checks the studio intro by moving its clock by hand and reading the shapes it paints. The first
 * paint starts the clock, ticks advance it, and the next paint shows that moment, so a test has to
 * paint before it ticks. IntroFixture joins the intro to a window and wraps that order in At. The
 * drawn parts are told apart by layer, counted from the first element's: the glow at 1, embers at
 * 2, the logo at 3 and the sweep at 4.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroStudioIntro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavro::saga {
namespace {

using platform::BoxShape;
using platform::GradientShape;
using platform::Key;
using platform::TextShape;
using testing::PaintFixture;
using testing::PointerAt;
using testing::shapesOf;

struct IntroFixture {
    // The finished callback may be empty: tests that pass none can still click the intro to its
    // end.
    explicit IntroFixture(bool reduced, platform::UiVec2 window = {1920, 1080},
                          std::function<void()> finished = {})
        : intro(STavroStudioIntro::Create(STavroStudioIntro::FArguments()
                                              .Logo(testing::SolidImage(8, 255))
                                              .bReducedMotion(reduced)
                                              .SkipKey("Esc")
                                              .OnFinished(std::move(finished)))),
          paint(intro, window) {}
    // Paints, then advances to painted time t.
    const platform::DrawList& At(float t) {
        // This paint starts the clock, without which the tick below would not count. Time only
        // moves forward, so At(0) ticks nothing, and a t already passed paints the current moment
        // again.
        paint.paint();
        if (t > intro->GetElapsed())
            paint.host.tick(t - intro->GetElapsed());
        return paint.paint();
    }
    // Must stay declared before paint, since members are initialised in declaration order and
    // paint is constructed from intro.
    std::shared_ptr<STavroStudioIntro> intro;
    PaintFixture paint;
};

// Counts boxes only; text or gradients on the same layer are left out.
std::size_t BoxesOnLayer(const platform::DrawList& list, int layer) {
    return std::count_if(list.elements().begin(), list.elements().end(),
                         [&](const platform::DrawElement& element) {
                             return element.layer == layer && std::holds_alternative<BoxShape>(element.shape);
                         });
}

TEST(StudioIntro, EndsAfterItsPaintedTime) {
    struct Case {
        bool reduced;
        float end;
    };
    for (const Case& c : {Case{false, 6.0f}, Case{true, 0.8f}}) {
        int finished = 0;
        IntroFixture fixture(c.reduced, {1920, 1080}, [&] { ++finished; });
        fixture.paint.paint();
        // The two ticks straddle the end, for example 5.99 and then 6.01 seconds for the normal
        // form, so that float rounding cannot decide the result.
        fixture.paint.host.tick(c.end - 0.01f);
        EXPECT_TRUE(fixture.intro->IsActive()) << c.end;
        fixture.paint.host.tick(0.02f);
        EXPECT_FALSE(fixture.intro->IsActive()) << c.end;
        EXPECT_EQ(fixture.intro->visibility(), platform::Visibility::Collapsed);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(fixture.paint.paint().elements().empty());
    }
}

TEST(StudioIntro, ClockStartsAtTheFirstPaintAndIgnoresBadFrameTimes) {
    IntroFixture fixture(false);
    // Ten seconds would outlast the whole 6-second intro, so if time before the first paint
    // counted, the intro would be over before it was seen.
    fixture.intro->tick({}, 10);
    EXPECT_FALSE(fixture.intro->IsPainted());
    EXPECT_EQ(fixture.intro->GetElapsed(), 0);
    fixture.paint.paint();
    EXPECT_TRUE(fixture.intro->IsPainted());
    // None of these may reach the clock. A NaN is the worst of them, because once added it would
    // stay in the sum and no later comparison with the end time would hold.
    for (float bad :
         {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        fixture.intro->tick({}, bad);
    EXPECT_EQ(fixture.intro->GetElapsed(), 0);
    fixture.intro->tick({}, 0.5f);
    EXPECT_FLOAT_EQ(fixture.intro->GetElapsed(), 0.5f);
}

TEST(StudioIntro, FinishFiresOnce) {
    int finished = 0;
    IntroFixture fixture(false, {1920, 1080}, [&] { ++finished; });
    // Ending needs no paint beforehand, and the second call must not run the callback again.
    fixture.intro->Finish();
    fixture.intro->Finish();
    EXPECT_EQ(finished, 1);
}

TEST(StudioIntro, RightClickIsConsumedAndLeftClickEndsIt) {
    IntroFixture fixture(false);
    fixture.paint.paint();
    // Handled but without effect: a right click neither ends the intro nor passes through to what
    // lies behind it.
    EXPECT_TRUE(fixture.paint.host.pointerPressed(PointerAt(50, 50, Key::MouseRight)));
    EXPECT_TRUE(fixture.intro->IsActive());
    EXPECT_TRUE(fixture.paint.host.pointerPressed(PointerAt(50, 50, Key::MouseLeft)));
    EXPECT_FALSE(fixture.intro->IsActive());
    // Once the intro has ended, its handler reports clicks as unhandled, even when called
    // directly.
    EXPECT_FALSE(fixture.intro->onMouseButtonDown({}, PointerAt(50, 50, Key::MouseLeft)).isHandled());
}

TEST(StudioIntro, WithoutALogoItNeverPlays) {
    auto intro = STavroStudioIntro::Create(STavroStudioIntro::FArguments());
    EXPECT_FALSE(intro->IsActive());
    EXPECT_EQ(intro->visibility(), platform::Visibility::Collapsed);
    // Painting a logo-less intro draws nothing and does not start its clock either.
    PaintFixture fixture(intro, {800, 600});
    EXPECT_TRUE(fixture.paint().elements().empty());
    EXPECT_FALSE(intro->IsPainted());
}

TEST(StudioIntro, SkipHintOnlyInWindowsOfAtLeast280By160) {
    struct Case {
        platform::UiVec2 window;
        bool hint;
    };
    // The limits are inclusive, and both must be met: each failing case misses one side by a
    // single unit while the other side has room to spare.
    for (const Case& c : {Case{{280, 160}, true}, Case{{279, 400}, false}, Case{{400, 159}, false}}) {
        IntroFixture fixture(false, c.window);
        const auto texts = shapesOf<TextShape>(fixture.At(0));
        ASSERT_EQ(texts.size(), c.hint ? 1u : 0u) << c.window.x << " x " << c.window.y;
        if (c.hint) {
            // The key name comes from the SkipKey argument that the fixture passes in.
            EXPECT_EQ(texts[0].text, "Esc or click to skip");
            EXPECT_EQ(texts[0].font, (platform::FontSetting{platform::FontFace::Regular, 12}));
            // Already 0.8 at time 0, when the logo's opacity is still 0, so the hint does not fade
            // in with the logo.
            EXPECT_NEAR(texts[0].colour.a, 0.8f, 1e-6f);
        }
    }
}

TEST(StudioIntro, ReducedMotionDrawsNoGlowEmbersOrSweep) {
    IntroFixture fixture(true);
    const auto& list = fixture.At(0.3f);
    EXPECT_EQ(shapesOf<GradientShape>(list).size(), 1u);
    const auto boxes = shapesOf<BoxShape>(list);
    ASSERT_EQ(boxes.size(), 1u); // the logo alone
    // The logo's side is 0.84 of the window height, 907.2 here, and it is centred: left 506.4, top
    // 86.4. It is at full size and opacity at 0.3 seconds, when the normal form's logo is still
    // invisible.
    EXPECT_EQ(boxes[0].rect, (platform::UiRect{(1920 - 0.84f * 1080) / 2, (1080 - 0.84f * 1080) / 2,
                                               0.84f * 1080, 0.84f * 1080}));
    EXPECT_FLOAT_EQ(boxes[0].colour.a, 1);
}

TEST(StudioIntro, NormalFormDrawsGlowEmbersAndTheSweep) {
    IntroFixture fixture(false);
    const auto& list = fixture.At(2.0f);
    // Offsets from the first element's layer keep the checks independent of the absolute layer the
    // host starts at.
    const int base = list.elements().front().layer;
    EXPECT_EQ(BoxesOnLayer(list, base + 1), 1u); // the glow, one radial picture
    EXPECT_GT(BoxesOnLayer(list, base + 2), 0u);
    EXPECT_EQ(BoxesOnLayer(list, base + 2) % 2, 0u); // a halo and a core each
    EXPECT_EQ(BoxesOnLayer(list, base + 3), 1u);
    EXPECT_EQ(BoxesOnLayer(list, base + 4), 1u);
    // Every spark has vanished by 3.8 seconds, and the sweep is over.
    const auto& late = fixture.At(3.9f);
    EXPECT_EQ(BoxesOnLayer(late, base + 4), 0u);
    // Spent sparks may remain in the list as boxes, so their alpha is checked and not their
    // number.
    for (const auto& element : late.elements()) {
        if (element.layer == base + 2) {
            EXPECT_EQ(std::get<BoxShape>(element.shape).colour.a, 0);
        }
    }
}

TEST(StudioIntro, LogoRisesGrowsAndSettles) {
    const float side = 0.84f * 1080;
    struct Moment {
        float t;
        float opacity;
        float scale;
        float rise;
    };
    // The logo holds its starting state until 0.4 seconds and has settled by 1.8. A positive rise
    // places it below the centre: at time 0 it is 0.88 x 907.2 = 798.3 wide, with its top at 140.8
    // + 26 = 166.8.
    const Moment moments[] = {
        {0.0f, 0.0f, 0.88f, 26.0f},
        {0.4f, 0.0f, 0.88f, 26.0f},
        {1.8f, 1.0f, 1.0f, 0.0f},
        {3.0f, 1.0f, 1.0f, 0.0f},
    };
    for (const Moment& m : moments) {
        IntroFixture fixture(false);
        const auto& list = fixture.At(m.t);
        EXPECT_NEAR(fixture.intro->GetOpacity(), m.opacity, 1e-5f) << m.t;
        const int base = list.elements().front().layer;
        const auto logo = std::find_if(list.elements().begin(), list.elements().end(),
                                       [&](const platform::DrawElement& e) { return e.layer == base + 3; });
        ASSERT_NE(logo, list.elements().end());
        const platform::UiRect rect = std::get<BoxShape>(logo->shape).rect;
        EXPECT_NEAR(rect.width, m.scale * side, 1e-2f) << m.t;
        EXPECT_NEAR(rect.left, (1920 - rect.width) / 2, 1e-2f) << m.t;
        EXPECT_NEAR(rect.top, (1080 - rect.width) / 2 + m.rise, 1e-2f) << m.t;
    }
    // The growth overshoots: at 1.2 seconds the logo is about 1.2 percent larger than its final
    // size, before it shrinks back to 1.
    IntroFixture peak(false);
    peak.At(1.2f);
    float largest = 0;
    const auto& list = peak.paint.paint();
    for (const auto& element : list.elements()) {
        if (element.layer == list.elements().front().layer + 3)
            largest = std::max(largest, std::get<BoxShape>(element.shape).rect.width);
    }
    EXPECT_NEAR(largest / side, 1.012f, 0.002f);
}

TEST(StudioIntro, OpacityFadesOutAtTheEnd) {
    IntroFixture fixture(false);
    fixture.At(5.55f);
    EXPECT_NEAR(fixture.intro->GetOpacity(), 1, 1e-4f);
    // This is midway between 5.55, where the logo is still opaque, and the end at 6 seconds, so
    // half of the opacity is gone.
    fixture.At(5.775f);
    EXPECT_NEAR(fixture.intro->GetOpacity(), 0.5f, 1e-3f);
}

} // namespace
} // namespace tavro::saga

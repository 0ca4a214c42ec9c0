/*
 * Plays the logo intro as a function of one clock: painting sets bPainted, tick then adds time to
 * Elapsed, and each frame is worked out afresh from Elapsed with no stored animation state. The
 * end time or a left click leads to Finish, which hides the widget and calls OnFinished. Without a
 * logo the intro starts inactive, so Finish does nothing and OnFinished is not called. Reduced
 * motion uses the shorter timings and leaves out glow, embers, settling and sweep.
 */
#include "TavroSaga/Interface/TavroStudioIntro.h"

#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroUiStyle.h"

#include "Platform/UI/Painter.h"
#include "Platform/UI/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavro::saga {
namespace {

using platform::UiColour;

// Eases from 0 to 1 with a flat start and end: 0.25 gives 0.156 and 0.5 gives 0.5. Outside 0 to 1
// the curve turns back, so callers clamp first.
float Smooth(float x) {
    return x * x * (3 - 2 * x);
}
float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

// Normal and reduced timings: fade-out window and logo fade-in window.
constexpr float kFadeOutStart = 5.55f;
constexpr float kReducedFadeOutStart = 0.55f;
constexpr float kLogoFadeInStart = 0.4f;
constexpr float kLogoFadeInLength = 0.95f;
constexpr float kReducedLogoFadeInLength = 0.15f;
constexpr float kSweepStart = 1.75f;
constexpr float kSweepEnd = 2.5f;

constexpr int kGlowDiscs = 64;
constexpr int kEmbers = 72;
constexpr float kHintMinWidth = 280;
constexpr float kHintMinHeight = 160;

std::string SkipHintFor(const std::string& SkipKey) {
    return SkipKey.empty() ? std::string("Click to skip") : SkipKey + " or click to skip";
}

void Disc(platform::Painter& painter, int layer, platform::UiVec2 centre, float radius, UiColour colour) {
    painter.box(layer, {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius},
                platform::Brush::circle(UiColour::white()), colour);
}

// The glow's look: kGlowDiscs concentric discs of one alpha, from 0.58 of the height inward in steps of
// 0.008. Where n of them overlap, their alpha composes to 1 - (1 - a)^n.
constexpr float kGlowOuterRadius = 0.58f;
constexpr float kGlowRadiusStep = 0.008f;
constexpr float kGlowPeakAlpha = 0.0035f;
constexpr std::uint32_t kGlowTextureSide = 256;

// With the peak alpha of 0.0035, 64 discs compose to about 0.20.
float GlowCoverage(float alpha, float discs) {
    return 1 - std::pow(1 - alpha, discs);
}

// The discs laid down once as one radial picture: white, with each ring's composed alpha at the glow's
// peak as a share of the heart's, so that one tinted draw stands for all the discs.
std::shared_ptr<const platform::UiImage> GlowPicture() {
    static const std::shared_ptr<const platform::UiImage> picture = [] {
        std::vector<std::uint8_t> rgba(4 * kGlowTextureSide * kGlowTextureSide, 255);
        const float centre = kGlowTextureSide / 2.0f;
        const float heart = GlowCoverage(kGlowPeakAlpha, kGlowDiscs);
        for (std::uint32_t y = 0; y < kGlowTextureSide; ++y) {
            for (std::uint32_t x = 0; x < kGlowTextureSide; ++x) {
                // Measured from the texel's centre and scaled so that the middle of each picture
                // edge lies at the outer radius, in shares of the height. The corners lie beyond
                // it and stay transparent.
                const float reach =
                    std::hypot(x + 0.5f - centre, y + 0.5f - centre) / centre * kGlowOuterRadius;
                // Disc i covers the texel while reach <= outer - i * step.
                const float covering =
                    reach > kGlowOuterRadius
                        ? 0
                        : std::min<float>(kGlowDiscs,
                                          std::floor((kGlowOuterRadius - reach) / kGlowRadiusStep) + 1);
                // At a reach of 0.505, 0.075 / 0.008 floors to 9, so 10 discs cover the texel;
                // they compose to 0.034, which is 0.17 of the heart's 0.20, and the stored alpha
                // is 44. The cap at 64 matters near the middle, where the division alone would
                // give up to 73.
                const float share = GlowCoverage(kGlowPeakAlpha, covering) / heart;
                rgba[4 * (y * kGlowTextureSide + x) + 3] =
                    static_cast<std::uint8_t>(std::lround(255 * share));
            }
        }
        return platform::makeUiImage("TavroStudioIntroGlow", kGlowTextureSide, kGlowTextureSide,
                                     std::move(rgba));
    }();
    return picture;
}

// Sends the value through the green channel to get one converted component. The cast keeps only
// the low eight bits, so the value has to lie in 0 to 255; the embers use 20 and 115 to 216.
float SrgbComponentToLinear(int value) {
    return UiColour::fromSrgb8(0, static_cast<std::uint8_t>(value), 0).g;
}

} // namespace

// LogoBrush and bActive read the member Logo, since the argument has been moved from by then. This
// relies on Logo being declared before both.
STavroStudioIntro::STavroStudioIntro(FArguments Arguments)
    : Logo(std::move(Arguments.Logo_)), LogoBrush(platform::Brush::picture(Logo, {kLogoSide, kLogoSide})),
      bReducedMotion(Arguments.bReducedMotion_), OnFinished(std::move(Arguments.OnFinished_)),
      SkipHint(SkipHintFor(Arguments.SkipKey_)), bActive(Logo != nullptr) {
    setVisibility(ShownWhen(bActive));
}

std::shared_ptr<STavroStudioIntro> STavroStudioIntro::Create(FArguments Arguments) {
    // Read before the arguments are moved, because the order in which the call below evaluates its
    // arguments is not fixed.
    const bool bHasLogo = Arguments.Logo_ != nullptr;
    return platform::makeWidget<STavroStudioIntro>(
        std::move(Arguments),
        platform::Widget::Options().visibility(bHasLogo ? platform::Visibility::Visible
                                                        : platform::Visibility::Collapsed));
}

// The product of a fade in and a fade out. In normal motion 0.875 s is halfway through the fade in
// and gives 0.5; in reduced motion 0.675 s is halfway through the fade out and also gives 0.5.
float STavroStudioIntro::GetOpacity() const {
    const float t = Elapsed;
    const float in = bReducedMotion ? Clamp01(t / kReducedLogoFadeInLength)
                                    : Clamp01((t - kLogoFadeInStart) / kLogoFadeInLength);
    const float fadeStart = bReducedMotion ? kReducedFadeOutStart : kFadeOutStart;
    const float out = Clamp01((t - fadeStart) / (EndSeconds() - fadeStart));
    return (1 - Smooth(out)) * Smooth(in);
}

// The share of the intro still covering the game: 1 until the fade starts, 0 at the end time.
// Background, glow and hint use it without the logo's fade in, so the dark screen is full from the
// first frame.
float STavroStudioIntro::FadeOut() const {
    const float fadeStart = bReducedMotion ? kReducedFadeOutStart : kFadeOutStart;
    return 1 - Smooth(Clamp01((Elapsed - fadeStart) / (EndSeconds() - fadeStart)));
}

void STavroStudioIntro::Finish() {
    if (!bActive)
        return;
    // Cleared before the callback runs, so that a second call, even one from inside OnFinished,
    // returns at once.
    bActive = false;
    setVisibility(platform::Visibility::Collapsed);
    if (OnFinished)
        OnFinished();
}

void STavroStudioIntro::tick(const platform::WidgetGeometry&, float deltaSeconds) {
    // Time before the first paint is dropped. A NaN step is refused because once added it would
    // stay in Elapsed, and the end would not be reached.
    if (!bPainted || !bActive || !std::isfinite(deltaSeconds) || deltaSeconds <= 0)
        return;
    Elapsed += deltaSeconds;
    if (Elapsed >= EndSeconds())
        Finish();
}

platform::Reply STavroStudioIntro::onMouseButtonDown(const platform::WidgetGeometry&,
                                                     const platform::PointerEvent& event) {
    // Once ended, clicks are left for others; while it plays, buttons other than the left are
    // swallowed without ending it.
    if (!bActive)
        return platform::Reply::unhandled();
    if (event.button == platform::Key::MouseLeft)
        Finish();
    return platform::Reply::handled();
}

platform::UiVec2 STavroStudioIntro::computeDesiredSize(const platform::LayoutContext&, float) const {
    // Asks for no room of its own; the painting fills whatever geometry the widget is given.
    return {};
}

int STavroStudioIntro::onPaint(platform::PaintContext& context, const platform::WidgetGeometry& geometry,
                               int layer) const {
    const float w = geometry.size.x;
    const float h = geometry.size.y;
    if (!bActive || w <= 0 || h <= 0)
        return layer;
    // Starts the clock in tick. A paint with no area returns above, so it does not count as the
    // first one.
    bPainted = true;

    const float t = Elapsed;
    const float fade = FadeOut();
    const float opacity = GetOpacity();
    platform::Painter painter(context, geometry);

    painter.gradient(layer, {0, 0, w, h}, platform::GradientShape::Direction::TopToBottom,
                     {{0, UiColour::fromSrgb8(4, 9, 17, fade)}, {1, UiColour::fromSrgb8(9, 17, 27, fade)}});

    const platform::UiVec2 heart{w / 2, 0.57f * h};
    if (!bReducedMotion) {
        // The glow grows over the first 0.65 s, then dims to 28 percent between 0.9 s and 2.7 s,
        // taking the composed alpha from about 0.20 to 0.06. The 0.0035 matches kGlowPeakAlpha,
        // for which the picture's rings were worked out, so the two belong together.
        const float glowAlpha =
            0.0035f * (1 - 0.72f * Smooth(Clamp01((t - 0.9f) / 1.8f))) * Smooth(Clamp01(t / 0.65f)) * fade;
        const UiColour glow = UiColour::fromSrgb8(255, 61, 6, GlowCoverage(glowAlpha, kGlowDiscs));
        const float reach = kGlowOuterRadius * h;
        painter.box(layer + 1, {heart.x - reach, heart.y - reach, 2 * reach, 2 * reach},
                    platform::Brush::picture(GlowPicture(), {kGlowTextureSide, kGlowTextureSide}), glow);

        // Each ember is derived from its index and the time alone, so it keeps its path from frame
        // to frame. Births are spread over 19 steps, from 0.35 s to about 1.21 s.
        for (int i = 0; i < kEmbers; ++i) {
            const float age = t - (0.35f + 0.048f * (i % 19));
            if (age < 0 || age > 2.7f)
                continue;
            // A repeatable scatter in 0 to 1 in place of a random number: index 0 gives 0.466 and
            // index 1 gives 0.257. It sets drift, size and colour.
            const float b = static_cast<float>((7919 * i + 104729) % 10007) / 10007.0f;
            // Sideways drift grows with age and has a small wobble; upwards the ember starts fast
            // and is pulled back. Index 0 climbs about 0.19 of the height by 1.33 s and is back
            // near the heart when its 2.7 s are over.
            const platform::UiVec2 centre{w / 2 + (b - 0.5f) * h * 0.65f * age + 9 * std::sin(3 * age + i),
                                          0.57f * h - (0.28f + 0.005f * ((31 * i) % 97)) * h * age +
                                              0.105f * h * age * age};
            // Fades in over 0.12 s and out between ages 0.7 and 2.7, where the age test above cuts
            // it off. The last factor puts out all embers between 3.3 s and 3.8 s on the intro's
            // clock, before the screen itself fades.
            const float strength = (1 - Smooth(Clamp01((age - 0.7f) / 2))) * Smooth(Clamp01(age / 0.12f)) *
                                   (1 - Smooth(Clamp01(2 * t - 6.6f)));
            const float radius = (0.0022f * b + 0.0011f) * h / 2;
            Disc(painter, layer + 2, centre, 4 * radius, UiColour::fromSrgb8(255, 90, 12, 0.05f * strength));
            // The core's colour is given by its components directly, so green and blue are
            // converted first; the halo's goes through fromSrgb8.
            const float green = SrgbComponentToLinear(115 + static_cast<int>(102 * b));
            Disc(painter, layer + 2, centre, radius, {1, green, SrgbComponentToLinear(20), 0.85f * strength});
        }
    }

    // The smaller of the two limits keeps the logo inside wide and narrow windows: at 1920 by 1080
    // it is 907 rather than 1248.
    const float base = std::min(0.84f * h, 0.65f * w);
    float rise = 0;
    float scale = 1;
    if (!bReducedMotion) {
        const float k = Clamp01((t - 0.4f) / 1.4f);
        rise = 26 * (1 - Smooth(k)) * h / 1080;
        // Starts at 0.88, swells to about 1.012 near k = 0.58 and settles at exactly 1 when k
        // reaches 1, at 1.8 s.
        scale = 1 + (k - 1) * (k - 1) * (0.2041896f + 0.3241896f * (k - 1));
    }
    const float side = scale * base;
    const platform::UiRect logo{(w - side) / 2, (h - side) / 2 + rise, side, side};
    painter.box(layer + 3, logo, LogoBrush, {1, 1, 1, opacity});

    if (!bReducedMotion && t > kSweepStart && t < kSweepEnd) {
        // Moves the clipped band from 0.2 of a side left of the logo to 0.2 beyond its right edge,
        // so it enters and leaves unseen. Halfway, at 2.125 s, p is 0.7 and the band starts at the
        // logo's middle.
        const float p = Smooth(Clamp01((t - kSweepStart) / (kSweepEnd - kSweepStart))) * 1.4f;
        painter.pushClip(
            {logo.left + (p - 0.2f) * side, logo.top + 0.65f * side, 0.18f * side, 0.23f * side});
        // Draws the logo again in a bright warm tint at low alpha, so the light falls on the
        // logo's own shape and not on the background around it.
        painter.box(layer + 4, logo, LogoBrush, {3.0f, 2.5f, 1.5f, 0.12f * opacity});
        painter.popClip();
    }

    if (w >= kHintMinWidth && h >= kHintMinHeight) {
        const platform::FontSetting font = MakeUiFont(12, "Regular");
        const float width = platform::measureLineWidth(SkipHint, font, context.layout.text);
        const float height = context.layout.text.lineHeight(font);
        painter.text(layer + 5, {(w - width) / 2, h - height - 16}, SkipHint, font,
                     UiColour::fromSrgb8(185, 191, 201, 0.8f * fade));
    }
    // The highest layer used, returned the same whether or not the sweep and hint were drawn.
    return layer + 5;
}

} // namespace tavro::saga

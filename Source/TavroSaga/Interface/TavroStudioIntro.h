#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/UiEvents.h"
#include "Platform/UI/Widget.h"

#include <functional>
#include <memory>
#include <string>

namespace tavro::saga {

// The studio's logo once at start: a dark screen, a warm glow with rising embers, the logo fading and
// settling into place under a light sweep, a skip hint, and a fade back to the game. Its clock starts at
// its first paint, so loading hitches before the first frame do not shorten it.
class STavroStudioIntro : public platform::Widget {
public:
    struct FArguments {
        FArguments& Logo(std::shared_ptr<const platform::UiImage> Value) {
            Logo_ = std::move(Value);
            return *this;
        }
        FArguments& bReducedMotion(bool Value) {
            bReducedMotion_ = Value;
            return *this;
        }
        FArguments& OnFinished(std::function<void()> Value) {
            OnFinished_ = std::move(Value);
            return *this;
        }
        // The skip key as the game's key table spells it; the shell hands it over. Empty leaves the click.
        FArguments& SkipKey(std::string Value) {
            SkipKey_ = std::move(Value);
            return *this;
        }
        std::shared_ptr<const platform::UiImage> Logo_;
        bool bReducedMotion_ = false;
        std::function<void()> OnFinished_;
        std::string SkipKey_;
    };
    using Arguments = FArguments;

    // Seconds of painted time until it ends by itself.
    static constexpr float kEndSeconds = 6.0f;
    static constexpr float kReducedEndSeconds = 0.8f;
    static constexpr float kLogoSide = 1254;

    explicit STavroStudioIntro(FArguments Arguments);
    // Builds it collapsed when it has no logo (the widget options would otherwise show it).
    static std::shared_ptr<STavroStudioIntro> Create(FArguments Arguments);

    bool IsActive() const { return bActive; }
    bool IsPainted() const { return bPainted; }
    float GetElapsed() const { return Elapsed; }
    // The logo's opacity now.
    float GetOpacity() const;
    // "Esc or click to skip".
    const std::string& GetSkipHint() const { return SkipHint; }

    // Ends it once: collapses it for good and tells OnFinished. Its skip keys are the shell's rows; the left
    // mouse button ends it too, and every click is consumed while it plays.
    void Finish();

    void tick(const platform::WidgetGeometry& geometry, float deltaSeconds) override;
    platform::Reply onMouseButtonDown(const platform::WidgetGeometry& geometry,
                                      const platform::PointerEvent& event) override;

protected:
    platform::UiVec2 computeDesiredSize(const platform::LayoutContext& context,
                                        float widthLimit) const override;
    int onPaint(platform::PaintContext& context, const platform::WidgetGeometry& geometry,
                int layer) const override;

private:
    float EndSeconds() const { return bReducedMotion ? kReducedEndSeconds : kEndSeconds; }
    float FadeOut() const;

    std::shared_ptr<const platform::UiImage> Logo;
    platform::Brush LogoBrush;
    bool bReducedMotion;
    std::function<void()> OnFinished;
    std::string SkipHint;
    bool bActive;
    mutable bool bPainted = false;
    float Elapsed = 0;
};

} // namespace tavro::saga

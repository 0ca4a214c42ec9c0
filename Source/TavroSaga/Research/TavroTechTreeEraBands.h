#pragma once

#include "Platform/UI/UiColour.h"
#include "Platform/UI/Widget.h"

namespace tavro::saga {

// The era bands behind the tech tree: warm and cool in turn, each a little wider than its columns, with a
// bronze line at its left edge. The root's column has none.
class STavroTechTreeEraBands : public platform::Widget {
public:
    struct FArguments {
        FArguments& DesiredSize(platform::UiVec2 Value) {
            DesiredSize_ = Value;
            return *this;
        }
        platform::UiVec2 DesiredSize_;
    };
    using Arguments = FArguments;

    static constexpr platform::UiColour kOddEraTint{0.6795f, 0.5583f, 0.3419f, 0.1804f};
    static constexpr platform::UiColour kEvenEraTint{0.2705f, 0.3613f, 0.5520f, 0.1412f};
    static constexpr platform::UiColour kSeparatorTint{0.5711f, 0.3564f, 0.1070f, 0.7059f};

    explicit STavroTechTreeEraBands(FArguments Arguments) : DesiredSize(Arguments.DesiredSize_) {}
    ~STavroTechTreeEraBands() override = default;
    bool takesPointer() const override { return false; }

protected:
    platform::UiVec2 computeDesiredSize(const platform::LayoutContext&, float) const override {
        return DesiredSize;
    }
    int onPaint(platform::PaintContext& context, const platform::WidgetGeometry& geometry,
                int layer) const override;

private:
    platform::UiVec2 DesiredSize;
};

} // namespace tavro::saga

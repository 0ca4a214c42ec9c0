#pragma once

#include "Platform/UI/Attribute.h"
#include "Platform/UI/Brush.h"
#include "Platform/UI/Widget.h"

#include <cstdint>

namespace tavro::platform {
class Painter;
}

namespace tavro::saga {

// A civilization's emblem on a bronze-rimmed navy tile, drawn from its design.
class STavroCivilizationCrest : public platform::Widget {
public:
    struct FArguments {
        FArguments& Civilization(platform::Attribute<std::uint8_t> Value) {
            Civilization_ = std::move(Value);
            return *this;
        }
        FArguments& Size(float Value) {
            Size_ = Value;
            return *this;
        }
        platform::Attribute<std::uint8_t> Civilization_ = std::uint8_t{0};
        float Size_ = 28;
    };
    using Arguments = FArguments;

    static constexpr float kSmallestSize = 24;

    explicit STavroCivilizationCrest(FArguments Arguments);

    float GetSize() const { return Size; }
    // The fallback glyph's font size for a crest side: half of 0.96 side, within 11 to 72.
    static std::int32_t FallbackFontSize(float Side);

protected:
    platform::UiVec2 computeDesiredSize(const platform::LayoutContext& context,
                                        float widthLimit) const override;
    int onPaint(platform::PaintContext& context, const platform::WidgetGeometry& geometry,
                int layer) const override;

private:
    // One box of the brush at an offset and size inside the crest, in the colour under the inherited tint.
    void DrawCrestBox(platform::Painter& Painter, platform::UiVec2 Offset, platform::UiVec2 BoxSize,
                      const platform::UiColour& Colour, int Layer, const platform::Brush& Brush) const;

    platform::Attribute<std::uint8_t> Civilization;
    float Size;
    platform::Brush RimBrush;
    platform::Brush RoundBrush;
};

} // namespace tavro::saga

/*
 * Declares a widget that shows a numbered drawing. A caller chains the setters of FArguments and
 * passes the result to the constructor, which moves the attributes into the widget and applies the
 * lower size limit. The two overrides then report that size to layout and paint the drawing.
 */
#pragma once

#include "Platform/UI/Attribute.h"
#include "Platform/UI/Widget.h"

#include <cstdint>

namespace tavro::saga {

// The one icon widget of the interface: a small line drawing of its kind, painted in one colour.
class STavroInterfaceIcon : public platform::Widget {
public:
    // Setters return the same object so that calls can be chained; anything left unset keeps the
    // default below.
    struct FArguments {
        FArguments& Kind(platform::Attribute<std::uint8_t> Value) {
            Kind_ = std::move(Value);
            return *this;
        }
        FArguments& Size(float Value) {
            Size_ = Value;
            return *this;
        }
        FArguments& Color(platform::Attribute<platform::UiColour> Value) {
            Color_ = std::move(Value);
            return *this;
        }
        platform::Attribute<std::uint8_t> Kind_ = std::uint8_t{0};
        float Size_ = 22;
        platform::Attribute<platform::UiColour> Color_ = platform::UiColour::white();
    };
    using Arguments = FArguments;

    static constexpr float kSmallestSize = 12;

    explicit STavroInterfaceIcon(FArguments Arguments);

    // The size after the lower limit: a request for 8 reads back as 12.
    float GetSize() const { return Size; }

protected:
    platform::UiVec2 computeDesiredSize(const platform::LayoutContext& context,
                                        float widthLimit) const override;
    int onPaint(platform::PaintContext& context, const platform::WidgetGeometry& geometry,
                int layer) const override;

private:
    // A plain number, not the enum, so it can hold a kind that has no drawing.
    platform::Attribute<std::uint8_t> Kind;
    float Size;
    platform::Attribute<platform::UiColour> Color;
};

} // namespace tavro::saga

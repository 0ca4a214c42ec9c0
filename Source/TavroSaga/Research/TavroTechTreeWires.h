#pragma once

#include "TavroSaga/Research/TavroTechTreeWireRouting.h"

#include "Platform/UI/Attribute.h"
#include "Platform/UI/UiColour.h"
#include "Platform/UI/Widget.h"

#include <vector>

namespace tavro::saga {

// The prerequisite wires behind the node cards. Mastered wires pulse with the screen; while a path is
// lit, its wires lie bronze on top and all others fade.
class STavroTechTreeWires : public platform::Widget {
public:
    struct FArguments {
        FArguments& Phase(platform::Attribute<float> Value) {
            Phase_ = std::move(Value);
            return *this;
        }
        platform::Attribute<float> Phase_ = 0.0f;
    };
    using Arguments = FArguments;

    // The look of one wire's line at the pulse phase; the halo is drawn 3 wider.
    struct FLineLook {
        platform::UiColour Colour;
        float Width = 0;
    };
    static FLineLook LineLook(const FTavroTechTreeWire& Wire, float Phase, bool bAnyOnPath);
    static platform::UiColour HaloColour(const FTavroTechTreeWire& Wire, bool bAnyOnPath);

    explicit STavroTechTreeWires(FArguments Arguments) : Phase(std::move(Arguments.Phase_)) {}
    ~STavroTechTreeWires() override = default;
    bool takesPointer() const override { return false; }

    void SetWires(std::vector<FTavroTechTreeWire> Value, platform::UiVec2 Size) {
        Wires = std::move(Value);
        DesiredSize = Size;
    }
    const std::vector<FTavroTechTreeWire>& GetWires() const { return Wires; }

protected:
    platform::UiVec2 computeDesiredSize(const platform::LayoutContext&, float) const override {
        return DesiredSize;
    }
    int onPaint(platform::PaintContext& context, const platform::WidgetGeometry& geometry,
                int layer) const override;

private:
    std::vector<FTavroTechTreeWire> Wires;
    platform::UiVec2 DesiredSize;
    platform::Attribute<float> Phase;
};

} // namespace tavro::saga

/*
 * Paints one tinted rectangle per row of the era table, placed by the tree layout, with a thin
 * line over its left edge.
 */
#include "TavroSaga/Research/TavroTechTreeEraBands.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroTechTreeLayout.h"

#include "Platform/UI/Painter.h"

namespace tavro::saga {

int STavroTechTreeEraBands::onPaint(platform::PaintContext& context, const platform::WidgetGeometry& geometry,
                                    int layer) const {
    platform::Painter Painter(context, geometry);
    const platform::Brush White = platform::Brush::solid(platform::UiColour::white());
    const float Height = DesiredSize.y;
    for (const FTavroArtEra& Era : ArtEraTable()) {
        // Half the gap goes on each side, so neighbouring bands meet: a one-column era 1 spans 252
        // to 564, where era 2 begins.
        const float X0 = ArtEraBandX(Era.Era) - kArtEraGap / 2;
        const float Width = ArtEraColumnCount(Era.Era) * kArtColumnPitch + kArtEraGap;
        Painter.box(layer, {X0, 0, Width, Height}, White, Era.Era % 2 == 1 ? kOddEraTint : kEvenEraTint);
        Painter.box(layer + 1, {X0, 0, 2, Height}, White, kSeparatorTint);
    }
    return layer + 2;
}

} // namespace tavro::saga

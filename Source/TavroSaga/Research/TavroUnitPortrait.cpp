/*
 * Shows the painted picture of one unit code in a frame, or collapses when there is none. The
 * constructor builds the widget tree once and then loads the texture. The tree reads the texture
 * and its brush through functions bound to this widget, so a later load changes the picture
 * without building the tree again. Setting a new code alone changes nothing on screen until the
 * load is called.
 */
#include "TavroSaga/Research/TavroUnitPortrait.h"

#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Interface/TavroUnitPortraitArt.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ScaleBox.h"

#include <algorithm>

namespace tavro::saga {

STavroUnitPortrait::STavroUnitPortrait(FArguments Arguments)
    : Code(std::move(Arguments.Code_)), Size(std::max(Arguments.Size_, kMinimumSize)),
      FrameBrush(platform::Brush::roundedBox(TavroUiTheme::Panel, 6, TavroUiTheme::Bronze, 2)) {
    auto Picture = platform::makeWidget<platform::Image>(
        platform::Image::Arguments()
            .brush([this] { return Texture ? ImageBrush : platform::Brush::none(); })
            .desiredSize({static_cast<float>(kUnitPortraitWidth), static_cast<float>(kUnitPortraitHeight)}));
    auto Frame =
        platform::makeWidget<platform::Box>(platform::Box::Arguments()
                                                .width(Size)
                                                .height(Size * 1.25f)
                                                .content(platform::makeWidget<platform::Border>(
                                                    platform::Border::Arguments()
                                                        .background(FrameBrush)
                                                        .padding(platform::UiMargin::all(kFramePadding))
                                                        .content(platform::makeWidget<platform::ScaleBox>(
                                                            platform::ScaleBox::Arguments()
                                                                .rule(platform::ScaleRule::ScaleToFit)
                                                                .direction(platform::ScaleDirection::DownOnly)
                                                                .content(std::move(Picture)))))));
    Frame->setVisibility([this] { return ShownWhen(static_cast<bool>(Texture)); });
    setContent(std::move(Frame));
    LoadPortraitTexture();
}

void STavroUnitPortrait::LoadPortraitTexture() {
    // The old picture goes first, so a code without a portrait or a failed load leaves nothing of
    // the previous unit behind.
    Texture.reset();
    ImageBrush = platform::Brush::none();
    const std::string_view TableCode = FindUnitPortraitCode(Code);
    if (TableCode.empty()) {
        return;
    }
    Texture = LoadInterfaceTexture(UnitPortraitTexturePath(TableCode));
    if (Texture) {
        ImageBrush = platform::Brush::picture(
            Texture, {static_cast<float>(kUnitPortraitWidth), static_cast<float>(kUnitPortraitHeight)});
    }
}

} // namespace tavro::saga

#pragma once

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Menus/TavroMenuLook.h"

#include "Platform/UI/StackBox.h"

#include "Platform/UI/Attribute.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/UiColour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavro::saga {

// The front-end pages' shared pieces: a parchment button with a cream caption, and a box of a fixed size.

struct FTavroMenuButton {
    platform::Attribute<std::string> Label;
    std::function<void()> OnClicked;
    platform::UiMargin ContentPadding;
    std::int32_t FontSize = 19;
    std::string_view Face = "Regular";
    bool bCentred = false;
    // Otherwise the parchment style.
    bool bConfirm = false;
};

std::shared_ptr<platform::Button> MakeMenuButton(const FTavroMenuLook& Look, FTavroMenuButton Button,
                                                 platform::Widget::Options Options = {});

// A box of a fixed width, and of a fixed height when given one (0 leaves the height to the content).
std::shared_ptr<platform::Widget> MakeFixedBox(std::shared_ptr<platform::Widget> Content, float Width,
                                               float Height = 0, platform::Widget::Options Options = {});

// A settings page's column on the menu's panel, its Back button (with the page scope's Escape) at the foot,
// in a box of the page's size.
std::shared_ptr<platform::Widget> MakeMenuSettingsPage(const FTavroMenuLook& Look,
                                                       std::shared_ptr<platform::VerticalBox> Column,
                                                       std::function<void()> GoBack, ETavroKeyScope Scope,
                                                       float Width, float Height, float Padding,
                                                       const char* Tag);

} // namespace tavro::saga

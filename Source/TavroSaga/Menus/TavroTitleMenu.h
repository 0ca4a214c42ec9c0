#pragma once

#include "TavroSaga/Menus/TavroFrontEndHost.h"
#include "TavroSaga/Menus/TavroFrontEndPageArguments.h"
#include "TavroSaga/Menus/TavroMenuLook.h"

#include "Platform/UI/CompoundWidget.h"

#include <string>

namespace tavro::saga {

// The build hides the first-era preset button; its key still applies the preset.
inline constexpr bool kFirstEraPresetButtonHidden = true;

// The title menu: return, continue, a new campaign, the saved campaigns, saving, the options and quitting.
// Its rows show and hide through the host's state; nothing is rebuilt when the campaign or the saves change.
class STavroTitleMenu : public platform::CompoundWidget {
public:
    using FArguments = FTavroFrontEndPageArguments;
    using Arguments = FArguments;

    explicit STavroTitleMenu(FArguments Arguments);

    bool takesPointer() const override { return false; }

private:
    std::shared_ptr<platform::Widget> BuildPanel();

    ITavroFrontEndHost& Host;
    FTavroMenuLook Look;
};

} // namespace tavro::saga

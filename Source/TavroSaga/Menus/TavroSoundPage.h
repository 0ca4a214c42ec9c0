#pragma once

#include "TavroSaga/Menus/TavroFrontEndHost.h"
#include "TavroSaga/Menus/TavroFrontEndPageArguments.h"
#include "TavroSaga/Menus/TavroMenuLook.h"

#include "Platform/UI/CompoundWidget.h"

namespace tavro::saga {

// Sound: the channel volumes, each stepped by a press, on a panel the size of the settings page's, and the
// way back to it.
class STavroSoundPage : public platform::CompoundWidget {
public:
    using FArguments = FTavroFrontEndPageArguments;
    using Arguments = FArguments;

    explicit STavroSoundPage(FArguments Arguments);

    bool takesPointer() const override { return false; }

private:
    std::shared_ptr<platform::Widget> BuildPage();

    ITavroFrontEndHost& Host;
    FTavroMenuLook Look;
};

} // namespace tavro::saga

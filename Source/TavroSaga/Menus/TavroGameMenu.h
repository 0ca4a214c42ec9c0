#pragma once

#include "TavroSaga/Menus/TavroFrontEndHost.h"
#include "TavroSaga/Menus/TavroFrontEndPageArguments.h"
#include "TavroSaga/Menus/TavroMenuLook.h"

#include "Platform/UI/CompoundWidget.h"

#include <string>

namespace tavro::saga {

class FTavroCampaignSession;

// The menu's subtitle: the player's civilization and the turn; empty without a running campaign.
std::string GameMenuSubtitle(const FTavroCampaignSession* Holder);

// The menu over a running campaign: continue, save, load, the settings, the title menu or the desktop.
// Only its subtitle and the load row change once it is built.
class STavroGameMenu : public platform::CompoundWidget {
public:
    using FArguments = FTavroFrontEndPageArguments;
    using Arguments = FArguments;

    explicit STavroGameMenu(FArguments Arguments);

    bool takesPointer() const override { return false; }

private:
    std::shared_ptr<platform::Widget> BuildPanel();

    ITavroFrontEndHost& Host;
    FTavroMenuLook Look;
};

} // namespace tavro::saga

#pragma once

#include "TavroSaga/Menus/TavroFrontEndHost.h"
#include "TavroSaga/Menus/TavroFrontEndPageArguments.h"
#include "TavroSaga/Menus/TavroMenuLook.h"

#include "Platform/UI/CompoundWidget.h"

#include <string>

namespace tavro::saga {

// "VICTORY" for an outcome of 1 and "DEFEAT" for any other while the holder runs a campaign, else
// "SKIRMISH ENDED".
std::string GetMatchResultHeadline(bool bCampaignRunning, std::uint8_t Outcome);

// The finished match over the map: the outcome, its backdrop, the final record and three ways on: play
// again with the same rules, change them, or the title menu. It shows while the result waits to be seen.
class STavroMatchResultScreen : public platform::CompoundWidget {
public:
    using FArguments = FTavroFrontEndPageArguments;
    using Arguments = FArguments;

    explicit STavroMatchResultScreen(FArguments Arguments);

    std::string GetHeadline() const;
    std::string GetRecordText() const;
    // The victory backdrop only over a running campaign's victory.
    bool ShowsVictoryBackdrop() const;

    // Its veil takes the pointer while it shows; collapsed, nothing of it does.
    bool takesPointer() const override { return false; }

private:
    std::shared_ptr<platform::Widget> BuildScreen();

    ITavroFrontEndHost& Host;
    FTavroMenuLook Look;
};

} // namespace tavro::saga

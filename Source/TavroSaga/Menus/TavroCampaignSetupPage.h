#pragma once

#include "TavroSaga/Menus/TavroFrontEndHost.h"
#include "TavroSaga/Menus/TavroFrontEndPageArguments.h"
#include "TavroSaga/Menus/TavroMenuLook.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/CompoundWidget.h"

#include <memory>

namespace tavro::saga {

// The campaign setup: civilization, difficulty and world, the way to the match rules, and BEGIN CAMPAIGN,
// enabled only while the setup is complete. Every text, tint and enabled state reads the host's setup.
class STavroCampaignSetupPage : public platform::CompoundWidget {
public:
    using FArguments = FTavroFrontEndPageArguments;
    using Arguments = FArguments;

    static constexpr float kWidth = 548;
    static constexpr float kHeight = 660;

    explicit STavroCampaignSetupPage(FArguments Arguments);

    const std::shared_ptr<platform::Button>& GetBeginButton() const { return BeginButton; }

    bool takesPointer() const override { return false; }

private:
    std::shared_ptr<platform::Widget> BuildPage();
    std::shared_ptr<platform::Widget> MakeCivilizationButton(std::uint8_t Civilization);
    std::shared_ptr<platform::Widget> MakeDifficultyButton(std::uint8_t Difficulty, const char* Label);
    std::shared_ptr<platform::Widget> MakeWorldButton(std::uint8_t World, const char* Label);

    ITavroFrontEndHost& Host;
    FTavroMenuLook Look;
    std::shared_ptr<platform::Button> BeginButton;
};

} // namespace tavro::saga

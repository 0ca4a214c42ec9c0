#pragma once

#include "TavroSaga/Menus/TavroFrontEndHost.h"
#include "TavroSaga/Menus/TavroMenuLook.h"

#include "Platform/UI/CompoundWidget.h"
#include "Platform/UI/UiEvents.h"

#include <functional>
#include <memory>
#include <string>

namespace tavro::saga {

// The choices the settings page makes: each takes effect and is saved at once. The theme is the host's to
// apply, since every widget copies its colours when built.
struct FTavroSettingsChoices {
    std::function<void(bool bDark)> OnThemeChosen;
};

void ChooseAnimatedTravel(bool bAnimated);
void ToggleReducedIntroMotion();
void ToggleNarration();

// The settings page's keys while it shows; true when the key was used.
bool HandleSettingsPageKey(platform::Key Pressed, ITavroFrontEndHost& Host,
                           const FTavroSettingsChoices& Choices);

// Options (or Settings, from play): the theme, the travel mode, the intro's motion (from the title only),
// narration with its voice settings, and the way to the sound page.
class STavroSettingsPage : public platform::CompoundWidget {
public:
    struct FArguments {
        FArguments& Host(ITavroFrontEndHost* Value) {
            Host_ = Value;
            return *this;
        }
        FArguments& Look(FTavroMenuLook Value) {
            Look_ = Value;
            return *this;
        }
        FArguments& OnThemeChosen(std::function<void(bool bDark)> Value) {
            Choices_.OnThemeChosen = std::move(Value);
            return *this;
        }
        ITavroFrontEndHost* Host_ = nullptr;
        FTavroMenuLook Look_;
        FTavroSettingsChoices Choices_;
    };
    using Arguments = FArguments;

    static constexpr float kWidth = 520;
    static constexpr float kHeight = 610;
    static constexpr float kPadding = 28;

    explicit STavroSettingsPage(FArguments Arguments);

    bool takesPointer() const override { return false; }

private:
    std::shared_ptr<platform::Widget> BuildPage();
    std::shared_ptr<platform::Widget> MakeThemeButton(std::string Label, bool bDark);
    std::shared_ptr<platform::Widget> MakeTravelButton(std::string Label, bool bAnimated,
                                                       std::string ToolTip);

    ITavroFrontEndHost& Host;
    FTavroMenuLook Look;
    FTavroSettingsChoices Choices;
};

} // namespace tavro::saga

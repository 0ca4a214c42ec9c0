#pragma once

#include "TavroSaga/Menus/TavroFrontEndHost.h"
#include "TavroSaga/Menus/TavroMenuLook.h"

#include "Platform/UI/CompoundWidget.h"

#include <functional>
#include <memory>

namespace tavro::saga {

class STavroCampaignSetupPage;

// The one widget that holds every front-end page: a veil over the whole shell with one layer per page, each
// shown only while the menu shows that page, over the title backdrop unless the menu came from play. The
// campaign menu panel serves the four saved-games pages.
class STavroFrontEndPages : public platform::CompoundWidget {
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
        FArguments& CampaignMenuPanel(std::shared_ptr<platform::Widget> Value) {
            CampaignMenuPanel_ = std::move(Value);
            return *this;
        }
        // The settings page's theme choice, which rebuilds the host in the new palette.
        FArguments& OnThemeChosen(std::function<void(bool bDark)> Value) {
            OnThemeChosen_ = std::move(Value);
            return *this;
        }
        ITavroFrontEndHost* Host_ = nullptr;
        FTavroMenuLook Look_;
        std::shared_ptr<platform::Widget> CampaignMenuPanel_;
        std::function<void(bool bDark)> OnThemeChosen_;
    };
    using Arguments = FArguments;

    explicit STavroFrontEndPages(FArguments Arguments);

    // Visible while the menu shows that page, else collapsed (never merely hidden).
    platform::Visibility GetPageVisibility(ETavroShellPage Page) const;
    // The saved-games pages share the campaign menu panel.
    platform::Visibility GetCampaignMenuVisibility() const;
    platform::Visibility GetTitleBackdropVisibility() const;

    const std::shared_ptr<STavroCampaignSetupPage>& GetSetupPage() const { return SetupPage; }

    // Its veil takes the pointer while it shows; collapsed, nothing of it does.
    bool takesPointer() const override { return false; }

private:
    std::shared_ptr<platform::Widget> BuildHost(FArguments& Arguments);

    ITavroFrontEndHost& Host;
    FTavroMenuLook Look;
    std::shared_ptr<STavroCampaignSetupPage> SetupPage;
};

} // namespace tavro::saga

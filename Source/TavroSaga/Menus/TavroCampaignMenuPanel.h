#pragma once

#include "TavroSaga/Controller/Services/TavroShellServices.h"
#include "TavroSaga/Menus/TavroPendingCampaignAction.h"
#include "TavroSaga/Session/TavroSaveListing.h"

#include "Platform/UI/Box.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CompoundWidget.h"
#include "Platform/UI/EditableText.h"
#include "Platform/UI/ProgressBar.h"
#include "Platform/UI/TextBlock.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavro::saga {

// What the campaign pages show, read when they are built.
struct FTavroCampaignMenuState {
    ETavroShellPage Page = ETavroShellPage::TitleMenu;
    ETavroPendingCampaignAction PendingAction = ETavroPendingCampaignAction::None;
    bool bCampaignRunning = false;
    std::vector<FTavroSaveListEntry> NamedSaves;
    // The before-war checkpoint, a row of its own that never counts among the named saves.
    std::optional<FTavroSaveListEntry> Checkpoint;
    std::string TypedSaveName;
    // The display name of the named save a pending replacement overwrites.
    std::string ReplacedSaveName;
};

// What the campaign pages ask of their host; the host carries each out and rebuilds the pages as needed.
struct FTavroCampaignMenuRequests {
    std::function<void(const std::string& SaveId)> LoadSave;
    // A named save to replace; the typed name is kept when asked and not blank.
    std::function<void(const FTavroSaveListEntry& Entry, bool bKeepTypedName)> ReplaceSave;
    std::function<void(const std::string& Name)> TypeSaveName;
    std::function<void()> ConfirmSave;
    // The prompt's first button: a pending replacement goes ahead, anything else asks for a name first.
    std::function<void()> OpenSaveDialog;
    std::function<void()> ResolvePendingAction;
    std::function<void()> CloseMenu;
    std::function<void()> GoBack;
    std::function<void()> ShowSavePage;
    std::function<void()> ContinueLatest;
    std::function<void()> CancelLoading;
};

// The fixed panel of the four campaign pages (saved games, save, the prompt and loading) with the status
// line under them. Rebuild makes the current page's widgets again from the state getter.
class STavroCampaignMenuPanel : public platform::CompoundWidget {
public:
    struct FArguments {
        FArguments& State(std::function<FTavroCampaignMenuState()> Value) {
            State_ = std::move(Value);
            return *this;
        }
        // The page shown now; the panel's size follows it between rebuilds.
        FArguments& Page(std::function<ETavroShellPage()> Value) {
            Page_ = std::move(Value);
            return *this;
        }
        FArguments& StatusLine(std::function<std::string()> Value) {
            StatusLine_ = std::move(Value);
            return *this;
        }
        // The share of a replay verification done, 0 to 1.
        FArguments& LoadProgress(std::function<float()> Value) {
            LoadProgress_ = std::move(Value);
            return *this;
        }
        FArguments& Requests(FTavroCampaignMenuRequests Value) {
            Requests_ = std::move(Value);
            return *this;
        }
        // The parchment of the panel, the buttons' style and the save name box's style.
        FArguments& Panel(const platform::Brush* Value) {
            Panel_ = Value;
            return *this;
        }
        FArguments& ButtonStyle(const platform::ButtonStyle* Value) {
            ButtonStyle_ = Value;
            return *this;
        }
        FArguments& TextBoxStyle(const platform::TextBoxStyle* Value) {
            TextBoxStyle_ = Value;
            return *this;
        }
        std::function<FTavroCampaignMenuState()> State_;
        std::function<ETavroShellPage()> Page_;
        std::function<std::string()> StatusLine_;
        std::function<float()> LoadProgress_;
        FTavroCampaignMenuRequests Requests_;
        const platform::Brush* Panel_ = nullptr;
        const platform::ButtonStyle* ButtonStyle_ = nullptr;
        const platform::TextBoxStyle* TextBoxStyle_ = nullptr;
    };
    using Arguments = FArguments;

    explicit STavroCampaignMenuPanel(FArguments Arguments);

    // The current page's widgets again; empty on a page that is none of the four.
    void Rebuild();
    // The campaign pages' own keys (Escape is the host's); true when the key was used.
    bool HandleKey(platform::Key Pressed);

    // The current page's button of that caption; null when it has none.
    std::shared_ptr<platform::Button> FindButton(std::string_view Caption) const;
    // The save page's name box; null on the other pages.
    const std::shared_ptr<platform::EditableText>& GetSaveNameBox() const { return SaveNameBox; }

    bool takesPointer() const override { return false; }

private:
    std::shared_ptr<platform::Widget> BuildLoadingPage();
    std::shared_ptr<platform::Widget> BuildPromptPage();
    std::shared_ptr<platform::Widget> BuildSavePage();
    std::shared_ptr<platform::Widget> BuildSavedGamesPage();
    std::shared_ptr<platform::Widget> BuildSaveListRow(const FTavroSaveListEntry& Entry);
    std::shared_ptr<platform::Widget> MakeText(platform::Attribute<std::string> Text, float Size,
                                               platform::UiColour Colour) const;
    std::shared_ptr<platform::Button> MakeButton(std::string Caption, std::function<void()> OnClicked,
                                                 float CaptionSize = 16,
                                                 platform::UiMargin Padding = {14, 10, 14, 10});
    ETavroShellPage ReadPage() const;
    float WrapWidth() const;
    static void Ask(const std::function<void()>& Request);

    FArguments Getters;
    // The state the current page was built from.
    FTavroCampaignMenuState Built;
    std::shared_ptr<platform::Box> Frame;
    std::shared_ptr<platform::EditableText> SaveNameBox;
    std::vector<std::pair<std::string, std::shared_ptr<platform::Button>>> Buttons;
};

} // namespace tavro::saga

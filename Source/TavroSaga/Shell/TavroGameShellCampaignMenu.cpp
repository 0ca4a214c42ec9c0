#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Menus/TavroSaveListTexts.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/ReplacedUtf8.h"

#include "Platform/Base/Utf8Text.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/StackBox.h"

#include <algorithm>
#include <chrono>
#include <thread>

// The four campaign pages in their one fixed panel: saved games, save, the prompt and loading.

namespace tavro::saga {
namespace {

using platform::StackBox;
using platform::UiMargin;
using platform::Visibility;

constexpr float kSavedGamesWidth = 720;
constexpr float kSavedGamesHeight = 600;
constexpr float kPageWidth = 600;
constexpr float kPageHeight = 480;
constexpr float kPanelPadding = 28;
constexpr float kHeadingSize = 28;
constexpr float kStatusLineSize = 13;
constexpr float kProgressBarHeight = 14;

// The pages' colours: heading, body text, accent and alert.
platform::UiColour HeadingColour() {
    return TavroUiTheme::Ink;
}
platform::UiColour BodyColour() {
    return TavroUiTheme::Ink;
}
platform::UiColour AccentColour() {
    return TavroUiTheme::Accent;
}
platform::UiColour AlertColour() {
    return TavroUiTheme::Danger;
}

std::shared_ptr<platform::Widget> Filler() {
    return platform::makeWidget<platform::Spacer>(platform::Spacer::Arguments());
}

std::shared_ptr<platform::VerticalBox> MakeColumn() {
    return platform::makeWidget<platform::VerticalBox>(StackBox::Arguments());
}

void AddRow(platform::VerticalBox& Column, std::shared_ptr<platform::Widget> Content, UiMargin Padding = {}) {
    Column.addSlot(StackBox::Slot(std::move(Content)).autoSize().padding(Padding));
}

void AddFiller(platform::VerticalBox& Column) {
    Column.addSlot(StackBox::Slot(Filler()).fill());
}

bool IsNamedSave(const FTavroSaveListEntry& Entry) {
    return platform::startsWithIgnoringAsciiCase(Entry.Identifier, kNamedSavePrefix);
}

bool IsLoadableListed(const std::vector<FTavroSaveListEntry>& List, std::string_view Identifier) {
    return std::any_of(List.begin(), List.end(), [Identifier](const FTavroSaveListEntry& Each) {
        return Each.Identifier == Identifier && Each.bLoadable;
    });
}

} // namespace

void STavroGameShell::RefreshSaveList() {
    SaveFolderListing.Request(ResolveSaveDirectory());
    // The caller builds its page itself.
    LandSaveList(false);
}

void STavroGameShell::WaitForSaveList() {
    while (SaveFolderListing.IsPending()) {
        LandSaveList(false);
        if (SaveFolderListing.IsPending()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

void STavroGameShell::tick(const platform::WidgetGeometry&, float) {
    LandSaveList(true);
}

void STavroGameShell::LandSaveList(bool bRebuildPage) {
    std::optional<std::vector<FTavroSaveListEntry>> Landed = SaveFolderListing.TakeLanded();
    if (!Landed) {
        return;
    }
    const bool bWasFull = static_cast<std::int32_t>(NamedSaveList.size()) >= kMostNamedSaves;
    SaveList = std::move(*Landed);
    NamedSaveList.clear();
    std::copy_if(SaveList.begin(), SaveList.end(), std::back_inserter(NamedSaveList), IsNamedSave);
    CheckpointSave.reset();
    if (const auto Found = std::find_if(SaveList.begin(), SaveList.end(), IsCheckpointSave);
        Found != SaveList.end()) {
        CheckpointSave = *Found;
    }
    ContinueSaveId.clear();
    // Named saves are never Continue's target: it resumes the latest play.
    if (IsLoadableListed(SaveList, kAutosaveId)) {
        ContinueSaveId = kAutosaveId;
    } else if (IsLoadableListed(SaveList, kPreviousAutosaveId)) {
        ContinueSaveId = kPreviousAutosaveId;
    }
    // The title reads the lists through its bindings; the saved-games page lists its rows, and the save
    // page changes its form only when the ten named saves are reached or left.
    const bool bFull = static_cast<std::int32_t>(NamedSaveList.size()) >= kMostNamedSaves;
    if (bRebuildPage && bMenuVisible &&
        (Page == ETavroShellPage::SavedGames || (Page == ETavroShellPage::SaveGame && bFull != bWasFull))) {
        BuildCampaignMenuScreens();
        if (OwnerController != nullptr) {
            OwnerController->UpdateInputMode();
        }
    }
}

Visibility STavroGameShell::GetCampaignMenuVisibility() const {
    return bMenuVisible && IsCampaignMenuPage(Page) ? Visibility::Visible : Visibility::Collapsed;
}

std::string STavroGameShell::GetContinueCaption() const {
    return MakeContinueCaption(SaveList, ContinueSaveId);
}

bool STavroGameShell::SaveCampaignToSlot(const std::string& SaveName, const std::string& SaveId,
                                         bool bAllowOverwrite) {
    return OwnerController != nullptr && OwnerController->SaveToSlot(SaveName, SaveId, bAllowOverwrite);
}

platform::Reply STavroGameShell::ChooseSaveToReplace(const FTavroSaveListEntry& Entry, bool bKeepTypedName) {
    const std::string Name = GetSaveDisplayName(Entry);
    ChosenSaveId = Entry.Identifier;
    ReplacedSaveName = Name;
    PendingAction = ETavroPendingCampaignAction::OverwriteSave;
    if (!bKeepTypedName || platform::trimmed(TypedSaveName).empty()) {
        TypedSaveName = Name;
    }
    return SetPage(ETavroShellPage::UnsavedChangesPrompt);
}

float STavroGameShell::CampaignMenuWrapWidth() const {
    return (Page == ETavroShellPage::SavedGames ? kSavedGamesWidth : kPageWidth) - 2 * kPanelPadding;
}

std::shared_ptr<platform::Widget> STavroGameShell::MakeCampaignMenuText(platform::Attribute<std::string> Text,
                                                                        float Size,
                                                                        platform::UiColour Colour) const {
    return platform::makeWidget<platform::TextBlock>(
        platform::TextBlock::Arguments()
            .text(std::move(Text))
            .font(MakeUiFont(static_cast<std::int32_t>(Size), "Regular"))
            .colour(platform::WidgetColour(Colour))
            .autoWrap(true)
            .wrapWidth(CampaignMenuWrapWidth()));
}

std::shared_ptr<platform::Button> STavroGameShell::MakeCampaignMenuButton(std::string Caption,
                                                                          std::function<void()> OnClicked,
                                                                          float CaptionSize,
                                                                          platform::UiMargin Padding) {
    auto Text = platform::makeWidget<platform::TextBlock>(
        platform::TextBlock::Arguments()
            .text(Caption)
            .font(MakeUiFont(static_cast<std::int32_t>(CaptionSize), "Regular"))
            .colour(platform::WidgetColour(TavroUiTheme::Cream))
            .autoWrap(true)
            .wrapWidth(CampaignMenuWrapWidth() - Padding.horizontal()));
    auto Button =
        platform::makeWidget<platform::Button>(platform::Button::Arguments()
                                                   .content(std::move(Text))
                                                   .style(ParchmentButtonStyle)
                                                   .contentPadding(Padding)
                                                   .horizontalAlignment(platform::HorizontalAlignment::Left)
                                                   .onClicked(std::move(OnClicked)));
    CampaignMenuButtons.emplace_back(std::move(Caption), Button);
    return Button;
}

std::shared_ptr<platform::Button> STavroGameShell::FindCampaignMenuButton(std::string_view Caption) const {
    for (const auto& [Each, Button] : CampaignMenuButtons) {
        if (Each == Caption) {
            return Button;
        }
    }
    return nullptr;
}

std::shared_ptr<platform::Box> STavroGameShell::MakeCampaignMenuPanel() {
    platform::Box::Arguments Arguments;
    Arguments.width(platform::Attribute<float>(
        [this] { return Page == ETavroShellPage::SavedGames ? kSavedGamesWidth : kPageWidth; }));
    Arguments.height(platform::Attribute<float>(
        [this] { return Page == ETavroShellPage::SavedGames ? kSavedGamesHeight : kPageHeight; }));
    CampaignMenuPanel = platform::makeWidget<platform::Box>(std::move(Arguments));
    BuildCampaignMenuScreens();
    return CampaignMenuPanel;
}

void STavroGameShell::BuildCampaignMenuScreens() {
    if (CampaignMenuPanel == nullptr) {
        return;
    }
    CampaignMenuButtons.clear();
    SaveNameBox.reset();
    std::shared_ptr<platform::Widget> Content;
    switch (Page) {
    case ETavroShellPage::SavedGames:
        Content = BuildSavedGamesPage();
        break;
    case ETavroShellPage::SaveGame:
        Content = BuildSavePage();
        break;
    case ETavroShellPage::UnsavedChangesPrompt:
        Content = BuildPromptPage();
        break;
    case ETavroShellPage::LoadingCampaign:
        Content = BuildLoadingPage();
        break;
    default:
        CampaignMenuPanel->setContent(nullptr);
        return;
    }
    auto Column = MakeColumn();
    Column->addSlot(StackBox::Slot(std::move(Content)).fill());
    AddRow(*Column,
           MakeCampaignMenuText(platform::Attribute<std::string>([this] { return GetStatusLineText(); }),
                                kStatusLineSize, AccentColour()),
           UiMargin{0, 12, 0, 0});
    CampaignMenuPanel->setContent(
        platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                   .content(std::move(Column))
                                                   .background(PanelBrush)
                                                   .padding(UiMargin::all(kPanelPadding))));
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildLoadingPage() {
    auto Column = MakeColumn();
    AddRow(*Column,
           MakeCampaignMenuText(std::string("Returning to your world"), kHeadingSize, HeadingColour()));
    AddRow(*Column,
           MakeCampaignMenuText(
               std::string("Checking the saved rules, every recorded command and the final campaign "
                           "state. Your current campaign stays untouched until verification "
                           "succeeds."),
               16, BodyColour()),
           UiMargin{0, 16, 0, 16});
    const auto Progress = [this] {
        return OwnerController != nullptr ? OwnerController->GetReplayVerificationProgress() : 0.0f;
    };
    platform::Box::Arguments BarBox;
    BarBox.height(kProgressBarHeight);
    BarBox.content(
        platform::makeWidget<platform::ProgressBar>(platform::ProgressBar::Arguments()
                                                        .fraction(platform::Attribute<float>(Progress))
                                                        .style(ProgressBarStyle)
                                                        .fillColour(AccentColour())));
    AddRow(*Column, platform::makeWidget<platform::Box>(std::move(BarBox)), UiMargin{0, 20, 0, 20});
    AddRow(*Column, MakeCampaignMenuText(platform::Attribute<std::string>([Progress] {
                                             return FormatLine("Verifying · %.0f%%",
                                                               {static_cast<double>(Progress()) * 100.0});
                                         }),
                                         16, HeadingColour()));
    AddFiller(*Column);
    AddRow(*Column, MakeCampaignMenuButton("Cancel loading  ·  Esc", [this] {
        if (OwnerController != nullptr) {
            OwnerController->CancelPendingLoad();
        }
    }));
    return Column;
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildPromptPage() {
    auto Column = MakeColumn();
    const UiMargin BodyPadding{0, 20, 0, 20};
    const UiMargin ButtonPadding{0, 0, 0, 10};
    if (PendingAction == ETavroPendingCampaignAction::OverwriteSave) {
        AddRow(*Column,
               MakeCampaignMenuText(std::string("Replace this named save?"), kHeadingSize, HeadingColour()));
        const std::string Body =
            platform::equalsIgnoringAsciiCase(ReplacedSaveName, TypedSaveName)
                ? FormatLine(
                      "“%s” will be replaced by the game you are playing. Your other saved games are not "
                      "changed.",
                      {TypedSaveName})
                : FormatLine(
                      "“%s” will be replaced by the game you are playing, saved as “%s”. Your other saved "
                      "games are not changed.",
                      {ReplacedSaveName, TypedSaveName});
        AddRow(*Column, MakeCampaignMenuText(Body, 17, BodyColour()), BodyPadding);
        AddFiller(*Column);
        AddRow(*Column, MakeCampaignMenuButton("Confirm overwrite  [Enter]", [this] { OpenSaveDialog(); }),
               ButtonPadding);
    } else {
        AddRow(*Column, MakeCampaignMenuText(std::string("Keep your latest progress?"), kHeadingSize,
                                             HeadingColour()));
        AddRow(*Column,
               MakeCampaignMenuText(
                   std::string("You have changes since the last successful save. Save a named "
                               "checkpoint before leaving, continue without saving those changes, "
                               "or stay in this campaign."),
                   17, BodyColour()),
               BodyPadding);
        AddFiller(*Column);
        AddRow(*Column, MakeCampaignMenuButton("Save first  [Enter]", [this] { OpenSaveDialog(); }),
               ButtonPadding);
        AddRow(*Column,
               MakeCampaignMenuButton("Continue without saving changes  [D]",
                                      [this] { ResolvePendingCampaignAction(); }),
               ButtonPadding);
    }
    AddRow(*Column, MakeCampaignMenuButton("Cancel  ·  Esc", [this] { CloseCampaignMenu(); }));
    return Column;
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildSavePage() {
    const bool bFull = static_cast<std::int32_t>(NamedSaveList.size()) >= kMostNamedSaves;
    auto Column = MakeColumn();
    AddRow(*Column, MakeCampaignMenuText(std::string("Save game"), kHeadingSize, HeadingColour()));
    const std::string Advice =
        bFull
            ? FormatLine("You have %d saved games, the most you can keep. Name this save, then choose one to "
                         "replace.",
                         {kMostNamedSaves})
            : FormatLine(
                  "Name this save. You can keep up to %d saved games; Continue always resumes your latest "
                  "play.",
                  {kMostNamedSaves});
    AddRow(*Column, MakeCampaignMenuText(Advice, 16, BodyColour()), UiMargin{0, 16, 0, 16});

    platform::TextBoxStyle BoxStyle = TextBoxStyle;
    BoxStyle.font = MakeUiFont(20, "Regular");
    SaveNameBox = platform::makeWidget<platform::EditableText>(
        platform::EditableText::Arguments()
            .text(TypedSaveName)
            .hint(std::string("Campaign name"))
            .style(std::move(BoxStyle))
            .onTextChanged([this](const std::string& Text) { TypedSaveName = Text; })
            // The box keeps Enter for itself, so its commit is the page's Enter.
            .onTextCommitted([this](const std::string&, platform::TextCommit Commit) {
                if (Commit == platform::TextCommit::Enter) {
                    ConfirmSaveDialog();
                }
            }));
    AddRow(*Column, SaveNameBox, UiMargin{0, 12, 0, 12});

    if (!bFull) {
        AddFiller(*Column);
        AddRow(*Column, MakeCampaignMenuButton("Save  [Enter]", [this] { ConfirmSaveDialog(); }),
               UiMargin{0, 0, 0, 10});
    } else {
        auto List = platform::makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments());
        for (const FTavroSaveListEntry& Entry : NamedSaveList) {
            const std::string Caption =
                FormatLine("Replace  “%s” · turn %llu", {GetSaveDisplayName(Entry), Entry.Metadata.turn});
            auto Row = platform::makeWidget<platform::VerticalBox>(StackBox::Arguments().slot(
                StackBox::Slot(MakeCampaignMenuButton(
                                   Caption, [this, Entry] { ChooseSaveToReplace(Entry, true); }, 14,
                                   UiMargin{12, 6, 12, 6}))
                    .autoSize()
                    .padding(UiMargin{0, 0, 0, 6})));
            List->addSlot(std::move(Row));
        }
        Column->addSlot(StackBox::Slot(std::move(List)).fill());
    }
    AddRow(*Column, MakeCampaignMenuButton("Cancel  ·  Esc", [this] { CloseCampaignMenu(); }));
    return Column;
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildSaveListRow(const FTavroSaveListEntry& Entry) {
    auto Row = MakeColumn();
    const std::string Identifier = Entry.Identifier;
    auto Load = MakeCampaignMenuButton(
        GetSaveRowCaption(Entry), [this, Identifier] { ChooseSaveToLoad(Identifier); }, 19,
        UiMargin{14, 12, 14, 12});
    Load->setEnabled(Entry.bLoadable);
    AddRow(*Row, Load);
    AddRow(*Row,
           Entry.bLoadable ? MakeCampaignMenuText(DescribeSaveDetails(Entry), 13, BodyColour())
                           : MakeCampaignMenuText(ReplaceInvalidUtf8(Entry.Problem), 13, AlertColour()),
           UiMargin{0, 6, 0, 8});
    // The checkpoint is the end of turn's to write; only named saves are replaced.
    if (bCampaignRunning && IsNamedSave(Entry)) {
        AddRow(*Row, MakeCampaignMenuButton(
                         "Overwrite with current campaign…",
                         [this, Entry] { ChooseSaveToReplace(Entry, false); }, 12, UiMargin{10, 6, 10, 6}));
    }
    return Row;
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildSavedGamesPage() {
    auto Column = MakeColumn();
    AddRow(*Column, MakeCampaignMenuText(std::string("Saved games"), kHeadingSize, HeadingColour()));
    AddRow(*Column,
           MakeCampaignMenuText(
               FormatLine("%d of %d saved games. Choose one to return to; the whole game is verified "
                          "before it loads.",
                          {static_cast<std::int32_t>(NamedSaveList.size()), kMostNamedSaves}),
               15, BodyColour()),
           UiMargin{0, 8, 0, 16});
    auto List = platform::makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments());
    const auto AddListRow = [this, &List](const FTavroSaveListEntry& Entry) {
        List->addSlot(platform::makeWidget<platform::VerticalBox>(StackBox::Arguments().slot(
            StackBox::Slot(BuildSaveListRow(Entry)).autoSize().padding(UiMargin{0, 0, 0, 18}))));
    };
    // The before-war checkpoint heads the list, a row of its own that never counts among the named saves.
    if (CheckpointSave) {
        AddListRow(*CheckpointSave);
    }
    if (NamedSaveList.empty()) {
        List->addSlot(MakeCampaignMenuText(
            std::string("No saved games yet. Choose Save game while playing to keep one here."), 17,
            BodyColour()));
    }
    for (const FTavroSaveListEntry& Entry : NamedSaveList) {
        AddListRow(Entry);
    }
    Column->addSlot(StackBox::Slot(std::move(List)).fill());
    if (bCampaignRunning) {
        AddRow(*Column,
               MakeCampaignMenuButton("Save game  [S]", [this] { SetPage(ETavroShellPage::SaveGame); }),
               UiMargin{0, 10, 0, 8});
    }
    AddRow(*Column, MakeCampaignMenuButton("Back  ·  Esc", [this] { GoBack(); }));
    return Column;
}

} // namespace tavro::saga

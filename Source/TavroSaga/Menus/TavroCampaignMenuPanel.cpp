/*
 * Builds the save, load and confirmation pages of the campaign menu and turns clicks and keys into
 * requests to its owner. Rebuild copies the current state into Built, and the page builders lay
 * out widgets from that copy; the status line, load progress and frame size are read through
 * getters instead. The panel changes no campaign or save itself: buttons and HandleKey call the
 * functions in Getters.Requests_, and a changed state appears only after another Rebuild. Widget
 * callbacks hold this or references into Getters, so the panel must outlive the widgets it makes.
 */
#include "TavroSaga/Menus/TavroCampaignMenuPanel.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Menus/TavroPageKeyScope.h"
#include "TavroSaga/Menus/TavroSaveListTexts.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/ReplacedUtf8.h"

#include "Platform/Base/Utf8Text.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::StackBox;
using platform::UiMargin;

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

// Takes up the spare height, which pushes the rows added after it to the bottom of the page.
void AddFiller(platform::VerticalBox& Column) {
    Column.addSlot(StackBox::Slot(Filler()).fill());
}

} // namespace

// Getters must be in place before Rebuild runs, since it reads the state and styles from them. The
// frame is made first because Rebuild only swaps the content inside it.
STavroCampaignMenuPanel::STavroCampaignMenuPanel(FArguments Arguments) : Getters(std::move(Arguments)) {
    platform::Box::Arguments Size;
    // Bound to a function, not a number, so the size follows the page: 720 by 600 for the saved
    // games and 600 by 480 for the rest.
    Size.width(platform::Attribute<float>(
        [this] { return ReadPage() == ETavroShellPage::SavedGames ? kSavedGamesWidth : kPageWidth; }));
    Size.height(platform::Attribute<float>(
        [this] { return ReadPage() == ETavroShellPage::SavedGames ? kSavedGamesHeight : kPageHeight; }));
    Frame = platform::makeWidget<platform::Box>(std::move(Size));
    setContent(Frame);
    Rebuild();
}

// Asks for the page as it is now, which can differ from Built.Page until the next Rebuild. Without
// a getter it reports the title menu, which gets the smaller size.
ETavroShellPage STavroCampaignMenuPanel::ReadPage() const {
    return Getters.Page_ ? Getters.Page_() : ETavroShellPage::TitleMenu;
}

// Requests may be left unset. Calling an empty std::function would throw, so an unset one is
// ignored.
void STavroCampaignMenuPanel::Ask(const std::function<void()>& Request) {
    if (Request) {
        Request();
    }
}

// Each page is built from scratch. This must run again after the state changes, since the page
// builders and WrapWidth take the page, the saves and the names from Built.
void STavroCampaignMenuPanel::Rebuild() {
    Built = Getters.State_ ? Getters.State_() : FTavroCampaignMenuState{};
    // MakeButton appends to Buttons, so leaving the old entries would let FindButton return a
    // button from the previous page. SaveNameBox is set again only by BuildSavePage.
    Buttons.clear();
    SaveNameBox.reset();
    std::shared_ptr<platform::Widget> Content;
    switch (Built.Page) {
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
    // The other pages have nothing to show in this panel, so the frame is emptied; Buttons and
    // SaveNameBox are already clear by then.
    default:
        Frame->setContent(nullptr);
        return;
    }
    // The page fills the column, which keeps the status line at the bottom. That line reads its
    // text through the getter, so a new status does not depend on Rebuild.
    auto Column = MakeColumn();
    Column->addSlot(StackBox::Slot(std::move(Content)).fill());
    AddRow(*Column,
           MakeText(platform::Attribute<std::string>(
                        [this] { return Getters.StatusLine_ ? Getters.StatusLine_() : std::string(); }),
                    kStatusLineSize, AccentColour()),
           UiMargin{0, 12, 0, 0});
    // A null Panel_ falls back to the parchment brush. The padding set here is what WrapWidth
    // subtracts, so the two must change together.
    Frame->setContent(platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(std::move(Column))
            .background(Getters.Panel_ != nullptr ? *Getters.Panel_ : *GetParchmentScrollBrush())
            .padding(UiMargin::all(kPanelPadding))));
}

// Returns true when the key is used up and false when the caller may still handle it. The key is
// looked up in the scope of the current page, and the button captions are made from the same
// scopes and actions.
bool STavroCampaignMenuPanel::HandleKey(platform::Key Pressed) {
    // Read afresh rather than from Built, so a key acts on the current page even if the widgets
    // have not been rebuilt yet.
    const FTavroCampaignMenuState State = Getters.State_ ? Getters.State_() : FTavroCampaignMenuState{};
    const FTavroCampaignMenuRequests& Asked = Getters.Requests_;
    // The loading page waits for its result; only Back reaches it.
    if (State.Page == ETavroShellPage::LoadingCampaign) {
        return true;
    }
    if (!IsCampaignMenuPage(State.Page)) {
        return false;
    }
    const FTavroKeyBinding* Row =
        FindKeyBinding(KeyScopeOfPage(State.Page), {Pressed, platform::Modifiers::none()});
    if (Row == nullptr) {
        return false;
    }
    switch (Row->Action) {
    case ETavroKeyAction::ShowSavePage:
        // Matches the saved games page, which shows its Save game button only while a campaign
        // runs.
        if (!State.bCampaignRunning) {
            return false;
        }
        Ask(Asked.ShowSavePage);
        return true;
    case ETavroKeyAction::ContinueCampaign:
        Ask(Asked.ContinueLatest);
        return true;
    case ETavroKeyAction::ConfirmSave:
        Ask(Asked.ConfirmSave);
        return true;
    case ETavroKeyAction::OpenSaveDialog:
        Ask(Asked.OpenSaveDialog);
        return true;
    case ETavroKeyAction::ResolvePendingAction:
        // A replacement waits for its confirmation; there is nothing to continue without.
        if (State.PendingAction == ETavroPendingCampaignAction::OverwriteSave) {
            return false;
        }
        Ask(Asked.ResolvePendingAction);
        return true;
    // GoBackPage, which the Cancel and Back buttons name in their captions, ends here and is left
    // to the caller.
    default:
        return false;
    }
}

// Gives 720 - 56 = 664 on the saved games page and 600 - 56 = 544 on the others. It goes by Built,
// so it matches the page being built.
float STavroCampaignMenuPanel::WrapWidth() const {
    return (Built.Page == ETavroShellPage::SavedGames ? kSavedGamesWidth : kPageWidth) - 2 * kPanelPadding;
}

std::shared_ptr<platform::Widget> STavroCampaignMenuPanel::MakeText(platform::Attribute<std::string> Text,
                                                                    float Size,
                                                                    platform::UiColour Colour) const {
    return MakeTextBlock(std::move(Text), MakeUiFont(static_cast<std::int32_t>(Size), "Regular"), Colour,
                         {.bWrap = true, .WrapWidth = WrapWidth()});
}

// Makes the button and also lists it under its caption, which is how FindButton reaches it. The
// caption wraps at WrapWidth() less the button's own padding, or a long save name would run past
// the page edge.
std::shared_ptr<platform::Button> STavroCampaignMenuPanel::MakeButton(std::string Caption,
                                                                      std::function<void()> OnClicked,
                                                                      float CaptionSize,
                                                                      platform::UiMargin Padding) {
    auto Text = platform::makeWidget<platform::TextBlock>(
        platform::TextBlock::Arguments()
            .text(Caption)
            .font(MakeUiFont(static_cast<std::int32_t>(CaptionSize), "Regular"))
            .colour(platform::WidgetColour(TavroUiTheme::Cream))
            .autoWrap(true)
            .wrapWidth(WrapWidth() - Padding.horizontal()));
    auto Button = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(std::move(Text))
            .style(Getters.ButtonStyle_ != nullptr ? *Getters.ButtonStyle_ : MakeParchmentButtonStyle())
            .contentPadding(Padding)
            .horizontalAlignment(platform::HorizontalAlignment::Left)
            .onClicked(std::move(OnClicked)));
    // Caption is moved from here, so this has to stay after the text block that reads it.
    Buttons.emplace_back(std::move(Caption), Button);
    return Button;
}

// Needs the whole caption, including any key hint built into it, and returns null when none
// matches. Where captions repeat, as "Overwrite with current campaign…" can on the saved games
// page, the first button made is returned.
std::shared_ptr<platform::Button> STavroCampaignMenuPanel::FindButton(std::string_view Caption) const {
    for (const auto& [Each, Button] : Buttons) {
        if (Each == Caption) {
            return Button;
        }
    }
    return nullptr;
}

std::shared_ptr<platform::Widget> STavroCampaignMenuPanel::BuildLoadingPage() {
    auto Column = MakeColumn();
    AddRow(*Column, MakeText(std::string("Returning to your world"), kHeadingSize, HeadingColour()));
    AddRow(*Column,
           MakeText(std::string("Checking the saved rules, every recorded command and the final campaign "
                                "state. Your current campaign stays untouched until verification "
                                "succeeds."),
                    16, BodyColour()),
           UiMargin{0, 16, 0, 16});
    // One reader serves both the bar and the text below, so they agree. A missing getter counts as
    // 0, and a fraction of 0.42 reads as 42%.
    const auto Progress = [this] { return Getters.LoadProgress_ ? Getters.LoadProgress_() : 0.0f; };
    platform::Box::Arguments BarBox;
    BarBox.height(kProgressBarHeight);
    BarBox.content(
        platform::makeWidget<platform::ProgressBar>(platform::ProgressBar::Arguments()
                                                        .fraction(platform::Attribute<float>(Progress))
                                                        .style(MakeProgressBarStyle())
                                                        .fillColour(AccentColour())));
    AddRow(*Column, platform::makeWidget<platform::Box>(std::move(BarBox)), UiMargin{0, 20, 0, 20});
    AddRow(*Column, MakeText(platform::Attribute<std::string>([Progress] {
                                 return FormatLine("Verifying · %.0f%%",
                                                   {static_cast<double>(Progress()) * 100.0});
                             }),
                             16, HeadingColour()));
    AddFiller(*Column);
    AddRow(*Column,
           MakeButton(KeyCaption("Cancel loading", ETavroKeyScope::LoadGame, ETavroKeyAction::GoBackPage),
                      [this] { Ask(Getters.Requests_.CancelLoading); }));
    return Column;
}

std::shared_ptr<platform::Widget> STavroCampaignMenuPanel::BuildPromptPage() {
    // Asked refers to a member of the panel, not to a local copy, so the [&Asked] callbacks stay
    // valid after this method returns. The other builders rely on the same thing.
    const FTavroCampaignMenuRequests& Asked = Getters.Requests_;
    auto Column = MakeColumn();
    const UiMargin BodyPadding{0, 20, 0, 20};
    const UiMargin ButtonPadding{0, 0, 0, 10};
    if (Built.PendingAction == ETavroPendingCampaignAction::OverwriteSave) {
        AddRow(*Column, MakeText(std::string("Replace this named save?"), kHeadingSize, HeadingColour()));
        // Names that differ only in ASCII case count as one: replacing “Rome” with “rome” mentions
        // just “rome”, while replacing it with “Athens” names both.
        const std::string Body =
            platform::equalsIgnoringAsciiCase(Built.ReplacedSaveName, Built.TypedSaveName)
                ? FormatLine(
                      "“%s” will be replaced by the game you are playing. Your other saved games are not "
                      "changed.",
                      {Built.TypedSaveName})
                : FormatLine(
                      "“%s” will be replaced by the game you are playing, saved as “%s”. Your other saved "
                      "games are not changed.",
                      {Built.ReplacedSaveName, Built.TypedSaveName});
        AddRow(*Column, MakeText(Body, 17, BodyColour()), BodyPadding);
        AddFiller(*Column);
        // Confirming sends the same OpenSaveDialog request as "Save first" in the other branch;
        // the request itself does not say which was meant. There is no continue button here, just
        // as HandleKey refuses that action for a replacement.
        AddRow(*Column,
               MakeButton(KeyBracketCaption("Confirm overwrite", ETavroKeyScope::UnsavedChangesPrompt,
                                            ETavroKeyAction::OpenSaveDialog),
                          [&Asked] { Ask(Asked.OpenSaveDialog); }),
               ButtonPadding);
    } else {
        AddRow(*Column, MakeText(std::string("Keep your latest progress?"), kHeadingSize, HeadingColour()));
        AddRow(*Column,
               MakeText(std::string("You have changes since the last successful save. Save a named "
                                    "checkpoint before leaving, continue without saving those changes, "
                                    "or stay in this campaign."),
                        17, BodyColour()),
               BodyPadding);
        AddFiller(*Column);
        AddRow(*Column,
               MakeButton(KeyBracketCaption("Save first", ETavroKeyScope::UnsavedChangesPrompt,
                                            ETavroKeyAction::OpenSaveDialog),
                          [&Asked] { Ask(Asked.OpenSaveDialog); }),
               ButtonPadding);
        AddRow(*Column,
               MakeButton(KeyBracketCaption("Continue without saving changes",
                                            ETavroKeyScope::UnsavedChangesPrompt,
                                            ETavroKeyAction::ResolvePendingAction),
                          [&Asked] { Ask(Asked.ResolvePendingAction); }),
               ButtonPadding);
    }
    AddRow(*Column,
           MakeButton(KeyCaption("Cancel", ETavroKeyScope::UnsavedChangesPrompt, ETavroKeyAction::GoBackPage),
                      [&Asked] { Ask(Asked.CloseMenu); }));
    return Column;
}

std::shared_ptr<platform::Widget> STavroCampaignMenuPanel::BuildSavePage() {
    const FTavroCampaignMenuRequests& Asked = Getters.Requests_;
    // At the limit there is no room for a new save, so the page swaps its Save button for a list
    // of saves to replace. A count above the limit is treated as full too.
    const bool bFull = static_cast<std::int32_t>(Built.NamedSaves.size()) >= kMostNamedSaves;
    auto Column = MakeColumn();
    AddRow(*Column, MakeText(std::string("Save game"), kHeadingSize, HeadingColour()));
    const std::string Advice =
        bFull
            ? FormatLine("You have %d saved games, the most you can keep. Name this save, then choose one to "
                         "replace.",
                         {kMostNamedSaves})
            : FormatLine(
                  "Name this save. You can keep up to %d saved games; Continue always resumes your latest "
                  "play.",
                  {kMostNamedSaves});
    AddRow(*Column, MakeText(Advice, 16, BodyColour()), UiMargin{0, 16, 0, 16});

    platform::TextBoxStyle BoxStyle =
        Getters.TextBoxStyle_ != nullptr ? *Getters.TextBoxStyle_ : platform::TextBoxStyle{};
    BoxStyle.font = MakeUiFont(20, "Regular");
    // Each rebuild makes a new box from Built.TypedSaveName, so typed text survives a rebuild only
    // if the state hands back what TypeSaveName reported.
    SaveNameBox = platform::makeWidget<platform::EditableText>(
        platform::EditableText::Arguments()
            .text(Built.TypedSaveName)
            .hint(std::string("Campaign name"))
            .style(std::move(BoxStyle))
            .onTextChanged([&Asked](const std::string& Text) {
                // Ask takes only functions without arguments, so requests that carry a value are
                // checked by hand.
                if (Asked.TypeSaveName) {
                    Asked.TypeSaveName(Text);
                }
            })
            // The box keeps Enter for itself, so its commit is the page's Enter.
            .onTextCommitted([&Asked](const std::string&, platform::TextCommit Commit) {
                // Commits for other reasons are ignored. Enter asks ConfirmSave even when the list
                // is full; just the button is missing then.
                if (Commit == platform::TextCommit::Enter) {
                    Ask(Asked.ConfirmSave);
                }
            }));
    AddRow(*Column, SaveNameBox, UiMargin{0, 12, 0, 12});

    if (!bFull) {
        AddFiller(*Column);
        AddRow(*Column,
               MakeButton(KeyBracketCaption("Save", ETavroKeyScope::SaveGame, ETavroKeyAction::ConfirmSave),
                          [&Asked] { Ask(Asked.ConfirmSave); }),
               UiMargin{0, 0, 0, 10});
    } else {
        auto List = platform::makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments());
        for (const FTavroSaveListEntry& Entry : Built.NamedSaves) {
            const std::string Caption =
                FormatLine("Replace  “%s” · turn %llu", {GetSaveDisplayName(Entry), Entry.Metadata.turn});
            // The callback keeps its own copy of Entry, since the loop's reference points into
            // Built.NamedSaves, which the next Rebuild replaces.
            auto Row = platform::makeWidget<platform::VerticalBox>(
                StackBox::Arguments().slot(StackBox::Slot(MakeButton(
                                                              Caption,
                                                              [&Asked, Entry] {
                                                                  if (Asked.ReplaceSave) {
                                                                      Asked.ReplaceSave(Entry, true);
                                                                  }
                                                              },
                                                              14, UiMargin{12, 6, 12, 6}))
                                               .autoSize()
                                               .padding(UiMargin{0, 0, 0, 6})));
            List->addSlot(std::move(Row));
        }
        // The list fills the space that the filler takes in the other layout, so Cancel stays at
        // the bottom however many saves there are.
        Column->addSlot(StackBox::Slot(std::move(List)).fill());
    }
    AddRow(*Column, MakeButton(KeyCaption("Cancel", ETavroKeyScope::SaveGame, ETavroKeyAction::GoBackPage),
                               [&Asked] { Ask(Asked.CloseMenu); }));
    return Column;
}

std::shared_ptr<platform::Widget>
STavroCampaignMenuPanel::BuildSaveListRow(const FTavroSaveListEntry& Entry) {
    const FTavroCampaignMenuRequests& Asked = Getters.Requests_;
    auto Row = MakeColumn();
    auto Load = MakeButton(
        GetSaveRowCaption(Entry),
        [&Asked, Identifier = Entry.Identifier] {
            if (Asked.LoadSave) {
                Asked.LoadSave(Identifier);
            }
        },
        19, UiMargin{14, 12, 14, 12});
    // A save that cannot be loaded stays listed with its problem in the alert colour, but its
    // button is disabled.
    Load->setEnabled(Entry.bLoadable);
    AddRow(*Row, Load);
    AddRow(*Row,
           Entry.bLoadable ? MakeText(DescribeSaveDetails(Entry), 13, BodyColour())
                           : MakeText(ReplaceInvalidUtf8(Entry.Problem), 13, AlertColour()),
           UiMargin{0, 6, 0, 8});
    // The checkpoint is the end of turn's to write; only named saves are replaced.
    if (Built.bCampaignRunning && !IsCheckpointSave(Entry)) {
        AddRow(*Row, MakeButton(
                         "Overwrite with current campaign…",
                         [&Asked, Entry] {
                             if (Asked.ReplaceSave) {
                                 Asked.ReplaceSave(Entry, false);
                             }
                         },
                         12, UiMargin{10, 6, 10, 6}));
    }
    return Row;
}

std::shared_ptr<platform::Widget> STavroCampaignMenuPanel::BuildSavedGamesPage() {
    const FTavroCampaignMenuRequests& Asked = Getters.Requests_;
    auto Column = MakeColumn();
    AddRow(*Column, MakeText(std::string("Saved games"), kHeadingSize, HeadingColour()));
    // The count leaves out the checkpoint, which has its own row below: with a checkpoint and 3
    // named saves it says 3. BuildSavePage measures its limit the same way.
    AddRow(*Column,
           MakeText(FormatLine("%d of %d saved games. Choose one to return to; the whole game is verified "
                               "before it loads.",
                               {static_cast<std::int32_t>(Built.NamedSaves.size()), kMostNamedSaves}),
                    15, BodyColour()),
           UiMargin{0, 8, 0, 16});
    auto List = platform::makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments());
    // Holds List by reference, so it can be used only before List is moved into the column below.
    const auto AddListRow = [this, &List](const FTavroSaveListEntry& Entry) {
        List->addSlot(platform::makeWidget<platform::VerticalBox>(StackBox::Arguments().slot(
            StackBox::Slot(BuildSaveListRow(Entry)).autoSize().padding(UiMargin{0, 0, 0, 18}))));
    };
    // The before-war checkpoint heads the list.
    if (Built.Checkpoint) {
        AddListRow(*Built.Checkpoint);
    }
    // Tests the named saves alone, so a lone checkpoint row is followed by this message.
    if (Built.NamedSaves.empty()) {
        List->addSlot(
            MakeText(std::string("No saved games yet. Choose Save game while playing to keep one here."), 17,
                     BodyColour()));
    }
    for (const FTavroSaveListEntry& Entry : Built.NamedSaves) {
        AddListRow(Entry);
    }
    Column->addSlot(StackBox::Slot(std::move(List)).fill());
    if (Built.bCampaignRunning) {
        AddRow(*Column,
               MakeButton(
                   KeyBracketCaption("Save game", ETavroKeyScope::SavedGames, ETavroKeyAction::ShowSavePage),
                   [&Asked] { Ask(Asked.ShowSavePage); }),
               UiMargin{0, 10, 0, 8});
    }
    // Asks GoBack, unlike the Cancel buttons of the save and prompt pages, which ask CloseMenu.
    AddRow(*Column, MakeButton(KeyCaption("Back", ETavroKeyScope::SavedGames, ETavroKeyAction::GoBackPage),
                               [&Asked] { Ask(Asked.GoBack); }));
    return Column;
}

} // namespace tavro::saga

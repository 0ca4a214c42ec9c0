/*
 * Builds the column of buttons for the menu over a campaign and words the subtitle beneath its
 * heading. A click either calls the host directly or asks it for another page, and the menu keeps
 * no state of its own about either. Button captions take their key names from the key table while
 * the panel is built; the presses themselves are handled apart from these buttons. The subtitle
 * function works on a session alone, and the menu receives its text through the host.
 */
#include "TavroSaga/Menus/TavroGameMenu.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Menus/TavroMenuWidgets.h"
#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::StackBox;
using platform::UiMargin;
using platform::Visibility;

// Only the width is fixed; the panel is given no height, so it can follow its rows.
constexpr float kPanelWidth = 440;
// The gap lies below a row, so the last button goes without it.
constexpr UiMargin kRowPadding{0, 0, 0, 8};
constexpr UiMargin kButtonPadding{18, 13, 18, 13};

} // namespace

// Look must be stored before the panel is built, as the buttons and the panel's brush callback
// read it from this widget.
STavroGameMenu::STavroGameMenu(FArguments Arguments) : Host(*Arguments.Host_), Look(Arguments.Look_) {
    setContent(BuildPanel());
}

std::shared_ptr<platform::Widget> STavroGameMenu::BuildPanel() {
    // The click handlers copy this pointer, so they stay valid after BuildPanel returns, for as
    // long as the host lives.
    ITavroFrontEndHost* Menu = &Host;
    // A tagged row of the menu.
    auto Tagged = [this](std::string Label, std::function<void()> OnClicked, std::string Tag) {
        return MakeMenuButton(Look, {std::move(Label), std::move(OnClicked), kButtonPadding},
                              platform::Widget::Options().tag(std::move(Tag)));
    };
    // Calling Page opens nothing: it returns a handler that asks for the page when clicked. The
    // page is copied into that handler.
    auto Page = [Menu](ETavroShellPage Shown) { return [Menu, Shown] { Menu->ShowPage(Shown); }; };
    // The box of the load row collapses with no named save, leaving no gap.
    auto Load = MakeFixedBox(
        Tagged(KeyBracketCaption("Load game", ETavroKeyScope::GameMenu, ETavroKeyAction::ShowSavedGames),
               Page(ETavroShellPage::SavedGames), "TavroMenuLoad"),
        0, 0, platform::Widget::Options().visibility(platform::Attribute<Visibility>([Menu] {
            // Asked again whenever the attribute is read, so the row can appear after the menu is
            // built. RunPageRow refuses the game menu's load key on the same condition; keep the
            // two in step, or a hidden row's key would still work.
            return ShownWhen(Menu->HasSavedGames());
        })));

    // The Continue caption shows the key bound to GoBackPage, while its click calls
    // ReturnToCampaign. Save has no visibility test, unlike Load, because this menu stands over a
    // campaign that can be saved. The row for the main menu has 10 extra above it, which sets the
    // two ways out apart from the rest.
    auto Column = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(
                      MakeTextBlock(std::string("Game menu"), MakeUiFont(29, "Bold"), TavroUiTheme::Ink))
                      .autoSize())
            .slot(StackBox::Slot(MakeTextBlock(platform::Attribute<std::string>(
                                                   [Menu] { return Menu->GetGameMenuSubtitle(); }),
                                               MakeUiFont(15, "Regular"), TavroUiTheme::MutedInk))
                      .autoSize()
                      .padding(UiMargin{0, 6, 0, 22}))
            .slot(StackBox::Slot(Tagged(
                                     KeyBracketCaption("Continue", ETavroKeyScope::GameMenu,
                                                       ETavroKeyAction::GoBackPage),
                                     [Menu] { Menu->ReturnToCampaign(); }, "TavroMenuContinue"))
                      .autoSize()
                      .padding(kRowPadding))
            .slot(StackBox::Slot(Tagged(KeyBracketCaption("Save game", ETavroKeyScope::GameMenu,
                                                          ETavroKeyAction::ShowSavePage),
                                        Page(ETavroShellPage::SaveGame), "TavroMenuSave"))
                      .autoSize()
                      .padding(kRowPadding))
            .slot(StackBox::Slot(std::move(Load)).autoSize().padding(kRowPadding))
            .slot(StackBox::Slot(Tagged(KeyBracketCaption("Settings", ETavroKeyScope::GameMenu,
                                                          ETavroKeyAction::ShowSettings),
                                        Page(ETavroShellPage::Settings), "TavroMenuSettings"))
                      .autoSize()
                      .padding(kRowPadding))
            .slot(StackBox::Slot(Tagged(
                                     KeyBracketCaption("Exit to main menu", ETavroKeyScope::GameMenu,
                                                       ETavroKeyAction::ExitToTitleMenu),
                                     [Menu] { Menu->ExitToTitleMenu(); }, "TavroMenuMainMenu"))
                      .autoSize()
                      .padding(UiMargin{0, 10, 0, 8}))
            .slot(StackBox::Slot(
                      Tagged(
                          KeyBracketCaption("Exit game", ETavroKeyScope::GameMenu, ETavroKeyAction::QuitGame),
                          [Menu] { Menu->RequestQuit(); }, "TavroMenuExit"))
                      .autoSize()));

    // The brush is dereferenced at each read, so what Look points to must live as long as this
    // panel.
    auto Panel = platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(std::move(Column))
            .background(platform::Attribute<platform::Brush>([this] { return *Look.PanelBrush; }))
            .padding(UiMargin{32, 28, 32, 28}));
    return MakeFixedBox(std::move(Panel), kPanelWidth);
}

std::string GameMenuSubtitle(const FTavroCampaignSession* Holder) {
    // The null test comes first, so a missing holder is never asked whether it runs a campaign.
    if (Holder == nullptr || !Holder->IsCampaignRunning()) {
        return {};
    }
    // The values must follow the order of the format: the name for %s, then the turn for %llu. On
    // turn 12 the line ends in "Turn 12".
    return FormatLine(
        "%s  ·  Turn %llu",
        {CivilizationDisplayName(Holder->GetPlayerCivilization().Civilization), Holder->GetTurn()});
}

} // namespace tavro::saga

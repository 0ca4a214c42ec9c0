/*
 * Builds the title menu's panel once, as a fixed column of rows that is never rebuilt. Clicks go
 * straight to the host, which owns the campaign, the saves and the page changes. Rows that depend
 * on its state have their visibility bound to host queries, so they appear and vanish as the
 * answers change. Key presses are not handled here; the key table only supplies the hints in the
 * captions.
 */
#include "TavroSaga/Menus/TavroTitleMenu.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Menus/TavroMenuWidgets.h"
#include "TavroSaga/Menus/TavroSaveListTexts.h"
#include "TavroSaga/Text/TavroEdition.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::StackBox;
using platform::UiMargin;
using platform::Visibility;

// The Continue text gets what the panel leaves it: 500 less 32 of panel padding and 18 of button
// padding on both sides, 500 - 64 - 36 = 400. Change one of these and the wrap width must follow,
// or a long save name wraps too early or overruns the button.
constexpr float kPanelWidth = 500;
constexpr float kContinueWrapWidth = 400;
constexpr UiMargin kRowPadding{0, 0, 0, 8};
constexpr UiMargin kButtonPadding{18, 14, 18, 14};

std::string PresetCaption() {
    return KeyBracketCaption(kEditionName, ETavroKeyScope::TitleMenu, ETavroKeyAction::ApplyFirstEraPreset);
}

} // namespace

// Host_ must be set, since it is dereferenced here. Host and Look are initialised before
// BuildPanel reads them.
STavroTitleMenu::STavroTitleMenu(FArguments Arguments) : Host(*Arguments.Host_), Look(Arguments.Look_) {
    setContent(BuildPanel());
}

std::shared_ptr<platform::Widget> STavroTitleMenu::BuildPanel() {
    ITavroFrontEndHost* Menu = &Host;
    // Makes one ordinary row. Shown may be a fixed visibility or a bound one, so rows that stay
    // and rows that come and go share this helper. The captured this is used only while the panel
    // is being built.
    auto Button = [this](std::string Label, std::function<void()> OnClicked,
                         platform::Attribute<Visibility> Shown, std::string Tag = {}) {
        return StackBox::Slot(
                   MakeMenuButton(Look, {std::move(Label), std::move(OnClicked), kButtonPadding},
                                  platform::Widget::Options().visibility(std::move(Shown)).tag(Tag)))
            .autoSize()
            .padding(kRowPadding);
    };
    // Shared by the return and save rows, which both need a campaign behind the menu and so appear
    // together.
    auto Running = [Menu] { return ShownWhen(Menu->IsCampaignBehindMenu()); };

    // Continue has its own text block because its caption comes from the host and must wrap: a
    // save's name can be long and can change while the menu exists.
    auto ContinueCaption = platform::makeWidget<platform::TextBlock>(
        platform::TextBlock::Arguments()
            .text(platform::Attribute<std::string>([Menu] { return Menu->GetContinueCaption(); }))
            .font(MakeUiFont(16, "Regular"))
            .colour(platform::WidgetColour(TavroUiTheme::Cream))
            .wrapWidth(kContinueWrapWidth)
            .autoWrap(true));
    // Shown only with no campaign behind the menu and a save to continue, so Continue and Return
    // to campaign are never offered together.
    auto Continue = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(std::move(ContinueCaption))
            .style(*Look.ParchmentButtonStyle)
            .contentPadding(UiMargin{18, 10, 18, 10})
            .onClicked([Menu] { Menu->RequestLoadChosenSave(); }),
        platform::Widget::Options()
            .visibility(platform::Attribute<Visibility>(
                [Menu] { return ShownWhen(!Menu->IsCampaignBehindMenu() && Menu->HasContinueSave()); }))
            .tag("TavroTitleContinue"));

    // The button is built either way, but its visibility is a fixed value taken from the constant,
    // not a binding, so no host state can bring it back while the menu lives.
    auto Preset = MakeMenuButton(
        Look, {PresetCaption(), [Menu] { Menu->ApplyFirstEraPreset(); }, kButtonPadding},
        platform::Widget::Options()
            .visibility(kFirstEraPresetButtonHidden ? Visibility::Collapsed : Visibility::Visible)
            .toolTip(MakeParchmentToolTip(std::string(
                "Era One only, Chill, Swift research, Conquest or Score at turn 150. Research rewards and "
                "recurring Supply Caravans included; release testing is still under way.")))
            .tag("TavroTitlePreset"));

    // The order of the slots is the order on screen. Quit is built without the helper because, as
    // the last row, it needs no gap below it.
    auto Column = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(MakeTextBlock(GetTitleCaption(), MakeUiFont(29, "Bold"), TavroUiTheme::Ink))
                      .autoSize())
            .slot(StackBox::Slot(MakeTextBlock(std::string("Every age leaves a world behind."),
                                               MakeUiFont(15, "Regular"), TavroUiTheme::MutedInk))
                      .autoSize()
                      .padding(UiMargin{0, 8, 0, 24}))
            .slot(Button(
                KeyBracketCaption("Return to campaign", ETavroKeyScope::TitleMenu,
                                  ETavroKeyAction::ReturnToCampaign),
                [Menu] { Menu->ReturnToCampaign(); }, Running, "TavroTitleReturn"))
            .slot(StackBox::Slot(std::move(Continue)).autoSize().padding(kRowPadding))
            .slot(Button(
                KeyBracketCaption("New campaign", ETavroKeyScope::TitleMenu,
                                  ETavroKeyAction::ShowCampaignSetup),
                [Menu] { Menu->ShowPage(ETavroShellPage::CampaignSetup); }, Visibility::Visible,
                "TavroTitleNewCampaign"))
            .slot(StackBox::Slot(std::move(Preset)).autoSize().padding(kRowPadding))
            .slot(Button(
                KeyBracketCaption("Saved campaigns", ETavroKeyScope::TitleMenu,
                                  ETavroKeyAction::ShowSavedGames),
                [Menu] { Menu->ShowPage(ETavroShellPage::SavedGames); },
                platform::Attribute<Visibility>([Menu] { return ShownWhen(Menu->HasSavedGames()); }),
                "TavroTitleSavedCampaigns"))
            .slot(Button(
                KeyBracketCaption("Save game", ETavroKeyScope::TitleMenu, ETavroKeyAction::ShowSavePage),
                [Menu] { Menu->ShowPage(ETavroShellPage::SaveGame); }, Running, "TavroTitleSave"))
            .slot(Button(
                KeyBracketCaption("Options", ETavroKeyScope::TitleMenu, ETavroKeyAction::ShowSettings),
                [Menu] { Menu->ShowPage(ETavroShellPage::Settings); }, Visibility::Visible,
                "TavroTitleOptions"))
            .slot(StackBox::Slot(MakeMenuButton(Look,
                                                {KeyBracketCaption("Quit game", ETavroKeyScope::TitleMenu,
                                                                   ETavroKeyAction::QuitGame),
                                                 [Menu] { Menu->RequestQuit(); }, kButtonPadding},
                                                platform::Widget::Options().tag("TavroTitleQuit")))
                      .autoSize()));

    // The brush is read through Look each time the attribute is evaluated, so a change to the
    // brush it points at shows without a rebuild. That brush must therefore live as long as the
    // panel.
    auto Panel = platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(std::move(Column))
            .background(platform::Attribute<platform::Brush>([this] { return *Look.PanelBrush; }))
            .padding(UiMargin::all(32)));
    return MakeFixedBox(std::move(Panel), kPanelWidth);
}

} // namespace tavro::saga

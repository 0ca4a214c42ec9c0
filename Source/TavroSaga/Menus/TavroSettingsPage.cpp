/*
 * Builds the settings page once and carries out its choices, whether they come from a click or a
 * key. Both routes end in the same small functions: the theme goes out through the handler in
 * Choices, travel and intro motion are saved through TavroUiTheme, and narration flips the audio
 * switch. Nothing is written back to the widgets afterwards. Captions, tints and the intro row's
 * visibility are bound to lambdas that read the state in force, so a key press shows on the page
 * just as a click does.
 */
#include "TavroSaga/Menus/TavroSettingsPage.h"

#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Audio/TavroNarrationSettingsPanel.h"
#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Menus/TavroMenuWidgets.h"
#include "TavroSaga/Menus/TavroSettingsTexts.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::StackBox;
using platform::UiColour;
using platform::UiMargin;
using platform::Visibility;

// The page's width inside its padding, where its notes wrap.
constexpr float kNoteWrapWidth = STavroSettingsPage::kWidth - 2 * STavroSettingsPage::kPadding;

// Wraps a widget in a slot that keeps the widget's own size instead of sharing out spare space, so
// the page's rows stack from the top.
StackBox::Slot Row(std::shared_ptr<platform::Widget> Content, UiMargin Padding = {}) {
    StackBox::Slot Slot(std::move(Content));
    Slot.autoSize().padding(Padding);
    return Slot;
}

// Calling an empty std::function throws, so a page built without a theme handler ignores the
// choice. Nothing is saved here; that is left to the handler.
void ChooseTheme(const FTavroSettingsChoices& Choices, bool bDark) {
    if (Choices.OnThemeChosen) {
        Choices.OnThemeChosen(bDark);
    }
}

} // namespace

// Needs no page or host, so the button and the key can both call it. It sets a given mode rather
// than flipping, so choosing the mode already in force just saves the same value again.
void ChooseAnimatedTravel(bool bAnimated) {
    // Journeys already under way keep the form they started with.
    TavroUiTheme::SaveAnimatedTravel(bAnimated, true);
}

// Flips whatever value is stored now, so a second press restores the first. The toggle's caption
// reads the same value and follows by itself.
void ToggleReducedIntroMotion() {
    // Read by the studio intro at the next launch.
    TavroUiTheme::SaveReducedIntroMotion(!TavroUiTheme::IsReducedIntroMotion(), true);
}

// Flips the audio module's own switch and keeps no copy here, so the caption cannot drift from
// what is really on.
void ToggleNarration() {
    SetNarrationEnabled(!IsNarrationEnabled());
}

// Only the key itself is passed in, and it is looked up with no modifiers, so this function cannot
// tell whether one is held. A false result means the page did nothing with the key.
bool HandleSettingsPageKey(platform::Key Pressed, ITavroFrontEndHost& Host,
                           const FTavroSettingsChoices& Choices) {
    const FTavroKeyBinding* Row =
        FindKeyBinding(ETavroKeyScope::Settings, {Pressed, platform::Modifiers::none()});
    if (Row == nullptr) {
        return false;
    }
    switch (Row->Action) {
    case ETavroKeyAction::ToggleIntroMotion:
        // The intro's motion cannot change once a campaign has been entered.
        if (Host.IsMenuFromPlay()) {
            // Reported as unused, in step with the toggle button, which is hidden in the same
            // case. Without this check the key would change a setting the page does not show.
            return false;
        }
        ToggleReducedIntroMotion();
        return true;
    case ETavroKeyAction::ToggleNarration:
        ToggleNarration();
        return true;
    case ETavroKeyAction::ShowSoundPage:
        Host.ShowPage(ETavroShellPage::Sound);
        return true;
    case ETavroKeyAction::ChooseTheme:
        // The two theme keys share one action and differ by the binding's value: 0 picks
        // parchment, and any other value, such as the 1 that BuildPage looks up for its caption,
        // picks dark parchment.
        ChooseTheme(Choices, Row->Value != 0);
        return true;
    case ETavroKeyAction::ChooseTravel:
        // Here 1 means animated and 0 means snap, the same pairs BuildPage uses for the captions.
        ChooseAnimatedTravel(Row->Value != 0);
        return true;
    default:
        return false;
    }
}

// Host_ starts as null and is dereferenced at once, so the caller must set it. The host is kept by
// reference and must outlive the page. BuildPage runs in the body because it reads Host and Look,
// which have to be initialised first.
STavroSettingsPage::STavroSettingsPage(FArguments Arguments)
    : Host(*Arguments.Host_), Look(Arguments.Look_), Choices(std::move(Arguments.Choices_)) {
    setContent(BuildPage());
}

// The click goes through this page's Choices, hence the captured this. The tint compares the
// button's own theme with the one in force: in dark mode the button with bDark true is at full
// tint and the other is dimmed.
std::shared_ptr<platform::Widget> STavroSettingsPage::MakeThemeButton(std::string Label, bool bDark) {
    return MakeMenuButton(
        Look,
        {std::move(Label), [this, bDark] { ChooseTheme(Choices, bDark); }, UiMargin{16, 10, 16, 10}, 18},
        platform::Widget::Options().tint(platform::Attribute<UiColour>(
            [bDark] { return ChoiceTint(bDark == TavroUiTheme::IsDarkMode()); })));
}

// Unlike the theme buttons, the click captures only its own mode, as the travel setting is saved
// without the page's help.
std::shared_ptr<platform::Widget> STavroSettingsPage::MakeTravelButton(std::string Label, bool bAnimated,
                                                                       std::string ToolTip) {
    return MakeMenuButton(
        Look,
        {std::move(Label), [bAnimated] { ChooseAnimatedTravel(bAnimated); }, UiMargin{16, 8, 16, 8}, 17},
        platform::Widget::Options()
            .tint(platform::Attribute<UiColour>(
                [bAnimated] { return ChoiceTint(bAnimated == TavroUiTheme::IsAnimatedTravel()); }))
            .toolTip(MakeParchmentToolTip(std::move(ToolTip))));
}

std::shared_ptr<platform::Widget> STavroSettingsPage::BuildPage() {
    // The lambdas below copy this pointer instead of capturing the page, so they depend only on
    // the host staying alive.
    ITavroFrontEndHost* Menu = &Host;
    auto Note = [](std::string Text, std::int32_t Size) {
        return MakeTextBlock(std::move(Text), MakeUiFont(Size, "Regular"), TavroUiTheme::MutedInk,
                             {.bWrap = true, .WrapWidth = kNoteWrapWidth});
    };
    auto Heading = [](std::string Text) {
        return MakeTextBlock(std::move(Text), MakeUiFont(13, "Bold"), TavroUiTheme::MutedInk);
    };

    // Caption and visibility are both bound, so one widget serves the page from the title and from
    // play.
    auto IntroMotion = MakeMenuButton(
        Look,
        {platform::Attribute<std::string>(
             [] { return ReducedIntroMotionCaption(TavroUiTheme::IsReducedIntroMotion()); }),
         [] { ToggleReducedIntroMotion(); }, UiMargin{12, 5, 12, 5}, 13},
        platform::Widget::Options()
            .tag("TavroIntroMotionToggle")
            // The intro motion row shows only when the page was opened from the title.
            .visibility(
                platform::Attribute<Visibility>([Menu] { return ShownWhen(!Menu->IsMenuFromPlay()); }))
            .toolTip(MakeParchmentToolTip(std::string("Next launch: a brief static-logo fade without zoom or "
                                                      "sparks. Does not change unit travel."))));
    auto Narration = MakeMenuButton(
        Look, {platform::Attribute<std::string>([] { return NarrationToggleCaption(IsNarrationEnabled()); }),
               [] { ToggleNarration(); }, UiMargin{12, 10, 12, 10}, 15, "Bold"});
    auto Sound = MakeMenuButton(
        Look,
        {KeyTightBracketCaption("SOUND", ETavroKeyScope::Settings, ETavroKeyAction::ShowSoundPage),
         [Menu] { Menu->ShowPage(ETavroShellPage::Sound); }, UiMargin{14, 10, 14, 10}, 15, "Bold"},
        platform::Widget::Options().toolTip(
            MakeParchmentToolTip(std::string("Music, ambience, effects and interface volume."))));
    // Narration takes the width left over and Sound keeps its own size, so a change between ON and
    // OFF does not move the Sound button.
    auto NarrationRow =
        platform::makeWidget<platform::HorizontalBox>(StackBox::Arguments()
                                                          .slot(StackBox::Slot(std::move(Narration)).fill())
                                                          .slot(Row(std::move(Sound), UiMargin{8, 0, 0, 0})));

    // In each choice row the number given to KeyBracketCaption and the bool beside it must name
    // the same choice. If they disagreed, the caption would show the key of the other button.
    auto Column = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(Row(MakeTextBlock(platform::Attribute<std::string>(
                                        [Menu] { return SettingsPageTitle(Menu->IsMenuFromPlay()); }),
                                    MakeUiFont(28, "Bold"), TavroUiTheme::Ink)))
            .slot(Row(Heading("APPEARANCE"), UiMargin{0, 6, 0, 6}))
            .slot(Row(MakeThemeButton(KeyBracketCaption("Parchment", ETavroKeyScope::Settings,
                                                        ETavroKeyAction::ChooseTheme, 0),
                                      false),
                      UiMargin{0, 0, 0, 6}))
            .slot(Row(MakeThemeButton(KeyBracketCaption("Dark parchment", ETavroKeyScope::Settings,
                                                        ETavroKeyAction::ChooseTheme, 1),
                                      true)))
            .slot(Row(Note("Royal blue and gold in both themes. Saved locally.", 13), UiMargin{0, 10, 0, 0}))
            .slot(Row(Heading("MOVEMENT"), UiMargin{0, 8, 0, 6}))
            .slot(Row(
                MakeTravelButton(KeyBracketCaption("Animated travel", ETavroKeyScope::Settings,
                                                   ETavroKeyAction::ChooseTravel, 1),
                                 true,
                                 "New movement orders follow their observed route with the existing quick "
                                 "ease-in and ease-out."),
                UiMargin{0, 0, 0, 6}))
            .slot(Row(MakeTravelButton(KeyBracketCaption("Snap to destination", ETavroKeyScope::Settings,
                                                         ETavroKeyAction::ChooseTravel, 0),
                                       false,
                                       "New movement orders appear at their committed destination. Combat, "
                                       "projectiles, hits, deaths and capture motion remain timed.")))
            .slot(Row(MakeTextBlock(platform::Attribute<std::string>(
                                        [] { return TravelModeText(TavroUiTheme::IsAnimatedTravel()); }),
                                    MakeUiFont(13, "Bold"), TavroUiTheme::Accent),
                      UiMargin{0, 8, 0, 0}))
            .slot(Row(Note("New travel orders only. Combat timing is unchanged.", 12), UiMargin{0, 3, 0, 0}))
            .slot(Row(std::move(IntroMotion), UiMargin{0, 6, 0, 0}))
            .slot(Row(std::move(NarrationRow), UiMargin{0, 8, 0, 8}))
            .slot(Row(MakeNarrationSettingsPanel(*Look.ParchmentButtonStyle), UiMargin{0, 0, 0, 4})));
    // The shared frame gets the Settings key scope and the way back; GoBack leaves it to the host
    // to decide which page comes next.
    return MakeMenuSettingsPage(
        Look, std::move(Column), [Menu] { Menu->GoBack(); }, ETavroKeyScope::Settings, kWidth, kHeight,
        kPadding, "TavroSettingsPage");
}

} // namespace tavro::saga

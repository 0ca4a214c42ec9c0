#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Audio/TavroAudioSettingsPanel.h"
#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Audio/TavroNarrationSettingsPanel.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Menus/TavroMenuWidgets.h"

#include "Platform/UI/Border.h"

namespace tavro::saga {
namespace {

using platform::StackBox;
using platform::UiColour;
using platform::UiMargin;
using platform::Visibility;

constexpr float kPageWidth = 520;
constexpr float kPageHeight = 610;
constexpr float kPagePadding = 28;
// The page's width inside its padding, where its notes wrap.
constexpr float kNoteWrapWidth = kPageWidth - 2 * kPagePadding;
constexpr UiColour kChosenTint{1, 1, 1, 1};
constexpr UiColour kOtherTint{0.65f, 0.65f, 0.65f, 1};

StackBox::Slot Row(std::shared_ptr<platform::Widget> Content, UiMargin Padding = {}) {
    StackBox::Slot Slot(std::move(Content));
    Slot.autoSize().padding(Padding);
    return Slot;
}

} // namespace

platform::Reply STavroGameShell::ApplyDarkMode(bool bDark) {
    TavroUiTheme::SetDarkMode(bDark, true);
    // Every widget copies its colours when built, so the whole tree is made again; the front-end state
    // stays, and the player with it on this page.
    BuildLayout();
    RefreshTechTree(0);
    RefreshDiplomacyScreen();
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::ApplyAnimatedTravel(bool bAnimated) {
    // Journeys already under way keep the form they started with.
    TavroUiTheme::SaveAnimatedTravel(bAnimated, true);
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::ToggleReducedIntroMotion() {
    // Read by the studio intro at the next launch.
    TavroUiTheme::SaveReducedIntroMotion(!TavroUiTheme::IsReducedIntroMotion(), true);
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::ToggleNarration() {
    SetNarrationEnabled(!IsNarrationEnabled());
    return platform::Reply::handled();
}

std::string STavroGameShell::GetSettingsTitle() const {
    return bMenuFromPlay ? "Settings" : "Options";
}

std::string STavroGameShell::GetTravelModeText() const {
    return TavroUiTheme::IsAnimatedTravel() ? "TRAVEL · ANIMATED" : "TRAVEL · SNAP";
}

std::string STavroGameShell::GetReducedIntroMotionCaption() const {
    return TavroUiTheme::IsReducedIntroMotion() ? "REDUCED INTRO MOTION [R] · ON"
                                                : "REDUCED INTRO MOTION [R] · OFF";
}

std::string STavroGameShell::GetNarrationToggleCaption() const {
    return IsNarrationEnabled() ? "NARRATION [N] · ON" : "NARRATION [N] · OFF";
}

UiColour STavroGameShell::GetThemeButtonTint(bool bDark) const {
    return bDark == TavroUiTheme::IsDarkMode() ? kChosenTint : kOtherTint;
}

UiColour STavroGameShell::GetTravelButtonTint(bool bAnimated) const {
    return bAnimated == TavroUiTheme::IsAnimatedTravel() ? kChosenTint : kOtherTint;
}

Visibility STavroGameShell::GetIntroMotionRowVisibility() const {
    return VisibleWhen(!bMenuFromPlay);
}

std::shared_ptr<platform::Widget> STavroGameShell::MakeThemeButton(std::string Label, bool bDark) {
    return MakeMenuButton(
        GetMenuLook(),
        {std::move(Label), [this, bDark] { ApplyDarkMode(bDark); }, UiMargin{16, 10, 16, 10}, 18},
        platform::Widget::Options().tint(
            platform::Attribute<UiColour>([this, bDark] { return GetThemeButtonTint(bDark); })));
}

std::shared_ptr<platform::Widget> STavroGameShell::MakeTravelButton(std::string Label, bool bAnimated,
                                                                    std::string ToolTip) {
    return MakeMenuButton(
        GetMenuLook(),
        {std::move(Label), [this, bAnimated] { ApplyAnimatedTravel(bAnimated); }, UiMargin{16, 8, 16, 8}, 17},
        platform::Widget::Options()
            .tint(platform::Attribute<UiColour>([this, bAnimated] { return GetTravelButtonTint(bAnimated); }))
            .toolTip(MakeParchmentToolTip(std::move(ToolTip))));
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildSettingsPage() {
    const FTavroMenuLook Look = GetMenuLook();
    auto Note = [](std::string Text, std::int32_t Size) {
        return MakeMenuText(std::move(Text), Size, "Regular", TavroUiTheme::MutedInk, true, kNoteWrapWidth);
    };
    auto Heading = [](std::string Text) {
        return MakeMenuText(std::move(Text), 13, "Bold", TavroUiTheme::MutedInk);
    };

    auto IntroMotion = MakeMenuButton(
        Look,
        {platform::Attribute<std::string>([this] { return GetReducedIntroMotionCaption(); }),
         [this] { ToggleReducedIntroMotion(); }, UiMargin{12, 5, 12, 5}, 13},
        platform::Widget::Options()
            .tag("TavroIntroMotionToggle")
            .visibility(platform::Attribute<Visibility>([this] { return GetIntroMotionRowVisibility(); }))
            .toolTip(MakeParchmentToolTip(std::string("Next launch: a brief static-logo fade without zoom or "
                                                      "sparks. Does not change unit travel."))));
    auto Narration = MakeMenuButton(
        Look, {platform::Attribute<std::string>([this] { return GetNarrationToggleCaption(); }),
               [this] { ToggleNarration(); }, UiMargin{12, 10, 12, 10}, 15, "Bold"});
    auto Sound = MakeMenuButton(Look,
                                {std::string("SOUND [U]"), [this] { SetPage(ETavroShellPage::Sound); },
                                 UiMargin{14, 10, 14, 10}, 15, "Bold"},
                                platform::Widget::Options().toolTip(MakeParchmentToolTip(
                                    std::string("Music, ambience, effects and interface volume."))));
    auto NarrationRow =
        platform::makeWidget<platform::HorizontalBox>(StackBox::Arguments()
                                                          .slot(StackBox::Slot(std::move(Narration)).fill())
                                                          .slot(Row(std::move(Sound), UiMargin{8, 0, 0, 0})));

    auto Column = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(Row(MakeMenuText(platform::Attribute<std::string>([this] { return GetSettingsTitle(); }),
                                   28, "Bold", TavroUiTheme::Ink)))
            .slot(Row(Heading("APPEARANCE"), UiMargin{0, 6, 0, 6}))
            .slot(Row(MakeThemeButton("Parchment  [L]", false), UiMargin{0, 0, 0, 6}))
            .slot(Row(MakeThemeButton("Dark parchment  [D]", true)))
            .slot(Row(Note("Royal blue and gold in both themes. Saved locally.", 13), UiMargin{0, 10, 0, 0}))
            .slot(Row(Heading("MOVEMENT"), UiMargin{0, 8, 0, 6}))
            .slot(Row(
                MakeTravelButton("Animated travel  [A]", true,
                                 "New movement orders follow their observed route with the existing quick "
                                 "ease-in and ease-out."),
                UiMargin{0, 0, 0, 6}))
            .slot(Row(MakeTravelButton("Snap to destination  [S]", false,
                                       "New movement orders appear at their committed destination. Combat, "
                                       "projectiles, hits, deaths and capture motion remain timed.")))
            .slot(Row(MakeMenuText(platform::Attribute<std::string>([this] { return GetTravelModeText(); }),
                                   13, "Bold", TavroUiTheme::Accent),
                      UiMargin{0, 8, 0, 0}))
            .slot(Row(Note("New travel orders only. Combat timing is unchanged.", 12), UiMargin{0, 3, 0, 0}))
            .slot(Row(std::move(IntroMotion), UiMargin{0, 6, 0, 0}))
            .slot(Row(std::move(NarrationRow), UiMargin{0, 8, 0, 8}))
            .slot(Row(MakeNarrationSettingsPanel(ParchmentButtonStyle), UiMargin{0, 0, 0, 4}))
            .slot(StackBox::Slot(MakeFixedBox(nullptr, 0)).fill())
            .slot(Row(MakeMenuButton(
                Look, {std::string("Back  ·  Esc"), [this] { GoBack(); }, UiMargin{12, 10, 12, 10}, 15}))));
    return MakeFixedBox(platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                                   .content(std::move(Column))
                                                                   .background(PanelBrush)
                                                                   .padding(UiMargin::all(kPagePadding))),
                        kPageWidth, kPageHeight, platform::Widget::Options().tag("TavroSettingsPage"));
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildSoundPage() {
    auto Column = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(Row(MakeMenuText(std::string("Sound"), 28, "Bold", TavroUiTheme::Ink)))
            .slot(
                Row(MakeMenuText(
                        std::string("Each press steps a level down by a quarter; from silence it returns to "
                                    "full. Narration keeps its own switch and voice level in Options."),
                        12, "Regular", TavroUiTheme::MutedInk, true, kNoteWrapWidth),
                    UiMargin{0, 6, 0, 14}))
            .slot(Row(MakeAudioSettingsPanel(ParchmentButtonStyle)))
            .slot(StackBox::Slot(MakeFixedBox(nullptr, 0)).fill())
            .slot(Row(MakeMenuButton(GetMenuLook(), {std::string("Back  ·  Esc"), [this] { GoBack(); },
                                                     UiMargin{12, 10, 12, 10}, 15}))));
    return MakeFixedBox(platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                                   .content(std::move(Column))
                                                                   .background(PanelBrush)
                                                                   .padding(UiMargin::all(kPagePadding))),
                        kPageWidth, kPageHeight, platform::Widget::Options().tag("TavroSoundPage"));
}

} // namespace tavro::saga

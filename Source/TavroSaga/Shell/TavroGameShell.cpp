#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroStudioIntro.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Units/TavroUnitIntroductionCard.h"

#include "Platform/Base/ProcessFlags.h"

namespace tavro::saga {

STavroGameShell::STavroGameShell(FArguments Arguments) : OwnerController(Arguments.OwnerController_) {
    ExitCallback = [](bool, const char*) { platform::ProcessFlags::requestQuit(); };
    bMenuVisible = Arguments.bShowMenu_;
    ResetCampaignSetup();
    TavroUiTheme::LoadInterfaceSettings();
    if (Arguments.bPlayStudioIntro_) {
        auto logo = Arguments.StudioLogo_ ? Arguments.StudioLogo_ : LoadInterfaceTexture(kStudioLogoPath);
        StudioIntro = STavroStudioIntro::Create(STavroStudioIntro::FArguments()
                                                    .Logo(std::move(logo))
                                                    .bReducedMotion(TavroUiTheme::IsReducedIntroMotion()));
    }
    BuildLayout();
}

void STavroGameShell::ResetCampaignSetup() {
    // Pending: the campaign setup defaults arrive with the front-end page host and campaign setup.
}

std::shared_ptr<STavroGameShell> STavroGameShell::Create(const FTavroGameShellArguments& Arguments) {
    return Create(FArguments()
                      .OwnerController(Arguments.OwnerController)
                      .bShowMenu(Arguments.bShowMenu)
                      .bPlayStudioIntro(Arguments.bPlayStudioIntro));
}

std::shared_ptr<STavroGameShell> STavroGameShell::Create(FArguments Arguments) {
    // The shell takes no clicks itself; its children do.
    return platform::makeWidget<STavroGameShell>(
        std::move(Arguments),
        platform::Widget::Options().visibility(platform::Visibility::SelfHitTestInvisible));
}

bool STavroGameShell::IsStudioIntroShowing() const {
    return StudioIntro && StudioIntro->IsActive();
}

platform::Reply STavroGameShell::OnPreviewKeyDown(const platform::KeyEvent& Event) {
    if (Event.repeat && LastIntroKey != platform::Key::None && LastIntroKey == Event.key)
        return platform::Reply::handled();
    if (IsStudioIntroShowing()) {
        LastIntroKey = Event.key;
        if (!Event.repeat)
            StudioIntro->HandleSkipKey(Event.key);
        return platform::Reply::handled();
    }
    if (!Event.repeat)
        LastIntroKey = platform::Key::None;
    // The planner's own key handler takes the key.
    if (IsAssaultPlannerOpen()) {
        return platform::Reply::unhandled();
    }
    // Pending: the introduction card's preview keys come with the key-routing share.
    if (HandleAtlasPreviewKey(Event)) {
        return platform::Reply::handled();
    }
    // Pending: the rest of the shell's key routing (its screens and the shortcut table) comes with the
    // key-routing share.
    return platform::Reply::unhandled();
}

bool STavroGameShell::HandleShortcutKey(const platform::KeyInput& Key) {
    if (IsStudioIntroShowing()) {
        LastIntroKey = Key.key;
        return StudioIntro->HandleSkipKey(Key.key);
    }
    LastIntroKey = platform::Key::None;
    if (HandleCityShortcutKey(Key)) {
        return true;
    }
    if (IsAssaultPlannerOpen()) {
        return HandleAssaultPlannerShortcut(Key);
    }
    if (IsUnitIntroductionShown()) {
        UnitIntroductionCard->HandleKey(platform::KeyEvent{Key.key, Key.modifiers, false}, true);
        return true;
    }
    if (HandleCampaignPageKey(Key)) {
        return true;
    }
    // Pending: the other pages' and the match result's keys of the shortcut table come with the
    // keyboard-shortcuts share; each answers before the screens below.
    if (OwnerController == nullptr || bMenuVisible || OwnerController->IsAtlasOpen() ||
        OwnerController->IsMatchResultPending()) {
        return false;
    }
    if (OwnerController->IsResearchScreenOpen() && HandleResearchScreenKey(Key)) {
        return true;
    }
    if (OwnerController->IsDiplomacyOpen() && HandleDiplomacyScreenKey(Key)) {
        return true;
    }
    return false;
}

// Pending: the title menu arrives with the front-end share; until then it does nothing.
void STavroGameShell::OpenTitleMenu() {}

void STavroGameShell::CloseSupplyCaravanMenu() {
    bSupplyRouteMenuOpen = false;
}

void STavroGameShell::SetKeyboardFocusHandler(
    std::function<void(std::shared_ptr<platform::Widget>)> Handler) {
    KeyboardFocusHandler = std::move(Handler);
}

void STavroGameShell::FocusKeyboard(ETavroShellFocus Target) {
    if (!KeyboardFocusHandler) {
        return;
    }
    if (Target == ETavroShellFocus::AtlasWorkspace) {
        if (std::shared_ptr<platform::Widget> AtlasTarget = GetAtlasKeyboardFocusTarget()) {
            KeyboardFocusHandler(std::move(AtlasTarget));
            return;
        }
    }
    if (Target == ETavroShellFocus::CityDecisions && CityDecisionsFocusWidget) {
        KeyboardFocusHandler(CityDecisionsFocusWidget);
        return;
    }
    // Pending: the save page takes the focus with its share; until then the shell holds it for it.
    KeyboardFocusHandler(shared_from_this());
}

platform::Reply STavroGameShell::onPreviewKeyDown(const platform::WidgetGeometry&,
                                                  const platform::KeyEvent& event) {
    return OnPreviewKeyDown(event);
}

void STavroGameShell::arrangeChildren(const platform::LayoutContext& context,
                                      const platform::WidgetGeometry& geometry,
                                      std::vector<platform::ArrangedChild>& out) const {
    ArrangedSize = geometry.size;
    ArrangedCommandCardHeight = CommandCardBox ? CommandCardBox->desiredSize(context, geometry.size.x).y : 0;
    if (RootOverlay && platform::takesRoom(RootOverlay->visibility()))
        out.push_back({RootOverlay, geometry.child({0, 0}, geometry.size)});
}

platform::UiVec2 STavroGameShell::computeDesiredSize(const platform::LayoutContext& context,
                                                     float widthLimit) const {
    return RootOverlay ? RootOverlay->desiredSize(context, widthLimit) : platform::UiVec2{};
}

} // namespace tavro::saga

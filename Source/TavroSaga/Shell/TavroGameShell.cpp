/*
 * Sets up the shell widget, routes keyboard focus and hands its single root overlay to the layout.
 * Construction runs from settings through the optional intro to the layout, and both Create
 * overloads end in the same widget factory. Focus requests go out through a handler set from
 * outside, so until one is set they do nothing.
 */
#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroStudioIntro.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroCityDecisionsScreen.h"

#include "Platform/Base/ProcessFlags.h"

namespace tavro::saga {

STavroGameShell::STavroGameShell(FArguments Arguments)
    : OwnerController(Arguments.OwnerController_), SaveFolderListing(Arguments.SaveListExecutor_) {
    // Both arguments are ignored: a call only requests the quit, whatever the force flag says.
    ExitCallback = [](bool, const char*) { platform::ProcessFlags::requestQuit(); };
    bMenuVisible = Arguments.bShowMenu_;
    ResetCampaignSetup();
    // Has to come before the intro, which reads the reduced motion setting once as it is created.
    TavroUiTheme::LoadInterfaceSettings();
    if (Arguments.bPlayStudioIntro_) {
        // A logo passed in wins; the texture is loaded only when there is none.
        auto logo = Arguments.StudioLogo_ ? Arguments.StudioLogo_ : LoadInterfaceTexture(kStudioLogoPath);
        StudioIntro = STavroStudioIntro::Create(
            STavroStudioIntro::FArguments()
                .Logo(std::move(logo))
                .bReducedMotion(TavroUiTheme::IsReducedIntroMotion())
                .SkipKey(
                    std::string(KeyHintFor(ETavroKeyScope::StudioIntro, ETavroKeyAction::SkipStudioIntro))));
    }
    BuildLayout();
}

// Copies three values only, so the logo and the save list executor keep their null defaults.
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
    // The intro pointer stays null when no intro was asked for, hence the test before the call.
    return StudioIntro && StudioIntro->IsActive();
}

void STavroGameShell::CloseSupplyCaravanMenu() {
    bSupplyRouteMenuOpen = false;
}

void STavroGameShell::SetKeyboardFocusHandler(
    std::function<void(std::shared_ptr<platform::Widget>)> Handler) {
    KeyboardFocusHandler = std::move(Handler);
}

// Tries the widget that fits the target and returns once it has been handed over. A target whose
// widget is missing falls through to the end, where the shell itself takes the focus, so with a
// handler set the request always reaches it.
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
    if (Target == ETavroShellFocus::CityDecisions && CityDecisionsScreen &&
        CityDecisionsScreen->GetFocusWidget()) {
        KeyboardFocusHandler(CityDecisionsScreen->GetFocusWidget());
        return;
    }
    // The name box is looked up for every target that gets this far, but used only for the save
    // page.
    if (std::shared_ptr<platform::EditableText> NameBox = GetSaveNameBox();
        Target == ETavroShellFocus::SavePage && NameBox != nullptr) {
        KeyboardFocusHandler(std::move(NameBox));
        return;
    }
    // The shell can stand in for any target because it supports keyboard focus itself.
    KeyboardFocusHandler(shared_from_this());
}

platform::Reply STavroGameShell::onPreviewKeyDown(const platform::WidgetGeometry&,
                                                  const platform::KeyEvent& event) {
    return OnPreviewKeyDown(event);
}

void STavroGameShell::arrangeChildren(const platform::LayoutContext& context,
                                      const platform::WidgetGeometry& geometry,
                                      std::vector<platform::ArrangedChild>& out) const {
    // Both measurements are mutable members because arranging is const; they hold the values of
    // the latest pass.
    ArrangedSize = geometry.size;
    // Measured against the shell's full width; without a card box the height falls back to 0
    // instead of keeping an old value.
    ArrangedCommandCardHeight = CommandCardBox ? CommandCardBox->desiredSize(context, geometry.size.x).y : 0;
    // An overlay that takes no room is left out of the arranged children; otherwise it fills the
    // whole shell from its top left corner.
    if (RootOverlay && platform::takesRoom(RootOverlay->visibility()))
        out.push_back({RootOverlay, geometry.child({0, 0}, geometry.size)});
}

platform::UiVec2 STavroGameShell::computeDesiredSize(const platform::LayoutContext& context,
                                                     float widthLimit) const {
    return RootOverlay ? RootOverlay->desiredSize(context, widthLimit) : platform::UiVec2{};
}

} // namespace tavro::saga

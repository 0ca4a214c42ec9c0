/*
 * Runs the evidence inspector, which shares the controller's single Atlas-open state with the
 * topic workspace. bAtlasFocusReleased picks between the two: true shows the inspector, false the
 * workspace. The methods here move between them by setting that flag and then updating the input
 * mode, toggling the Atlas only when its open state has to change. The same flag decides which
 * widget is offered the keyboard focus.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"
#include "TavroSaga/Atlas/TavroEvidencePanel.h"
#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Research/TavroTechTreeScreen.h"

namespace tavro::saga {

std::string EvidenceCloseKey() {
    return std::string(KeyHintFor(ETavroKeyScope::EvidenceInspector, ETavroKeyAction::CloseAtlas));
}

std::shared_ptr<STavroEvidencePanel> BuildEvidencePanel(STavroGameShell& Shell) {
    FTavroEvidencePanelStyle Style;
    Style.DarkFramedPanelBrush = Shell.DarkFramedPanelBrush;
    Style.PanelBrush = Shell.PanelBrush;
    Style.DarkDividerBrush = Shell.DarkDividerBrush;
    Style.ButtonStyle = Shell.ParchmentButtonStyle;
    Style.ButtonFont = Shell.ButtonTextStyle.Font;
    Style.TextBoxStyle = Shell.TextBoxStyle;
    // The Atlas index and both texts are passed as callbacks, so the panel follows the controller
    // as it is at the time of asking. The browser is passed as a plain address and belongs to the
    // shell.
    return STavroEvidencePanel::Create(
        STavroEvidencePanel::FArguments()
            .Browser(&Shell.GetEvidenceBrowser())
            .AtlasIndex([&Shell]() -> const FTavroAtlasIndex* {
                ATavroPlayerController* Owner = Shell.GetOwnerController();
                return Owner != nullptr ? Owner->GetAtlas() : nullptr;
            })
            .StatusText([&Shell] { return EvidenceAtlasStatusText(Shell.GetOwnerController()); })
            .PackFailure([&Shell] { return AtlasPackFailureText(Shell.GetOwnerController()); })
            .Style(std::move(Style))
            .OnTopicAtlas([&Shell] { Shell.ShowTopicAtlas(); })
            .OnClose([&Shell] { Shell.ToggleAtlas(); })
            .CloseKey(EvidenceCloseKey()),
        platform::Widget::Options().visibility(platform::Attribute<platform::Visibility>(
            [&Shell] { return Shell.GetEvidencePanelVisibility(); })));
}

platform::Visibility STavroGameShell::GetEvidencePanelVisibility() const {
    // GetAtlasWorkspaceVisibility tests the same open state with the flag negated, so the
    // inspector and the workspace are not both shown.
    const bool bShown = OwnerController != nullptr && OwnerController->IsAtlasOpen() && bAtlasFocusReleased;
    return ShownWhen(bShown);
}

void STavroGameShell::OpenEvidenceEntry(std::string_view EntryId) {
    if (OwnerController == nullptr || EvidencePanel == nullptr) {
        return;
    }
    const FTavroAtlasEntry* Entry = OwnerController->GetAtlas()->FindEntryById(EntryId);
    if (Entry == nullptr) {
        // Without the pack no record is there to open, and the panel's list says why.
        if (!AtlasPackFailureText(OwnerController).empty()) {
            // An unknown id with the pack present changes nothing on screen; narration goes on
            // too, because it is stopped only further down.
            ShowEvidenceInspector();
        }
        return;
    }
    StopAtlasNarration();
    // The record is filled in before the inspector is brought up, so the panel does not appear
    // with the previous one.
    EvidencePanel->ShowRecord(*Entry);
    ShowEvidenceInspector();
}

platform::Reply STavroGameShell::ShowEvidenceInspector() {
    StopAtlasNarration();
    if (OwnerController == nullptr) {
        return platform::Reply::handled();
    }
    // Toggling an Atlas that is already open would close it, so only a closed one is toggled.
    if (!OwnerController->IsAtlasOpen()) {
        OwnerController->ToggleAtlas();
    }
    // Set before the input mode is updated, so anything the update reads from the shell already
    // names the inspector.
    bAtlasFocusReleased = true;
    OwnerController->UpdateInputMode();
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::ShowTopicAtlas() {
    // Cleared even when the Atlas is closed, so the next opening starts from the workspace unless
    // something sets the flag again.
    bAtlasFocusReleased = false;
    if (OwnerController != nullptr && OwnerController->IsAtlasOpen()) {
        OwnerController->UpdateInputMode();
    }
    return platform::Reply::handled();
}

void STavroGameShell::OpenResearchArtFromAtlas(std::string_view ArtId) {
    if (ArtId.empty()) {
        return;
    }
    StopAtlasNarration();
    // These flags are reset before the controller is checked, so the menu is hidden even when
    // there is no research screen to go to.
    bAtlasFocusReleased = false;
    bAtlasOpenedFromMenu = false;
    bMenuVisible = false;
    if (OwnerController == nullptr) {
        return;
    }
    if (OwnerController->IsAtlasOpen()) {
        OwnerController->ToggleAtlas();
    }
    if (!OwnerController->IsResearchScreenOpen()) {
        OwnerController->ToggleResearchScreen();
    }
    // Asked again because the toggle above may not have opened the screen. The tree is refreshed
    // before the art is selected, so the selection lands on current contents.
    if (OwnerController->IsResearchScreenOpen()) {
        RefreshTechTree(0);
        if (TechTreeScreen != nullptr) {
            TechTreeScreen->SelectArt(ArtId);
        }
    }
}

std::shared_ptr<platform::Widget> STavroGameShell::GetAtlasKeyboardFocusTarget() const {
    // The search box is also the fallback when there is no workspace, whatever the flag says; null
    // means neither widget has been built.
    if (AtlasWorkspace != nullptr && !bAtlasFocusReleased) {
        return AtlasWorkspace;
    }
    if (EvidencePanel != nullptr) {
        return EvidencePanel->GetSearchBox();
    }
    return nullptr;
}

} // namespace tavro::saga

/*
 * Connects the shell with the Atlas workspace. The builder hands the workspace callbacks that lead
 * back into the shell, while the shell's own methods open and close the Atlas through the player
 * controller, which holds the open state. Opening for a unit goes through ToggleAtlas as well, so
 * the focus flag is reset on that path too.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"
#include "TavroSaga/Controller/TavroPlayerController.h"

namespace tavro::saga {

std::shared_ptr<STavroAtlasWorkspace> BuildAtlasWorkspace(STavroGameShell& Shell) {
    // The callbacks hold the shell by reference, so the shell must outlive every use of them.
    return STavroAtlasWorkspace::Create(
        STavroAtlasWorkspace::FArguments()
            .AtlasIndex(Shell.GetAtlasIndex())
            .GameplayRevision([&Shell] { return GameplayRevision(Shell.GetOwnerController()); })
            .OnOpenResearchArt([&Shell](std::string_view ArtId) { Shell.OpenResearchArtFromAtlas(ArtId); })
            .OnOpenAdvancedSources([&Shell] { Shell.ShowEvidenceInspector(); })
            .PackFailure([&Shell] { return AtlasPackFailureText(Shell.GetOwnerController()); })
            .OnClose([&Shell] { Shell.ToggleAtlas(); })
            .KeyHints(MakeAtlasKeyHints()));
}

bool STavroGameShell::HasAtlasWorkspace() const {
    return AtlasWorkspace != nullptr;
}

void STavroGameShell::ToggleAtlas() {
    if (OwnerController == nullptr) {
        return;
    }
    // The state is read before the controller's toggle, because the same call serves both
    // directions.
    if (OwnerController->IsAtlasOpen()) {
        StopAtlasNarration();
        OwnerController->ToggleAtlas();
        if (bAtlasOpenedFromMenu) {
            // An Atlas opened from a menu page returns to that page.
            bAtlasOpenedFromMenu = false;
            bMenuVisible = true;
            OwnerController->UpdateInputMode();
        }
        return;
    }
    bAtlasFocusReleased = false;
    OwnerController->ToggleAtlas();
}

void STavroGameShell::StopAtlasNarration() {
    if (AtlasWorkspace != nullptr && AtlasWorkspace->GetBrowser().HasStartedNarration()) {
        AtlasWorkspace->GetBrowser().StopPageNarration();
    }
}

bool STavroGameShell::OpenAtlasForUnit(std::uint16_t UnitCode) {
    if (AtlasWorkspace == nullptr || OwnerController == nullptr) {
        return false;
    }
    if (!OwnerController->IsAtlasOpen()) {
        ToggleAtlas();
    }
    // Asked again after the toggle: if the Atlas is still closed, no unit page is requested and
    // the result is false.
    return OwnerController->IsAtlasOpen() && AtlasWorkspace->OpenAtlasForUnit(UnitCode);
}

} // namespace tavro::saga

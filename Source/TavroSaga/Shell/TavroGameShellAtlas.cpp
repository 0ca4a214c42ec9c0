#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"
#include "TavroSaga/Controller/TavroPlayerController.h"

namespace tavro::saga {

std::shared_ptr<platform::Widget> STavroGameShell::BuildAtlasWorkspace() {
    AtlasWorkspace = STavroAtlasWorkspace::Create(
        STavroAtlasWorkspace::FArguments()
            .AtlasIndex(AtlasIndex)
            .GameplayRevision([this] { return GameplayRevision(OwnerController); })
            .OnOpenResearchArt([this](std::string_view ArtId) { OpenResearchArtFromAtlas(ArtId); })
            .OnOpenAdvancedSources([this] { ShowEvidenceInspector(); })
            .PackFailure([this] { return AtlasPackFailureText(OwnerController); })
            .OnClose([this] { ToggleAtlas(); }));
    return AtlasWorkspace;
}

bool STavroGameShell::HasAtlasWorkspace() const {
    return AtlasWorkspace != nullptr;
}

void STavroGameShell::ToggleAtlas() {
    if (OwnerController == nullptr) {
        return;
    }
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

bool STavroGameShell::IsAtlasNarrationReading() const {
    return AtlasWorkspace != nullptr && AtlasWorkspace->GetBrowser().HasStartedNarration();
}

void STavroGameShell::StopAtlasNarration() {
    if (IsAtlasNarrationReading()) {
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
    return OwnerController->IsAtlasOpen() && AtlasWorkspace->OpenAtlasForUnit(UnitCode);
}

platform::Reply STavroGameShell::HandleAtlasPreviewKey(const platform::KeyEvent& Event) {
    if (OwnerController == nullptr || !OwnerController->IsAtlasOpen() || bAtlasFocusReleased ||
        AtlasWorkspace == nullptr) {
        return platform::Reply::unhandled();
    }
    return AtlasWorkspace->onPreviewKeyDown(platform::WidgetGeometry{}, Event);
}

} // namespace tavro::saga

#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Interface/TavroUiTheme.h"

namespace tavro::saga {

platform::Reply STavroGameShell::ApplyDarkMode(bool bDark) {
    TavroUiTheme::SetDarkMode(bDark, true);
    // Every widget copies its colours when built, so the whole tree is made again; the front-end state
    // stays, and the player with it on this page.
    BuildLayout();
    RefreshTechTree(0);
    RefreshDiplomacyScreen();
    return platform::Reply::handled();
}

} // namespace tavro::saga

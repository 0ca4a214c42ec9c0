/*
 * Wraps a bare link in a "url" citation so that it passes the same checks as a cited source, then
 * asks the launcher to open the checked text and answers with one of three status lines: blocked,
 * failed or requested.
 */
#include "TavroSaga/Atlas/TavroAtlasWebSource.h"

#include "TavroSaga/Atlas/TavroAtlasSourceLink.h"
#include "TavroSaga/Text/FormattedLine.h"

namespace tavro::saga {

std::string OpenAtlasWebSource(std::string_view Link, platform::ProgramLauncher& Launcher) {
    FTavroAtlasCitation Citation;
    Citation.IdentifierType = "url";
    Citation.Identifier = std::string(Link);
    const std::string Checked = OpenAtlasSourceLink(Citation);
    if (Checked.empty()) {
        return "SOURCE LINK BLOCKED — unsafe or unsupported URL.";
    }
    const platform::Status Opened = platform::openUrl(Launcher, Checked);
    if (!Opened.ok()) {
        return FormatLine("SOURCE COULD NOT OPEN — %s", {Opened.failure().message});
    }
    return "SOURCE OPEN REQUESTED IN YOUR DEFAULT BROWSER.";
}

} // namespace tavro::saga

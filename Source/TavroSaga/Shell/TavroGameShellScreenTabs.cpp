/*
 * Builds the tabs widget for research, diplomacy and the treasury and binds it to the shell. What
 * depends on the game is bound as a callback that reads fresh facts through ReadScreenTabFacts, so
 * no tab state is kept here. Clicks go the other way, through the shell's toggle methods, which
 * pass them on to the player controller.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroScreenTabTexts.h"
#include "TavroSaga/Realm/TavroScreenTabs.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

namespace tavro::saga {

// The callbacks hold the shell by reference, and the button style and tooltip brush are pointers
// to its members, so the shell must outlive their use by the widget.
std::shared_ptr<STavroScreenTabs> BuildScreenTabs(STavroGameShell& Shell) {
    const auto Bronze = [] { return TavroUiTheme::Bronze; };
    return platform::makeWidget<STavroScreenTabs>(
        STavroScreenTabs::FArguments()
            .Research({[&Shell] { return ResearchTabVisibility(ReadScreenTabFacts(Shell)); },
                       [&Shell] { return ResearchTabIconKind(ReadScreenTabFacts(Shell)); }, Bronze,
                       [&Shell] { return ResearchTabSummary(ReadScreenTabFacts(Shell)); },
                       [&Shell] { Shell.ToggleResearchScreen(); }})
            .Diplomacy({[&Shell] { return DiplomacyTabVisibility(ReadScreenTabFacts(Shell)); },
                        [&Shell] { return DiplomacyTabIconKind(ReadScreenTabFacts(Shell)); },
                        [&Shell] { return DiplomacyTabIconColour(ReadScreenTabFacts(Shell)); },
                        [&Shell] { return DiplomacyTabSummary(ReadScreenTabFacts(Shell)); },
                        [&Shell] { Shell.ToggleDiplomacy(); }})
            .Treasury({[&Shell] { return TreasuryTabVisibility(ReadScreenTabFacts(Shell)); },
                       [] { return static_cast<std::uint8_t>(ETavroInterfaceIconKind::Octagon); }, Bronze,
                       [&Shell] { return TreasuryTabSummary(ReadScreenTabFacts(Shell)); },
                       [&Shell] { Shell.ToggleTreasury(); }})
            .ResearchProgress([&Shell] {
                // Dividing by the bar's full width gives the widget a share of the bar instead of
                // a length.
                return ResearchProgressWidth(ReadScreenTabFacts(Shell)) / STavroScreenTabs::kProgressBarWidth;
            })
            .GoldText([&Shell] { return TreasuryGoldText(ReadScreenTabFacts(Shell)); })
            .ButtonStyle(&Shell.ParchmentButtonStyle)
            .ToolTipBrush(&Shell.ParchmentScrollBrush),
        platform::Widget::Options().tag("TavroScreenTabs"));
}

} // namespace tavro::saga

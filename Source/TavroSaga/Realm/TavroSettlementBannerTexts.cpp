/*
 * Turns the banner's plain data into its texts, counts and chain controls. The functions keep no
 * state: each works from the city record or the rows it is given. The state line and the tooltip
 * walk through the same cases in the same order, so they agree on whether a project is planned,
 * ready, running or blocked. The garrison count and its tooltip both rest on CountGroups, so they
 * see the same groups.
 */
#include "TavroSaga/Realm/TavroSettlementBannerTexts.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Session/TavroDisplayNames.h"
#include "TavroSaga/Session/TavroTileDescriptions.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/GroupedNumber.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace tavro::saga {
namespace {

constexpr platform::UiColour kLinkedChainInk{0.009134059f, 0.034339808f, 0.16202937f, 1};

bool HasProductionShown(const FTavroBannerCity& City) {
    return !City.bForeign && City.bHasProduction;
}

// COMPOSITE BOWS as a sentence reads it: Composite bows.
std::string SentenceCaseProjectName(std::uint8_t Project) {
    // The loop starts at 1 to leave the first letter as it is; an empty or one-letter name passes
    // through unchanged.
    std::string Name = GetProductionProjectName(Project);
    for (std::size_t Index = 1; Index < Name.size(); ++Index) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char may hold for non-ASCII bytes.
        Name[Index] = static_cast<char>(std::tolower(static_cast<unsigned char>(Name[Index])));
    }
    return Name;
}

// Group 0 means not linked, so two rows that both hold 0 are not a pair.
bool AreLinked(const FTavroBannerUnitRow& Row, const FTavroBannerUnitRow& Next) {
    return Row.LinkedGroup != 0 && Row.LinkedGroup == Next.LinkedGroup;
}

bool IsNaval(const FTavroBannerUnitRow& Row) {
    return (Row.LimitGroup & FTavroBannerUnitRow::kNavalBit) != 0;
}

// The groups in order of first appearance, with their rows counted.
std::vector<std::pair<const FTavroBannerUnitRow*, std::int32_t>>
CountGroups(const std::vector<FTavroBannerUnitRow>& Rows) {
    // Each entry points at the first row of its group, whose Limit and label then stand for the
    // whole group. The pointers lead into Rows, so the result must not outlive that vector or be
    // used after it changes.
    std::vector<std::pair<const FTavroBannerUnitRow*, std::int32_t>> Groups;
    for (const FTavroBannerUnitRow& Row : Rows) {
        const auto Found = std::find_if(Groups.begin(), Groups.end(), [&](const auto& Group) {
            return Group.first->LimitGroup == Row.LimitGroup;
        });
        if (Found == Groups.end()) {
            Groups.emplace_back(&Row, 1);
        } else {
            ++Found->second;
        }
    }
    return Groups;
}

} // namespace

std::string GetProductionStateText(const FTavroBannerCity& City) {
    if (!HasProductionShown(City)) {
        return {};
    }
    if (City.Project == 0) {
        return "CHOOSE PROJECT";
    }
    const std::string Name = GetProductionProjectName(City.Project);
    // Must come before the READY test: with a cost of 0, any progress would satisfy Progress >=
    // Cost and a planned project would read as ready.
    if (City.Cost == 0) {
        return FormatLine("%s · PLANNING", {Name});
    }
    if (City.Progress >= City.Cost) {
        return FormatLine("%s · READY", {Name});
    }
    // Both values must be nonzero. At progress 45 of 60 with 5 per turn and 3 turns remaining the
    // line ends in 3T; with 0 turns remaining it reads BLOCKED, even though production is 5.
    if (City.ProductionPerTurn != 0 && City.TurnsRemaining != 0) {
        return FormatLine("%s · %uT", {Name, City.TurnsRemaining});
    }
    return FormatLine("%s · BLOCKED", {Name});
}

std::string GetBannerTooltipText(const FTavroBannerCity& City) {
    // The owner is tested first, so a foreign city never shows its name or production here.
    if (City.bForeign) {
        return FormatLine("Convene the Council with %s", {CivilizationDisplayName(City.Civilization)});
    }
    if (!City.bHasProduction) {
        return FormatLine("Manage %s", {City.Name});
    }
    const std::string Manage =
        FormatLine("Manage %s · Population %s", {City.Name, FormatGroupedNumber(City.Population)});
    if (City.Project == 0) {
        return Manage + " · No project selected";
    }
    const std::string Project = SentenceCaseProjectName(City.Project);
    if (City.Cost == 0) {
        return FormatLine("%s · %s is planned; cost not available", {Manage, Project});
    }
    if (City.Progress >= City.Cost) {
        return FormatLine("%s · %s %u/%u · ready to resolve", {Manage, Project, City.Progress, City.Cost});
    }
    if (City.ProductionPerTurn != 0 && City.TurnsRemaining != 0) {
        return FormatLine("%s · %s %u/%u · %u production/turn · %u %s remaining",
                          {Manage, Project, City.Progress, City.Cost, City.ProductionPerTurn,
                           City.TurnsRemaining, City.TurnsRemaining == 1 ? "turn" : "turns"});
    }
    return FormatLine("%s · %s %u/%u · blocked at %u production/turn",
                      {Manage, Project, City.Progress, City.Cost, City.ProductionPerTurn});
}

std::string GetBannerPopulationText(const FTavroBannerCity& City) {
    if (!HasProductionShown(City)) {
        return {};
    }
    return FormatLine("POP %s", {FormatCompactNumber(City.Population)});
}

std::int32_t CountUnitsOverLimit(const std::vector<FTavroBannerUnitRow>& Rows) {
    std::int32_t Over = 0;
    for (const auto& [First, Count] : CountGroups(Rows)) {
        // The difference is signed and cut off at 0, so spare room in one group does not offset
        // another's excess: 3 units at a limit of 1 and 1 unit at a limit of 2 give 2 + 0 = 2, not
        // 1.
        Over += std::max(0, Count - static_cast<std::int32_t>(First->Limit));
    }
    return Over;
}

std::string GetGarrisonLimitsText(const std::vector<FTavroBannerUnitRow>& Rows) {
    std::string Text;
    for (const auto& [First, Count] : CountGroups(Rows)) {
        if (!Text.empty()) {
            Text += "\n";
        }
        Text += FormatLine("%s: %d of %d",
                           {First->LimitGroupLabel, Count, static_cast<std::int32_t>(First->Limit)});
    }
    return Text + "\nA city holds one unit over its limit. Move one out before ending the turn.";
}

FTavroChainControl MakeChainControl(const FTavroBannerUnitRow& Row, const FTavroBannerUnitRow& Next,
                                    bool bCanLink) {
    FTavroChainControl Control;
    // Does not depend on bCanLink, and FireLink relies on that when it asks only for bLinked.
    Control.bLinked = AreLinked(Row, Next);
    // A linked pair keeps its control even if just one of the two is naval, so that it can still
    // be unlinked; a new link needs both naval or both not.
    Control.bShown = bCanLink && (Control.bLinked || IsNaval(Row) == IsNaval(Next));
    Control.ToolTip = Control.bLinked
                          ? FormatLine("Unlink %s from %s", {Next.Name, Row.Name})
                          : FormatLine("Link %s and %s: they move and attack as one", {Row.Name, Next.Name});
    Control.Colour = Control.bLinked ? kLinkedChainInk : TavroUiTheme::InkMuted;
    return Control;
}

} // namespace tavro::saga

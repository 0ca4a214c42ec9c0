/*
 * Checks the research plan from finding a path to editing it and describing it. The first half
 * works with text ids: a closure lists what a target still needs, and ResolveResearchPlan adds
 * that to a cleaned plan unless an era gate blocks it. The edit functions work with art numbers
 * and a ResearchStatus, whose mastered and current arts count as known when they decide whether an
 * order still holds. The last test reads the resulting sentences through a view. An art must come
 * after its prerequisites unless these are already known.
 */
#include "ResearchViewFixture.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroResearchDetailTexts.h"
#include "TavroSaga/Research/TavroResearchPlan.h"
#include "TavroSaga/Research/TavroResearchPlanEdits.h"

#include "Rules/Arts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

using Path = std::vector<std::string>;
using Numbers = std::vector<std::uint8_t>;

// Compares without regard to case, as the Salt-Roads case shows, and drops duplicates.
FTavroArtIdSet SetOf(const Path& Ids) {
    return FTavroArtIdSet(Ids.begin(), Ids.end());
}

// The root's bit is set in each status, so the tests list just the arts beyond it. Current 0 means
// that nothing is under research.
tavro::ResearchStatus ResearchOf(const Numbers& Mastered, std::uint8_t Current = 0) {
    tavro::ResearchStatus Research;
    Research.currentArt = Current;
    Research.masteredArts = tavro::artBit(tavro::kTheHearthArt);
    for (const std::uint8_t Art : Mastered) {
        // Mastered arts are bits in one mask, so each is added with OR and naming one twice
        // changes nothing.
        Research.masteredArts |= tavro::artBit(Art);
    }
    return Research;
}

// An excluded art is left out and the walk does not go past it: with bronze-casting excluded, its
// own prerequisite copper-working is missing from the iron-arrowheads list too. An excluded
// target, the root and an unknown id give an empty list.
TEST(ResearchPlan, ClosuresListPrerequisitesFirst) {
    const struct {
        const char* Target;
        Path Excluded;
        Path Closure;
    } Cases[] = {
        {"salt-roads", {}, {"trapping", "watch-cairns", "boundary-stones", "envoy-roads", "salt-roads"}},
        {"salt-roads", {"trapping"}, {"watch-cairns", "boundary-stones", "envoy-roads", "salt-roads"}},
        {"Salt-Roads", {"SALT-ROADS"}, {}},
        {"iron-arrowheads",
         {"bronze-casting", "bowyery"},
         {"iron-smelting", "composite-bows", "iron-arrowheads"}},
        {"the-hearth", {}, {}},
        {"no-such-art", {}, {}},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(ArtPrerequisiteClosure(Case.Target, SetOf(Case.Excluded)), Case.Closure) << Case.Target;
    }
}

TEST(ResearchPlan, KnownArtsAreTheRootTheMasteredAndTheCurrent) {
    const FTavroArtIdSet Known = BuildKnownArtSet(ResearchOf({tavro::kWeavingArt}, tavro::kTrappingArt));
    EXPECT_EQ(Known, SetOf({"the-hearth", "weaving", "trapping"}));
    // Number 40 has no art, so it must not add an empty id to the set.
    EXPECT_EQ(BuildKnownArtSet(ResearchOf({}, 40)), SetOf({"the-hearth"}))
        << "an unknown number adds nothing";

    // Looks at direct prerequisites only: salt-roads passes with trapping and envoy-roads,
    // although the arts before envoy-roads are not in the set. The root and an unknown id are
    // refused even though nothing is missing for them.
    const struct {
        const char* Id;
        Path Known;
        bool bKnown;
    } Cases[] = {{"weaving", {"trapping"}, true},
                 {"weaving", {}, false},
                 {"trapping", {}, true},
                 {"salt-roads", {"trapping"}, false},
                 {"salt-roads", {"trapping", "envoy-roads"}, true},
                 {"the-hearth", {"the-hearth"}, false},
                 {"no-such-art", {}, false}};
    for (const auto& Case : Cases) {
        EXPECT_EQ(ArePrerequisitesKnown(Case.Id, SetOf(Case.Known)), Case.bKnown) << Case.Id;
    }
}

// New steps go behind the old plan, and a closed gate returns the old plan with the era and the
// number of missing arts. With one of six arts mastered, bronze-casting reports 5 missing.
// Cleaning drops the root, the current art, mastered arts, unknown ids and repeats that differ in
// case, so six entries shrink to herbal-lore before flintknapping and bowyery are added.
TEST(ResearchPlan, ResolvingAPath) {
    const Path SixMastered = SixEraOneArts();
    const struct {
        const char* Name;
        const char* Target;
        Path Mastered;
        const char* Current;
        Path Plan;
        Path Resolved;
        std::int32_t GateEra;
        std::int32_t Missing;
    } Cases[] = {
        {"bronze casting behind the era gate", "bronze-casting", {}, "", {}, {}, 2, 6},
        {"the gate keeps the old plan",
         "bronze-casting",
         {"flintknapping"},
         "",
         {"weaving"},
         {"weaving"},
         2,
         5},
        {"salt roads after weaving",
         "salt-roads",
         SixMastered,
         "",
         {"weaving"},
         {"weaving", "watch-cairns", "boundary-stones", "envoy-roads", "salt-roads"},
         0,
         0},
        {"already planned: no gate tested",
         "salt-roads",
         {"trapping"},
         "",
         {"watch-cairns", "boundary-stones", "envoy-roads", "salt-roads"},
         {"watch-cairns", "boundary-stones", "envoy-roads", "salt-roads"},
         0,
         0},
        {"the plan is cleaned",
         "bowyery",
         {"weaving"},
         "trapping",
         {"the-hearth", "trapping", "weaving", "no-such-art", "herbal-lore", "Herbal-Lore"},
         {"herbal-lore", "flintknapping", "bowyery"},
         0,
         0},
        {"the current art is skipped on the way", "weaving", {}, "trapping", {}, {"weaving"}, 0, 0},
        {"a mastered target keeps the plan", "trapping", {"trapping"}, "", {"weaving"}, {"weaving"}, 0, 0},
        {"the current target keeps the plan", "trapping", {}, "trapping", {"weaving"}, {"weaving"}, 0, 0},
        {"the root keeps the plan", "the-hearth", {}, "", {"weaving"}, {"weaving"}, 0, 0},
        {"an unknown target keeps the plan", "no-such-art", {}, "", {"weaving"}, {"weaving"}, 0, 0},
    };
    for (const auto& Case : Cases) {
        const FTavroResearchPath Result =
            ResolveResearchPlan(Case.Target, SetOf(Case.Mastered), Case.Current, Case.Plan);
        EXPECT_EQ(Result.Path, Case.Resolved) << Case.Name;
        // Era 0 with 0 missing means that no gate stopped the request. It does not mean that the
        // plan grew.
        EXPECT_EQ(Result.GateEra, Case.GateEra) << Case.Name;
        EXPECT_EQ(Result.MissingArts, Case.Missing) << Case.Name;
    }
}

using namespace tavro;

// The entry is taken out at From and put back at To, and then the whole order is checked. Moving
// trapping from 0 to 2 would put weaving before it, so the move is refused and the plan comes back
// as it was. A mastered or current prerequisite need not be in the plan. Moving an entry onto
// itself is accepted, but number 40 makes even that a refusal.
TEST(ResearchPlanEdits, AReorderKeepsPrerequisitesFirst) {
    const char* Refused = "A discovery must follow its prerequisites. That order was not changed.";
    const char* Reordered = "Research plan reordered. Current research is unchanged.";
    const struct {
        const char* Name;
        Numbers Plan;
        std::int32_t From;
        std::int32_t To;
        tavro::ResearchStatus Research;
        bool bAccepted;
        Numbers After;
        const char* Status;
    } Cases[] = {
        {"before its prerequisite",
         {kFlintknappingArt, kBowyeryArt},
         1,
         0,
         ResearchOf({}),
         false,
         {kFlintknappingArt, kBowyeryArt},
         Refused},
        {"prerequisite mastered",
         {kBowyeryArt, kDugoutCanoesArt},
         1,
         0,
         ResearchOf({kFlintknappingArt}),
         true,
         {kDugoutCanoesArt, kBowyeryArt},
         Reordered},
        {"prerequisite under research",
         {kWeavingArt},
         0,
         0,
         ResearchOf({}, kTrappingArt),
         true,
         {kWeavingArt},
         Reordered},
        {"first to last",
         {kTrappingArt, kWatchCairnsArt, kWeavingArt},
         0,
         2,
         ResearchOf({}),
         false,
         {kTrappingArt, kWatchCairnsArt, kWeavingArt},
         Refused},
        {"last to first",
         {kTrappingArt, kWeavingArt, kWatchCairnsArt},
         2,
         0,
         ResearchOf({}),
         true,
         {kWatchCairnsArt, kTrappingArt, kWeavingArt},
         Reordered},
        {"an unknown number", {kTrappingArt, 40}, 0, 0, ResearchOf({}), false, {kTrappingArt, 40}, Refused},
    };
    for (const auto& Case : Cases) {
        const auto Edit = ReorderResearchPlanEntries(Case.Plan, Case.From, Case.To, Case.Research);
        // A refusal still returns an edit, with bAccepted false and a message for the player. An
        // empty optional is kept for positions outside the plan.
        ASSERT_TRUE(Edit.has_value()) << Case.Name;
        EXPECT_EQ(Edit->bAccepted, Case.bAccepted) << Case.Name;
        EXPECT_EQ(Edit->Plan, Case.After) << Case.Name;
        EXPECT_EQ(Edit->Status, Case.Status) << Case.Name;
    }
}

// What remains is checked again after the removal, and entries whose prerequisites are no longer
// known go too. Taking out trapping also removes weaving and herbal-lore, three in all, and leaves
// watch-cairns. If trapping is the current art, weaving stays, because its prerequisite is still
// known. An unknown number is dropped and counted as well, which makes 2 in the last case.
TEST(ResearchPlanEdits, ARemovalTakesWhatDependedOnIt) {
    const struct {
        const char* Name;
        Numbers Plan;
        std::int32_t Index;
        tavro::ResearchStatus Research;
        Numbers After;
        const char* Status;
    } Cases[] = {
        {"the cascade",
         {kTrappingArt, kWeavingArt, kHerbalLoreArt, kWatchCairnsArt},
         0,
         ResearchOf({}),
         {kWatchCairnsArt},
         "Removed 3 planned discoveries, including projects that depended on it. Current research is "
         "unchanged."},
        {"a one-entry plan",
         {kTrappingArt},
         0,
         ResearchOf({}),
         {},
         "Removed one planned discovery. Current research is unchanged."},
        {"nothing depends on it",
         {kTrappingArt, kWeavingArt, kWatchCairnsArt},
         2,
         ResearchOf({}),
         {kTrappingArt, kWeavingArt},
         "Removed one planned discovery. Current research is unchanged."},
        {"the current art holds the rest",
         {kTrappingArt, kWeavingArt},
         0,
         ResearchOf({}, kTrappingArt),
         {kWeavingArt},
         "Removed one planned discovery. Current research is unchanged."},
        {"an unknown number is dropped",
         {kTrappingArt, 40, kWatchCairnsArt},
         0,
         ResearchOf({}),
         {kWatchCairnsArt},
         "Removed 2 planned discoveries, including projects that depended on it. Current research is "
         "unchanged."},
    };
    for (const auto& Case : Cases) {
        const auto Edit = RemoveResearchPlanEntry(Case.Plan, Case.Index, Case.Research);
        ASSERT_TRUE(Edit.has_value()) << Case.Name;
        EXPECT_TRUE(Edit->bAccepted) << Case.Name;
        EXPECT_EQ(Edit->Plan, Case.After) << Case.Name;
        EXPECT_EQ(Edit->Status, Case.Status) << Case.Name;
    }
}

// Tests -1, the plan's size and the largest integer as positions. The size itself is already
// outside, so 2 is refused for a plan of two. With an empty plan, even 0 is refused.
TEST(ResearchPlanEdits, PositionsOutsideThePlanAreRefusedSilently) {
    const Numbers Plan{kTrappingArt, kWeavingArt};
    const tavro::ResearchStatus Research = ResearchOf({});
    const struct {
        std::int32_t From;
        std::int32_t To;
    } Moves[] = {{-1, 0}, {2, 0}, {0, -1}, {0, 2}, {0, 2147483647}};
    for (const auto& Move : Moves) {
        EXPECT_FALSE(ReorderResearchPlanEntries(Plan, Move.From, Move.To, Research).has_value())
            << Move.From << " to " << Move.To;
    }
    for (const std::int32_t Index : {-1, 2}) {
        EXPECT_FALSE(RemoveResearchPlanEntry(Plan, Index, Research).has_value()) << Index;
    }
    EXPECT_FALSE(RemoveResearchPlanEntry({}, 0, Research).has_value());
}

// Turns are rounded up for each art and then added, not taken from the total. With 19 of 20
// science done on Trapping and 20 per turn, 1 remaining takes 1 turn and Weaving's 25 takes 2, so
// the line says 3, although 26 in total would fit into 2. Drilled Phalanx shows the same: three
// arts at 1000 per turn take 3 turns.
TEST(ResearchPathText, EveryForm) {
    const std::string Gate =
        "Era 2 opens after six arts of Era 1 are mastered. Complete 6 more Era 1 arts first; "
        "active and pending projects do not count until completed.";
    // One remaining art gives the "Research effort" form, with a singular for 1 turn; several give
    // a count and a list, where "turns" stays plural. Progress on the current art is subtracted
    // but never below zero, so 30 of 20 leaves 0. The gate sentence names the target's own era:
    // Iron Smelting reports Era 3 although Era 2 is open. A target already under research gets the
    // shorter Era 2 sentence instead.
    const struct {
        const char* Selected;
        FViewOptions Options;
        std::string Text;
    } Cases[] = {
        {"the-hearth", {}, "Already mastered."},
        {"trapping", {{"trapping"}}, "Already mastered."},
        {"no-such-art", {}, ""},
        {"copper-working",
         {{}, "", 0, 5, RulesWith(2, 1, 22)},
         "This campaign ends in Era 1. Later-era arts are preview only; no amount of research unlocks them "
         "in "
         "this campaign."},
        {"trapping", {{}, "", 0, 5}, "Research effort · 20 science · about 4 turns of research."},
        {"trapping", {{}, "trapping", 15, 5}, "Research effort · 5 science · about 1 turn of research."},
        {"trapping", {{}, "trapping", 30, 5}, "Research effort · 0 science · about 0 turns of research."},
        {"weaving",
         {{}, "trapping", 20, 25},
         "2 arts · 25 science · about 1 turns\nStill to master: Trapping · Weaving"},
        {"weaving",
         {{}, "trapping", 19, 20},
         "2 arts · 26 science · about 3 turns\nStill to master: Trapping · Weaving"},
        {"weaving",
         {{}, "", 0, 5, tavro::kDefaultMatchRules, {"trapping", "weaving"}},
         "2 arts · 45 science · about 9 turns\nStill to master: Trapping · Weaving\nQueued · position 2 of "
         "2."},
        {"bronze-casting",
         {},
         "3 arts · 110 science · about 22 turns\nStill to master: Flintknapping · Copper "
         "Working · Bronze Casting\n" +
             Gate},
        {"copper-working",
         {SixEraOneArts(), "", 0, 50},
         "Research effort · 40 science · about 1 turn of research."},
        {"iron-smelting",
         {SixEraOneArts(), "", 0, 50},
         "3 arts · 185 science · about 4 turns\nStill to master: Copper Working · Bronze Casting · Iron "
         "Smelting\nEra 3 opens after six arts of Era 2 are mastered. Complete 6 more Era 2 arts first; "
         "active "
         "and pending projects do not count until completed."},
        {"drilled-phalanx",
         {SixEraOneArts(), "", 0, 1000},
         "3 arts · 270 science · about 3 turns\nStill to master: Copper Working · Bronze Casting · Drilled "
         "Phalanx\nEra 4 opens after six arts of Era 3 are mastered. Complete 6 more Era 3 arts first; "
         "active "
         "and pending projects do not count until completed."},
        {"copper-working",
         {{"flintknapping"}, "copper-working", 10, 7},
         "Research effort · 30 science · about 5 turns of research.\nEra 2 opens along this path once six "
         "arts of Era 1 are mastered."},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(GetResearchPathText(MakeView(Case.Selected, Case.Options)), Case.Text) << Case.Selected;
    }
}

} // namespace
} // namespace tavro::saga::test

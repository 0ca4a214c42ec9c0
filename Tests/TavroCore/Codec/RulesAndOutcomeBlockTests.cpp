#include "Support/MatchBlockFixture.h"

#include "Foundation/SerializationError.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavro::test {
namespace {

// Bytes of each part for the fixture's content: two wealth streaks, no standings while running, one
// production reserve, one remembered pair with one decision per side, one isolation, one occupation,
// one retreat order, one caravan and one camp.
std::size_t expectedBlockSize(GameplayRevision revision) {
    std::size_t size = 9 + 9 + (8 + 2 * 9) + 8;
    const auto within = [&](int first) { return revision >= first && revision <= 22; };
    size += within(9) ? 8 + 12 : 0;
    size += within(10) ? 16 + 82 + 2 * 141 : 0;
    size += within(11) ? 8 + 9 + 8 + 25 : 0;
    size += within(15) ? 8 + 37 : 0;
    size += within(19) ? 8 + 35 + 8 + 18 : 0;
    return size;
}

SimulationState skirmishAtRevision(GameplayRevision revision) {
    SimulationState state = skirmishState();
    state.matchRules().gameplayRevision = revision;
    if (revision == 19) {
        // Caravans carry nothing before the logistics rules.
        state.supplyCaravans()[0].cargo = 0;
        state.supplyCamps()[0].stock = 0;
    }
    return state;
}

TEST(RulesAndOutcomeBlock, EachRevisionWritesAndReadsExactlyItsParts) {
    for (GameplayRevision revision = 1; revision <= 22; ++revision) {
        SCOPED_TRACE(int(revision));
        const SimulationState state = skirmishAtRevision(revision);
        const Bytes bytes = matchBlockBytes(state);
        EXPECT_EQ(bytes.size(), expectedBlockSize(revision));
        const std::uint32_t firstVersion =
            std::max<std::uint32_t>(29, *minimumStateVersionForRevision(revision));
        for (std::uint32_t version : {firstVersion, 43u}) {
            const SimulationState read = readMatchBlock(state, bytes, version);
            EXPECT_EQ(read.matchRules(), state.matchRules());
            EXPECT_EQ(read.settlements()[0].productionReserve, revision >= 9 ? 12u : 0u);
            EXPECT_EQ(read.diplomaticMemory().size(), revision >= 10 ? 1u : 0u);
            EXPECT_EQ(read.nextDiplomaticDecisionSequence(), revision >= 10 ? 3u : 1u);
            EXPECT_EQ(read.isolations().size(), revision >= 11 ? 1u : 0u);
            EXPECT_EQ(read.occupations().size(), revision >= 11 ? 1u : 0u);
            EXPECT_EQ(read.retreatOrders().size(), revision >= 15 ? 1u : 0u);
            EXPECT_EQ(read.supplyCaravans().size(), revision >= 19 ? 1u : 0u);
            EXPECT_EQ(read.supplyCamps().size(), revision >= 19 ? 1u : 0u);
        }
    }
}

TEST(RulesAndOutcomeBlock, ARevisionNeedsItsStateVersion) {
    struct Gate {
        GameplayRevision revision;
        std::uint32_t version;
        const char* message;
    };
    const Gate gates[] = {
        {3, 29, "terrain movement requires state version 30"},
        {4, 30, "balanced score requires state version 31"},
        {5, 31, "research landscape requires state version 32"},
        {6, 32, "combined arms requires state version 33"},
        {6, 31, "combined arms requires state version 33"},
        {7, 33, "skirmisher tactics requires state version 34"},
        {8, 34, "siege warfare requires state version 35"},
        {9, 31, "siege warfare requires state version 35"},
        {9, 35, "city specialization requires state version 36"},
        {10, 36, "explained diplomacy requires state version 37"},
        {11, 37, "supply and occupation requires state version 38"},
        {12, 38, "tactical organization requires state version 39"},
        {13, 39, "organized warfare requires state version 40"},
        {14, 40, "combined operations requires state version 41"},
        {15, 41, "tactical retreat requires state version 42"},
        {18, 41, "tactical retreat requires state version 42"},
        {19, 42, "supply caravans require state version43"},
        {22, 42, "supply caravans require state version43"},
    };
    for (const Gate& gate : gates) {
        EXPECT_EQ(matchBlockError(skirmishAtRevision(gate.revision), gate.version), gate.message)
            << int(gate.revision) << " at " << gate.version;
    }
}

// Versions 27 and 28 carry the rules without the revision byte, which they mean as 1.
Bytes withoutRevisionByte(Bytes bytes) {
    bytes.erase(bytes.begin() + 8);
    return bytes;
}

TEST(RulesAndOutcomeBlock, VersionsBeforeTheRevisionByteMeanRevisionOne) {
    const SimulationState state = skirmishAtRevision(1);
    const Bytes bytes = matchBlockBytes(state);
    for (std::uint32_t version : {27u, 28u}) {
        const SimulationState read = readMatchBlock(state, withoutRevisionByte(bytes), version);
        EXPECT_EQ(read.matchRules(), state.matchRules());
        EXPECT_EQ(read.wealthStreaks(), state.wealthStreaks());
    }
    EXPECT_THROW(readMatchBlock(state, bytes, 28), SerializationError);
    // A revision-2 state at version 28 reads its revision byte as the winning condition.
    EXPECT_THROW(readMatchBlock(state, matchBlockBytes(skirmishAtRevision(2)), 28), SerializationError);
}

TEST(RulesAndOutcomeBlock, VersionsBeforeTheBlockDeriveTheRecordFromTheState) {
    SimulationState running = skirmishAtRevision(1);
    running.matchRules() = kDefaultMatchRules;
    const SimulationState read = readMatchBlock(running, {}, 26);
    EXPECT_EQ(read.matchRules(), kDefaultMatchRules);
    EXPECT_EQ(read.wealthStreaks(), (std::vector<WealthStreak>{{1, 0}, {2, 0}}));
    EXPECT_TRUE(read.finalStandings().empty());
    EXPECT_EQ(read.winningCondition(), 0);

    SimulationState decided = conqueredSkirmishState();
    decided.matchRules() = kDefaultMatchRules;
    const SimulationState readDecided = readMatchBlock(decided, {}, 13);
    EXPECT_EQ(readDecided.winningCondition(), 1);
    EXPECT_EQ(readDecided.matchEndedTurn(), 30u);
    ASSERT_EQ(readDecided.finalStandings().size(), 2u);
    EXPECT_EQ(readDecided.finalStandings()[0].towns, 2u);
    EXPECT_EQ(readDecided.finalStandings()[0].population, 300u);

    SimulationState unseeded = running;
    unseeded.populationsSeeded() = false;
    EXPECT_TRUE(readMatchBlock(unseeded, {}, 26).wealthStreaks().empty());
}

struct Refusal {
    const char* name;
    std::function<SimulationState()> make;
    const char* message; // empty: accepted
};

void expectRefusals(const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        EXPECT_EQ(matchBlockError(c.make()), c.message) << c.name;
    }
}

SimulationState running(const std::function<void(SimulationState&)>& change) {
    SimulationState state = skirmishState();
    change(state);
    return state;
}

SimulationState decided(const std::function<void(SimulationState&)>& change) {
    SimulationState state = conqueredSkirmishState();
    change(state);
    return state;
}

void allowWealth(SimulationState& s) {
    s.matchRules().victorySet |= 8;
}

TEST(RulesAndOutcomeBlock, RulesAndWealthStreaksAreChecked) {
    const char* streak = "wealth streak is invalid";
    const char* count = "wealth streak count does not match setup";
    expectRefusals({
        {"no victory", [] { return running([](SimulationState& s) { s.matchRules().victorySet = 0; }); },
         "Choose at least one supported victory condition."},
        {"score unlimited", [] { return running([](SimulationState& s) { s.matchRules().turnLimit = 0; }); },
         "Score needs a turn limit. Choose 150, 250, or 400 turns."},
        {"revision 23",
         [] { return running([](SimulationState& s) { s.matchRules().gameplayRevision = 23; }); },
         "The campaign gameplay revision is unsupported."},
        {"one streak", [] { return running([](SimulationState& s) { s.wealthStreaks().pop_back(); }); },
         count},
        {"unseeded streaks",
         [] { return running([](SimulationState& s) { s.populationsSeeded() = false; }); }, count},
        {"streak order",
         [] {
             return running(
                 [](SimulationState& s) { std::swap(s.wealthStreaks()[0], s.wealthStreaks()[1]); });
         },
         streak},
        {"streak without wealth",
         [] { return running([](SimulationState& s) { s.wealthStreaks()[0].wealthTurns = 3; }); }, streak},
        {"streak of eleven",
         [] {
             return running([](SimulationState& s) {
                 allowWealth(s);
                 s.wealthStreaks()[0].wealthTurns = 11;
             });
         },
         streak},
        {"streak longer than the match",
         [] {
             return running([](SimulationState& s) {
                 allowWealth(s);
                 s.wealthStreaks()[0].wealthTurns = 3;
                 s.turnCounter() = 2;
             });
         },
         streak},
        {"streak under the balance",
         [] {
             return running([](SimulationState& s) {
                 allowWealth(s);
                 s.wealthStreaks()[0].wealthTurns = 3;
                 s.treasuryAccounts()[0].balance = 499;
             });
         },
         streak},
        {"streak at the balance",
         [] {
             return running([](SimulationState& s) {
                 allowWealth(s);
                 s.wealthStreaks()[0].wealthTurns = 3;
                 s.treasuryAccounts()[0].balance = 500;
             });
         },
         ""},
    });
}

// After the match is decided the streaks are not kept up, so gold spent after Keep Going (or in the
// end of turn that decided the match) can leave a streak standing under the balance.
TEST(RulesAndOutcomeBlock, ADecidedMatchMayKeepAStreakBelowTheWealthBalance) {
    const auto streakUnderTheBalance = [](bool spentBeforeTheDecision, bool continued) {
        return decided([=](SimulationState& s) {
            allowWealth(s);
            s.wealthStreaks()[0].wealthTurns = 4;
            if (spentBeforeTheDecision) {
                s.treasuryAccounts()[0].balance = 100;
            }
            s.finalStandings() = s.computeFinalStandings();
            s.treasuryAccounts()[0].balance = 100;
            s.continuationActive() = continued;
        });
    };
    EXPECT_EQ(matchBlockError(streakUnderTheBalance(true, false)), "");
    EXPECT_EQ(matchBlockError(streakUnderTheBalance(false, true)), "");
    EXPECT_EQ(matchBlockError(streakUnderTheBalance(false, false)),
              "final standings differ from terminal state");
}

TEST(RulesAndOutcomeBlock, FinalStandingsAndTheOutcomeAreChecked) {
    const char* count = "final standings do not match match outcome";
    const char* standing = "final standing is invalid";
    const char* inconsistent = "winning condition is inconsistent";
    const auto continued = [](const std::function<void(SimulationState&)>& change) {
        return decided([change](SimulationState& s) {
            s.continuationActive() = true;
            change(s);
        });
    };
    const std::uint64_t tiles = 127;
    expectRefusals({
        {"running with standings",
         [] { return running([](SimulationState& s) { s.finalStandings() = s.computeFinalStandings(); }); },
         count},
        {"decided without standings",
         [] { return decided([](SimulationState& s) { s.finalStandings().clear(); }); }, count},
        {"arts", [&] { return continued([](SimulationState& s) { s.finalStandings()[0].arts = 37; }); },
         standing},
        {"era arts",
         [&] { return continued([](SimulationState& s) { s.finalStandings()[0].eraArts = 13; }); }, standing},
        {"wealth turns",
         [&] { return continued([](SimulationState& s) { s.finalStandings()[0].wealthTurns = 11; }); },
         standing},
        {"towns",
         [&] { return continued([&](SimulationState& s) { s.finalStandings()[0].towns = tiles + 1; }); },
         standing},
        {"population",
         [&] {
             return continued(
                 [&](SimulationState& s) { s.finalStandings()[0].population = tiles * 0xFFFFFFFFull + 1; });
         },
         standing},
        {"polity order",
         [&] { return continued([](SimulationState& s) { s.finalStandings()[1].polity = 3; }); }, standing},
        {"largest standing",
         [&] {
             return continued([&](SimulationState& s) {
                 FinalStanding& f = s.finalStandings()[0];
                 f = {1, tiles * 0xFFFFFFFFull, 36, f.treasury, static_cast<std::uint32_t>(tiles), 12, 10};
             });
         },
         ""},
        {"two conditions", [] { return decided([](SimulationState& s) { s.winningCondition() = 3; }); },
         inconsistent},
        {"condition not in play",
         [] { return decided([](SimulationState& s) { s.winningCondition() = 4; }); }, inconsistent},
        {"ended in the future", [] { return decided([](SimulationState& s) { s.matchEndedTurn() = 31; }); },
         inconsistent},
        {"lost but the player won", [] { return decided([](SimulationState& s) { s.matchOutcome() = 2; }); },
         inconsistent},
        {"running with a condition",
         [] { return running([](SimulationState& s) { s.winningCondition() = 1; }); }, inconsistent},
        {"running with an end", [] { return running([](SimulationState& s) { s.matchEndedTurn() = 5; }); },
         inconsistent},
        {"standings moved on",
         [] { return decided([](SimulationState& s) { s.settlements()[0].population += 1; }); },
         "final standings differ from terminal state"},
        {"standings moved on after Keep Going",
         [&] { return continued([](SimulationState& s) { s.settlements()[0].population += 1; }); }, ""},
    });
}

TEST(RulesAndOutcomeBlock, ResearchIsCheckedAgainstTheRules) {
    const char* era = "research exceeds the campaign's final era";
    const char* start = "starting era knowledge is missing";
    const char* cost = "current research progress exceeds paced cost";
    const auto eraOne = [](SimulationState& s) { s.matchRules().finalEra = 1; };
    expectRefusals({
        {"mastered beyond era one",
         [&] {
             return running([&](SimulationState& s) {
                 eraOne(s);
                 s.researchStates()[1].masteredArts |= 1ull << 13;
             });
         },
         era},
        {"researching beyond era one",
         [&] {
             return running([&](SimulationState& s) {
                 eraOne(s);
                 s.researchStates()[0].currentArt = 14;
             });
         },
         era},
        {"era two arts before the final-era rules",
         [&] {
             return running([&](SimulationState& s) {
                 eraOne(s);
                 s.matchRules().gameplayRevision = 15;
                 s.researchStates()[1].masteredArts |= 1ull << 13;
             });
         },
         ""},
        {"era two start without era one",
         [] { return running([](SimulationState& s) { s.matchRules().startingEra = 2; }); }, start},
        {"era two start",
         [] {
             return running([](SimulationState& s) {
                 s.matchRules().startingEra = 2;
                 s.researchStates()[0] = {1, 14, 0, 0x1FFF};
                 s.researchStates()[1] = {2, 0, 0, 0x1FFF};
             });
         },
         ""},
        {"progress at the cost",
         [] { return running([](SimulationState& s) { s.researchStates()[0].progress = 20; }); }, cost},
        {"progress below the cost",
         [] { return running([](SimulationState& s) { s.researchStates()[0].progress = 19; }); }, ""},
        {"marathon progress",
         [] {
             return running([](SimulationState& s) {
                 s.matchRules().eraPacing = 4;
                 s.researchStates()[0].progress = 39;
             });
         },
         ""},
        {"marathon progress at the cost",
         [] {
             return running([](SimulationState& s) {
                 s.matchRules().eraPacing = 4;
                 s.researchStates()[0].progress = 40;
             });
         },
         cost},
        {"researching the hearth",
         [] {
             return running([](SimulationState& s) {
                 s.researchStates()[0].currentArt = 1;
                 s.researchStates()[0].progress = 0;
             });
         },
         cost},
    });
}

TEST(RulesAndOutcomeBlock, AnUnseededStateKeepsTheDefaultRules) {
    const auto unseeded = [](const std::function<void(MatchRules&)>& change) {
        return running([change](SimulationState& s) {
            s.populationsSeeded() = false;
            s.wealthStreaks().clear();
            s.matchRules() = kDefaultMatchRules;
            change(s.matchRules());
        });
    };
    const char* custom = "unseeded state cannot carry custom match rules";
    expectRefusals({
        {"defaults", [&] { return unseeded([](MatchRules&) {}); }, ""},
        {"victory set", [&] { return unseeded([](MatchRules& r) { r.victorySet = 5; }); }, custom},
        {"turn limit", [&] { return unseeded([](MatchRules& r) { r.turnLimit = 250; }); }, custom},
        {"pacing", [&] { return unseeded([](MatchRules& r) { r.eraPacing = 1; }); }, custom},
        {"starting era", [&] { return unseeded([](MatchRules& r) { r.startingEra = 2; }); }, custom},
        {"final era", [&] { return unseeded([](MatchRules& r) { r.finalEra = 2; }); }, custom},
        {"revision", [&] { return unseeded([](MatchRules& r) { r.gameplayRevision = 2; }); }, custom},
    });
}

TEST(RulesAndOutcomeBlock, ProductionStaysWithinTheFinalEra) {
    const auto finalEra = [](std::uint8_t era, const std::function<void(SimulationState&)>& change) {
        return running([era, change](SimulationState& s) {
            s.matchRules().finalEra = era;
            change(s);
        });
    };
    const char* unit = "unit exceeds the campaign's final era";
    const char* city = "city production exceeds the campaign's final era";
    expectRefusals({
        {"spearline in era one",
         [&] { return finalEra(1, [](SimulationState& s) { s.units()[0].kind = 5; }); }, unit},
        {"galley in era one", [&] { return finalEra(1, [](SimulationState& s) { s.units()[1].kind = 3; }); },
         unit},
        {"galley in era two", [&] { return finalEra(2, [](SimulationState& s) { s.units()[1].kind = 3; }); },
         ""},
        {"slingers in era one",
         [&] { return finalEra(1, [](SimulationState& s) { s.units()[0].kind = 8; }); }, ""},
        {"market project",
         [&] { return finalEra(1, [](SimulationState& s) { s.settlements()[0].project = 8; }); }, city},
        {"market standing",
         [&] { return finalEra(1, [](SimulationState& s) { s.settlements()[1].marketMarker = true; }); },
         city},
        {"galley project",
         [&] { return finalEra(1, [](SimulationState& s) { s.settlements()[0].project = 6; }); }, city},
        {"caravan project",
         [&] { return finalEra(1, [](SimulationState& s) { s.settlements()[0].project = 15; }); }, ""},
        {"market before the final-era rules",
         [&] {
             return finalEra(1, [](SimulationState& s) {
                 s.matchRules().gameplayRevision = 15;
                 s.settlements()[0].project = 8;
             });
         },
         ""},
    });
}

TEST(RulesAndOutcomeBlock, TheWinnerMustMeetItsWinningCondition) {
    const char* unmet = "final record does not satisfy its winning condition";
    const auto win = [](std::uint8_t condition, const std::function<void(SimulationState&)>& change) {
        return decided([condition, change](SimulationState& s) {
            s.matchRules().victorySet = 15;
            s.winningCondition() = condition;
            change(s);
            s.finalStandings() = s.computeFinalStandings();
        });
    };
    expectRefusals({
        {"conquest", [&] { return win(1, [](SimulationState&) {}); }, ""},
        {"conquest with a rival town",
         [&] {
             return win(1, [](SimulationState& s) {
                 s.settlements()[1].ownerPolity = 2;
                 s.occupations()[0].previousOwner = 1;
             });
         },
         unmet},
        {"score before the limit", [&] { return win(2, [](SimulationState&) {}); }, unmet},
        {"score at the limit",
         [&] {
             return win(2, [](SimulationState& s) {
                 s.turnCounter() = 150;
                 s.matchEndedTurn() = 150;
             });
         },
         ""},
        {"mastery short of twelve", [&] { return win(4, [](SimulationState&) {}); }, unmet},
        {"mastery",
         [&] { return win(4, [](SimulationState& s) {
                   s.researchStates()[0] = {1, 0, 0, 0x1FFE000201};
               }); },
         ""},
        {"wealth with too little gold",
         [&] {
             return win(8, [](SimulationState& s) {
                 s.wealthStreaks()[0].wealthTurns = 10;
                 s.treasuryAccounts()[0].balance = 499;
             });
         },
         unmet},
        {"wealth",
         [&] {
             return win(8, [](SimulationState& s) {
                 s.wealthStreaks()[0].wealthTurns = 10;
                 s.treasuryAccounts()[0].balance = 500;
             });
         },
         ""},
        {"winner without a standing",
         [&] {
             return win(1, [](SimulationState& s) {
                 s.matchOutcome() = 2;
                 s.winnerPolity() = 5;
             });
         },
         unmet},
    });
}

// The fixture's reserve part starts after the rules, the outcome and the two streaks.
constexpr std::size_t kReserveOffset = 9 + 9 + 8 + 2 * 9 + 8;

TEST(RulesAndOutcomeBlock, ProductionReservesAreCheckedAndStored) {
    SimulationState state = skirmishState();
    state.settlements()[1].productionReserve = 40;
    const Bytes valid = matchBlockBytes(state);
    const SimulationState read = readMatchBlock(state, valid);
    EXPECT_EQ(read.settlements()[0].productionReserve, 12u);
    EXPECT_EQ(read.settlements()[1].productionReserve, 40u);

    const char* entry = "production reserve entry is invalid or not canonical";
    struct Patch {
        std::size_t offset;
        std::uint64_t value;
        int width;
        const char* message;
    };
    const std::size_t first = kReserveOffset + 8;
    const std::size_t second = first + 12;
    const Patch patches[] = {
        {kReserveOffset, 3, 8, "production reserve count exceeds settlement count"},
        {first, 0, 8, entry},
        {second, 10, 8, entry},
        {first, 12, 8, entry},
        {first + 8, 0, 4, entry},
        {second + 8, 41, 4, entry},
    };
    for (const Patch& patch : patches) {
        Bytes bytes = valid;
        for (int i = 0; i < patch.width; ++i) {
            bytes[patch.offset + i] = static_cast<std::uint8_t>(patch.value >> (8 * i));
        }
        try {
            readMatchBlock(state, bytes);
            ADD_FAILURE() << "accepted " << patch.message;
        } catch (const SerializationError& error) {
            EXPECT_EQ(std::string(error.what()), patch.message);
        }
    }
}

} // namespace
} // namespace tavro::test

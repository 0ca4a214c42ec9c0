/*
 * Checks the rules that span a whole state, where settlements, groups, units, knowledge, ledger
 * and campaign revision must agree with one another. A refusal case starts from a fresh mid-game
 * state, breaks one rule and compares the complete error text; the standalone tests mostly take
 * the accepted side of the same limits, where readError returns an empty string. Because the text
 * must match exactly, a mutation also adjusts whatever fields would otherwise trip a different
 * rule. Knowledge is rebuilt from discs given by hand, so a test that moves a piece must supply
 * discs for its new place.
 */
#include "Support/RefusalTable.h"

#include "Codec/StateVersions.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavro::test {
namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// Art n sets bit n - 1, and bit 0 is set from the start: arts({4, 10}) is 1 + 8 + 512 = 521. Arts
// must lie between 1 and 64, as the shift is undefined outside that range.
std::uint64_t arts(std::initializer_list<unsigned> list) {
    std::uint64_t mask = 1;
    for (const unsigned art : list) {
        mask |= std::uint64_t{1} << (art - 1);
    }
    return mask;
}

// The player's knowledge: exactly what its settlement, units and settler party see, plus extra discs.
void playerKnowsOnlyWhatItSees(RawState& s, std::vector<std::pair<HexCoord, int>> extra = {},
                               int explorerSight = 3) {
    // Each pair is a centre and a sight radius: the settlement at (0, 0), the unit at (1, 0) and
    // the settler party at (-2, 1). These places are fixed, so a caller that moves one of them has
    // to add a disc for the new tile through extra.
    std::vector<std::pair<HexCoord, int>> discs = {{{0, 0}, 3}, {{1, 0}, 2}, {{-2, 1}, explorerSight}};
    discs.insert(discs.end(), extra.begin(), extra.end());
    s.knowledge[0] = knowledgeAround(1, makeTestWorld(8, 6).map, discs);
}

void rebuildWorldWithMountain(RawState& s, HexCoord mountain) {
    // The replacement has the same dimensions as the map used for knowledge, so only the terrain
    // of the one tile is meant to differ.
    putWorld(s, makeTestWorld(8, 6, {mountain}));
}

class WholeStateRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(WholeStateRefusals, NameTheBrokenRule) {
    // A case may name its version as a fourth value, which matters where a rule depends on the
    // version; the revision is then the highest that version allows.
    const std::uint32_t v = GetParam().version;
    RawState s = midGameState(v, v >= kOldestRetainedTarget ? *maxGameplayRevisionForTarget(v) : 1);
    GetParam().mutate(s);
    EXPECT_EQ(readError(s), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    SkirmishAndSeeding, WholeStateRefusals,
    ::testing::Values(Refusal{"ContinuationWithoutVictory", [](RawState& s) { s.continuation = 1; },
                              "post-victory continuation requires a player victory"},
                      Refusal{"ContinuationAfterDefeat",
                              [](RawState& s) {
                                  // Continuation is set here together with a finished match, but
                                  // the winner is polity 2 and not the player, so a decided
                                  // outcome alone is not enough.
                                  s.continuation = 1;
                                  s.outcome = 2;
                                  s.winner = 2;
                              },
                              "post-victory continuation requires a player victory"},
                      Refusal{"EasyRivalDefense",
                              [](RawState& s) {
                                  s.difficulty = 1;
                                  // Population and group size rise together, since a founding
                                  // group must match its settlement. Defense 68 is one above the
                                  // 67 that DifficultyScalesOnlyTheRivalsDefenses accepts for the
                                  // same population and difficulty.
                                  s.settlements[1].population = 400;
                                  s.groups[1].size = 400;
                                  s.settlements[1].defense = 68;
                              },
                              "settlement defense exceeds its difficulty-adjusted maximum"},
                      Refusal{"PlayerDefenseUnscaled",
                              [](RawState& s) {
                                  // The player's defense of 91 is one above the 90 accepted at
                                  // difficulty 1 for a population of 400, so raising the
                                  // difficulty to 3 does not lift the player's limit.
                                  s.difficulty = 3;
                                  s.settlements[1].defense = 84;
                                  s.settlements[0].population = 400;
                                  s.groups[0].size = 400;
                                  s.settlements[0].defense = 91;
                              },
                              "settlement defense exceeds its difficulty-adjusted maximum"},
                      Refusal{"ThreePolities",
                              [](RawState& s) {
                                  // The third polity also gets knowledge, research and an account,
                                  // and the next id moves past its id 11. That leaves the number
                                  // of polities as the rule to break.
                                  s.polities.push_back({11, 1});
                                  s.knowledge.push_back(fullKnowledge(11, makeTestWorld(8, 6).map));
                                  s.research.push_back({11});
                                  s.accounts.push_back({11});
                                  s.nextEntityId = 12;
                              },
                              "skirmish requires exactly two polities and a valid player polity"},
                      Refusal{"PlayerNotAPolity", [](RawState& s) { s.player = 3; },
                              "skirmish requires exactly two polities and a valid player polity"},
                      Refusal{"DecidedWithoutWinner", [](RawState& s) { s.outcome = 1; },
                              "a completed skirmish requires a valid winner polity"},
                      Refusal{"RunningWithWinner", [](RawState& s) { s.winner = 1; },
                              "an in-progress skirmish cannot name a winner"},
                      Refusal{"SameCivilizations", [](RawState& s) { s.polities[1].civilization = 1; },
                              "skirmish civilizations must be playable and different"},
                      Refusal{"TerminalFieldsOutsideSkirmish", [](RawState& s) { s.skirmish = 0; },
                              "non-skirmish state cannot carry terminal match fields"},
                      Refusal{"UnseededWithSettlements", [](RawState& s) { s.populationsSeeded = 0; },
                              "unseeded state cannot contain settlements or population groups"},
                      Refusal{"MissingFoundingSettlement", [](RawState& s) { s.groups[0].settlement = 99; },
                              "population group 5 references missing settlement 99"},
                      Refusal{"FoundingGroupSize",
                              [](RawState& s) {
                                  // The settlement has 250 people and its group 240; both are set
                                  // so that the mismatch does not depend on the fixture's numbers.
                                  s.settlements[0].population = 250;
                                  s.groups[0].size = 240;
                              },
                              "population group 5 does not match its associated settlement"},
                      Refusal{"FoundingGroupElsewhere", [](RawState& s) { s.groups[0].q = 1; },
                              "population group 5 does not match its associated settlement"},
                      Refusal{"TwoFoundingGroups",
                              [](RawState& s) {
                                  // The copy points at the same settlement 3 as the first group.
                                  // It needs an id other than 5, or the duplicate id would be a
                                  // second fault.
                                  s.groups[1] = s.groups[0];
                                  s.groups[1].id = 6;
                              },
                              "settlement 3 has multiple founding population groups"},
                      Refusal{"SettlementWithoutFounders",
                              [](RawState& s) { s.groups.erase(s.groups.begin() + 1); },
                              "every settlement requires one associated population group"},
                      Refusal{"LegacySettlementTooSmall",
                              [](RawState& s) {
                                  // Without groups both settlements count as legacy ones, and the
                                  // explorer's band is cleared because the group it referred to is
                                  // gone. Population 119 then falls just below the founding range,
                                  // as 201 in the next case falls just above it.
                                  s.groups.clear();
                                  s.explorers[0].band = 0;
                                  s.settlements[0].population = 119;
                                  s.settlements[0].defense = 82;
                              },
                              "orphan legacy settlement population 119 is outside founding range"},
                      Refusal{"LegacySettlementTooLarge",
                              [](RawState& s) {
                                  s.groups.clear();
                                  s.explorers[0].band = 0;
                                  s.settlements[1].population = 201;
                                  s.settlements[1].defense = 85;
                              },
                              "orphan legacy settlement population 201 is outside founding range"},
                      Refusal{"EventSequenceFloor",
                              [](RawState& s) {
                                  // With the ledger emptied the floor is still 5, so it does not
                                  // come from ledger entries alone. EventSequenceMayEqualTheFloor
                                  // shows that 5 itself is accepted.
                                  s.ledger.clear();
                                  s.nextEventSequence = 4;
                              },
                              "next domain event sequence 4 is smaller than required minimum 5"}),
    refusalName);

INSTANTIATE_TEST_SUITE_P(
    KnowledgeAndIds, WholeStateRefusals,
    ::testing::Values(
        Refusal{"ExplorerSightBeforeFortyThree", [](RawState& s) { playerKnowsOnlyWhatItSees(s, {}, 2); },
                "discovered bitset omits current explorer visibility", 42},
        Refusal{"ExplorerSightAtFortyThree", [](RawState& s) { playerKnowsOnlyWhatItSees(s, {}, 2); },
                "discovered bitset omits current explorer visibility"},
        Refusal{"SettlementSight",
                [](RawState& s) {
                    // The rival's city needs radius 3, as the disc in the next case gives it;
                    // radius 2 leaves its outer ring unknown.
                    s.knowledge[1] = knowledgeAround(2, makeTestWorld(8, 6).map, {{{4, -2}, 2}});
                },
                "discovered bitset omits current settlement visibility"},
        Refusal{"UnitSight",
                [](RawState& s) {
                    // The unit is moved away so that the city's disc cannot cover for it. The city
                    // now has its full radius 3, and only the disc of radius 1 around (4, 1) falls
                    // short.
                    s.units[1].r = 1;
                    s.knowledge[1] = knowledgeAround(2, makeTestWorld(8, 6).map, {{{4, -2}, 3}, {{4, 1}, 1}});
                },
                "discovered bitset omits current unit visibility"},
        Refusal{"SharedId", [](RawState& s) { s.explorers[0].id = 9; },
                "entity id 9 is duplicated in the shared sequence"},
        Refusal{"IdAtTheNextId", [](RawState& s) { s.nextEntityId = 10; },
                "entity id 10 is not below the next entity id 10"}),
    refusalName);

INSTANTIATE_TEST_SUITE_P(
    CampaignRules, WholeStateRefusals,
    ::testing::Values(
        Refusal{"ExplorerAtSeaWithoutCanoes",
                [](RawState& s) {
                    // The explorer and the band it carries move together, so they stay on one
                    // tile. The same tile (7, -1) is accepted in
                    // CoastalCanoesCarryABandOntoKnownCoastalWater once art 7 is known.
                    s.explorers[0].q = s.groups[2].q = 7;
                    s.explorers[0].r = s.groups[2].r = -1;
                },
                "explorer location is not habitable Land or researched known coastal Ocean", 42},
        Refusal{"ExplorerOnOpenSea",
                [](RawState& s) {
                    // Art 7 is known here, yet (8, -1) lies one tile farther out than the accepted
                    // (7, -1), and the art does not reach it.
                    s.research[0].mask = arts({7});
                    s.explorers[0].q = s.groups[2].q = 8;
                    s.explorers[0].r = s.groups[2].r = -1;
                },
                "explorer location is not habitable Land or researched known coastal Ocean"},
        Refusal{"GroupAtSeaWithoutCarrier",
                [](RawState& s) {
                    // The tile and the art would suit a carried band, but the group moves alone
                    // and the explorer's band is set to 0, which leaves it without a carrier.
                    s.research[0].mask = arts({7});
                    s.groups[2].q = 7;
                    s.groups[2].r = -1;
                    s.explorers[0].band = 0;
                },
                "population group is not habitable Land and has no legal coastal civilian carrier"},
        Refusal{"StoredFoodWithoutKiln", [](RawState& s) { s.settlements[0].storedFood = 21; },
                "settlement stored food 21 exceeds storage capacity 20"},
        Refusal{"StoredFoodWithKiln",
                [](RawState& s) {
                    // Art 8 raises the capacity from 20 to 60, so 61 is the first amount refused.
                    s.research[0].mask = arts({8});
                    s.settlements[0].storedFood = 61;
                },
                "settlement stored food 61 exceeds storage capacity 60"},
        Refusal{"FarmsBeyondReach",
                [](RawState& s) {
                    // From the city at (0, 0), the tile (1, -1) is adjacent but (2, -1) is two
                    // steps away.
                    s.settlements[0].farms = {{1, -1}, {2, -1}};
                },
                "settlement farms exceed retained campaign reach"},
        Refusal{"SevenFarmsAtFortyTwo",
                [](RawState& s) {
                    // The list holds all six neighbours of (0, 0) plus (2, -1), two steps out,
                    // which makes seven farms.
                    s.settlements[0].farms = {{0, -1}, {1, -1}, {2, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}};
                },
                "settlement farms exceed retained campaign reach", 42},
        Refusal{"WatchCairnsSight",
                [](RawState& s) {
                    // Art 3 widens the city's sight to 4, while the helper still supplies a disc
                    // of radius 3 around it.
                    s.research[0].mask = arts({3});
                    playerKnowsOnlyWhatItSees(s);
                },
                "discovered bitset omits researched city visibility"},
        Refusal{"ProvisionsBeforeLogistics",
                [](RawState& s) {
                    // The fifth value is the kind of entry and the sixth the amount: kind 9 is a
                    // provision debit, here of 5. Revision 19 refuses it, whereas revision 20
                    // accepts even 6.
                    s.match.gameplayRevision = 19;
                    s.ledger[1] = {2, 9, 1, 14, 9, 5, 20, 3};
                },
                "provision debit is inconsistent with campaign rules"},
        Refusal{"ProvisionsAboveSix", [](RawState& s) { s.ledger[1] = {2, 9, 1, 14, 9, 7, 20, 3}; },
                "provision debit is inconsistent with campaign rules"},
        Refusal{"PriorityDebitOfFour", [](RawState& s) { s.ledger[1] = {2, 9, 1, 14, 8, 4, 20, 3}; },
                "focus change debit is inconsistent with campaign rules"},
        Refusal{"CaravanParkedWithoutTheLimit",
                [](RawState& s) {
                    // Progress 16 on project 15 is accepted at revision 20, as
                    // ParkedProjectsUnderTheirRules shows. Under revision 19 the project itself is
                    // allowed but its progress must stay below the cost.
                    s.match.gameplayRevision = 19;
                    s.settlements[0].project = 15;
                    s.settlements[0].projectProgress = 16;
                },
                "settlement project progress must be below cost without organized warfare rules"},
        Refusal{"CaravanBeforeLogistics",
                [](RawState& s) {
                    // One revision lower than the case above, the project is refused outright,
                    // whatever its progress.
                    s.match.gameplayRevision = 18;
                    s.settlements[0].project = 15;
                },
                "settlement project requires newer campaign rules"},
        Refusal{"SpearlineUnderRevisionFive",
                [](RawState& s) {
                    s.match.gameplayRevision = 5;
                    s.settlements[0].project = 9;
                },
                "settlement project requires newer campaign rules"},
        Refusal{"SpearlineUnitUnderRevisionFive",
                [](RawState& s) {
                    s.match.gameplayRevision = 5;
                    // The strength and movement are changed along with the kind, so the unit is
                    // not left with the figures of its former kind.
                    s.units[0].kind = 5;
                    s.units[0].strength = 13;
                    s.units[0].movement = 3;
                },
                "unit kind requires newer campaign rules"},
        Refusal{"FourthWarbandInTheField",
                [](RawState& s) {
                    // Three more units of kind 1 join the one already on (1, 0), which makes four
                    // on a tile outside any city. The next id then has to rise above 13.
                    for (std::uint64_t id = 11; id <= 13; ++id) {
                        s.units.push_back(RawUnit{id, 1, 1, 0, 1, 10, 100, 4, 0, 0, 2, 1, 0});
                    }
                    s.nextEntityId = 14;
                },
                "formation role exceeds tile capacity"},
        Refusal{"MountainSettlement",
                [](RawState& s) {
                    // Only the terrain changes in this case and the two after it; the settlement,
                    // the explorer and the unit in turn find a mountain beneath them.
                    rebuildWorldWithMountain(s, {0, 0});
                },
                "terrain movement state contains mountain settlement at (0, 0)"},
        Refusal{"MountainExplorer",
                [](RawState& s) {
                    rebuildWorldWithMountain(s, {-2, 1});
                },
                "terrain movement state contains mountain explorer at (-2, 1)"},
        Refusal{"MountainGroundUnit",
                [](RawState& s) {
                    rebuildWorldWithMountain(s, {1, 0});
                },
                "terrain movement state contains mountain ground unit at (1, 0)"},
        Refusal{"LocalCommerceUnderLegacyRules",
                [](RawState& s) {
                    // The receipts of 3 and 4 add up to the lifetime 7, so the ledger agrees with
                    // the account and only revision 1 is at odds with them.
                    s.match.gameplayRevision = 1;
                    s.accounts[0].localCommerce = 7;
                    s.ledger.push_back({3, 10, 1, 15, 7, 3, 23});
                    s.ledger.push_back({4, 10, 1, 15, 7, 4, 27});
                },
                "legacy rules cannot contain local commerce receipts"},
        Refusal{"LocalCommerceLedgerShort",
                [](RawState& s) {
                    // Only 3 of the 7 lifetime receipts have an entry.
                    s.accounts[0].localCommerce = 7;
                    s.ledger.push_back({3, 10, 1, 15, 7, 3, 23});
                },
                "local commerce ledger does not match lifetime receipts"},
        Refusal{"LocalCommerceLedgerOverflows",
                [](RawState& s) {
                    s.turn = kMax / 4;
                    s.accounts[0].localCommerce = 5;
                    // Each amount is 2^63, so the two add up to 2^64, which wraps to 0 in 64 bits.
                    // The sum has to be checked for overflow before it is compared with the
                    // lifetime figure of 5.
                    s.ledger.push_back({3, 10, 1, 15, 7, kMax / 2 + 1, 0});
                    s.ledger.push_back({4, 10, 1, 15, 7, kMax / 2 + 1, 0});
                },
                "local commerce ledger overflows"}),
    refusalName);

// Both cities have 400 people at difficulty 1, yet the rival stands at 67 and the player at 90;
// each is one below a value refused in the cases above.
TEST(WholeState, DifficultyScalesOnlyTheRivalsDefenses) {
    RawState s = midGameState(43, 22);
    s.difficulty = 1;
    s.settlements[1].population = 400;
    s.groups[1].size = 400;
    s.settlements[1].defense = 67;
    s.settlements[0].population = 400;
    s.groups[0].size = 400;
    s.settlements[0].defense = 90;
    EXPECT_EQ(readError(s), "");
}

TEST(WholeState, DecidedSkirmishWithItsWinner) {
    RawState s = midGameState(26);
    s.outcome = 2;
    s.winner = 2;
    EXPECT_EQ(readError(s), "");
}

// Groups may be missing altogether, which differs from SettlementWithoutFounders, where only one
// of them is removed.
TEST(WholeState, LegacySettlementsWithoutFoundingGroups) {
    RawState s = midGameState(43, 22);
    s.groups.clear();
    s.explorers[0].band = 0;
    EXPECT_EQ(readError(s), "");
    // Seeded but without a generated world: allowed once a turn has passed or a settlement stands.
    RawState fresh = freshState(43);
    fresh.populationsSeeded = 1;
    EXPECT_EQ(readError(fresh), "uninitialized seeded state requires an elapsed turn or legacy settlement");
    // One elapsed turn is enough by itself. The turn is set back to 0 below, so that the legacy
    // settlement alone has to justify the seeded state.
    fresh.turn = 1;
    EXPECT_EQ(readError(fresh), "");
    fresh.turn = 0;
    RawSettlement legacy;
    legacy.id = 1;
    fresh.settlements = {legacy};
    fresh.nextEntityId = 2;
    fresh.nextEventSequence = 1;
    EXPECT_EQ(readError(fresh), "");
    // The ids and the event sequence move up with the new group, so its mere presence is what gets
    // refused.
    fresh.groups = {RawGroup{2, 0, 0, 150, 1, 1, 1, 1}};
    fresh.nextEntityId = 3;
    fresh.nextEventSequence = 2;
    EXPECT_EQ(readError(fresh), "uninitialized world cannot contain population groups");
}

TEST(WholeState, EventSequenceMayEqualTheFloor) {
    RawState s = midGameState(43, 22);
    s.ledger.clear();
    s.nextEventSequence = 5;
    EXPECT_EQ(readError(s), "");
}

TEST(WholeState, ExplorerSightEndsAtThreeTiles) {
    RawState s = midGameState(42, 18);
    playerKnowsOnlyWhatItSees(s);
    EXPECT_EQ(readError(s), "");
}

TEST(WholeState, ASupplyCaravanSeesOnlyItsOwnTile) {
    RawState s = midGameState(43, 22);
    s.research[0].mask = arts({4, 10});
    // Entity 11 stands at (-5, 5) and the player knows only that tile, radius 0. As an ordinary
    // explorer it would need more, so the first read fails; listing id 11 among the caravans is
    // the only change before the second read succeeds.
    s.explorers.push_back(RawExplorer{11, 1, -5, 5, 0, 0});
    s.nextEntityId = 12;
    playerKnowsOnlyWhatItSees(s, {{{-5, 5}, 0}});
    EXPECT_EQ(readError(s), "discovered bitset omits current explorer visibility");
    s.match.caravans = {RawCaravan{11, 1}};
    EXPECT_EQ(readError(s), "");
}

TEST(WholeState, CoastalCanoesCarryABandOntoKnownCoastalWater) {
    RawState s = midGameState(43, 22);
    s.research[0].mask = arts({7});
    s.explorers[0].q = s.groups[2].q = 7;
    s.explorers[0].r = s.groups[2].r = -1;
    EXPECT_EQ(readError(s), "");
    // The art stays known and nothing moves: revision 17 does not grant the crossing that revision
    // 22 does.
    s.match.gameplayRevision = 17;
    EXPECT_EQ(readError(s), "explorer location is not habitable Land or researched known coastal Ocean");
}

TEST(WholeState, FoodStorageAndCityVisibilityFollowResearch) {
    RawState s = midGameState(43, 22);
    s.research[0].mask = arts({8});
    s.settlements[0].storedFood = 60;
    EXPECT_EQ(readError(s), "");
    s.research[0].mask = arts({3});
    // Replacing the mask drops art 8, so the capacity is 20 again and the stored 60 has to go
    // before city sight is tested. The extra disc of radius 4 covers what art 3 reveals.
    s.settlements[0].storedFood = 0;
    playerKnowsOnlyWhatItSees(s, {{{0, 0}, 4}});
    EXPECT_EQ(readError(s), "");
}

TEST(WholeState, FarmProjectsWithoutTilesSurviveOnlyUnderTheRulesThatStopThem) {
    RawState s = midGameState(43, 20);
    // The city moves to (6, 0) with its group, and the farms take its neighbours (6, -1), (5, 0)
    // and (5, 1). The other three, (7, -1), (7, 0) and (6, 1), offer no eligible land, so farm
    // project 4 has nowhere to build.
    s.settlements[0].q = s.groups[0].q = 6;
    s.settlements[0].farms = {{6, -1}, {5, 0}, {5, 1}};
    s.settlements[0].project = 4;
    s.settlements[0].projectProgress = 0;
    s.units[0].q = 5;
    playerKnowsOnlyWhatItSees(s, {{{6, 0}, 3}, {{5, 0}, 2}});
    EXPECT_EQ(readError(s), "settlement active farm project has no eligible adjacent unclaimed Land tile "
                            "under its research rules");
    // The state is otherwise unchanged: revision 20 refuses the stranded project and revision 21
    // lets it stand.
    s.match.gameplayRevision = 21;
    EXPECT_EQ(readError(s), "");
}

TEST(WholeState, ParkedProjectsUnderTheirRules) {
    RawState caravan = midGameState(43, 20);
    caravan.research[0].mask = arts({4, 10});
    caravan.settlements[0].project = 15;
    caravan.settlements[0].projectProgress = 16;
    EXPECT_EQ(readError(caravan), "");

    // For the warband the accepted progress is 12, already at version 40 with revision 13.
    RawState warband = midGameState(40, 13);
    warband.settlements[0].projectProgress = 12;
    EXPECT_EQ(readError(warband), "");
}

TEST(WholeState, CityPriorityAndProvisionDebitsUnderTheirRules) {
    RawState priority = midGameState(36, 9);
    priority.ledger[1] = {2, 9, 1, 14, 8, 5, 20, 3};
    EXPECT_EQ(readError(priority), "");
    // The debit of 5 is legal from revision 9 but not at 8. A debit of 4 is refused as well, in
    // PriorityDebitOfFour.
    priority.match.gameplayRevision = 8;
    EXPECT_EQ(readError(priority), "focus change debit is inconsistent with campaign rules");

    RawState provisions = midGameState(43, 20);
    provisions.ledger[1] = {2, 9, 1, 14, 9, 6, 20, 3};
    EXPECT_EQ(readError(provisions), "");
}

TEST(WholeState, FocusBeyondWayfaringNeedsCitySpecialization) {
    RawState s = midGameState(36, 9);
    s.settlements[0].focus = 5;
    EXPECT_EQ(readError(s), "");
    s.match.gameplayRevision = 8;
    EXPECT_EQ(readError(s), "settlement focus requires city specialization rules");
}

TEST(WholeState, TileCapacityOfFormations) {
    // Swaps the first unit for the given number of warbands on one tile. The warbands take ids
    // from 9 upward and the last unit gets the id after them, which keeps ids unique and
    // ascending: three warbands get 9 to 11, the last unit 12, and the next id is 13.
    const auto withWarbands = [](std::uint8_t revision, HexCoord tile, int count) {
        RawState s = midGameState(43, revision);
        s.units.erase(s.units.begin());
        for (int i = 0; i < count; ++i) {
            s.units.insert(s.units.begin() + i, RawUnit{static_cast<std::uint64_t>(9 + i), 1, tile.q, tile.r,
                                                        1, 10, 100, 4, 0, 0, 2, 1, 0});
        }
        s.units.back().id = 9 + static_cast<std::uint64_t>(count);
        s.nextEntityId = 10 + static_cast<std::uint64_t>(count);
        return s;
    };
    EXPECT_EQ(readError(withWarbands(22, {1, 0}, 3)), "");
    EXPECT_EQ(readError(withWarbands(22, {1, 0}, 4)), "formation role exceeds tile capacity");
    // The city tile (0, 0) holds four warbands where open ground holds three. At revision 13 four
    // are too many even there, and revision 12 accepts six.
    EXPECT_EQ(readError(withWarbands(22, {0, 0}, 4)), "");
    EXPECT_EQ(readError(withWarbands(22, {0, 0}, 5)), "formation role exceeds tile capacity");
    EXPECT_EQ(readError(withWarbands(13, {0, 0}, 4)), "formation role exceeds tile capacity");
    EXPECT_EQ(readError(withWarbands(12, {0, 0}, 6)), "");
    // Two support units fit beside three frontline units; a third archer does not.
    RawState mixed = withWarbands(22, {1, 0}, 3);
    // Ids continue at 13, after the 12 given to the last unit by the helper.
    for (std::uint64_t id = 13; id <= 15; ++id) {
        mixed.units.push_back(RawUnit{id, 1, 1, 0, 2, 8, 100, 4, 0, 3, 2, 1, 0});
    }
    mixed.nextEntityId = 16;
    EXPECT_EQ(readError(mixed), "formation role exceeds tile capacity");
    mixed.units.pop_back();
    EXPECT_EQ(readError(mixed), "");
}

TEST(WholeState, MountainsMatterFromTerrainMovement) {
    RawState s = midGameState(29, 2);
    rebuildWorldWithMountain(s, {0, 0});
    EXPECT_EQ(readError(s), "");
    // The same state is read again one version and one revision later, so the mountain under the
    // city becomes an error only through the newer rules.
    s.version = 30;
    s.match.gameplayRevision = 3;
    EXPECT_EQ(readError(s), "terrain movement state contains mountain settlement at (0, 0)");
}

TEST(WholeState, LocalCommerceMatchesItsLedger) {
    RawState s = midGameState(32, 5);
    s.accounts[0].localCommerce = 7;
    // The two receipts, 3 and 4, add up to the lifetime 7 exactly.
    s.ledger.push_back({3, 10, 1, 15, 7, 3, 23});
    s.ledger.push_back({4, 10, 1, 15, 7, 4, 27});
    EXPECT_EQ(readError(s), "");
}

// After a decided match the streaks are no longer kept up: gold spent under Keep Going may leave one
// standing below the wealth balance.
TEST(WholeState, AWealthStreakOutlivesItsBalanceOnceTheMatchIsDecided) {
    RawState s = midGameState(43, 22);
    s.match.victorySet = 1 | 8;
    // A streak of 3 is refused while the match is running, since the balance does not support it.
    s.match.wealthStreaks[0].second = 3;
    EXPECT_EQ(readError(s), "wealth streak is invalid");
    s.outcome = 1;
    s.winner = 1;
    // Continuation is legal here because the winner is polity 1, the player. The end turn, the
    // winning condition and one standing for each polity complete the decided match.
    s.continuation = 1;
    s.match.winningCondition = 1;
    s.match.matchEndedTurn = 19;
    s.match.finalStandings = {RawStanding{1, 150, 0, 20, 1, 0, 3}, RawStanding{2, 0, 1, 0, 0, 0, 0}};
    EXPECT_EQ(readError(s), "");
}

} // namespace
} // namespace tavro::test

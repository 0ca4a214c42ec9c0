/*
 * Checks how the state reader treats match fields, world identity, relations, contacts, research,
 * treasury accounts and the treasury ledger. Most cases are table rows: a valid mid-game state is
 * changed in raw form, encoded and read, and the exact error text is compared. The plain tests
 * after the tables cover accepted limits, values filled in for older versions, record counts and
 * trailing bytes. Many of them are the accepted side of a refused row, so a limit that moves
 * should be changed in both places.
 */
#include "Support/RefusalTable.h"

#include "Codec/StateVersions.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavro::test {
namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// One fixture serves all the tables below; each suite only adds its own group of rows, and
// refusalName turns a row into the test's name.
class RealmBlockRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(RealmBlockRefusals, NameTheBrokenField) {
    const std::uint32_t v = GetParam().version;
    // Versions below kOldestRetainedTarget have no revision looked up and use 1. The others take
    // the highest gameplay revision of their target, and the lookup's result is dereferenced
    // unchecked, so a new row must name a version that has one.
    RawState s = midGameState(v, v >= kOldestRetainedTarget ? *maxGameplayRevisionForTarget(v) : 1);
    // The change is made to the raw record before encoding, so the broken value reaches the reader
    // in the stream. Since the message is compared in full, a row must break its field without
    // tripping an earlier check.
    GetParam().mutate(s);
    EXPECT_EQ(readError(s), GetParam().message);
}

// A war that ended: declared on turn 15 by polity 2, peace accepted by polity 1 on turn 17.
RawRelation endedWar() {
    // Stance 0 is peace and 1 is war. A peaceful relation that still carries a declaration needs
    // the two acceptance fields set below; without them it is refused as in the UnresolvedWar row.
    // Rows about envoys, trade or offers in peacetime start from this value, so only the field
    // they set is wrong.
    RawRelation r{1, 2, 0, 15, 2};
    r.peaceAcceptedTurn = 17;
    r.peaceAccepter = 1;
    return r;
}

// A number after the message is the format version the row is encoded in; rows without one use the
// default of Refusal. Difficulty 4 shows why this matters: it is refused at version 27 but read at
// 28, while 0 and 5 are refused without naming a version.
INSTANTIATE_TEST_SUITE_P(
    MatchFieldsAndWorld, RealmBlockRefusals,
    ::testing::Values(
        Refusal{"SkirmishMarker", [](RawState& s) { s.skirmish = 2; },
                "skirmish marker 2 is invalid; expected 0 or 1"},
        Refusal{"Outcome", [](RawState& s) { s.outcome = 3; }, "match outcome 3 is invalid"},
        Refusal{"DifficultyZero", [](RawState& s) { s.difficulty = 0; }, "match difficulty 0 is invalid"},
        Refusal{"DifficultyFive", [](RawState& s) { s.difficulty = 5; }, "match difficulty 5 is invalid"},
        Refusal{"ChillBeforeTwentyEight", [](RawState& s) { s.difficulty = 4; },
                "match difficulty 4 is invalid", 27},
        Refusal{"Continuation", [](RawState& s) { s.continuation = 2; },
                "post-victory continuation marker is invalid"},
        Refusal{"MapKind", [](RawState& s) { s.worldMapKind = 3; }, "world map kind is invalid"},
        Refusal{"GeneratedWithChecksum", [](RawState& s) { s.authoredChecksum = 5; },
                "generated world carries authored identity data"},
        Refusal{"GeneratedWithVersion", [](RawState& s) { s.authoredVersion = 1; },
                "generated world carries authored identity data", 16},
        Refusal{"GeneratedWithOneStart",
                [](RawState& s) {
                    // Only one of the two starts is moved and the other stays at the origin. A
                    // generated world may leave both starts unset or give a valid pair, but not
                    // half of one.
                    s.persiaQ = 4;
                    s.persiaR = -1;
                },
                "generated world historical starts are invalid"},
        Refusal{"GeneratedStartsAtSea",
                [](RawState& s) {
                    // These starts are ten hexes apart, so the distance is not what fails here;
                    // the positions are.
                    s.greeceQ = -7;
                    s.persiaQ = 3;
                },
                "generated world historical starts are invalid"},
        Refusal{"AuthoredStartsFiveApart",
                [](RawState& s) {
                    s.worldMapKind = 2;
                    s.authoredVersion = 1;
                    s.authoredChecksum = 99;
                    // From -2 to 3 is five hexes, refused even though the version and checksum are
                    // acceptable. The test WorldStartsSixApartAreAccepted reads -3 and 3, six
                    // hexes, which puts the limit between the two.
                    s.greeceQ = -2;
                    s.persiaQ = 3;
                },
                "authored world identity or historical starts are invalid"},
        Refusal{"AuthoredWithoutChecksum",
                [](RawState& s) {
                    s.worldMapKind = 2;
                    s.authoredVersion = 1;
                    // The starts are the accepted pair and the version is 1, which leaves the
                    // checksum, still zero, as the only reason to refuse.
                    s.greeceQ = -3;
                    s.persiaQ = 3;
                },
                "authored world identity or historical starts are invalid"},
        Refusal{"AuthoredVersionTwo",
                [](RawState& s) {
                    s.worldMapKind = 2;
                    // Everything but the version matches the authored world that is accepted
                    // further down, so this row fails on the 2 alone.
                    s.authoredVersion = 2;
                    s.authoredChecksum = 99;
                    s.greeceQ = -3;
                    s.persiaQ = 3;
                },
                "authored world identity or historical starts are invalid"}),
    refusalName);

// The base state is at turn 20 with polities 1 and 2 and one relation between them, a war declared
// on turn 15 by polity 2. This is why 21 counts as a later turn, 3 as an outsider and pair (1, 3)
// as a missing polity. Pairs must be stored low id first and strictly increasing, so a repeated
// pair fails the order check and needs no check of its own.
INSTANTIATE_TEST_SUITE_P(
    Relations, RealmBlockRefusals,
    ::testing::Values(
        Refusal{"SelfPair",
                [](RawState& s) {
                    s.relations = {RawRelation{3, 3, 1, 15, 3}};
                },
                "diplomatic relation pair (3, 3) is not ordered low before high at index 0"},
        Refusal{"HighBeforeLow",
                [](RawState& s) {
                    s.relations = {RawRelation{2, 1, 1, 15, 2}};
                },
                "diplomatic relation pair (2, 1) is not ordered low before high at index 0"},
        Refusal{"Repeated", [](RawState& s) { s.relations.push_back(s.relations[0]); },
                "diplomatic relation pair (1, 2) is not strictly increasing at index 1"},
        Refusal{"MissingPolity",
                [](RawState& s) {
                    // Polity 3 declares the war and is part of the pair, so the declarer is valid
                    // and only its absence from the polity list is wrong.
                    s.relations = {RawRelation{1, 3, 1, 15, 3}};
                },
                "diplomatic relation pair (1, 3) references a missing polity"},
        Refusal{"Stance", [](RawState& s) { s.relations[0].stance = 2; }, "diplomatic stance 2 is invalid"},
        Refusal{"DeclaredLater", [](RawState& s) { s.relations[0].declaredTurn = 21; },
                "diplomatic relation declared turn 21 is later than turn 20"},
        Refusal{"DeclaredByOutsider", [](RawState& s) { s.relations[0].declaring = 3; },
                "diplomatic relation declaring polity 3 is not part of pair (1, 2)"},
        Refusal{"WarWithoutDeclarer",
                [](RawState& s) {
                    // Both the declarer and the turn are cleared, so the relation is consistent in
                    // itself; it fails because a war has to name one of its two sides as declarer.
                    s.relations[0].declaring = 0;
                    s.relations[0].declaredTurn = 0;
                },
                "diplomatic relation declaring polity 0 is not part of pair (1, 2)"},
        Refusal{"TurnWithoutDeclarer",
                [](RawState& s) {
                    // The opposite half: peace with no declarer but a declaration turn of 4.
                    // Declarer and turn have to be absent together.
                    s.relations = {RawRelation{1, 2, 0, 4, 0, 0, 1}};
                },
                "diplomatic relation declaring polity 0 is not part of pair (1, 2)", 21},
        Refusal{"UnresolvedWar", [](RawState& s) { s.relations[0].stance = 0; },
                "peaceful diplomatic relation carries an unresolved war"},
        Refusal{"EnvoyWithoutTerm",
                [](RawState& s) {
                    // Starting from an ended war keeps the relation peaceful, so the envoy without
                    // an end turn is what gets refused.
                    s.relations[0] = endedWar();
                    s.relations[0].envoy = 1;
                },
                "diplomatic envoy term is malformed"},
        Refusal{"TermWithoutEnvoy", [](RawState& s) { s.relations[0].nonAggressionUntil = 30; },
                "diplomatic envoy term is malformed"},
        Refusal{"EnvoyOutsider",
                [](RawState& s) {
                    s.relations[0] = endedWar();
                    s.relations[0].envoy = 5;
                    s.relations[0].nonAggressionUntil = 30;
                },
                "diplomatic envoy term is malformed"},
        Refusal{"TradeTurnWithoutOpener", [](RawState& s) { s.relations[0].tradeOpenedTurn = 3; },
                "diplomatic trade history is malformed"},
        Refusal{"TradeOpenedLater",
                [](RawState& s) {
                    s.relations[0] = endedWar();
                    s.relations[0].tradeOpener = 1;
                    // Turn 21 is one past the state's turn 20. The opener is a valid side of the
                    // pair, so only the date can fail.
                    s.relations[0].tradeOpenedTurn = 21;
                },
                "diplomatic trade history is malformed"},
        Refusal{"TradeOpenedByOutsider",
                [](RawState& s) {
                    s.relations[0] = endedWar();
                    s.relations[0].tradeOpener = 4;
                },
                "diplomatic trade history is malformed"},
        Refusal{"WarLeavesTradeOpen",
                [](RawState& s) {
                    // The war is still running and the road opened on turn 5 has no closer. From
                    // version 23 this is refused; version 22 repairs it, as tested further down.
                    s.relations[0].tradeOpener = 1;
                    s.relations[0].tradeOpenedTurn = 5;
                },
                "diplomatic trade closure is malformed"},
        Refusal{"ClosedTurnWithoutCloser",
                [](RawState& s) {
                    s.relations[0] = endedWar();
                    s.relations[0].tradeClosedTurn = 15;
                },
                "diplomatic trade closure is malformed"},
        Refusal{"ClosedBeforeOpened",
                [](RawState& s) {
                    // Opening on turn 16 and closing on turn 15 are both in the past and both name
                    // a side of the pair, so only their order is wrong.
                    s.relations[0].tradeOpener = 1;
                    s.relations[0].tradeOpenedTurn = 16;
                    s.relations[0].tradeCloser = 2;
                    s.relations[0].tradeClosedTurn = 15;
                },
                "diplomatic trade closure is malformed"},
        Refusal{"ClosedWithoutOpening",
                [](RawState& s) {
                    s.relations[0].tradeCloser = 2;
                    s.relations[0].tradeClosedTurn = 15;
                },
                "diplomatic trade closure is malformed"},
        Refusal{"PeaceOfferAtPeace",
                [](RawState& s) {
                    // The offer itself is well formed, with a valid side and a past turn. It is
                    // refused because an offer can only stand while the war lasts.
                    s.relations[0] = endedWar();
                    s.relations[0].peaceOfferer = 1;
                    s.relations[0].peaceOfferedTurn = 16;
                },
                "diplomatic peace offer is malformed"},
        Refusal{"PeaceOfferTurnAlone", [](RawState& s) { s.relations[0].peaceOfferedTurn = 16; },
                "diplomatic peace offer is malformed"},
        Refusal{"PeaceOfferLater",
                [](RawState& s) {
                    s.relations[0].peaceOfferer = 2;
                    s.relations[0].peaceOfferedTurn = 21;
                },
                "diplomatic peace offer is malformed"},
        Refusal{"AcceptedTurnAlone", [](RawState& s) { s.relations[0].peaceAcceptedTurn = 3; },
                "diplomatic peace acceptance is malformed"},
        Refusal{"AcceptedLater",
                [](RawState& s) {
                    s.relations[0] = endedWar();
                    s.relations[0].peaceAcceptedTurn = 25;
                },
                "diplomatic peace acceptance is malformed"},
        Refusal{"NoAgreement",
                [](RawState& s) {
                    // A peaceful relation with no ended war, envoy term or trade says nothing, so
                    // it must be left out of the list and not stored empty.
                    s.relations = {RawRelation{1, 2}};
                },
                "peaceful diplomatic relation carries no agreement"},
        Refusal{"NoAgreementAtVersionTwentyOne",
                [](RawState& s) {
                    s.relations = {RawRelation{1, 2}};
                },
                "peaceful diplomatic relation carries no agreement", 21}),
    refusalName);

// Bit n-1 of the research mask stands for art n, and bit 0, the hearth, must be set: 0b10 has art
// 2 without it. 0x2001 adds art 14 and 0x2000001 adds art 26, each too new for the version of its
// row. 0x3FFFFFFFFF sets 38 bits and so includes art 38, one past the last art, which is also
// refused as a current art. Art 1 cannot be current because a valid mask already has it.
INSTANTIATE_TEST_SUITE_P(
    ContactsAndResearch, RealmBlockRefusals,
    ::testing::Values(Refusal{"ContactOrder",
                              [](RawState& s) {
                                  s.contacts = {RawContact{2, 1, 9}};
                              },
                              "polity contact pair (2, 1) is not ordered low before high at index 0"},
                      Refusal{"ContactRepeated", [](RawState& s) { s.contacts.push_back(s.contacts[0]); },
                              "polity contact pair (1, 2) is not strictly increasing at index 1"},
                      Refusal{"ContactMissingPolity",
                              [](RawState& s) {
                                  s.contacts = {RawContact{1, 4, 9}};
                              },
                              "polity contact pair (1, 4) references a missing polity"},
                      Refusal{"ResearchCount", [](RawState& s) { s.research.pop_back(); },
                              "research state count does not match polity count"},
                      Refusal{"ResearchOrder", [](RawState& s) { std::swap(s.research[0], s.research[1]); },
                              "research polity is not canonical at index 0"},
                      Refusal{"MaskWithoutHearth", [](RawState& s) { s.research[1].mask = 0b10; },
                              "completed research mask is invalid"},
                      Refusal{"MaskBeyondEraOneAtTwentyOne", [](RawState& s) { s.research[1].mask = 0x2001; },
                              "completed research mask is invalid", 21},
                      Refusal{"MaskBeyondEraTwoAtTwentyFour",
                              [](RawState& s) { s.research[1].mask = 0x2000001; },
                              "completed research mask is invalid", 24},
                      Refusal{"MaskBeyondEraThree", [](RawState& s) { s.research[1].mask = 0x3FFFFFFFFFull; },
                              "completed research mask is invalid"},
                      Refusal{"ProgressWithoutArt", [](RawState& s) { s.research[1].progress = 1; },
                              "research progress requires a current art"},
                      Refusal{"CurrentArtOne", [](RawState& s) { s.research[0].art = 1; },
                              "current research state is invalid"},
                      Refusal{"CurrentArt38", [](RawState& s) { s.research[0].art = 38; },
                              "current research state is invalid"},
                      Refusal{"CurrentArtMastered", [](RawState& s) { s.research[1].art = 2; },
                              "current research state is invalid"},
                      Refusal{"CurrentArtWithoutPrerequisite", [](RawState& s) { s.research[0].art = 6; },
                              "current research state is invalid"},
                      Refusal{"EraTwoArtAtTwentyOne",
                              [](RawState& s) {
                                  // 0x7F masters arts 1 to 7, which is enough to select art 14.
                                  // The same pair is accepted at version 22, so this row fails on
                                  // the version alone.
                                  s.research[0].mask = 0x7F;
                                  s.research[0].art = 14;
                              },
                              "current research state is invalid", 21},
                      Refusal{"EraThreeArtAtTwentyFour",
                              [](RawState& s) {
                                  // 0x1FFFFFF sets 25 bits, arts 1 to 25, so no earlier art is
                                  // lacking for art 26; the version is what rules it out.
                                  s.research[0].mask = 0x1FFFFFF;
                                  s.research[0].art = 26;
                              },
                              "current research state is invalid", 24},
                      Refusal{"EraTwoArtWithFiveEraOneArts",
                              [](RawState& s) {
                                  // 0x3F is the hearth and five more arts, one short of the 0x7F
                                  // that makes art 14 selectable.
                                  s.research[0].mask = 0x3F;
                                  s.research[0].art = 14;
                              },
                              "current research state is invalid"}),
    refusalName);

// Settled trade must match the relations exactly, while market gold and local commerce only have
// an upper limit that grows with the turn. At turn 20 that limit is 9 * 20 * 2 = 360, so 361 is
// refused. The balance may not exceed the sum of an account's income, which is 30 for the first
// account, so 31 fails.
INSTANTIATE_TEST_SUITE_P(
    Treasury, RealmBlockRefusals,
    ::testing::Values(Refusal{"AccountCount", [](RawState& s) { s.accounts.pop_back(); },
                              "treasury account count does not match polity count"},
                      Refusal{"AccountOrder", [](RawState& s) { std::swap(s.accounts[0], s.accounts[1]); },
                              "treasury polity is not canonical at index 0"},
                      Refusal{"SettledWithoutRoutes", [](RawState& s) { s.accounts[1].settledTrade = 1; },
                              "treasury settled trade gold does not match route history"},
                      Refusal{"SettledShortOfRoutes",
                              [](RawState& s) {
                                  // The road is open from turn 5 to turn 15 and so owes each side
                                  // 15 - 5 = 10 gold. Only the first account gets its 10; the
                                  // second still has 0, which breaks the match.
                                  s.relations[0].tradeOpener = 1;
                                  s.relations[0].tradeOpenedTurn = 5;
                                  s.relations[0].tradeCloser = 2;
                                  s.relations[0].tradeClosedTurn = 15;
                                  s.accounts[0].settledTrade = 10;
                              },
                              "treasury settled trade gold does not match route history"},
                      Refusal{"MarketBeyondHistory",
                              [](RawState& s) { s.accounts[1].market = 9 * 20 * 2 + 1; },
                              "treasury market gold exceeds possible market history", 25},
                      Refusal{"BalanceBeyondIncome", [](RawState& s) { s.accounts[0].balance = 31; },
                              "treasury balance exceeds settled income"},
                      Refusal{"LocalCommerceBeyondHistory",
                              [](RawState& s) { s.accounts[1].localCommerce = 361; },
                              "treasury local commerce exceeds possible history"},
                      Refusal{"IncomeOverflows",
                              [](RawState& s) {
                                  // The huge turn lifts the history limits out of the way so that
                                  // the sum is reached. The road counts from turn 0 to its closing
                                  // on turn 15, giving both accounts 15. For the second account 15
                                  // + (kMax - 14) is kMax + 1, one more than 64 bits hold.
                                  s.turn = kMax / 4;
                                  s.relations[0].tradeOpener = 1;
                                  s.relations[0].tradeCloser = 2;
                                  s.relations[0].tradeClosedTurn = 15;
                                  s.accounts[0].settledTrade = 15;
                                  s.accounts[1].settledTrade = 15;
                                  s.accounts[1].market = kMax - 14;
                              },
                              "aggregate treasury income overflows"},
                      Refusal{"LifetimeOverflowsWithABalance",
                              [](RawState& s) {
                                  s.turn = kMax / 4;
                                  // Each part is 2^63, so market and local commerce fit alone but
                                  // add up to 2^64. This overflow is found when local commerce is
                                  // added, hence a different message from the row above.
                                  s.accounts[1].market = kMax / 2 + 1;
                                  s.accounts[1].localCommerce = kMax / 2 + 1;
                                  s.accounts[1].balance = 5;
                              },
                              "aggregate local commerce income overflows"},
                      Refusal{"LocalCommerceBeforeTwentyNineIsNotStored",
                              [](RawState& s) {
                                  // Read in full, the income would be 30 + 10 = 40 and would cover
                                  // a balance of 35. Version 28 does not store local commerce, so
                                  // the reader sees only 30 and refuses the balance.
                                  s.accounts[0].localCommerce = 10;
                                  s.accounts[0].balance = 35;
                              },
                              "treasury balance exceeds settled income", 28}),
    refusalName);

RawLedgerLine procurement() {
    // In order: sequence 2, event 9, polity 1, turn 14, kind 4, amount 10, balance after 20,
    // settlement 3, no other polity, project 1. The shorter lists in the table use the same order
    // and leave the rest at their defaults.
    return RawLedgerLine{2, 9, 1, 14, 4, 10, 20, 3, 0, 1};
}

// Ledger sequences run from 1 without gaps, while event sequences need only be past and in order.
// The kind decides which other fields may be set: procurement (4) names a settlement and a
// project, a road (5) names another polity and has amount 0, and market gold names none of these
// but needs an amount. Kinds 7, 8 and 9 are each refused in the version just before the one that
// brings them in: 28, 35 and 42.
INSTANTIATE_TEST_SUITE_P(
    Ledger, RealmBlockRefusals,
    ::testing::Values(
        Refusal{"SequenceZero", [](RawState& s) { s.ledger[0].sequence = 0; },
                "treasury ledger sequence is not canonical at index 0"},
        Refusal{"SequenceSkips", [](RawState& s) { s.ledger[1].sequence = 3; },
                "treasury ledger sequence is not canonical at index 1"},
        Refusal{"EventInTheFuture", [](RawState& s) { s.ledger[1].eventSequence = 12; },
                "treasury ledger event sequence is not historical"},
        Refusal{"EventsOutOfOrder", [](RawState& s) { s.ledger[1].eventSequence = 5; },
                "treasury ledger event sequence is not ordered"},
        Refusal{"TurnLater", [](RawState& s) { s.ledger[1].turn = 21; },
                "treasury ledger turn is later than current turn"},
        Refusal{"MissingPolity", [](RawState& s) { s.ledger[1].polity = 3; },
                "treasury ledger references a missing polity"},
        Refusal{"KindZero", [](RawState& s) { s.ledger[1].kind = 0; }, "treasury ledger kind is invalid"},
        Refusal{"KindTen", [](RawState& s) { s.ledger[1].kind = 10; }, "treasury ledger kind is invalid"},
        Refusal{"LocalCommerceBeforeTwentyNine", [](RawState& s) { s.ledger[1] = {2, 9, 1, 14, 7, 1, 20}; },
                "treasury ledger kind is invalid", 28},
        Refusal{"PriorityBeforeThirtySix", [](RawState& s) { s.ledger[1] = {2, 9, 1, 14, 8, 5, 20, 3}; },
                "treasury ledger kind is invalid", 35},
        Refusal{"ProvisionsBeforeFortyThree", [](RawState& s) { s.ledger[1] = {2, 9, 1, 14, 9, 5, 20, 3}; },
                "treasury ledger kind is invalid", 42},
        Refusal{"RoadWithGold", [](RawState& s) { s.ledger[1] = {2, 9, 1, 14, 5, 1, 20, 0, 2}; },
                "treasury ledger amount does not match its kind"},
        Refusal{"MarketWithoutGold", [](RawState& s) { s.ledger[0].amount = 0; },
                "treasury ledger amount does not match its kind"},
        Refusal{"BalanceBeyondLifetime", [](RawState& s) { s.ledger[1].balanceAfter = 31; },
                "treasury ledger balance exceeds lifetime income"},
        Refusal{"ProcurementOfMissingSettlement", [](RawState& s) { s.ledger[1].settlement = 99; },
                "treasury ledger settlement reference is invalid"},
        Refusal{"MarketGoldNamingASettlement", [](RawState& s) { s.ledger[0].settlement = 3; },
                "treasury ledger settlement reference is invalid"},
        Refusal{"RoadToItself", [](RawState& s) { s.ledger[1] = {2, 9, 1, 14, 5, 0, 20, 0, 1}; },
                "treasury ledger route reference is invalid"},
        Refusal{"RoadToNobody", [](RawState& s) { s.ledger[1] = {2, 9, 1, 14, 5, 0, 20, 0, 0}; },
                "treasury ledger route reference is invalid"},
        Refusal{"ProcurementNamingAPartner", [](RawState& s) { s.ledger[1].otherPolity = 2; },
                "treasury ledger route reference is invalid"},
        Refusal{"ProcurementOfNothing", [](RawState& s) { s.ledger[1].project = 0; },
                "treasury ledger project is invalid"},
        Refusal{"ProcurementOfCaravanBeforeFortyThree", [](RawState& s) { s.ledger[1].project = 15; },
                "treasury ledger project is invalid", 42},
        Refusal{"MarketGoldNamingAProject", [](RawState& s) { s.ledger[0].project = 1; },
                "treasury ledger project is invalid"},
        Refusal{"SecondProcurement",
                [](RawState& s) {
                    // The added line is valid for sequence, settlement and owner, so the balance
                    // is what fails. Polity 2 has no income, so even 1 is too much, although
                    // polity 1's 30 would cover it: each line is measured against its own polity.
                    s.ledger.push_back(procurement());
                    s.ledger[2].sequence = 3;
                    s.ledger[2].settlement = 4;
                    s.ledger[2].polity = 2;
                    s.ledger[2].balanceAfter = 1;
                },
                "treasury ledger balance exceeds lifetime income"}),
    refusalName);

// Guards the check made on a count before its records are read. Without it, a huge count would be
// found out only after reading, or making room for, many records.
TEST(RealmBlocks, CountsBeyondTheRemainingBytesFailBeforeAnyRecord) {
    struct Case {
        const char* label;
        std::uint64_t recordSize;
        std::string message;
    };
    // A message ending in a space gets the count appended below, so that space is significant. The
    // ledger's message has no number and must stay without it. The record sizes have to follow the
    // format if a record gains or loses a field.
    const Case cases[] = {
        {"diplomatic relation count", 113, "canonical state is truncated for diplomatic relation count "},
        {"polity contact count", 24, "canonical state is truncated for polity contact count "},
        {"treasury ledger line count", 66, "canonical state is truncated for treasury ledger line count"},
    };
    for (const Case& c : cases) {
        EncodedState encoded = encodeRawState(midGameState(43, 22));
        // The smallest count that cannot fit. The 8 is the width of the count itself, which comes
        // before the records. With 100 bytes left and 24-byte contacts, 100 / 24 + 1 = 5 records
        // would need 120 bytes.
        const std::uint64_t tooMany =
            (encoded.bytes.size() - encoded.offsets.at(c.label) - 8) / c.recordSize + 1;
        encoded.patchU64(c.label, tooMany);
        const bool numbered = c.message.back() == ' ';
        EXPECT_EQ(readError(encoded.bytes), numbered ? c.message + std::to_string(tooMany) : c.message)
            << c.label;
    }
    // Per-polity lists are as long as the polity list; short bytes fail before their records.
    for (const auto& [label, message] :
         {std::pair{"research state count", "canonical state is truncated for research state count"},
          std::pair{"treasury account count", "canonical state is truncated for treasury account count"}}) {
        EncodedState encoded = encodeRawState(midGameState(43, 22));
        // Here the count stays correct and the bytes are cut: the count's 8 bytes are kept and
        // then 20 more, too few for the records of two polities. The error must name the count and
        // not a field of the first record.
        encoded.bytes.resize(encoded.offsets.at(label) + 8 + 20);
        EXPECT_EQ(readError(encoded.bytes), message);
    }
}

TEST(RealmBlocks, ChillIsReadFromVersionTwentyEight) {
    // The accepted side of the ChillBeforeTwentyEight row, one version later.
    RawState s = midGameState(28);
    s.difficulty = 4;
    s.settlements[1].defense = 84 / 2;
    EXPECT_EQ(decode(s).matchDifficulty(), 4);
}

TEST(RealmBlocks, OlderStatesTakeTheDefaultMatchFieldsAndWorldIdentity) {
    RawState s = midGameState(14);
    // The raw state sets values that version 14 does not write, so they must vanish and the
    // defaults appear: difficulty 2 and no continuation. Map kind 2 without a version or checksum
    // would be refused if it were written, so decoding at all shows that it is not.
    s.difficulty = 3; // not in the stream before 15
    s.continuation = 1;
    s.worldMapKind = 2;
    const SimulationState v14 = decode(s);
    EXPECT_EQ(v14.matchDifficulty(), 2);
    EXPECT_FALSE(v14.continuationActive());
    // Version 15 still has no world identity in its stream. The reader supplies a generated world,
    // kind 1, with zero authored data and both starts at the origin.
    const SimulationState v15 = decode(midGameState(15));
    EXPECT_EQ(v15.worldMapKind(), 1);
    EXPECT_EQ(v15.authoredWorldVersion(), 0u);
    EXPECT_EQ(v15.authoredWorldChecksum(), 0u);
    EXPECT_EQ(v15.historicalGreeceStart(), HexCoord{});
    EXPECT_EQ(v15.historicalPersiaStart(), HexCoord{});
}

TEST(RealmBlocks, WorldStartsSixApartAreAccepted) {
    // Three readings of one state: no starts, a generated world with starts six hexes apart, and
    // the same starts as an authored world. Both kinds accept the pair, and the last reading also
    // checks that the starts come back unchanged.
    RawState s = midGameState(16);
    EXPECT_EQ(readError(s), "");
    s.greeceQ = -3;
    s.persiaQ = 3;
    EXPECT_EQ(readError(s), "");
    s.worldMapKind = 2;
    s.authoredVersion = 1;
    s.authoredChecksum = 99;
    const SimulationState authored = decode(s);
    EXPECT_EQ(authored.worldMapKind(), 2);
    EXPECT_EQ(authored.historicalGreeceStart(), (HexCoord{-3, 0}));
    EXPECT_EQ(authored.historicalPersiaStart(), (HexCoord{3, 0}));
}

TEST(RealmBlocks, RelationsOutOfOrderAmongFourPolities) {
    RawState s = midGameState(43, 22);
    s.skirmish = 0;
    s.player = 0;
    // A polity needs an entry in each per-polity list, or the count checks would fail before the
    // relations are judged. The ids rise, which keeps those lists in order.
    for (const std::uint64_t id : {11, 12}) {
        s.polities.push_back(RawPolity{id, 1});
        s.knowledge.push_back(fullKnowledge(id, makeTestWorld(8, 6).map));
        s.research.push_back(RawResearch{id});
        s.accounts.push_back(RawAccount{id});
        s.match.wealthStreaks.push_back({id, 0});
    }
    // One past the highest id just added.
    s.nextEntityId = 13;
    // Both pairs share the low id 2, so the high id alone decides the order: 12 before 11 is
    // refused, and swapping them is enough to be accepted.
    s.relations = {RawRelation{2, 12, 1, 15, 2}, RawRelation{2, 11, 1, 15, 2}};
    EXPECT_EQ(readError(s), "diplomatic relation pair (2, 11) is not strictly increasing at index 1");
    std::swap(s.relations[0], s.relations[1]);
    EXPECT_EQ(readError(s), "");
}

TEST(RealmBlocks, AWarThatLeftTradeOpenIsClosedAtItsDeclarationInVersionTwentyTwo) {
    RawState s = midGameState(22);
    s.relations[0].tradeOpener = 1;
    // The road opens on turn 5 and has no closing, although polity 2 declares war on turn 15. The
    // reader takes the declaration as the closing, with the same turn and polity. The settled
    // trade of 10 on both sides already fits those ten turns.
    s.relations[0].tradeOpenedTurn = 5;
    s.accounts[0].settledTrade = 10;
    s.accounts[1].settledTrade = 10;
    const SimulationState v22 = decode(s);
    const DiplomaticRelation& r = v22.diplomaticRelations()[0];
    EXPECT_EQ(r.tradeClosedTurn, 15u);
    EXPECT_EQ(r.tradeClosingPolity, 2u);
    // Writing and reading again must give the same relation, so the repaired closing has to be
    // stored like one that was there from the start.
    const SimulationState rewritten = SimulationState::readCanonical(v22.writeCanonical());
    EXPECT_EQ(rewritten.diplomaticRelations()[0], r);

    // Only the version changes, so the repair is shown to stop at 22: from 23 on the stream must
    // carry the closing itself.
    s.version = 23;
    EXPECT_EQ(readError(s), "diplomatic trade closure is malformed");
}

TEST(RealmBlocks, OlderStatesGetResearchAndAccountsForEveryPolity) {
    RawState s = midGameState(20);
    // Version 20 stores no research, so each polity starts with no current art, no progress and
    // mask 1, the hearth alone.
    const SimulationState v20 = decode(s);
    ASSERT_EQ(v20.researchStates().size(), 2u);
    for (const ResearchState& r : v20.researchStates()) {
        EXPECT_EQ(r.currentArt, 0);
        EXPECT_EQ(r.progress, 0u);
        EXPECT_EQ(r.masteredArts, 1u);
    }
    // Version 23 stores no accounts, so they are built from the relations. The road was open from
    // turn 4 to turn 15, which gives each side 15 - 4 = 11 gold; the turns after the closing add
    // nothing, and the remaining amounts are 0.
    RawState v23 = midGameState(23);
    v23.relations[0] = endedWar();
    v23.relations[0].tradeOpener = 2;
    v23.relations[0].tradeOpenedTurn = 4;
    v23.relations[0].tradeCloser = 2;
    v23.relations[0].tradeClosedTurn = 15;
    const SimulationState decoded = decode(v23);
    ASSERT_EQ(decoded.treasuryAccounts().size(), 2u);
    EXPECT_EQ(decoded.treasuryAccounts()[0], (TreasuryAccount{1, 0, 11, 0, 0}));
    EXPECT_EQ(decoded.treasuryAccounts()[1], (TreasuryAccount{2, 0, 11, 0, 0}));
}

TEST(RealmBlocks, VersionTwentyFourAccountsCarryBalanceAndTradeOnly) {
    RawState s = midGameState(24);
    // Both values are set in the raw state but not written, so they must come back as 0 and not as
    // 30 and 7.
    s.accounts[0].market = 30; // not in the stream before 25
    s.accounts[0].localCommerce = 7;
    const TreasuryAccount a = decode(s).treasuryAccounts()[0];
    EXPECT_EQ(a.marketGoldEarned, 0u);
    EXPECT_EQ(a.localCommerceGoldEarned, 0u);
    RawState v25 = midGameState(25);
    // Exactly 360, the highest amount that turn 20 allows. The MarketBeyondHistory row refuses one
    // more in the same version.
    v25.accounts[1].market = 9 * 20 * 2;
    EXPECT_EQ(readError(v25), "");
}

TEST(RealmBlocks, EraTwoResearchFromVersionTwentyTwoWhenSelectable) {
    RawState s = midGameState(22);
    // The accepted side of two rows: at version 21 the same values are refused, and so is art 14
    // with one art fewer in the mask.
    s.research[0].mask = 0x7F;
    s.research[0].art = 14;
    EXPECT_EQ(readError(s), "");
}

TEST(RealmBlocks, TradeHistoryThatOverflowsIsRefused) {
    RawState s = midGameState(43, 22);
    s.skirmish = 0;
    s.player = 0;
    // Pairs may not repeat, so two polities can share only one road. A third, with its entry in
    // each per-polity list, lets polity 1 have two.
    s.polities.push_back(RawPolity{11, 1});
    s.knowledge.push_back(fullKnowledge(11, makeTestWorld(8, 6).map));
    s.research.push_back(RawResearch{11});
    s.accounts.push_back(RawAccount{11});
    s.match.wealthStreaks.push_back({11, 0});
    s.nextEntityId = 12;
    // Both roads are open since turn 0 and never closed, so each is worth 2^63 by now. One still
    // fits in 64 bits, but polity 1 takes part in both and its sum of 2^64 does not.
    s.turn = std::uint64_t{1} << 63;
    RawRelation road{1, 2};
    road.tradeOpener = 1;
    s.relations = {road, road};
    s.relations[1].high = 11;
    EXPECT_EQ(readError(s), "aggregate treasury trade history overflows");
}

TEST(RealmBlocks, LegacySuffixOfVersionThirteen) {
    RawState s = midGameState(13);
    EXPECT_EQ(readError(s), "");
    // Version 13 may end with a two-byte suffix or without one. Only 2 followed by 0 is accepted;
    // changing either value gives the suffix error.
    s.legacySuffix = {{2, 0}};
    EXPECT_EQ(readError(s), "");
    s.legacySuffix = {{3, 0}};
    EXPECT_EQ(readError(s), "legacy migration suffix is invalid");
    s.legacySuffix = {{2, 1}};
    EXPECT_EQ(readError(s), "legacy migration suffix is invalid");
    // The suffix is cleared so that the bytes in trailing are the only ones after the state. One
    // or three bytes are not taken for a suffix, even when they begin with 2 and 0, and are
    // reported as trailing.
    s.legacySuffix.reset();
    s.trailing = {2};
    EXPECT_EQ(readError(s), "canonical stream has 1 trailing byte");
    s.trailing = {2, 0, 0};
    EXPECT_EQ(readError(s), "canonical stream has 3 trailing bytes");
    // From version 14 there is no suffix, so even the pair that version 13 accepts counts as two
    // trailing bytes.
    s.version = 14;
    s.trailing = {2, 0};
    EXPECT_EQ(readError(s), "canonical stream has 2 trailing bytes");
}

} // namespace
} // namespace tavro::test

/*
 * Checks the wording the council shows: labels, reasons, the frontier assessment, the leader's
 * speech, captions and tooltips. The functions under test turn a state, an assessment or a verdict
 * into text, so the tests build those values by hand and compare whole strings, without a screen.
 * Many expectations depend on which condition wins when several hold, and the tests show this by
 * adding flags to one state step by step. The state's evidence selects between simple and
 * explained wording, and in explained mode the verdicts can supply the text themselves.
 */
#include "TavroSaga/Realm/TavroDiplomacyTexts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tavro::saga {
namespace {

using Slot = tavro::DiplomaticActionSlot;

tavro::CommandVerdict Refused(std::string_view Message) {
    tavro::CommandVerdict Verdict;
    Verdict.rejected = 1;
    // Copies without a bounds check, so Message must fit the verdict's buffer. No terminator is
    // written; length alone marks the end, 19 for "Envoys need a road."
    std::memcpy(Verdict.message.data(), Message.data(), Message.size());
    Verdict.length = static_cast<std::uint16_t>(Message.size());
    return Verdict;
}

// The verdicts keep their defaults, which count as refused, so a test adds Allow for a slot it
// wants open.
FTavroDiplomacyState Explained() {
    FTavroDiplomacyState State;
    State.Evidence.explainedDiplomacy = 1;
    State.Evidence.assessment.assessed = true;
    return State;
}

void Allow(FTavroDiplomacyState& State, Slot Which) {
    State.Evidence.actionVerdicts[static_cast<std::size_t>(Which)] = tavro::CommandVerdict{};
}

TEST(DiplomacyTexts, ActionLabelsAndReasonsCoverEveryCode) {
    EXPECT_EQ(DiplomaticActionLabel(0), "Maintained peace");
    EXPECT_EQ(DiplomaticActionLabel(9), "Proposal expired");
    // 9 is the last code with its own label; 10 and 255 check the first value past it and the
    // largest byte, and both must fall back instead of reading beyond the known labels.
    EXPECT_EQ(DiplomaticActionLabel(10), "Decision");
    EXPECT_EQ(DiplomaticActionLabel(255), "Decision");
    tavro::DiplomaticAssessment Quiet;
    tavro::DiplomaticAssessment Exposed;
    // One exposed settlement is enough to change the wording of reason 9, so that text depends on
    // the assessment as well as on the code.
    Exposed.otherSettlementsExposed = 1;
    EXPECT_EQ(DiplomacyReasonText(0, Quiet), "Our peoples have not yet met.");
    EXPECT_EQ(DiplomacyReasonText(9, Quiet), "Our visible forces can contest this frontier.");
    EXPECT_EQ(DiplomacyReasonText(9, Exposed),
              "Our visible forces have an opportunity against your exposed cities.");
    EXPECT_EQ(DiplomacyReasonText(17, Quiet), "We prefer a negotiated end to this war.");
    // Reasons run one table further than actions: 17 still has its text and 18 is the first to get
    // the fallback.
    EXPECT_EQ(DiplomacyReasonText(18, Quiet), "No recorded reason is available.");
}

TEST(DiplomacyTexts, FrontierAssessmentCountsTakeTheirSingularOnlyAtOne) {
    struct Case {
        const char* Name;
        tavro::DiplomaticAssessment Assessment;
        const char* Expected;
    };
    tavro::DiplomaticAssessment Sighted;
    Sighted.assessed = true;
    Sighted.frontierContact = true;
    // The assessment is the rival's view: "own" is printed as the rival and "other" as the player.
    // Strengths 12 and 9 therefore read "Rival strength 12 / Your strength 9", and 0 and 3 cities
    // lost read "rival 0 / you 3".
    Sighted.ownFrontierStrength = 12;
    Sighted.otherFrontierStrength = 9;
    Sighted.ownSettlementsThreatened = 1;
    Sighted.otherSettlementsExposed = 2;
    Sighted.closeSettlementPairs = 1;
    Sighted.atWar = true;
    Sighted.warTurns = 1;
    Sighted.ownCitiesLost = 0;
    Sighted.otherCitiesLost = 3;
    tavro::DiplomaticAssessment Accord;
    Accord.assessed = true;
    Accord.closeSettlementPairs = 2;
    // One turn takes the singular, while the proposal's zero turns below take the plural, so the
    // choice is "exactly one", not "at most one".
    Accord.accordTurnsRemaining = 1;
    Accord.envoyOfferDirection = 1;
    Accord.proposalTurnsLeft = 0;
    // No close settlement pairs are set, and the border line is left out instead of printing a
    // zero. Without frontierContact the strengths are reported as unknown.
    tavro::DiplomaticAssessment Peace;
    Peace.assessed = true;
    Peace.peaceAcceptedBefore = true;
    Peace.turnsSincePeace = 4;
    Peace.envoyOfferDirection = 2;
    Peace.proposalTurnsLeft = 1;
    const Case Cases[] = {
        {"no contact", {}, "No diplomatic contact."},
        {"war in sight", Sighted,
         "Shared sight \u00b7 Rival strength 12 / Your strength 9\nCities in reach \u00b7 Rival 1 / Yours 2\n"
         "Nearby city borders: 1 shared pair.\nWar: 1 turn \u00b7 Cities lost: rival 0 / you 3."},
        {"accord", Accord,
         "Frontier strength unknown \u2014 no current mutual sight.\nNearby city borders: 2 shared pairs.\n"
         "Agreed non-aggression: 1 turn remaining.\nRival proposal: 0 turns left to answer."},
        {"after peace", Peace,
         "Frontier strength unknown \u2014 no current mutual sight.\nPeace agreed 4 turns ago.\n"
         "Your proposal: 1 turn left to answer."},
    };
    for (const Case& Each : Cases) {
        EXPECT_EQ(FormatFrontierAssessment(Each.Assessment), Each.Expected) << Each.Name;
    }
}

TEST(DiplomacyTexts, LeaderSpeechFollowsNoticeGreetingReasonOfferAndRemark) {
    FTavroDiplomacyState Simple;
    EXPECT_EQ(
        DiplomacyLeaderSpeech(Simple),
        "Our herds drink from the same river. Let us keep arguing about the grass, and not about the water.");
    // The flags pile up on one state, so each expectation also shows precedence: a pending offer
    // replaces the war line, and an offer of our own replaces the rival's wording while both
    // earlier flags remain set.
    Simple.bAtWar = true;
    EXPECT_EQ(DiplomacyLeaderSpeech(Simple), "You wanted the river. Come and stand in it.");
    Simple.bPeaceOfferPending = true;
    EXPECT_EQ(DiplomacyLeaderSpeech(Simple),
              "We have offered an end to this war. Your answer will decide whether iron speaks again.");
    Simple.bPeaceOfferIsOurs = true;
    EXPECT_EQ(DiplomacyLeaderSpeech(Simple),
              "Your peace offer stands before the council. We will weigh it against the armies we can see.");

    FTavroDiplomacyState Greeting;
    Greeting.bFirstContact = true;
    EXPECT_EQ(
        DiplomacyLeaderSpeech(Greeting),
        "I am Darius. Your people have crossed into our sight, and I welcome the courage it took to come "
        "this far. Let our first words choose what follows.");
    // Only the civilization changes, and the greeting moves from Darius to Pericles.
    Greeting.RivalCivilization = 1;
    EXPECT_EQ(
        DiplomacyLeaderSpeech(Greeting),
        "I am Pericles of Athens. I welcome the meeting of our peoples; let reason speak before fear writes "
        "the first line between us.");

    FTavroDiplomacyState Reasoned = Explained();
    // Puts code 10 in the upper byte: 10 << 8 is 2560 and the lower byte stays 0. The speech must
    // take its reason from the upper byte; reading the lower one would give code 0.
    Reasoned.Evidence.response = static_cast<std::uint16_t>(10 << 8);
    EXPECT_EQ(DiplomacyLeaderSpeech(Reasoned),
              "Our conditions for starting a war are not met. We will keep the peace.");
}

TEST(DiplomacyTexts, WarDeclarationSpeechAddsTheReasonOnlyWhenTheDeclarationIsRecorded) {
    FTavroDiplomacyState State = Explained();
    State.bRivalDeclaredWar = true;
    State.PlayerCivilization = 1;
    State.RivalCivilization = 2;
    State.Evidence.assessment.atWar = true;
    // The start of the war is worked out from these two values: turn 12 less 2 turns of war is
    // turn 10. A recorded declaration has to carry that turn to supply the reason.
    State.Evidence.assessment.turn = 12;
    State.Evidence.assessment.warTurns = 2;
    const std::string Alone = "Persia has declared war on Greece. Our peace has ended.";
    EXPECT_EQ(DiplomacyLeaderSpeech(State), Alone);
    State.Evidence.recentDecisionCount = 2;
    // The match sits in the second entry, so the search has to go past the first, and the count of
    // 2 is what brings this entry into reach.
    State.Evidence.recentDecisions[1].turn = 10;
    State.Evidence.recentDecisions[1].action = 2;
    State.Evidence.recentDecisions[1].reason = 7;
    EXPECT_EQ(DiplomacyLeaderSpeech(State),
              Alone + "\n\nYour visible forces threaten our cities. Their protection comes first.");
    // One turn off the calculated start, with action and reason unchanged, is enough to drop the
    // second paragraph.
    State.Evidence.recentDecisions[1].turn = 11;
    EXPECT_EQ(DiplomacyLeaderSpeech(State), Alone);
}

TEST(DiplomacyTexts, CaptionsNamesAndDecisionLines) {
    FTavroDiplomacyState State;
    // At peace W declares war, so the greyed peace row names no key.
    EXPECT_EQ(DiplomacyActionLabel(State, kDiplomacyPeaceIcon, kDiplomacyPeaceCaption), "SUE FOR PEACE");
    State.bAtWar = true;
    EXPECT_EQ(DiplomacyActionLabel(State, kDiplomacyPeaceIcon, kDiplomacyPeaceCaption), "SUE FOR PEACE  [W]");
    State.bPeaceOfferPending = true;
    EXPECT_EQ(DiplomacyActionLabel(State, kDiplomacyPeaceIcon, kDiplomacyPeaceCaption), "ACCEPT PEACE  [W]");
    State.bPeaceOfferIsOurs = true;
    EXPECT_EQ(DiplomacyActionLabel(State, kDiplomacyPeaceIcon, kDiplomacyPeaceCaption),
              "PEACE OFFER SENT  [W]");
    // The offer flags remain set from the steps above; the envoy and trade captions must not be
    // affected by them.
    State.bAtWar = false;
    EXPECT_EQ(DiplomacyActionLabel(State, kDiplomacyEnvoyIcon, kDiplomacyEnvoyCaption), "SEND ENVOY  [E]");
    EXPECT_EQ(DiplomacyActionLabel(Explained(), kDiplomacyEnvoyIcon, kDiplomacyEnvoyCaption),
              "PROPOSE ACCORD  [E]");
    EXPECT_EQ(DiplomacyActionLabel(State, kDiplomacyTradeIcon, kDiplomacyTradeCaption), "TRADE  [T]");
    EXPECT_EQ(DiplomacyLeaderName(State), "DARIUS");
    EXPECT_EQ(DiplomacyLeaderTitle(State), "KING OF KINGS");
    // An unfamiliar civilization number falls to Pericles instead of leaving the name or the title
    // empty.
    State.RivalCivilization = 7;
    EXPECT_EQ(DiplomacyLeaderName(State), "PERICLES");
    EXPECT_EQ(DiplomacyLeaderTitle(State), "ATHENIAN STATESMAN AND STRATEGOS");
    EXPECT_EQ(DiplomacyStatusText(State), "AT PEACE");

    FTavroDiplomacyState Recorded = Explained();
    Recorded.Evidence.recentDecisionCount = 1;
    Recorded.Evidence.recentDecisions[0].turn = 6;
    // Action 12 is beyond the labelled codes, so the line shows the general "Decision" but still
    // gives the turn and the reason.
    Recorded.Evidence.recentDecisions[0].action = 12;
    Recorded.Evidence.recentDecisions[0].reason = 3;
    EXPECT_EQ(DiplomacyDecisionLine(Recorded, 0),
              "Turn 6 \u00b7 Decision\nOur agreed non-aggression term remains in force.");
    // Index 1 is past the recorded count of 1 and gives an empty string, so a caller can ask for a
    // row that has no decision.
    EXPECT_EQ(DiplomacyDecisionLine(Recorded, 1), "");
}

TEST(DiplomacyTexts, TooltipsInBothModes) {
    struct Case {
        const char* Name;
        FTavroDiplomacyState State;
        // The three tooltip functions share this signature, so one table can hold rows for trade,
        // accord and peace.
        std::string (*Compose)(const FTavroDiplomacyState&);
        std::string Expected;
    };
    FTavroDiplomacyState Active;
    Active.bTradeActive = true;
    // TradeGoldPerTurn keeps its default here, and 4 turns are expected to give 4 gold, which
    // fixes the default rate at one.
    Active.TradeTurns = 4;
    Active.TreasuryGold = 90;
    FTavroDiplomacyState Closed;
    Closed.bTradeClosed = true;
    Closed.TradeTurns = 2;
    Closed.TreasuryGold = 5;
    // The gold is the turns times the rule's gold per turn, and every gold figure is grouped.
    FTavroDiplomacyState RichActive = Active;
    // 500 turns at 3 gold make 1,500, large enough to need grouping, as does the treasury's
    // 12,000. The closed route copied below keeps its 2 turns and so shows 6.
    RichActive.TradeTurns = 500;
    RichActive.TradeGoldPerTurn = 3;
    RichActive.TreasuryGold = 12000;
    FTavroDiplomacyState RichClosed = Closed;
    RichClosed.TradeGoldPerTurn = 3;
    FTavroDiplomacyState RichOffer;
    RichOffer.bSaltRoadsMastered = true;
    RichOffer.TradeGoldPerTurn = 3;
    FTavroDiplomacyState SaltAtWar;
    // The road is mastered so that the lock cannot be the answer; the tooltip has to name the war.
    SaltAtWar.bSaltRoadsMastered = true;
    SaltAtWar.bAtWar = true;
    FTavroDiplomacyState AccordInForce;
    AccordInForce.bAccordInForce = true;
    AccordInForce.AccordTurnsRemaining = 7;
    FTavroDiplomacyState EnvoyRefused = Explained();
    // The plain index must stay the slot the accord tooltip reads. Reordering DiplomaticActionSlot
    // would put this refusal on another action; the same holds for index 4 and the peace tooltip.
    EnvoyRefused.Evidence.actionVerdicts[1] = Refused("Envoys need a road.");
    FTavroDiplomacyState EnvoyAllowed = Explained();
    Allow(EnvoyAllowed, Slot::SendEnvoy);
    FTavroDiplomacyState RivalAccord = Explained();
    // Sending an envoy is still refused here, yet the rival's own proposal decides the text, so
    // the offer is considered before that refusal.
    RivalAccord.Evidence.assessment.envoyOfferDirection = 1;
    FTavroDiplomacyState PeaceAccept = Explained();
    // No offer direction is set: the allowed AcceptPeace verdict is enough for the tooltip to
    // speak of a proposal to accept.
    Allow(PeaceAccept, Slot::AcceptPeace);
    FTavroDiplomacyState PeaceOurs = Explained();
    PeaceOurs.Evidence.assessment.peaceOfferDirection = 2;
    FTavroDiplomacyState PeaceRefused = Explained();
    PeaceRefused.Evidence.actionVerdicts[4] = Refused("Only at war.");
    FTavroDiplomacyState SimpleAtWar;
    SimpleAtWar.bAtWar = true;
    const Case Cases[] = {
        {"trade active", Active, &DiplomacyTradeText,
         "ACTIVE \u2014 Caravan trade has earned each people 4 gold. Your treasury holds 90 spendable gold; "
         "open a "
         "city dashboard to procure its current project."},
        {"trade closed", Closed, &DiplomacyTradeText,
         "CLOSED BY WAR \u2014 The route earned each people 2 gold. Your treasury retains 5 spendable gold. "
         "Peace "
         "does not silently reopen the route."},
        {"trade active, three gold a turn", RichActive, &DiplomacyTradeText,
         "ACTIVE \u2014 Caravan trade has earned each people 1,500 gold. Your treasury holds 12,000 "
         "spendable "
         "gold; open a city dashboard to procure its current project."},
        {"trade closed, three gold a turn", RichClosed, &DiplomacyTradeText,
         "CLOSED BY WAR \u2014 The route earned each people 6 gold. Your treasury retains 5 spendable gold. "
         "Peace does not silently reopen the route."},
        {"trade offered, three gold a turn", RichOffer, &DiplomacyTradeText,
         "Open one mutual caravan route. Each people earns 3 trade gold per completed peaceful turn."},
        {"trade at war", SaltAtWar, &DiplomacyTradeText, "Trade cannot open during war."},
        {"trade locked", {}, &DiplomacyTradeText, "LOCKED \u2014 Requires Salt Roads."},
        {"accord in force", AccordInForce, &DiplomacyAccordText,
         "ACTIVE \u2014 Non-aggression accord: 7 turns remain."},
        {"envoy locked", {}, &DiplomacyAccordText, "LOCKED \u2014 Requires Envoy Roads."},
        {"envoy refused", EnvoyRefused, &DiplomacyAccordText, "Envoys need a road."},
        {"envoy allowed", EnvoyAllowed, &DiplomacyAccordText,
         "Propose ten turns of non-aggression. Requires their acceptance; unanswered proposals expire after "
         "five "
         "turns."},
        {"rival accord", RivalAccord, &DiplomacyAccordText,
         "The rival proposes ten turns of non-aggression. Accept or decline below."},
        {"peace to accept", PeaceAccept, &DiplomacyPeaceText,
         "Accept the rival's proposal to end the war, or decline it below."},
        {"our peace offer", PeaceOurs, &DiplomacyPeaceText,
         "Your offer awaits an answer. War continues until peace is accepted."},
        {"peace refused", PeaceRefused, &DiplomacyPeaceText, "Only at war."},
        {"simple peace at peace", {}, &DiplomacyPeaceText, "Peace offers are available only during war."},
        {"simple peace at war", SimpleAtWar, &DiplomacyPeaceText,
         "Offer a negotiated end to the war. The rival reassesses next turn; acceptance is not guaranteed."},
    };
    for (const Case& Each : Cases) {
        EXPECT_EQ(Each.Compose(Each.State), Each.Expected) << Each.Name;
    }
}

TEST(DiplomacyTexts, AVerdictClaimingMoreThanItsBufferShowsTheBufferDecodedLeniently) {
    tavro::CommandVerdict Verdict;
    Verdict.rejected = 1;
    // Fills the buffer with no terminator, so nothing but its size can stop the reading.
    Verdict.message.fill('x');
    Verdict.message[255] = static_cast<char>(0xE2); // a character cut by the buffer's end
    // 300 is more than the 256 bytes of the buffer. The length has to be cut to 256, or the text
    // would take in memory after the message.
    Verdict.length = 300;
    const std::string Shown = DiplomacyVerdictMessage(Verdict);
    // The lone lead byte becomes the replacement character, three bytes in UTF-8, so the result is
    // 255 + 3 = 258 bytes, longer than the buffer it came from.
    EXPECT_EQ(Shown, std::string(255, 'x') + "\xEF\xBF\xBD");
}

} // namespace
} // namespace tavro::saga

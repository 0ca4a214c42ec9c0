/*
 * Turns the diplomacy state into the sentences, captions and labels the council shows. The
 * functions keep nothing between calls: each reads what it is given and builds a fresh string from
 * fixed tables or a format line. Speech, accord and peace texts split on IsExplainedDiplomacy:
 * when it holds they read the recorded evidence, its verdicts, reasons and proposals, and
 * otherwise they fall back on the plain flags of the state. Within a function the first matching
 * test wins, so the order of the tests decides which message hides another. In an assessment "own"
 * means the rival and "other" means the player.
 */
#include "TavroSaga/Realm/TavroDiplomacyTexts.h"

#include "TavroSaga/Realm/TavroDiplomacyRules.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/GoldFigures.h"
#include "TavroSaga/Text/ReplacedUtf8.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"
#include "TavroSaga/Text/TavroRivalLeaders.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tavro::saga {
namespace {

using Slot = tavro::DiplomaticActionSlot;

// The one civilization value tested for in this file; any other rival gets the Greek name,
// greeting and title.
constexpr std::uint8_t kPersianRival = 2;
// Must stay the position of "Declared war" in kActionLabels, since both read the same action byte.
constexpr std::uint8_t kDeclaredWarAction = 2;

// Indexed directly by the action byte of a decision, so the order is part of the meaning:
// inserting a label in the middle would rename every action after it.
constexpr std::array<std::string_view, 10> kActionLabels{
    "Maintained peace", "Continued war",   "Declared war",    "Offered peace",   "Accepted peace",
    "Declined peace",   "Proposed accord", "Accepted accord", "Declined accord", "Proposal expired"};

// Indexed by the reason byte. The blank at position 9 keeps the later reasons in place;
// DiplomacyReasonText answers that code before it reaches the table.
constexpr std::array<std::string_view, 18> kReasonSentences{
    "Our peoples have not yet met.",
    "This decision was made by direct order.",
    "We seek a peaceful course for our people.",
    "Our agreed non-aggression term remains in force.",
    "Peace was agreed recently. We will give it time to hold.",
    "We have no shared view of the frontier; military strength is uncertain.",
    "Developing our cities and knowledge takes priority over conquest.",
    "Your visible forces threaten our cities. Their protection comes first.",
    "We have lost more cities in this war and must limit further losses.",
    "", // the opportunity reads the reach of the rival's forces
    "Our conditions for starting a war are not met. We will keep the peace.",
    "We intend to continue the war.",
    "We are awaiting your answer to our proposal.",
    "A recent refusal calls for time before another proposal.",
    "We favor a non-aggression agreement between our peoples.",
    "We do not accept this proposal.",
    "The proposal expired without an answer.",
    "We prefer a negotiated end to this war."};

constexpr std::uint8_t kOpportunityReason = 9;

// The first three remarks are for peace and the last three for war; DiplomacyLeaderSpeech relies
// on that split.
constexpr std::array<std::string_view, 6> kIdleRemarks{
    "Our herds drink from the same river. Let us keep arguing about the grass, and not about the water.",
    "I have read your boundary stones. They are well cut, and they are honest \u2014 which is more than I "
    "can say for the men who set them.",
    "Send me merchants and I will send you salt. Send me soldiers and I will send you back rather less "
    "than you sent.",
    "You wanted the river. Come and stand in it.",
    "The messengers have gone home. What speaks now speaks in iron, and it does not repeat itself.",
    "I will remember this age by your name \u2014 and I will teach my children to spit when they say it."};
// The offset of the first war remark, which equals the number of peace remarks before it.
constexpr std::size_t kWarRemarks = 3;
constexpr std::size_t kRemarksPerMood = 3;

// The ending for a counted noun: 1 gives "turn", while 0 and 2 give "turns".
std::string_view Plural(std::uint64_t Count) {
    return Count == 1 ? "" : "s";
}

std::string_view RivalLeaderName(std::uint8_t Rival) {
    return Rival == kPersianRival ? kPersianRivalLeaderName : kGreekRivalLeaderName;
}

std::string Greeting(std::uint8_t Rival) {
    if (Rival == kPersianRival) {
        return FormatLine("I am %s. Your people have crossed into our sight, and I welcome the courage it "
                          "took to come this far. Let our first words choose what follows.",
                          {RivalLeaderName(Rival)});
    }
    return FormatLine("I am %s of Athens. I welcome the meeting of our peoples; let reason speak before fear "
                      "writes the first line between us.",
                      {RivalLeaderName(Rival)});
}

// The slot is used as an index without a range check, so it must name a real entry of
// actionVerdicts.
const tavro::CommandVerdict& VerdictOf(const FTavroDiplomacyState& State, Slot Which) {
    return State.Evidence.actionVerdicts[static_cast<std::size_t>(Which)];
}

// The evidence carries its own count, which is capped at the number of slots so that no reader
// walks past the end of recentDecisions.
std::size_t RecordedDecisions(const FTavroDiplomacyState& State) {
    return std::min<std::size_t>(State.Evidence.recentDecisionCount,
                                 tavro::DiplomaticEvidence::kRecentDecisionSlots);
}

// The reason of the declaration that began the current war, when the decisions recorded it.
std::string DeclarationReason(const FTavroDiplomacyState& State) {
    const tavro::DiplomaticAssessment& Assessment = State.Evidence.assessment;
    // The turn is compared with the war's length first because the subtraction below is kept
    // unsigned: a war longer than the turn number would wrap to a huge value instead of going
    // negative.
    if (!IsExplainedDiplomacy(State) || !Assessment.atWar || Assessment.turn < Assessment.warTurns) {
        return {};
    }
    // On turn 42 with a war of 5 turns this gives 37, so only a declaration recorded on turn 37
    // counts as the start of this war and one from an earlier war is passed over.
    const std::uint64_t WarBegan = Assessment.turn - Assessment.warTurns;
    for (std::size_t Index = 0; Index < RecordedDecisions(State); ++Index) {
        const tavro::DiplomaticDecision& Decision = State.Evidence.recentDecisions[Index];
        if (Decision.action == kDeclaredWarAction && Decision.turn == WarBegan) {
            return DiplomacyReasonText(Decision.reason, Decision.evidence);
        }
    }
    // The declaration may no longer be among the recent decisions; the empty string tells the
    // speech to leave the reason out.
    return {};
}

} // namespace

// Action 2 reads "Declared war"; 10 and above lie outside the table and read "Decision".
std::string DiplomaticActionLabel(std::uint8_t Action) {
    return Action < kActionLabels.size() ? std::string(kActionLabels[Action]) : std::string("Decision");
}

std::string DiplomacyReasonText(std::uint8_t Reason, const tavro::DiplomaticAssessment& Assessment) {
    // This reason has two wordings, and the number of exposed player cities in the given
    // assessment picks between them.
    if (Reason == kOpportunityReason) {
        return Assessment.otherSettlementsExposed > 0
                   ? "Our visible forces have an opportunity against your exposed cities."
                   : "Our visible forces can contest this frontier.";
    }
    // Codes 0 to 17 are in the table; 18 and above get the fallback sentence rather than an
    // out-of-range read.
    return Reason < kReasonSentences.size() ? std::string(kReasonSentences[Reason])
                                            : std::string("No recorded reason is available.");
}

std::string DiplomacyDecisionLine(const FTavroDiplomacyState& State, std::size_t Index) {
    // An index past the recorded decisions gives an empty line, so a caller can ask for a fixed
    // number of rows without knowing how many are filled.
    if (Index >= RecordedDecisions(State)) {
        return {};
    }
    const tavro::DiplomaticDecision& Decision = State.Evidence.recentDecisions[Index];
    // The reason is worded from the evidence stored with the decision, not from the current
    // assessment, so an old line keeps its wording when the frontier changes.
    return FormatLine("Turn %llu \u00b7 %s\n%s", {Decision.turn, DiplomaticActionLabel(Decision.action),
                                                  DiplomacyReasonText(Decision.reason, Decision.evidence)});
}

std::string FormatFrontierAssessment(const tavro::DiplomaticAssessment& A) {
    // Without an assessment none of the other fields is read.
    if (!A.assessed) {
        return "No diplomatic contact.";
    }
    // The text opens with one of two lines and later parts append to it, each starting with its
    // own line break so that a skipped part leaves no blank line.
    std::string Text =
        A.frontierContact
            ? FormatLine(
                  "Shared sight \u00b7 Rival strength %llu / Your strength %llu\nCities in reach \u00b7 "
                  "Rival %u / Yours %u",
                  {A.ownFrontierStrength, A.otherFrontierStrength, A.ownSettlementsThreatened,
                   A.otherSettlementsExposed})
            : std::string("Frontier strength unknown \u2014 no current mutual sight.");
    if (A.closeSettlementPairs != 0) {
        Text += FormatLine("\nNearby city borders: %u shared pair%s.",
                           {A.closeSettlementPairs, Plural(A.closeSettlementPairs)});
    }
    // War, a running accord and an earlier peace share one line, in that order of precedence:
    // during a war neither remaining accord turns nor a past peace is mentioned.
    if (A.atWar) {
        Text += FormatLine("\nWar: %llu turn%s \u00b7 Cities lost: rival %llu / you %llu.",
                           {A.warTurns, Plural(A.warTurns), A.ownCitiesLost, A.otherCitiesLost});
    } else if (A.accordTurnsRemaining != 0) {
        Text += FormatLine("\nAgreed non-aggression: %llu turn%s remaining.",
                           {A.accordTurnsRemaining, Plural(A.accordTurnsRemaining)});
    } else if (A.peaceAcceptedBefore) {
        Text += FormatLine("\nPeace agreed %llu turn%s ago.", {A.turnsSincePeace, Plural(A.turnsSincePeace)});
    }
    // Zero means no proposal is open. Direction 1 is the rival's, as in ETavroProposalAuthor, and
    // any other value is worded as the player's.
    if (A.envoyOfferDirection != 0) {
        Text += FormatLine("\n%s proposal: %llu turn%s left to answer.",
                           {A.envoyOfferDirection == 1 ? "Rival" : "Your", A.proposalTurnsLeft,
                            Plural(A.proposalTurnsLeft)});
    }
    return Text;
}

// Picks one speech by urgency: a declaration of war, then the first greeting, then the recorded
// reason, then a pending peace offer, and last an idle remark. Moving a test up would let it hide
// the news below it.
std::string DiplomacyLeaderSpeech(const FTavroDiplomacyState& State) {
    if (State.bRivalDeclaredWar) {
        std::string Speech = FormatLine("%s has declared war on %s. Our peace has ended.",
                                        {CivilizationDisplayName(State.RivalCivilization),
                                         CivilizationDisplayName(State.PlayerCivilization)});
        if (std::string Reason = DeclarationReason(State); !Reason.empty()) {
            Speech += "\n\n" + Reason;
        }
        return Speech;
    }
    if (State.bFirstContact) {
        return Greeting(State.RivalCivilization);
    }
    if (IsExplainedDiplomacy(State)) {
        // The reason sits in the second byte of the response, so the shift drops the low byte:
        // 0x0C00 gives 12, "We are awaiting your answer to our proposal."
        return DiplomacyReasonText(static_cast<std::uint8_t>(State.Evidence.response >> 8),
                                   State.Evidence.assessment);
    }
    if (State.bAtWar && State.bPeaceOfferPending) {
        return State.bPeaceOfferIsOurs
                   ? "Your peace offer stands before the council. We will weigh it against the armies we can "
                     "see."
                   : "We have offered an end to this war. Your answer will decide whether iron speaks again.";
    }
    // A C++ remainder keeps the sign of its left operand, so 3 is added before the second
    // remainder: -1 becomes 2, never a negative index. An index of 4 gives 1, which at war selects
    // entry 3 + 1 = 4, "The messengers have gone home."
    const std::size_t Remark = static_cast<std::size_t>(((State.RemarkIndex % 3) + 3) % 3);
    return std::string(kIdleRemarks[(State.bAtWar ? kWarRemarks : 0) + Remark % kRemarksPerMood]);
}

std::string CouncilCaption(std::string_view Label, ETavroKeyAction Action) {
    return KeyBracketCaption(Label, ETavroKeyScope::Diplomacy, Action);
}

// The peace and envoy rows replace DefaultCaption with a label that follows the state. Only the
// trade row and icons unknown here keep the caption they were given, the latter without a key.
std::string DiplomacyActionLabel(const FTavroDiplomacyState& State, std::uint8_t IconKind,
                                 std::string_view DefaultCaption) {
    using Action = ETavroKeyAction;
    if (IconKind == kDiplomacyPeaceIcon) {
        const std::string_view Label = !State.bPeaceOfferPending ? "SUE FOR PEACE"
                                       : State.bPeaceOfferIsOurs ? "PEACE OFFER SENT"
                                                                 : "ACCEPT PEACE";
        // At peace the row is greyed and W declares war: it shows no key it does not answer.
        return IsWarOrPeaceKeyOnPeaceRow(State) ? CouncilCaption(Label, Action::CouncilWarOrPeace)
                                                : std::string(Label);
    }
    if (IconKind == kDiplomacyEnvoyIcon) {
        return CouncilCaption(IsExplainedDiplomacy(State) ? "PROPOSE ACCORD" : "SEND ENVOY",
                              Action::CouncilEnvoy);
    }
    if (IconKind == kDiplomacyTradeIcon) {
        return CouncilCaption(DefaultCaption, Action::CouncilTrade);
    }
    return std::string(DefaultCaption);
}

std::string DiplomacyTradeText(const FTavroDiplomacyState& State) {
    // Each people earns the same gold for every turn the road stays open.
    const std::uint64_t TradeGold = State.TradeTurns * State.TradeGoldPerTurn;
    // Active and closed routes are tested before Salt Roads, so a route that has already run
    // reports its earnings instead of an invitation to open one. With 12 turns at 3 gold each
    // people is shown 36.
    if (State.bTradeActive) {
        return FormatLine("ACTIVE \u2014 Caravan trade has earned each people %s gold. Your treasury holds "
                          "%s spendable gold; open a city dashboard to procure its current project.",
                          {FormatGold(TradeGold), FormatGold(State.TreasuryGold)});
    }
    if (State.bTradeClosed) {
        return FormatLine("CLOSED BY WAR \u2014 The route earned each people %s gold. Your treasury retains "
                          "%s spendable gold. Peace does not silently reopen the route.",
                          {FormatGold(TradeGold), FormatGold(State.TreasuryGold)});
    }
    if (State.bSaltRoadsMastered) {
        return State.bAtWar ? std::string("Trade cannot open during war.")
                            : FormatLine("Open one mutual caravan route. Each people earns %s trade gold per "
                                         "completed peaceful turn.",
                                         {FormatGold(State.TradeGoldPerTurn)});
    }
    return "LOCKED \u2014 Requires Salt Roads.";
}

std::string DiplomacyAccordText(const FTavroDiplomacyState& State) {
    // Every path in this block returns, so the accord and Envoy Roads flags further down count
    // only when diplomacy is not explained.
    if (IsExplainedDiplomacy(State)) {
        switch (AccordProposalAuthor(State)) {
        case ETavroProposalAuthor::Rival:
            return "The rival proposes ten turns of non-aggression. Accept or decline below.";
        case ETavroProposalAuthor::Player:
            return "Your proposal awaits their answer. No accord exists until they accept.";
        case ETavroProposalAuthor::None:
            break;
        }
        // Reached only when no proposal is open. A refused envoy shows the verdict's own sentence,
        // so the player reads the actual rule that stopped it.
        if (!IsVerdictAllowed(State, Slot::SendEnvoy)) {
            return DiplomacyVerdictMessage(VerdictOf(State, Slot::SendEnvoy));
        }
        return "Propose ten turns of non-aggression. Requires their acceptance; unanswered proposals expire "
               "after five turns.";
    }
    if (State.bAccordInForce) {
        return FormatLine("ACTIVE \u2014 Non-aggression accord: %llu turns remain.",
                          {State.AccordTurnsRemaining});
    }
    if (State.bEnvoyRoadsMastered) {
        return State.bAtWar ? "A non-aggression envoy cannot be sent during war."
                            : "Send an envoy and bind both peoples to a 10-turn non-aggression accord.";
    }
    return "LOCKED \u2014 Requires Envoy Roads.";
}

std::string DiplomacyPeaceText(const FTavroDiplomacyState& State) {
    if (IsExplainedDiplomacy(State)) {
        // An offer the player can accept comes first, then the player's own waiting offer, and
        // only then whether a new one may be made; otherwise a refusal to offer again could hide
        // the answer that is due.
        if (IsVerdictAllowed(State, Slot::AcceptPeace)) {
            return "Accept the rival's proposal to end the war, or decline it below.";
        }
        if (PeaceProposalAuthor(State) == ETavroProposalAuthor::Player) {
            return "Your offer awaits an answer. War continues until peace is accepted.";
        }
        if (!IsVerdictAllowed(State, Slot::OfferPeace)) {
            return DiplomacyVerdictMessage(VerdictOf(State, Slot::OfferPeace));
        }
        return "Propose an end to the war. The rival weighs its visible frontier and goals; acceptance is "
               "not "
               "guaranteed.";
    }
    if (State.bPeaceOfferPending) {
        return State.bPeaceOfferIsOurs ? "PENDING \u2014 The rival reassesses next turn and accepts when its "
                                         "capture-capable forces are weaker than yours in sight."
                                       : "Accept the rival's peace offer and end this war.";
    }
    return State.bAtWar
               ? "Offer a negotiated end to the war. The rival reassesses next turn; acceptance is not "
                 "guaranteed."
               : "Peace offers are available only during war.";
}

std::string DiplomacyStatusText(const FTavroDiplomacyState& State) {
    return State.bAtWar ? "AT WAR" : "AT PEACE";
}

std::string DiplomacyLeaderName(const FTavroDiplomacyState& State) {
    std::string Name(RivalLeaderName(State.RivalCivilization));
    // The letters pass through unsigned char because std::toupper is undefined for negative
    // values, which a plain char can hold. It works byte by byte, so it suits names in single-byte
    // letters.
    std::transform(Name.begin(), Name.end(), Name.begin(),
                   [](unsigned char Letter) { return static_cast<char>(std::toupper(Letter)); });
    return Name;
}

std::string DiplomacyLeaderTitle(const FTavroDiplomacyState& State) {
    // Tests the same value as RivalLeaderName; the two must agree or a leader would carry the
    // other's title.
    return State.RivalCivilization == kPersianRival ? "KING OF KINGS" : "ATHENIAN STATESMAN AND STRATEGOS";
}

std::string DiplomacyVerdictMessage(const tavro::CommandVerdict& Verdict) {
    // The view takes an explicit length, so the message needs no terminator. A cut inside a
    // multi-byte character leaves a broken sequence, hence the UTF-8 replacement on the next line.
    const std::size_t Length = std::min<std::size_t>(Verdict.length, Verdict.message.size());
    return ReplaceInvalidUtf8(std::string_view(Verdict.message.data(), Length));
}

} // namespace tavro::saga

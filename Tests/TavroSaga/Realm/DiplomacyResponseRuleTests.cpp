/*
 * Checks which pending proposal an Accept or Decline goes to when the rival offers an accord and a
 * peace together, and when the row of answers is shown. Each test builds its state from
 * BothProposalsPending, spoils part of it with Refuse or a small edit, and asks the rule functions
 * directly, with no widget involved. The accord is answered first, and the peace is reached only
 * when the accord's own verdict is refused.
 */
#include "TavroSaga/Realm/TavroDiplomacyRules.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

using Slot = tavro::DiplomaticActionSlot;
using Request = ETavroDiplomacyRequest;

// An explained council with both of the rival's proposals pending and every answer allowed.
FTavroDiplomacyState BothProposalsPending() {
    FTavroDiplomacyState State;
    State.Evidence.explainedDiplomacy = 1;
    State.Evidence.assessment.assessed = true;
    // Direction 1 marks an offer made by the rival, the only kind the player can answer here; 2
    // marks the player's own.
    State.Evidence.assessment.envoyOfferDirection = 1;
    State.Evidence.assessment.peaceOfferDirection = 1;
    for (tavro::CommandVerdict& Verdict : State.Evidence.actionVerdicts) {
        Verdict.rejected = 0;
    }
    return State;
}

void Refuse(FTavroDiplomacyState& State, Slot Which) {
    State.Evidence.actionVerdicts[static_cast<std::size_t>(Which)].rejected = 1;
}

TEST(DiplomacyResponseRules, DeclineAnswersTheAccordBeforeThePeace) {
    struct Case {
        const char* Name;
        bool bRefuseAccord;
        bool bRefusePeace;
        bool bEnabled;
        Request Runs;
    };
    const Case Cases[] = {
        {"both allowed: the accord only", false, false, true, Request::DeclineAccord},
        {"the accord refused: the peace", true, false, true, Request::DeclinePeace},
        {"only the peace refused: the accord", false, true, true, Request::DeclineAccord},
        {"both refused: disabled, nothing runs", true, true, false, Request::None},
    };
    // The state is rebuilt for each row, so a refusal from one row cannot leak into the next.
    for (const Case& Row : Cases) {
        FTavroDiplomacyState State = BothProposalsPending();
        if (Row.bRefuseAccord) {
            Refuse(State, Slot::DeclineAccord);
        }
        if (Row.bRefusePeace) {
            Refuse(State, Slot::DeclinePeace);
        }
        EXPECT_EQ(CanDeclineProposal(State), Row.bEnabled) << Row.Name;
        EXPECT_EQ(DeclineRequest(State), Row.Runs) << Row.Name;
    }
}

TEST(DiplomacyResponseRules, AcceptTakesThePeaceWhenTheAccordIsRefused) {
    FTavroDiplomacyState State = BothProposalsPending();
    EXPECT_EQ(AcceptRequest(State), Request::AcceptAccord);
    Refuse(State, Slot::AcceptAccord);
    EXPECT_EQ(AcceptRequest(State), Request::AcceptPeace);
    // The refusals add up: with the accord already refused, refusing the peace leaves nothing to
    // accept, and the request becomes None.
    Refuse(State, Slot::AcceptPeace);
    EXPECT_FALSE(CanAcceptProposal(State));
    EXPECT_EQ(AcceptRequest(State), Request::None);
}

TEST(DiplomacyResponseRules, TheResponseRowCollapsesWithoutARivalsProposalToAnswer) {
    struct Case {
        const char* Name;
        // A plain function pointer is enough because the lambdas below capture nothing; one with a
        // capture would not convert.
        void (*Edit)(FTavroDiplomacyState&);
    };
    const Case Cases[] = {
        {"the war confirmation is asked", [](FTavroDiplomacyState& S) { S.bConfirmingWar = true; }},
        {"the rival's declaration shows", [](FTavroDiplomacyState& S) { S.bRivalDeclaredWar = true; }},
        {"no contact", [](FTavroDiplomacyState& S) { S.Evidence.assessment.assessed = false; }},
        {"rules without explained diplomacy",
         [](FTavroDiplomacyState& S) { S.Evidence.explainedDiplomacy = 0; }},
        {"the player's own proposals",
         [](FTavroDiplomacyState& S) {
             S.Evidence.assessment.envoyOfferDirection = 2;
             S.Evidence.assessment.peaceOfferDirection = 2;
         }},
        {"an unknown side",
         [](FTavroDiplomacyState& S) {
             // 7 is neither side's value, so it must not pass for a rival's offer just by being
             // non-zero; 0 leaves no peace offer either.
             S.Evidence.assessment.envoyOfferDirection = 7;
             S.Evidence.assessment.peaceOfferDirection = 0;
         }},
    };
    // Proves the unedited state does show the row, so each failure to show it below comes from
    // that row's single edit.
    ASSERT_TRUE(IsResponseRowShown(BothProposalsPending()));
    for (const Case& Row : Cases) {
        FTavroDiplomacyState State = BothProposalsPending();
        Row.Edit(State);
        EXPECT_FALSE(IsResponseRowShown(State)) << Row.Name;
        EXPECT_FALSE(CanDeclineProposal(State)) << Row.Name;
        EXPECT_EQ(DeclineRequest(State), Request::None) << Row.Name;
    }
}

} // namespace
} // namespace tavro::saga

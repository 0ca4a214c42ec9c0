/*
 * Plays a real campaign from its founding to an assault, with the diplomacy screen and the assault
 * planner sending their orders to the same session. The council shows a copied state, so it has to
 * be refreshed after each change before the test reads it. The test ends turns until war can be
 * declared, declares it by key, then marches on until a plan can be confirmed. After each of these
 * stages the whole history is replayed and must match the session.
 */
#include "../Session/HolderFixture.h"

#include "TavroSaga/Realm/TavroAssaultPlanner.h"
#include "TavroSaga/Realm/TavroDiplomacyRules.h"
#include "TavroSaga/Realm/TavroDiplomacyScreen.h"
#include "TavroSaga/Realm/TavroRealmSessionViews.h"

#include <gtest/gtest.h>

namespace tavro::saga::test {
namespace {

using platform::Key;

// The council and the planner bound to the holder's own commands, as the shell binds them.
struct BoundRealm {
    // Declared before the two widgets, so it is destroyed after them; their callbacks reach it
    // through this. For the same reason a BoundRealm has to stay at one address.
    FTavroCampaignSession Holder;
    std::shared_ptr<STavroDiplomacyScreen> Council;
    std::shared_ptr<STavroAssaultPlanner> Planner;

    BoundRealm() {
        // Each answer is the rival's order, named when the player gives it.
        auto After = [this](tavro::CommandPayload (*Order)(tavro::EntityId Rival)) {
            // The rival is looked up when the order is given. The campaign is created only after
            // this constructor has run, so there is no rival to name yet. The refresh afterwards
            // lets the council show the result of the order at once.
            return [this, Order] {
                Holder.Submit(Order(Holder.GetRivalCivilization().Polity));
                Refresh();
            };
        };
        Council = platform::makeWidget<STavroDiplomacyScreen>(
            STavroDiplomacyScreen::FArguments()
                .OnDeclareWar(After([](tavro::EntityId Rival) -> tavro::CommandPayload {
                    return tavro::DeclareWarPayload{Rival};
                }))
                .OnOfferPeace(After([](tavro::EntityId Rival) -> tavro::CommandPayload {
                    return tavro::OfferPeacePayload{Rival};
                }))
                .OnAcceptPeace(After([](tavro::EntityId Rival) -> tavro::CommandPayload {
                    return tavro::AcceptPeacePayload{Rival};
                }))
                .OnAcceptAccord(After([](tavro::EntityId Rival) -> tavro::CommandPayload {
                    return tavro::AcceptAccordPayload{Rival};
                }))
                .OnDeclineAccord(After([](tavro::EntityId Rival) -> tavro::CommandPayload {
                    return tavro::DeclineAccordPayload{Rival};
                }))
                .OnDeclinePeace(After([](tavro::EntityId Rival) -> tavro::CommandPayload {
                    return tavro::DeclinePeacePayload{Rival};
                }))
                .OnOpenTrade(After([](tavro::EntityId Rival) -> tavro::CommandPayload {
                    return tavro::OpenTradePayload{Rival};
                }))
                .OnSendEnvoy(After([](tavro::EntityId Rival) -> tavro::CommandPayload {
                    return tavro::SendEnvoyPayload{Rival};
                })));
        // The result of Submit goes back to the planner, which thereby learns whether the session
        // took the assault.
        Planner = platform::makeWidget<STavroAssaultPlanner>(STavroAssaultPlanner::FArguments().OnConfirm(
            [this](FTavroAssaultPlan Plan) { return Holder.Submit(ToCoreAssault(Plan)); }));
    }
    void Refresh() { Council->Refresh(MakeDiplomacyRefresh(Holder, false, false)); }
};

// Every step leaves a campaign whose whole history replays to the state it holds.
void ExpectDecodes(FTavroCampaignSession& Holder, const char* Step) {
    EXPECT_TRUE(Holder.VerifyReplay()) << Step << ": " << Holder.GetReplayStatusText();
}

TEST(RealmCampaign, MeetsTheRivalDeclaresWarThroughTheConfirmationAndConfirmsAnAssault) {
    BoundRealm Realm;
    FTavroCampaignSession& Holder = Realm.Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder));
    FoundCapitalAndTrainWarbands(Holder);
    // Play on until the peoples have met and the rules let the player declare.
    Realm.Refresh();
    // Both conditions are read from the council's state and not from the session, so the answer is
    // only as fresh as the last refresh.
    auto Met = [&Realm] {
        return IsExplainedDiplomacy(Realm.Council->GetState()) && CanDeclareWar(Realm.Council->GetState());
    };
    // Stops one turn short of the rival's own declaration, so that the war is still the player's
    // to declare. If the two have not met by then, the assertions below fail and name the turn.
    while (Holder.GetPresentation().turn < kRivalDeclaresOnTurn - 1 && !Met()) {
        ASSERT_TRUE(Holder.Submit(tavro::EndTurnPayload{})) << Holder.GetStatusText();
        Realm.Refresh();
    }
    ASSERT_TRUE(IsExplainedDiplomacy(Realm.Council->GetState())) << "turn " << Holder.GetPresentation().turn;
    ASSERT_TRUE(CanDeclareWar(Realm.Council->GetState()));
    ExpectDecodes(Holder, "met");

    // W only opens the confirmation and the session stays at peace. Enter is what submits the
    // order, and the refresh that follows it sets bAtWar in the council.
    ASSERT_TRUE(Realm.Council->HandleKey({.key = Key::W, .modifiers = {}}));
    EXPECT_TRUE(Realm.Council->GetState().bConfirmingWar);
    EXPECT_FALSE(Holder.IsAtWar());
    ASSERT_TRUE(Realm.Council->HandleKey({.key = Key::Enter, .modifiers = {}}));
    ASSERT_TRUE(Holder.IsAtWar()) << Holder.GetStatusText();
    EXPECT_TRUE(Realm.Council->GetState().bAtWar);
    ExpectDecodes(Holder, "declared");

    // March on until a formation can strike one of the rival's hexes, then plan and confirm.
    auto Holding = [&Holder] { return &Holder; };
    bool bSent = false;
    // At most 60 turns are tried, and a campaign that ends sooner stops the march too.
    for (int Turn = 0; Turn < 60 && !bSent && Holder.IsCampaignRunning(); ++Turn) {
        for (const tavro::HexCoord Target : Holder.GetHostileHexes()) {
            // A hex that no formation can strike is passed over before the planner is opened for
            // it.
            if (Holder.FindTargetsInRange(Target).empty()) {
                continue;
            }
            ASSERT_TRUE(Realm.Planner->Open(MakeAssaultPlannerSource(Holding), Target, 0));
            if (!Realm.Planner->IsPlanCurrent()) {
                // Closed again so that the next target starts from a closed planner.
                Realm.Planner->Close();
                continue;
            }
            // The revision is taken just before the order, so a difference afterwards shows that
            // the assault changed the campaign and did not merely close the planner.
            const std::uint64_t Before = Holder.GetRevision();
            ASSERT_TRUE(Realm.Planner->ConfirmAssault());
            EXPECT_FALSE(Realm.Planner->IsOpen()) << Realm.Planner->GetStatusText();
            EXPECT_NE(Holder.GetRevision(), Before);
            bSent = true;
            // Leaves the loop at once, because the assault has just changed the campaign whose
            // hostile hexes are being walked.
            break;
        }
        if (!bSent) {
            Holder.Submit(tavro::EndTurnPayload{});
        }
    }
    ASSERT_TRUE(bSent) << "no formation reached the rival";
    ExpectDecodes(Holder, "assault");
}

} // namespace
} // namespace tavro::saga::test

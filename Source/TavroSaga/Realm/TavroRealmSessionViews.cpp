/*
 * Adapts the campaign session to the needs of two screens, the council and the assault planner.
 * The council gets a snapshot, copied field by field at the moment of the call. The planner gets a
 * set of functions instead, each of which asks for the current session when it is called and falls
 * back to a neutral answer if there is none. Neither side keeps a session pointer between calls,
 * so a replaced session is picked up at the next one.
 */
#include "TavroSaga/Realm/TavroRealmSessionViews.h"

#include "TavroSaga/Session/TavroCampaignSession.h"

#include "Rules/Arts.h"

namespace tavro::saga {
namespace {

bool IsArtMastered(std::uint64_t KnownArts, std::uint8_t ArtNumber) {
    // Arts are numbered from 1 while the mask's bits start at 0, so art 1 is bit 0 and art 5 is
    // bit 4. The first test keeps number 0 from becoming a shift by -1, which C++ leaves
    // undefined; numbers up to 64 fit the mask.
    return ArtNumber >= 1 && ((KnownArts >> (ArtNumber - 1)) & 1u) != 0;
}

} // namespace

FTavroDiplomacyRefresh MakeDiplomacyRefresh(const FTavroCampaignSession& Session, bool bFirstContact,
                                            bool bRivalDeclaredWar) {
    FTavroDiplomacyRefresh Values;
    // The identity holds two different keys: Civilization goes into the snapshot, while Polity
    // serves below to tell whose peace offer it is.
    const FTavroCivilizationIdentity Player = Session.GetPlayerCivilization();
    Values.PlayerCivilization = Player.Civilization;
    Values.RivalCivilization = Session.GetRivalCivilization().Civilization;
    Values.bAtWar = Session.IsAtWar();
    Values.Evidence = Session.GetDiplomaticEvidence();
    const std::uint64_t KnownArts = Session.GetKnownArtMask();
    Values.bSaltRoadsMastered = IsArtMastered(KnownArts, tavro::kSaltRoadsArt);
    Values.bEnvoyRoadsMastered = IsArtMastered(KnownArts, tavro::kEnvoyRoadsArt);
    const tavro::RelationSummary& Relation = Session.GetRivalRelation();
    Values.bAccordInForce = Relation.accordInForce != 0;
    Values.AccordTurnsRemaining = Relation.accordTurnsLeft;
    Values.bPeaceOfferPending = Relation.peaceOfferPending != 0;
    // The sender counts only while an offer is pending, so a leftover value in peaceOfferFrom
    // can't make an offer appear to be ours.
    Values.bPeaceOfferIsOurs = Values.bPeaceOfferPending && Relation.peaceOfferFrom == Player.Polity;
    Values.bTradeOpened = Relation.tradeOpened != 0;
    Values.bTradeActive = Relation.tradeActive != 0;
    Values.bTradeClosed = Relation.tradeClosed != 0;
    Values.TradeTurns = Relation.tradeTurns;
    Values.TreasuryGold = Session.GetTreasuryGold();
    // These two flags come from the caller and are passed through as they are; nothing in the
    // session is asked about them.
    Values.bFirstContact = bFirstContact;
    Values.bRivalDeclaredWar = bRivalDeclaredWar;
    return Values;
}

// Each function captures its own copy of Holder, because the parameter is gone when this returns.
// Holder may return null but must itself be callable, as it is called without a test.
FTavroAssaultPlannerSource MakeAssaultPlannerSource(std::function<FTavroCampaignSession*()> Holder) {
    FTavroAssaultPlannerSource Source;
    Source.IsCampaignRunning = [Holder] {
        const FTavroCampaignSession* Session = Holder();
        return Session && Session->IsCampaignRunning();
    };
    Source.GameplayRevision = [Holder]() -> std::uint8_t {
        const FTavroCampaignSession* Session = Holder();
        return Session ? Session->GetMatchRules().gameplayRevision : 0;
    };
    Source.Revision = [Holder]() -> std::uint64_t {
        const FTavroCampaignSession* Session = Holder();
        return Session ? Session->GetRevision() : 0;
    };
    Source.PlayerUnits = [Holder] {
        std::vector<FTavroAssaultCandidate> Units;
        const FTavroCampaignSession* Session = Holder();
        // A session without a running campaign counts as having no units, so its presentation
        // isn't read.
        if (!Session || !Session->IsCampaignRunning()) {
            return Units;
        }
        // Id, kind and location are copied out, so the list stays usable after the presentation
        // changes. Units the player doesn't own are left out.
        for (const auto& Unit : Session->GetPresentation().units) {
            if (Unit.owned != 0) {
                Units.push_back({Unit.id, Unit.kind, Unit.location});
            }
        }
        return Units;
    };
    Source.UnitName = [Holder](tavro::EntityId Unit) {
        const FTavroCampaignSession* Session = Holder();
        return Session ? Session->GetUnitName(Unit) : std::string();
    };
    // Whatever the session method's name suggests, a target hex goes in and the ids of units come
    // out.
    Source.UnitsThatCanAttack = [Holder](tavro::HexCoord Target) {
        FTavroCampaignSession* Session = Holder();
        return Session ? Session->FindTargetsInRange(Target) : std::vector<tavro::EntityId>{};
    };
    // False covers both a missing session and a preview that the session turned down.
    Source.PreviewAssault = [Holder](const FTavroAssaultPlan& Plan) {
        FTavroCampaignSession* Session = Holder();
        return Session && Session->PreviewCoordinatedAssault(Plan);
    };
    Source.AssaultPreview = [Holder] {
        const FTavroCampaignSession* Session = Holder();
        // Without a session the preview is marked as rejected, not left all zero, so it can't be
        // taken for a plan that passed.
        return Session ? Session->GetAssaultPreview() : tavro::CoordinatedAssaultPreview{.rejected = 1};
    };
    Source.AssaultPreviewMessage = [Holder] {
        const FTavroCampaignSession* Session = Holder();
        return Session ? Session->GetAssaultPreviewMessage() : std::string();
    };
    Source.ResetAssaultPreview = [Holder] {
        if (FTavroCampaignSession* Session = Holder()) {
            Session->ResetAssaultPreview();
        }
    };
    Source.StatusText = [Holder] {
        const FTavroCampaignSession* Session = Holder();
        return Session ? Session->GetStatusText() : std::string();
    };
    return Source;
}

} // namespace tavro::saga

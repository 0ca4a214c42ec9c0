/*
 * Answers questions about the campaign from the record behind State, so most figures are as fresh
 * as the last refresh; CanOpenDiplomacy instead asks the session itself. Two guards are in use:
 * economy and setup answers need just a non-null State, while turn, map, unit, party and war
 * answers ask IsCampaignRunning, which must imply a non-null State because they dereference it
 * right after. Without a campaign the answers fall back to zero, false, null, an empty record or a
 * fixed default. Questions about a unit's name, range or domain build on GetUnitType.
 */
#include "TavroSaga/Session/TavroCampaignSession.h"

#include "Rules/UnitKinds.h"
#include "TavroSaga/Session/TavroDisplayNames.h"

namespace tavro::saga {
namespace {

// The answers of the accessors that hand out a whole record while no campaign runs.
const tavro::RelationSummary NoRelation{};
const tavro::DiplomaticEvidence NoEvidence{};
const tavro::CaravanOverview NoCaravans{};
const std::unordered_map<tavro::EntityId, std::string> NoCityNames{};

} // namespace

std::uint64_t FTavroCampaignSession::GetTurn() const {
    return IsCampaignRunning() ? State->Presentation.turn : 0;
}

std::int32_t FTavroCampaignSession::GetMapRadius() const {
    return IsCampaignRunning() ? State->Presentation.mapRadius : 0;
}

// Needs State alone, so the chosen difficulty can be read even when IsCampaignRunning is false;
// with no record the standard one is reported.
std::uint8_t FTavroCampaignSession::GetDifficulty() const {
    return State ? State->Difficulty : kStandardDifficulty;
}

std::uint8_t FTavroCampaignSession::GetWorldKind() const {
    return State ? State->WorldKind : kGeneratedWorldKind;
}

std::uint64_t FTavroCampaignSession::GetTreasuryGold() const {
    return State ? State->Treasury.balance : 0;
}

std::uint64_t FTavroCampaignSession::GetCaravanIncomePerTurn() const {
    return State ? State->Treasury.tradeActive : 0;
}

std::uint64_t FTavroCampaignSession::GetMarketIncome() const {
    return State ? State->Treasury.marketIncome : 0;
}

std::uint64_t FTavroCampaignSession::GetLocalCommerceIncome() const {
    return State ? State->Treasury.localCommerceIncome : 0;
}

// Needs no check of its own, since each of the three parts is already 0 without a State.
std::uint64_t FTavroCampaignSession::GetIncomePerTurn() const {
    return GetLocalCommerceIncome() + GetMarketIncome() + GetCaravanIncomePerTurn();
}

std::uint64_t FTavroCampaignSession::GetTotalGoldEarned() const {
    if (!State) {
        return 0;
    }
    // These are running totals of gold earned, unlike the per-turn figures that GetIncomePerTurn
    // adds up.
    const tavro::TreasurySummary& Treasury = State->Treasury;
    return Treasury.settledTradeGold + Treasury.marketGoldEarned + Treasury.localCommerceGoldEarned;
}

std::uint64_t FTavroCampaignSession::GetTotalGoldSpent() const {
    // A balance above the gold earned (gold the treasury started with) means nothing was spent, not a
    // wrapped-around fortune.
    const std::uint64_t Earned = GetTotalGoldEarned();
    const std::uint64_t Balance = GetTreasuryGold();
    // With 120 earned and a balance of 50 this gives 70; with 40 earned and a balance of 100 it
    // gives 0, where the unsigned subtraction would wrap.
    return Earned > Balance ? Earned - Balance : 0;
}

FTavroCivilizationIdentity FTavroCampaignSession::GetPlayerCivilization() const {
    return State ? FTavroCivilizationIdentity{State->Player.Polity, State->Player.Civilization}
                 : FTavroCivilizationIdentity{};
}

FTavroCivilizationIdentity FTavroCampaignSession::GetRivalCivilization() const {
    return State ? FTavroCivilizationIdentity{State->Rival.Polity, State->Rival.Civilization}
                 : FTavroCivilizationIdentity{};
}

// The reference points into State or at the file-level empty record, so nothing is copied. A
// caller that keeps it sees the next refresh's values and must drop it before State goes away.
const tavro::RelationSummary& FTavroCampaignSession::GetRivalRelation() const {
    return State ? State->RivalRelation : NoRelation;
}

const tavro::DiplomaticEvidence& FTavroCampaignSession::GetDiplomaticEvidence() const {
    return State ? State->DiplomaticEvidence : NoEvidence;
}

const tavro::CaravanOverview& FTavroCampaignSession::GetCaravanOverview() const {
    return State ? State->Caravans : NoCaravans;
}

const std::unordered_map<tavro::EntityId, std::string>& FTavroCampaignSession::GetCityNames() const {
    return State ? State->CityNames : NoCityNames;
}

std::string FTavroCampaignSession::GetCityName(tavro::EntityId Settlement) const {
    if (State) {
        if (const auto Found = State->CityNames.find(Settlement); Found != State->CityNames.end()) {
            return Found->second;
        }
    }
    // Reached without a State and for an id that has no stored name, so callers can print the
    // result without checking it.
    return "City";
}

bool FTavroCampaignSession::IsAtWar() const {
    return IsCampaignRunning() && State->AtWar != 0;
}

bool FTavroCampaignSession::CanOpenDiplomacy() const {
    return IsCampaignRunning() && State->Session.havePolitiesMet(State->Player.Polity, State->Rival.Polity);
}

bool FTavroCampaignSession::HasSettlerParty() const {
    return IsCampaignRunning() && !State->Presentation.explorers.empty();
}

bool FTavroCampaignSession::IsSettlerParty(tavro::EntityId Party) const {
    // Id 0 is turned away first because GetFirstSettlerPartyId uses 0 to say that there is no
    // party.
    return Party != 0 && FindSettlerParty(Party) != nullptr;
}

bool FTavroCampaignSession::IsSupplyCaravan(tavro::EntityId Id) const {
    if (!IsCampaignRunning()) {
        return false;
    }
    for (const tavro::SupplyCaravan& Caravan : State->SupplyCaravans) {
        if (Caravan.caravan == Id) {
            return true;
        }
    }
    return false;
}

tavro::EntityId FTavroCampaignSession::GetFirstSettlerPartyId() const {
    // HasSettlerParty must come first: front() on an empty list is undefined.
    return HasSettlerParty() ? State->Presentation.explorers.front().id : 0;
}

tavro::HexCoord FTavroCampaignSession::GetSettlerPartyHex(tavro::EntityId Party) const {
    const tavro::presentation_v9::PresentationExplorer* Explorer = FindSettlerParty(Party);
    // An unknown party yields a default HexCoord, which cannot be told from a real party on that
    // hex; IsSettlerParty settles the difference.
    return Explorer != nullptr ? Explorer->location : tavro::HexCoord{};
}

tavro::EntityId FTavroCampaignSession::GetLastFoundedSettlementId() const {
    return IsCampaignRunning() ? State->LastCommandValue : 0;
}

std::uint8_t FTavroCampaignSession::GetUnitType(tavro::EntityId Unit) const {
    if (IsCampaignRunning()) {
        for (const tavro::presentation_v9::PresentationUnit& Entry : State->Presentation.units) {
            if (Entry.id == Unit) {
                return Entry.kind;
            }
        }
    }
    // An unknown unit has kind 0, and the name, range and domain accessors below pass that 0 on to
    // the unit rules like any other kind.
    return 0;
}

std::string FTavroCampaignSession::GetUnitName(tavro::EntityId Unit) const {
    return GetUnitTypeName(GetUnitType(Unit));
}

std::int32_t FTavroCampaignSession::GetUnitAttackRange(tavro::EntityId Unit) const {
    return static_cast<std::int32_t>(tavro::unitKindMaxRange(GetUnitType(Unit)));
}

bool FTavroCampaignSession::IsWithinAttackRange(tavro::EntityId Unit, std::int32_t Distance) const {
    return tavro::unitKindReaches(GetUnitType(Unit), Distance);
}

std::uint8_t FTavroCampaignSession::GetUnitDomain(tavro::EntityId Unit) const {
    return tavro::unitKindMovementDomain(GetUnitType(Unit));
}

// A match is returned with 1 beside the record and a miss as an empty result, so callers can tell
// "no entry" from an entry full of zeros.
FTavroFoundRecord<tavro::SettlementOccupation>
FTavroCampaignSession::FindSettlementOccupation(tavro::EntityId Settlement) const {
    if (IsCampaignRunning()) {
        for (const tavro::SettlementOccupation& Occupation : State->SettlementOccupations) {
            if (Occupation.settlement == Settlement) {
                return {Occupation, 1};
            }
        }
    }
    return {};
}

FTavroFoundRecord<tavro::SettlementArtEffects>
FTavroCampaignSession::FindSettlementArtEffects(tavro::EntityId Settlement) const {
    if (IsCampaignRunning()) {
        for (const tavro::SettlementArtEffects& Effects : State->SettlementArtEffects) {
            if (Effects.settlement == Settlement) {
                return {Effects, 1};
            }
        }
    }
    return {};
}

// The pointer leads into State->FocusOptions, which every successful refresh replaces, so it must
// not be kept across one. Null means no campaign, settlement 0, an unlisted settlement or a focus
// it does not offer.
const tavro::FocusOption* FTavroCampaignSession::FindCityResearchBenefit(tavro::EntityId Settlement,
                                                                         std::uint8_t Focus) const {
    if (!IsCampaignRunning() || Settlement == 0) {
        return nullptr;
    }
    for (const tavro::SettlementFocusOptions& City : State->FocusOptions) {
        if (City.settlement != Settlement) {
            continue;
        }
        for (const tavro::FocusOption& Option : City.options) {
            if (Option.focus == Focus) {
                return &Option;
            }
        }
        // The first entry for the settlement decides; the search does not go on to later ones.
        return nullptr;
    }
    return nullptr;
}

// Points into the stored snapshot, so the result is good until the next refresh replaces
// Presentation.
const tavro::presentation_v9::PresentationExplorer*
FTavroCampaignSession::FindSettlerParty(tavro::EntityId Party) const {
    if (IsCampaignRunning()) {
        for (const tavro::presentation_v9::PresentationExplorer& Explorer : State->Presentation.explorers) {
            if (Explorer.id == Party) {
                return &Explorer;
            }
        }
    }
    return nullptr;
}

} // namespace tavro::saga

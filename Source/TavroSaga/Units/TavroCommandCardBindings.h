#pragma once

#include <cstdint>

namespace tavro::saga {

// What the command card is showing orders for.
enum class ETavroCardSubject : std::uint8_t { None, Unit, Party, City };

// The selection as the command card reads it, fresh for every binding. The defaults are what it shows
// without a controller: nothing selected, no campaign, the first revision and a threshold of 50.
struct FTavroCommandCardSelection {
    ETavroCardSubject Subject = ETavroCardSubject::None;
    bool bCampaignRunning = false;
    std::uint8_t GameplayRevision = 1;
    bool bSupplyCaravan = false;
    std::int32_t GroupSize = 0;
    std::int32_t RetreatThresholdHp = 50;
    bool bMoveTargeting = false;
    bool bAttackTargeting = false;
    bool bAssaultPlanning = false;
    bool bAutoExploring = false;
    bool bRetreatStepperShown = false;
    bool bSupplyMenuOpen = false;
};

// The health of the selection; not valid when it has none to show.
struct FTavroCommandCardHealth {
    std::int32_t Current = 0;
    std::int32_t Maximum = 0;
    bool bValid = false;
};

// Every button the card shows; the card asks its owner whether each may be used and hands the clicks back.
enum class ETavroCardOrder : std::uint8_t {
    Skip,
    Move,
    Attack,
    Rest,
    Fortify,
    AutoExplore,
    Previous,
    Next,
    PlanAssault,
    Unlink,
    PlanRetreat,
    RetreatThreshold,
    CancelRetreat,
    SkipParty,
    SupplySource,
    StopRoute,
    MoveSettlers,
    FoundSettlement,
    PreviousParty,
    NextParty,
    SelectProduction,
    CityInformation,
};

// Which groups and buttons of the card show for a selection.
bool ShowsUnitOrders(const FTavroCommandCardSelection& Selection);
bool ShowsPartyOrders(const FTavroCommandCardSelection& Selection);
bool ShowsCityOrders(const FTavroCommandCardSelection& Selection);
bool ShowsSupplyMenu(const FTavroCommandCardSelection& Selection);
// A linked group offers UNLINK in place of auto-explore.
bool ShowsUnlink(const FTavroCommandCardSelection& Selection);
bool ShowsAutoExplore(const FTavroCommandCardSelection& Selection);
// The coordinated assault from revision 13 on, planned retreats from 15 on, both only in a running campaign.
bool OffersAssault(const FTavroCommandCardSelection& Selection);
bool OffersRetreat(const FTavroCommandCardSelection& Selection);
// Whether a gameplay revision has planned retreats, campaign or not.
bool RetreatsFromRevision(std::uint8_t Revision);
bool ShowsRetreatStepper(const FTavroCommandCardSelection& Selection);
// Whether a button shows for the selection; each group's own visibility comes on top.
bool ShowsOrder(ETavroCardOrder Order, const FTavroCommandCardSelection& Selection);

} // namespace tavro::saga

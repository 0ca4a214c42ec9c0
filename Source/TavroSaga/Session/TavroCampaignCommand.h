#pragma once

#include <cstdint>

namespace tavro::saga {

// The player's orders as the interface names them; each becomes one core command.
enum class ETavroCampaignCommand : std::uint8_t {
    FoundSettlement = 0,
    EndTurn = 1,
    MoveExplorer = 2,
    SetFocus = 3,
    SetProject = 4,
    ProcureProject = 5,
    MoveUnit = 6,
    Attack = 7,
    Rest = 8,
    Fortify = 9,
    AcknowledgeVictory = 10,
    DeclareWar = 11,
    OfferPeace = 12,
    AcceptPeace = 13,
    AcceptAccord = 14,
    DeclineAccord = 15,
    DeclinePeace = 16,
    ChooseResearch = 17,
    SendEnvoy = 18,
    OpenTrade = 19,
    CoordinatedAssault = 20,
    PlanRetreat = 21,
    CancelRetreat = 22,
    AssignSupplyRoute = 23,
    ClearSupplyRoute = 24,
};

} // namespace tavro::saga

#pragma once

#include "Rules/Diplomacy.h"
#include "Session/DiplomacyQueryRecords.h"

#include <cstdint>

namespace tavro::saga {

// What the council shows, as the shell's refresh leaves it and the screen's own prompts change it.
struct FTavroDiplomacyState {
    std::uint8_t PlayerCivilization = 1;
    std::uint8_t RivalCivilization = 2;
    bool bAtWar = false;
    bool bConfirmingWar = false;
    // Only ever reset: the idle remark is always the first of its three.
    std::int32_t RemarkIndex = 0;
    bool bSaltRoadsMastered = false;
    bool bEnvoyRoadsMastered = false;
    bool bTradeOpened = false;
    bool bTradeActive = false;
    bool bTradeClosed = false;
    std::uint64_t TradeTurns = 0;
    // What each people earns for every turn its road stays open: the rule's own number.
    std::uint64_t TradeGoldPerTurn = tavro::kTradeGoldPerOpenTurn;
    std::uint64_t TreasuryGold = 0;
    bool bAccordInForce = false;
    std::uint64_t AccordTurnsRemaining = 0;
    bool bPeaceOfferPending = false;
    bool bPeaceOfferIsOurs = false;
    bool bFirstContact = false;
    bool bRivalDeclaredWar = false;
    tavro::DiplomaticEvidence Evidence;
};

// What the shell copies in from the holder on every refresh of a running campaign.
struct FTavroDiplomacyRefresh {
    std::uint8_t PlayerCivilization = 1;
    std::uint8_t RivalCivilization = 2;
    bool bAtWar = false;
    tavro::DiplomaticEvidence Evidence;
    bool bSaltRoadsMastered = false;
    bool bEnvoyRoadsMastered = false;
    bool bAccordInForce = false;
    std::uint64_t AccordTurnsRemaining = 0;
    bool bPeaceOfferPending = false;
    bool bPeaceOfferIsOurs = false;
    bool bTradeOpened = false;
    bool bTradeActive = false;
    bool bTradeClosed = false;
    std::uint64_t TradeTurns = 0;
    // What each people earns for every turn its road stays open: the rule's own number.
    std::uint64_t TradeGoldPerTurn = tavro::kTradeGoldPerOpenTurn;
    std::uint64_t TreasuryGold = 0;
    bool bFirstContact = false;
    bool bRivalDeclaredWar = false;
};

// The rival's side of a proposal, as the assessment records it (the rival's own view of the player).
enum class ETavroProposalAuthor : std::uint8_t { None = 0, Rival = 1, Player = 2 };

// The nine things the council can ask of the game, one per delegate.
enum class ETavroDiplomacyRequest : std::uint8_t {
    None,
    DeclareWar,
    OfferPeace,
    AcceptPeace,
    AcceptAccord,
    DeclineAccord,
    DeclinePeace,
    Close,
    OpenTrade,
    SendEnvoy,
};

} // namespace tavro::saga

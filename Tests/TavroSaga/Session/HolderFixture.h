#pragma once

#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include <memory>
#include <string>
#include <utility>

namespace tavro::saga::test {

// The campaign the game starts with: seed 909, radius 14, two peoples, Standard.
inline bool CreateStartupCampaign(FTavroCampaignSession& Holder, std::uint8_t WorldKind = 1,
                                  std::uint8_t Civilization = 1) {
    return Holder.CreateCampaign(909, 14, 2, Civilization, 2, WorldKind, kDefaultCampaignRules);
}

// What a chronicle line says happened, without its reasons.
inline std::string FirstLineOf(const std::string& Text) {
    return Text.substr(0, Text.find('\n'));
}

inline std::string LastFeedLine(const FTavroCampaignSession& Holder) {
    return FirstLineOf(Holder.GetCampaignState()->EventFeed.back());
}

inline const FTavroCampaignState& RecordOf(const FTavroCampaignSession& Holder) {
    return *Holder.GetCampaignState();
}

// Changes the holder's record as a test needs it, through the record's own hand-over.
template <typename Edit> void EditRecord(FTavroCampaignSession& Holder, Edit&& Change) {
    std::unique_ptr<FTavroCampaignState> Record = Holder.TakeCampaignState();
    std::forward<Edit>(Change)(*Record);
    Holder.InstallCampaignState(std::move(Record));
}

// The startup campaign of Greece as the player has played it: the capital founded where the settler party
// stands (4, -9), Warbands in training, one Warband (unit 10) out by turn 3. Persia declares war on
// turn 64 and its Warband 9 stands next to the capital on turn 66.
inline constexpr tavro::HexCoord kCapitalHex{4, -9};
inline constexpr tavro::EntityId kCapital = 8;
inline constexpr tavro::EntityId kFirstWarband = 10;
inline constexpr std::uint64_t kRivalDeclaresOnTurn = 64;

inline void FoundCapitalAndTrainWarbands(FTavroCampaignSession& Holder) {
    Holder.Submit(tavro::FoundSettlementPayload{Holder.GetPresentation().explorers.front().location});
    Holder.Submit(tavro::SetProjectPayload{kCapital, 1});
}

inline void EndTurnsUntil(FTavroCampaignSession& Holder, std::uint64_t Turn) {
    while (Holder.IsCampaignRunning() && Holder.GetPresentation().turn < Turn) {
        Holder.Submit(tavro::EndTurnPayload{});
    }
}

} // namespace tavro::saga::test

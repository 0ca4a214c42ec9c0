#include "TavroSaga/Session/TavroCampaignState.h"

namespace tavro::saga {

// Out of line, so that the core session's own definitions stay in one translation unit.
FTavroCampaignState::FTavroCampaignState() = default;
FTavroCampaignState::~FTavroCampaignState() = default;
FTavroCampaignState::FTavroCampaignState(FTavroCampaignState&&) noexcept = default;
FTavroCampaignState& FTavroCampaignState::operator=(FTavroCampaignState&&) noexcept = default;

void FTavroCampaignState::ForgetAssaultPreview() {
    AssaultPreview = tavro::CoordinatedAssaultPreview{.rejected = 1};
    AssaultPreviewMessage.clear();
    AssaultPreviewValid = 0;
}

std::uint64_t FTavroCampaignState::StateHash() const {
    std::uint64_t Hash = 0;
    return Session.stateHash(Hash) == tavro::kSessionDone ? Hash : 0;
}

} // namespace tavro::saga

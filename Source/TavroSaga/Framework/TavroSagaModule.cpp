/*
 * Runs a create-then-hash check on a throwaway session through two replaceable calls, and stops
 * the program if either reports anything but done.
 */
#include "TavroSaga/Framework/TavroSagaModule.h"

#include "Platform/Base/FatalError.h"

#include <utility>

namespace tavro::saga {
namespace {

constexpr std::uint64_t SmokeSeed = 0;

} // namespace

FTavroCoreBoundary FTavroCoreBoundary::Core() {
    return FTavroCoreBoundary{
        [](tavro::CampaignSession& Session, std::uint64_t Seed, std::uint64_t EventWindow) {
            return Session.create(Seed, EventWindow);
        },
        [](const tavro::CampaignSession& Session, std::uint64_t& Hash) { return Session.stateHash(Hash); }};
}

FTavroSagaModule::FTavroSagaModule(FTavroCoreBoundary InBoundary) : Boundary(std::move(InBoundary)) {}

void FTavroSagaModule::StartupModule() {
    bool bPassed = false;
    {
        tavro::CampaignSession Session;
        // The hash is asked for only after creation succeeds; otherwise bPassed stays false.
        if (Boundary.Create(Session, SmokeSeed, tavro::kMostEventWindow) == tavro::kSessionDone) {
            std::uint64_t Hash = 0;
            bPassed = Boundary.StateHash(Session, Hash) == tavro::kSessionDone;
        }
    }
    // Checked outside the inner scope, so the session is already destroyed when the error is
    // raised.
    if (!bPassed) {
        platform::fatalError(SmokeFailureMessage);
    }
}

} // namespace tavro::saga

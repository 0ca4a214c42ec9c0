#pragma once

#include "Session/CampaignSession.h"

#include <cstdint>
#include <functional>

namespace tavro::saga {

// The two calls of the core that the start-up smoke test makes; tests swap them for failing ones.
struct FTavroCoreBoundary {
    std::function<std::uint8_t(tavro::CampaignSession&, std::uint64_t Seed, std::uint64_t EventWindow)>
        Create;
    std::function<std::uint8_t(const tavro::CampaignSession&, std::uint64_t&)> StateHash;

    // The real core session.
    static FTavroCoreBoundary Core();
};

// The game module. Start-up proves that the core session can be created and hashed before any map loads;
// a core that cannot is a build that must not run.
class FTavroSagaModule {
public:
    static constexpr const char* SmokeFailureMessage = "TavroCore session boundary startup smoke failed.";

    explicit FTavroSagaModule(FTavroCoreBoundary Boundary = FTavroCoreBoundary::Core());

    // Raises the fatal error when the smoke test fails; nothing of its session outlives the call.
    void StartupModule();
    void ShutdownModule() {}

private:
    FTavroCoreBoundary Boundary;
};

} // namespace tavro::saga

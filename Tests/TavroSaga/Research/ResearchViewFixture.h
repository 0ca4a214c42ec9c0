#pragma once

#include "TavroSaga/Research/TavroResearchView.h"

#include "Rules/MatchRules.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavro::saga::test {

// A view after a snapshot of the given research, with the selection set, as the tech tree would hold it.
struct FViewOptions {
    FViewOptions(std::vector<std::string> MasteredArts = {}, std::string CurrentArt = {},
                 std::int32_t ProgressMade = 0, std::int32_t ResearchPerTurn = 5,
                 tavro::MatchRules MatchRules = tavro::kDefaultMatchRules,
                 std::vector<std::string> PlannedArts = {})
        : Mastered(std::move(MasteredArts)), Current(std::move(CurrentArt)), Progress(ProgressMade),
          PerTurn(ResearchPerTurn), Rules(MatchRules), Plan(std::move(PlannedArts)) {}

    std::vector<std::string> Mastered;
    std::string Current;
    std::int32_t Progress;
    std::int32_t PerTurn;
    tavro::MatchRules Rules;
    std::vector<std::string> Plan;
};

inline FTavroResearchView MakeView(const std::string& Selected, const FViewOptions& Options = {}) {
    FTavroResearchView View = MakeResearchView();
    View.Plan = Options.Plan;
    SelectResearchArt(View, Selected);
    ApplyResearchSnapshot(View, Options.Mastered, Options.Current, Options.Progress, Options.PerTurn,
                          Options.Rules);
    return View;
}

// The six arts of Era One that open Era Two, without the ones that later tests need unmastered.
inline std::vector<std::string> SixEraOneArts() {
    return {"flintknapping", "trapping", "grain-cultivation", "bowyery", "dugout-canoes", "potters-kiln"};
}

inline tavro::MatchRules RulesWith(std::uint8_t Pace, std::uint8_t FinalEra = 3, std::uint8_t Revision = 1) {
    tavro::MatchRules Rules;
    Rules.eraPacing = Pace;
    Rules.finalEra = FinalEra;
    Rules.gameplayRevision = Revision;
    return Rules;
}

} // namespace tavro::saga::test

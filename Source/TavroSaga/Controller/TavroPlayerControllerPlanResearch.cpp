/*
 * Keeps the player's ordered list of arts to research and submits the next one whenever nothing is
 * under research. ResearchPlan holds art numbers with the next choice at the front, while the path
 * resolver works on text ids, so planning converts in both directions. Planning a new art and
 * restoring a saved plan both finish by advancing the plan, which may start an art immediately.
 * ResearchPlanStatusText holds the latest refusal or pause and is cleared when a plan or choice is
 * accepted.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/TavroSaveSidecar.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroResearchPlan.h"
#include "TavroSaga/Research/TavroResearchRules.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Rules/Arts.h"
#include "Rules/ResearchPacing.h"

#include <algorithm>
#include <string>

namespace tavro::saga {
namespace {

// Art numbers start at 1 and bits at 0, so a mask of binary 101 means arts 1 and 3. The range test
// comes first because art 0 would give a negative shift.
bool IsMastered(const tavro::ResearchStatus& Research, std::uint8_t Art) {
    return Art >= 1 && Art <= kLastArt && ((Research.masteredArts >> (Art - 1)) & 1U) != 0;
}

// The mastered arts as ids, with the root, which every campaign knows.
FTavroArtIdSet MasteredArtIds(const tavro::ResearchStatus& Research) {
    FTavroArtIdSet Mastered;
    Mastered.emplace(FindResearchArtByNumber(1));
    for (std::uint8_t Art = 1; Art <= kLastArt; ++Art) {
        if (IsMastered(Research, Art)) {
            Mastered.emplace(FindResearchArtByNumber(Art));
        }
    }
    return Mastered;
}

// The arts a campaign of these rules can research at all; a final era other than 2 or 3 counts as 1.
bool IsArtOfCampaignEras(std::uint8_t Art, const tavro::MatchRules& Rules) {
    if (!HasFinalEraLimit(Rules)) {
        return Art >= 1 && Art <= kLastArt;
    }
    const std::uint8_t FinalEra = Rules.finalEra == 2 || Rules.finalEra == 3 ? Rules.finalEra : 1;
    return Art >= 1 && Art <= tavro::lastArtOfEra(FinalEra);
}

} // namespace

// Returns true once the plan has been replaced, even if submitting its first art is then refused.
// Every refusal returns before that point and leaves the existing plan as it was.
bool ATavroPlayerController::PlanResearch(std::uint8_t ArtNumber, std::string* Message) {
    const auto Refuse = [this, Message](std::string Sentence) {
        if (Message != nullptr) {
            *Message = Sentence;
        }
        ResearchPlanStatusText = std::move(Sentence);
        return false;
    };
    // Does not go through Refuse, so the plan's status text stays unchanged when no campaign is
    // running.
    if (!Session->IsCampaignRunning()) {
        if (Message != nullptr) {
            *Message = "Start a campaign before planning research.";
        }
        return false;
    }
    const tavro::ResearchStatus& Research = Session->GetResearchState();
    // Numbers outside the known range skip this test and are left to the id lookup that follows.
    if (ArtNumber >= 1 && ArtNumber <= kLastArt &&
        !tavro::artWithinFinalEra(ArtNumber, Session->GetMatchRules())) {
        return Refuse("That discovery is beyond this campaign's final era. Later eras are preview-only.");
    }
    const std::string_view ArtId = FindResearchArtByNumber(ArtNumber);
    if (ArtId.empty()) {
        return Refuse("That discovery is not available in this ruleset.");
    }
    if (IsMastered(Research, ArtNumber) || Research.currentArt == ArtNumber ||
        std::find(ResearchPlan.begin(), ResearchPlan.end(), ArtNumber) != ResearchPlan.end()) {
        return Refuse("That discovery is already mastered, active, or in your plan.");
    }
    std::vector<std::string> PlanIds;
    for (const std::uint8_t Art : ResearchPlan) {
        PlanIds.emplace_back(FindResearchArtByNumber(Art));
    }
    // The current plan goes in along with the mastered and active arts, because the resulting path
    // replaces ResearchPlan as a whole instead of being added to its end.
    const FTavroResearchPath Path = ResolveResearchPlan(
        ArtId, MasteredArtIds(Research), FindResearchArtByNumber(Research.currentArt), PlanIds);
    if (Path.GateEra != 0) {
        return Refuse(FormatEraGateMessage(Path));
    }
    if (Path.Path.empty()) {
        return Refuse("That art is already mastered or under research.");
    }
    std::vector<std::uint8_t> Resolved;
    for (const std::string& Id : Path.Path) {
        Resolved.push_back(ArtIdToIndex(Id));
    }
    ResearchPlan = std::move(Resolved);
    // Cleared before advancing, since AdvanceResearchPlan may write a pause message that has to
    // remain visible.
    ResearchPlanStatusText.clear();
    AdvanceResearchPlan();
    RefreshPresentation(false);
    if (bResearchScreenOpen && Shell != nullptr) {
        Shell->RefreshTechTree(0);
    }
    return true;
}

// Drops mastered arts from the front until one can be submitted. With plan 4, 5, 6, art 4 mastered
// and nothing active, it removes 4, submits and removes 5, then sees 5 under research and stops
// with 6 left.
void ATavroPlayerController::AdvanceResearchPlan() {
    if (!Session->IsCampaignRunning()) {
        return;
    }
    // An accepted choice puts an art under research and ends the walk; the bound keeps a holder that
    // accepts without doing so from holding the frame forever.
    const std::size_t Rounds = ResearchPlan.size() + 1;
    for (std::size_t Round = 0; Round < Rounds && !ResearchPlan.empty(); ++Round) {
        if (Session->GetResearchState().currentArt != 0) {
            return;
        }
        const std::uint8_t Front = ResearchPlan.front();
        if (IsMastered(Session->GetResearchState(), Front)) {
            ResearchPlan.erase(ResearchPlan.begin());
            continue;
        }
        // A refused art stays at the front, so the same choice is tried again at the next call.
        if (!Session->Submit(tavro::ChooseResearchPayload{Front})) {
            ResearchPlanStatusText = FormatLine(
                "Research queue paused: %s Your plan is intact; review its prerequisites or reorder it.",
                {Session->GetStatusText()});
            return;
        }
        ResearchPlan.erase(ResearchPlan.begin());
        ResearchPlanStatusText.clear();
    }
}

// The old plan is cleared first, so a block that cannot be read leaves an empty plan. Arts outside
// the campaign's eras, already mastered or now under research are left out; the rest keep their
// saved order.
void ATavroPlayerController::RestoreResearchPlan(const std::vector<std::uint8_t>& Block) {
    ResearchPlan.clear();
    FTavroSaveSidecar Read;
    if (!Session->IsCampaignRunning() || !ReadSaveSidecar(Block, Read)) {
        return;
    }
    const tavro::ResearchStatus& Research = Session->GetResearchState();
    for (const std::uint8_t Art : Read.ResearchPlan) {
        if (IsArtOfCampaignEras(Art, Session->GetMatchRules()) && !IsMastered(Research, Art) &&
            Research.currentArt != Art) {
            ResearchPlan.push_back(Art);
        }
    }
    AdvanceResearchPlan();
}

} // namespace tavro::saga

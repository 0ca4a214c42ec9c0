/*
 * Holds the campaign record and swaps it whole, so a reader finds either the old campaign or a
 * finished new one. Creation builds a separate record, runs the world and setup commands through
 * its core session, refreshes it and installs it last. The getters answer from the installed
 * record and fall back to fixed empty values without one. The Take and Consume calls hand over a
 * pending item and clear it in the same step, so each is delivered once.
 */
#include "TavroSaga/Session/TavroCampaignSession.h"

#include "Rules/RuleFeatures.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroResearchRules.h"
#include "TavroSaga/Session/TavroDisplayNames.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Session/TavroReplayStatus.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"
#include "World/WorldMap.h"

#include <utility>

namespace tavro::saga {
namespace {

const tavro::presentation_v9::PresentationSnapshot& EmptySnapshot() {
    // Static, because callers get a reference that must outlive the call.
    static const tavro::presentation_v9::PresentationSnapshot Snapshot;
    return Snapshot;
}

const tavro::ResearchStatus kNoResearch{};
const std::string kNoStatus;

// A living world grows from the second generator.
std::uint8_t GenerationRevisionFor(const tavro::MatchRules& Rules) {
    return tavro::hasLivingWorldGameplay(Rules.gameplayRevision)
               ? tavro::WorldMap::kLivingWorldGenerationRevision
               : 1;
}

// An authored world carries its own map, so the radius, seed and generation revision count only
// for a generated one.
tavro::Command WorldCommand(std::uint8_t WorldKind, std::int32_t Radius, std::uint64_t Seed,
                            const tavro::MatchRules& Rules) {
    if (WorldKind == kAuthoredWorldKind) {
        return tavro::Command{tavro::kBootstrapIssuer,
                              tavro::LoadAuthoredWorldPayload{tavro::buildAuthoredWorld()}};
    }
    return tavro::Command{tavro::kBootstrapIssuer,
                          tavro::GenerateWorldPayload{Radius, Seed, GenerationRevisionFor(Rules)}};
}

} // namespace

FTavroCampaignSession::FTavroCampaignSession() : State(std::make_unique<FTavroCampaignState>()) {}

FTavroCampaignSession::~FTavroCampaignSession() = default;

bool FTavroCampaignSession::IsCampaignRunning() const {
    // A record alone is not a campaign: the one made by the constructor exists before its session
    // has been created.
    return State && State->Session.isValid();
}

const tavro::presentation_v9::PresentationSnapshot& FTavroCampaignSession::GetPresentation() const {
    return State ? State->Presentation : EmptySnapshot();
}

const std::string& FTavroCampaignSession::GetStatusText() const {
    return State ? State->StatusText : kNoStatus;
}

const std::string& FTavroCampaignSession::GetReplayStatusText() const {
    return State ? State->ReplayStatusText : kNoStatus;
}

std::uint64_t FTavroCampaignSession::GetRevision() const {
    // Tests for a running campaign and not just a record, since the hash is asked of the core
    // session; 0 stands for no campaign.
    return IsCampaignRunning() ? State->StateHash() : 0;
}

std::unique_ptr<FTavroCampaignState> FTavroCampaignSession::TakeCampaignState() {
    // Leaves a fresh record behind, so State does not become null when the caller takes ownership.
    return ReplaceState(std::make_unique<FTavroCampaignState>());
}

void FTavroCampaignSession::InstallCampaignState(std::unique_ptr<FTavroCampaignState> NewState) {
    // A null record is ignored and the current campaign stays.
    if (NewState) {
        ReplaceState(std::move(NewState));
    }
}

// Every step works on Next, and each failure returns before the swap at the end. The half-built
// record is then destroyed with its unique_ptr, and the running campaign keeps everything but its
// status line.
bool FTavroCampaignSession::CreateCampaign(std::uint64_t Seed, std::int32_t Radius,
                                           std::uint32_t PopulationGroupCount, std::uint8_t Civilization,
                                           std::uint8_t Difficulty, std::uint8_t WorldKind,
                                           const tavro::MatchRules& Rules) {
    // Writes to the installed record, not to Next, because Next is gone once the call returns.
    const auto Fail = [this](std::string Sentence) {
        State->StatusText = std::move(Sentence);
        return false;
    };
    if (!IsSupportedCampaignRules(Rules)) {
        return Fail(MakeEditionRefusalMessage());
    }
    if (WorldKind != kGeneratedWorldKind && WorldKind != kAuthoredWorldKind) {
        return Fail("Campaign world-map selection is invalid.");
    }

    auto Next = std::make_unique<FTavroCampaignState>();
    // Carried over before create, which needs the window as an argument.
    Next->EventWindow = State->EventWindow;
    if (Next->Session.create(Seed, Next->EventWindow) != tavro::kSessionDone) {
        return Fail("Campaign session creation failed.");
    }

    tavro::CommandVerdict Verdict;
    // Two answers are checked: the status tells whether the command reached the core, the verdict
    // whether the rules accepted it. Reading the verdict alone would miss a command that was never
    // judged.
    if (Next->Session.submitAndCommit(WorldCommand(WorldKind, Radius, Seed, Rules), Verdict) !=
        tavro::kSessionDone) {
        return Fail("Authoritative world generation could not be submitted.");
    }
    if (Verdict.rejected != 0) {
        return Fail(FormatLine("Authoritative world generation rejected: %s.",
                               {DescribeRejectionCode(Verdict.code)}));
    }

    // The world has to exist first: its snapshot names the player's polity, which must issue the
    // setup command below.
    tavro::presentation_v9::PresentationSnapshot Snapshot;
    if (Next->Session.copyPresentationSnapshot(Snapshot) != tavro::kSessionDone ||
        Snapshot.playerPolity == 0) {
        return Fail("The generated campaign has no valid player polity.");
    }

    const tavro::SetupMatchPayload Setup{
        PopulationGroupCount, static_cast<tavro::CivilizationKind>(Civilization), Difficulty, Rules};
    // Cleared so that nothing of the world command's verdict is read as the answer to the setup.
    Verdict = {};
    if (Next->Session.submitAndCommit(tavro::Command{Snapshot.playerPolity, Setup}, Verdict) !=
        tavro::kSessionDone) {
        return Fail("Authoritative population seeding could not be submitted.");
    }
    if (Verdict.rejected != 0) {
        return Fail(FormatLine("Authoritative population seeding rejected: %s.",
                               {DescribeRejectionCode(Verdict.code)}));
    }

    std::vector<tavro::CivilizationRosterEntry> Roster;
    if (Next->Session.civilizationRoster(Roster) != tavro::kSessionDone) {
        return Fail("The campaign civilization roster could not be read.");
    }
    for (const tavro::CivilizationRosterEntry& Entry : Roster) {
        const FTavroCivilizationEntry Known{Entry.polity, CivilizationOfRoster(Entry.civilization),
                                            Entry.isPlayer};
        (Entry.isPlayer != 0 ? Next->Player : Next->Rival) = Known;
    }
    Next->Difficulty = Difficulty;
    Next->WorldKind = WorldKind;
    Next->VictoryAcknowledged = 0;
    // A rival is required only with exactly 2 population groups; with 1 group an empty rival slot
    // passes.
    if (Next->Player.Civilization == 0 || (PopulationGroupCount == 2 && Next->Rival.Civilization == 0)) {
        return Fail("The campaign civilization roster is incomplete.");
    }

    // Set before the refresh, whose failure text is read from this same line.
    Next->StatusText = FormatLine("%s campaign %llu ready — select a population to found.",
                                  {CivilizationDisplayName(Civilization), Seed});
    if (!RefreshFromCore(*Next, true)) {
        // Copies the sentence out of Next into the installed record before Next is destroyed.
        return Fail(Next->StatusText);
    }
    // Checked after the refresh, which was asked to verify the replay; a new campaign that already
    // diverges is not installed.
    if (Next->ReplayCheck.mismatch != 0) {
        return Fail("The staged campaign replay diverged during startup.");
    }
    Next->EventFeed.push_back(FormatLine("MATCH SETUP: %s\nWhy: %s",
                                         {GetDifficultyName(Difficulty), DescribeDifficulty(Difficulty)}));

    // The only point where the old campaign is given up, after the last check that can fail.
    ReplaceState(std::move(Next));
    return true;
}

bool FTavroCampaignSession::VerifyReplay() {
    if (!IsCampaignRunning()) {
        if (State) {
            State->StatusText = "Start a campaign before verifying its replay.";
        }
        return false;
    }
    // A local result keeps the previous check and its text intact when the core cannot verify.
    tavro::SessionReplayCheck Check;
    if (State->Session.verifyReplay(Check) != tavro::kSessionDone) {
        State->StatusText = kReplayUnverifiableText;
        return false;
    }
    // A mismatch is stored and described too; only the return value tells it from a match.
    State->ReplayCheck = Check;
    State->ReplayStatusText = FormatReplayStatus(Check);
    return Check.mismatch == 0;
}

std::vector<tavro::presentation_v9::PresentationEvent>
FTavroCampaignSession::TakePendingPresentationEvents() {
    if (!State) {
        return {};
    }
    // Moves the events out and leaves an empty list, so a second call returns nothing until new
    // ones arrive.
    return std::exchange(State->PendingEvents, {});
}

std::uint8_t FTavroCampaignSession::ConsumeMapResetRequest() {
    // Reading resets the flag, so one expiry leads to one map reset.
    return State ? std::exchange(State->EventsExpired, std::uint8_t{0}) : 0;
}

bool FTavroCampaignSession::ConsumeWarDeclaredNotice() {
    return State && std::exchange(State->WarDeclaredPending, std::uint8_t{0}) != 0;
}

bool FTavroCampaignSession::ConsumeFirstContactNotice() {
    return State && std::exchange(State->FirstContactPending, std::uint8_t{0}) != 0;
}

std::uint8_t FTavroCampaignSession::ConsumeCompletedResearch() {
    return State ? std::exchange(State->CompletedResearch, std::uint8_t{0}) : 0;
}

std::int32_t FTavroCampaignSession::GetNoticeCount() const {
    return State ? static_cast<std::int32_t>(State->Notices.size()) : 0;
}

std::int64_t FTavroCampaignSession::GetNoticeId(std::int32_t Index) const {
    // The negative test comes before the cast, which would turn -1 into a huge unsigned index.
    if (!State || Index < 0 || static_cast<std::size_t>(Index) >= State->Notices.size()) {
        return 0;
    }
    return State->Notices[static_cast<std::size_t>(Index)].Id;
}

platform::UiColour FTavroCampaignSession::GetNoticeCivilizationColor(std::int32_t Index) const {
    // The panel's own bronze for a notice that is not there.
    constexpr platform::UiColour kNoNoticeColor{0.16f, 0.1f, 0.055f, 1};
    if (!State || Index < 0 || static_cast<std::size_t>(Index) >= State->Notices.size()) {
        return kNoNoticeColor;
    }
    const tavro::EntityId Polity = State->Notices[static_cast<std::size_t>(Index)].Polity;
    // Polity 0 is ruled out first, or a notice without a polity would match an unset rival, whose
    // polity may also be 0.
    const bool bRival = Polity != 0 && Polity == State->Rival.Polity;
    return CivilizationColor(bRival ? State->Rival.Civilization : State->Player.Civilization);
}

const tavro::ResearchStatus& FTavroCampaignSession::GetResearchState() const {
    return State ? State->Research : kNoResearch;
}

std::uint64_t FTavroCampaignSession::GetKnownArtMask() const {
    // Without a record the mask counts every art as known, unlike the other getters, which fall
    // back to empty or zero.
    return State ? State->KnownArtMask : FTavroCampaignState::kEveryArtMask;
}

const tavro::MatchRules& FTavroCampaignSession::GetMatchRules() const {
    return State ? State->Match.rules : tavro::kDefaultMatchRules;
}

const tavro::MatchSummary& FTavroCampaignSession::GetMatchSummary() const {
    static const tavro::MatchSummary Empty;
    return State ? State->Match : Empty;
}

std::uint32_t FTavroCampaignSession::GetCurrentResearchCost() const {
    return IsCampaignRunning() ? ArtResearchCost(GetResearchState().currentArt, GetMatchRules()) : 0;
}

} // namespace tavro::saga

#include "Support/RivalCampaign.h"

#include "Commands/Command.h"
#include "Rules/Arts.h"
#include "Rules/SettlementProjectKind.h"
#include "World/AuthoredWorld.h"

#include <stdexcept>
#include <vector>

namespace tavro::test {
namespace {

constexpr MatchRules kSoakRules{3, 250, 1, 1, 3, 22};

void require(const CommandOutcome& outcome, const char* what) {
    if (outcome.rejection) {
        throw std::logic_error(std::string(what) + " refused: " + outcome.rejection->message);
    }
}

} // namespace

RivalCampaign::RivalCampaign(CampaignMap map, GameplayRevision revision) : state_(909) {
    if (map == CampaignMap::Authored) {
        require(
            state_.applyCommand(Command{kBootstrapIssuer, LoadAuthoredWorldPayload{buildAuthoredWorld()}}),
            "authored world");
    } else {
        require(state_.applyCommand(Command{kBootstrapIssuer, GenerateWorldPayload{14, 909, 2}}), "world");
    }
    player_ = state_.polities().front().id;
    MatchRules rules = kSoakRules;
    rules.gameplayRevision = revision;
    require(state_.applyCommand(Command{player_, SetupMatchPayload{2, CivilizationKind::Greece, 2, rules}}),
            "match setup");
}

bool RivalCampaign::issue(const Command& command, const Observer& observer) {
    if (state_.validateCommand(command)) {
        return false;
    }
    require(state_.applyCommand(command), "validated command");
    if (observer) {
        observer(state_);
    }
    return true;
}

void RivalCampaign::playerOrders(const Observer& observer) {
    std::vector<HexCoord> settlers;
    for (const Explorer& explorer : state_.explorers()) {
        if (explorer.ownerPolity == player_ && explorer.band != 0 && !state_.isSupplyCaravan(explorer.id)) {
            settlers.push_back(explorer.location);
        }
    }
    for (const HexCoord hex : settlers) {
        issue(Command{player_, FoundSettlementPayload{hex}}, observer);
    }
    if (state_.currentResearchArt(player_) == 0) {
        for (unsigned art = kFlintknappingArt; art <= kLastArt; ++art) {
            if (issue(Command{player_, ChooseResearchPayload{static_cast<std::uint8_t>(art)}}, observer)) {
                break;
            }
        }
    }
    std::vector<EntityId> idle;
    for (const Settlement& settlement : state_.settlements()) {
        if (settlement.ownerPolity == player_ && settlement.project == 0) {
            idle.push_back(settlement.id);
        }
    }
    for (const EntityId town : idle) {
        issue(
            Command{player_, SetProjectPayload{town, static_cast<std::uint8_t>(SettlementProject::Warband)}},
            observer);
    }
}

void RivalCampaign::play(int endTurns, const Observer& observer) {
    for (int turn = 0; turn < endTurns; ++turn) {
        if (state_.matchOutcome() != kMatchRunning && !state_.continuationActive() &&
            !issue(Command{player_, ContinueMatchPayload{}}, observer)) {
            return;
        }
        playerOrders(observer);
        if (!issue(Command{player_, EndTurnPayload{}}, observer)) {
            throw std::logic_error("the end of turn was refused");
        }
        ++endTurnsPlayed_;
    }
}

} // namespace tavro::test

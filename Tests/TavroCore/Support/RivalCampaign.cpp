/*
 * Drives one skirmish from world creation through a number of end turns, with a fixed script in
 * the player's seat. The constructor applies the world and match setup commands; play then repeats
 * one round: continue an ended match if allowed, give the founding, research and training orders,
 * march the army, end the turn. Orders pass through issue, which tries a command against the state
 * and drops it if refused, so the script can propose moves without knowing the rules. Commands
 * reach the state through apply, which also records them.
 */
#include "Support/RivalCampaign.h"

#include "Commands/Command.h"
#include "Rules/Arts.h"
#include "Rules/SettlementProjectKind.h"
#include "State/EntityLookups.h"
#include "World/AuthoredWorld.h"
#include "World/HexCoord.h"

#include <stdexcept>
#include <vector>

namespace tavro::test {
namespace {

constexpr int kMostStepsPerTurn = 4;
// The constructor copies these and puts the caller's gameplay revision into the copy, so the
// revision given here never reaches a match.
constexpr MatchRules kSoakRules{3, 250, 1, 1, 3, 22};

void require(const CommandOutcome& outcome, const char* what) {
    if (outcome.rejection) {
        throw std::logic_error(std::string(what) + " refused: " + outcome.rejection->message);
    }
}

std::int32_t radiusOf(CampaignMap map) {
    switch (map) {
    case CampaignMap::GeneratedRadius48:
        return 48;
    case CampaignMap::GeneratedRadius128:
        return 128;
    case CampaignMap::GeneratedRadius512:
        return 512;
    default:
        return 14;
    }
}

} // namespace

RivalCampaign::RivalCampaign(CampaignMap map, GameplayRevision revision) : state_(909) {
    if (map == CampaignMap::Authored) {
        require(apply(Command{kBootstrapIssuer, LoadAuthoredWorldPayload{buildAuthoredWorld()}}),
                "authored world");
    } else {
        require(apply(Command{kBootstrapIssuer, GenerateWorldPayload{radiusOf(map), 909, 2}}), "world");
    }
    // The player is known only once the world exists, and the setup command below is issued in its
    // name, so this order is fixed.
    player_ = state_.polities().front().id;
    MatchRules rules = kSoakRules;
    rules.gameplayRevision = revision;
    require(apply(Command{player_, SetupMatchPayload{2, CivilizationKind::Greece, 2, rules}}), "match setup");
}

// Records before applying, so a refused command would stay in the list; callers keep it to
// accepted ones by validating first or by throwing on a refusal.
CommandOutcome RivalCampaign::apply(const Command& command) {
    commands_.push_back(command);
    return state_.applyCommand(command);
}

bool RivalCampaign::issue(const Command& command, const Observer& observer) {
    if (state_.validateCommand(command)) {
        return false;
    }
    require(apply(command), "validated command");
    if (observer) {
        observer(state_);
    }
    return true;
}

void RivalCampaign::playerOrders(const Observer& observer) {
    // Hexes are copied out first because each founding changes the state that the explorers are
    // read from.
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

// Each of the player's units steps toward the rival's first town, one hex at a time, while it can.
void RivalCampaign::marchOnTheRival(const Observer& observer) {
    const Settlement* target = nullptr;
    for (const Settlement& settlement : state_.settlements()) {
        if (settlement.ownerPolity != player_) {
            target = &settlement;
            break;
        }
    }
    if (target == nullptr) {
        return;
    }
    // Copied because target points into the settlement list, which the moves below may change.
    const HexCoord goal = target->location;
    std::vector<EntityId> army;
    for (const Unit& unit : state_.units()) {
        if (unit.ownerPolity == player_) {
            army.push_back(unit.id);
        }
    }
    for (const EntityId id : army) {
        for (int step = 0; step < kMostStepsPerTurn; ++step) {
            // Looked up afresh for each step, since the accepted move before it changed the state
            // and the unit may be gone.
            const Unit* unit = findUnit(state_.units(), id);
            if (unit == nullptr) {
                break;
            }
            const HexCoord from = unit->location;
            bool moved = false;
            for (const HexCoord next : hexNeighbours(from)) {
                // Only a strictly closer hex counts, so a unit can't wander back and forth, and
                // the town's own hex is left out. From distance 3 a unit goes to 2, then 1, and
                // stops there, because the one closer hex is the goal.
                if (next != goal && hexDistance(next, goal) < hexDistance(from, goal) &&
                    issue(Command{player_, MoveUnitPayload{id, next}}, observer)) {
                    moved = true;
                    break;
                }
            }
            if (!moved) {
                break;
            }
        }
    }
}

void RivalCampaign::play(int endTurns, const Observer& observer) {
    for (int turn = 0; turn < endTurns; ++turn) {
        if (state_.matchOutcome() != kMatchRunning && !state_.continuationActive() &&
            !issue(Command{player_, ContinueMatchPayload{}}, observer)) {
            return;
        }
        playerOrders(observer);
        marchOnTheRival(observer);
        if (!issue(Command{player_, EndTurnPayload{}}, observer)) {
            throw std::logic_error("the end of turn was refused");
        }
        ++endTurnsPlayed_;
    }
}

} // namespace tavro::test

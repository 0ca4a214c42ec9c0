#pragma once

#include "Commands/Command.h"
#include "Rules/MatchRules.h"
#include "State/SimulationState.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tavro::test {

enum class CampaignMap : std::uint8_t {
    Authored,
    GeneratedRadius14,
    GeneratedRadius48,
    GeneratedRadius128,
    GeneratedRadius512,
};

// A two-band skirmish set up by its commands (the authored map, or the generated world of seed 909 and
// radius 14, 48, 128 or 512; Conquest and Score over 250 turns, swift research up to the third era, Standard)
// in which a scripted player founds where its settlers stand, researches the first art it may and trains
// Warbands, and ends the turn; the rival plays its own turns. Every command goes through the command frame.
class RivalCampaign {
public:
    using Observer = std::function<void(const SimulationState&)>;

    RivalCampaign(CampaignMap map, GameplayRevision revision);

    // Plays up to the number of end turns; stops early only when the match ended and may not go on.
    // The observer sees the state after every accepted command.
    void play(int endTurns, const Observer& observer = {});

    const SimulationState& state() const { return state_; }
    // Every command the campaign applied, the world and the match setup first, as a history would hold them.
    const std::vector<Command>& commands() const { return commands_; }
    int endTurnsPlayed() const { return endTurnsPlayed_; }

private:
    bool issue(const Command& command, const Observer& observer);
    void playerOrders(const Observer& observer);
    void marchOnTheRival(const Observer& observer);

    CommandOutcome apply(const Command& command);

    SimulationState state_;
    std::vector<Command> commands_;
    EntityId player_ = 0;
    int endTurnsPlayed_ = 0;
};

} // namespace tavro::test

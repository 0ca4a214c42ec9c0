#include "Rules/MatchRulesValidation.h"

#include <array>
#include <string_view>

namespace tavro {

namespace {

bool isSupportedTurnLimit(std::uint32_t turnLimit) {
    return turnLimit == 0 || turnLimit == 150 || turnLimit == 250 || turnLimit == 400;
}

// A named rule feature and the first state version that can hold a campaign with it. The table is in
// the order the gates are tested, so the oldest missing feature names the failure.
struct StateVersionGate {
    GameplayRevision firstRevision;
    GameplayRevision lastRevision;
    std::uint32_t minimumStateVersion;
    std::string_view message;
};

constexpr std::array<StateVersionGate, 14> kStateVersionGates{{
    {3, 22, 30, "terrain movement requires state version 30"},
    {4, 22, 31, "balanced score requires state version 31"},
    {5, 5, 32, "research landscape requires state version 32"},
    {6, 6, 33, "combined arms requires state version 33"},
    {7, 7, 34, "skirmisher tactics requires state version 34"},
    {8, 22, 35, "siege warfare requires state version 35"},
    {9, 22, 36, "city specialization requires state version 36"},
    {10, 22, 37, "explained diplomacy requires state version 37"},
    {11, 22, 38, "supply and occupation requires state version 38"},
    {12, 22, 39, "tactical organization requires state version 39"},
    {13, 22, 40, "organized warfare requires state version 40"},
    {14, 22, 41, "combined operations requires state version 41"},
    {15, 22, 42, "tactical retreat requires state version 42"},
    {19, 22, 43, "supply caravans require state version43"},
}};

} // namespace

std::optional<std::string> validateMatchRules(const MatchRules& rules) {
    if (rules.victorySet == 0 || rules.victorySet > 15) {
        return "Choose at least one supported victory condition.";
    }
    if (!isSupportedTurnLimit(rules.turnLimit)) {
        return "Choose a turn limit of 150, 250, 400, or unlimited.";
    }
    if (rules.allows(VictoryCondition::Score) && rules.turnLimit == 0) {
        return "Score needs a turn limit. Choose 150, 250, or 400 turns.";
    }
    if (rules.eraPacing < 1 || rules.eraPacing > 4) {
        return "Choose Swift, Standard, Epic, or Marathon research pacing.";
    }
    if (rules.startingEra < 1 || rules.startingEra > 3 || rules.finalEra < rules.startingEra ||
        rules.finalEra > 3) {
        return "The final era must be at least the starting era, within Eras One to Three.";
    }
    if (!isSupportedGameplayRevision(rules.gameplayRevision)) {
        return "The campaign gameplay revision is unsupported.";
    }
    return std::nullopt;
}

std::optional<std::string> gameplayRevisionStateVersionGate(GameplayRevision revision,
                                                            std::uint32_t stateVersion) {
    for (const StateVersionGate& gate : kStateVersionGates) {
        if (revision >= gate.firstRevision && revision <= gate.lastRevision &&
            stateVersion < gate.minimumStateVersion) {
            return std::string(gate.message);
        }
    }
    return std::nullopt;
}

} // namespace tavro

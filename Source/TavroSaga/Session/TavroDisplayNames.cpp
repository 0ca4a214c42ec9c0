#include "TavroSaga/Session/TavroDisplayNames.h"

namespace tavro::saga {

// Pending: the display-name tables of the campaign queries replace this file; the holder needs only the
// difficulty names so far.
std::string GetUnitTypeName(std::uint8_t) {
    return "Unknown Unit";
}

std::string GetSettlementFocusName(std::uint8_t) {
    return "Unknown";
}

std::string GetDifficultyName(std::uint8_t Difficulty) {
    switch (Difficulty) {
    case 1:
        return "Easy";
    case 3:
        return "Hard";
    case 4:
        return "Chill";
    default:
        return "Standard";
    }
}

std::string DescribeDifficulty(std::uint8_t Difficulty) {
    switch (Difficulty) {
    case 1:
        return "No rival wars before turn 80; requires 2:1 strength over visible enemies and 40 turns after "
               "peace. Walls ×3/4, production ×2/3, 2-warband recruitment target.";
    case 2:
        return "Normal aggression; standard walls and production, 3-warband recruitment target. Every match "
               "starts at peace.";
    case 3:
        return "Rival walls ×5/4, production ×3/2, +1 starting garrison.";
    case 4:
        return "Rivals never start wars; they defend if attacked and accept peace. Walls ×1/2, production "
               "×1/2, "
               "1-warband recruitment target. Conquest requires you to declare war.";
    default:
        return "Current rules.";
    }
}

} // namespace tavro::saga

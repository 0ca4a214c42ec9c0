/*
 * Writes gold amounts for the player; amounts are unsigned, so the flow alone picks the sign and
 * zero income reads "+0".
 */
#include "TavroSaga/Text/GoldFigures.h"

#include "TavroSaga/Text/GroupedNumber.h"

namespace tavro::saga {

std::string FormatGold(std::uint64_t Gold) {
    return FormatGroupedNumber(Gold);
}

std::string FormatGoldChange(std::uint64_t Amount, ETavroGoldFlow Flow) {
    return (Flow == ETavroGoldFlow::Outlay ? "-" : "+") + FormatGroupedNumber(Amount);
}

} // namespace tavro::saga

#include "State/SimulationState.h"

namespace tavro {

// Lines are numbered from 1 in the order they are written.
void SimulationState::appendTreasuryLedgerLine(TreasuryLedgerLine line) {
    line.sequence = static_cast<std::uint64_t>(treasuryLedger().size()) + 1;
    treasuryLedger().push_back(line);
}

} // namespace tavro

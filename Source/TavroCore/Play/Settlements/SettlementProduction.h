#pragma once

#include "Rules/MatchRules.h"
#include "State/EntityRecords.h"

#include <cstdint>

namespace tavro {

// A settlement's production before an occupation halves it: its people, its mood and its focus.
std::uint32_t unhalvedSettlementProduction(const Settlement& settlement, GameplayRevision revision);

} // namespace tavro

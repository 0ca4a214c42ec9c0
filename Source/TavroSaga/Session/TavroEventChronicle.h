#pragma once

#include "Presentation/PresentationEventsV9.h"

#include <string>

namespace tavro::saga {

// The chronicle line of one presentation event: what happened, then after "\nWhy: " the numbers that
// caused it. bRestUnderSupply says whether the campaign's rules tie resting to supply.
void FormatChronicleEntry(std::string& OutLine, const presentation_v9::PresentationEvent& Event,
                          bool bRestUnderSupply);

} // namespace tavro::saga

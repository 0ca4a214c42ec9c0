#pragma once

#include "TavroSaga/Research/TavroArtHistoricalContext.h"

#include <functional>

namespace tavro::saga {

class FTavroAtlasIndex;

// The research texts' view of the Atlas: each question asks the source for the index afresh, so a screen
// built before its Atlas is loaded, or one whose Atlas is reloaded, reads the records of the moment. A null
// index finds nothing.
FTavroResearchAtlasLookup MakeResearchAtlasLookup(std::function<const FTavroAtlasIndex*()> IndexSource);

} // namespace tavro::saga

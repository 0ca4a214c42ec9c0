#pragma once

#include "TavroSaga/Atlas/TavroAtlasEntry.h"

#include <string>

namespace tavro::saga {

// The entry page's three reading views, and the short article that narration reads.

// GAMEPLAY: a concept's guide.
std::string FormatAtlasGuideText(const FTavroAtlasEntry& Concept);
// HISTORY: the entry's paragraphs with their evidence and source numbers.
std::string FormatAtlasHistoryText(const FTavroAtlasEntry& Entry);
// SOURCES: numbered citations with their checked links, then the editorial note and rights.
std::string FormatAtlasSourcesText(const FTavroAtlasEntry& Entry);
// Title, summary and the paragraphs a reader hears.
std::string ComposeAtlasEntryText(const FTavroAtlasEntry& Entry);

// A unit article's game and abstraction paragraphs, which reading texts leave out.
bool IsUnitAbstractionParagraph(const FTavroAtlasEntry& Entry, const FTavroAtlasClaim& Claim);

} // namespace tavro::saga

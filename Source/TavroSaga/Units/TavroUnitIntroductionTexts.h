#pragma once

#include "TavroSaga/Research/TavroUnitCatalogRow.h"

#include "Rules/UnitCatalog.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::saga {

struct FTavroAtlasEntry;

// The catalog's UTF-8 bytes for display, ill-formed sequences replaced.
std::string Utf8ToFString(std::string_view Text);

// What the card shows of one introduction.
struct FTavroIntroductionFacts {
    std::uint16_t UnitCode = 0;
    std::uint64_t Turn = 0;
    std::uint8_t Reason = 1;
    std::uint32_t UnitCount = 0;
    std::int32_t WaitingCount = 0;
};

// The reason byte that marks a formation gained after the first.
inline constexpr std::uint8_t kNewFormationReason = 3;

std::string FormatIntroductionTitle(const FTavroIntroductionFacts& Facts);
std::string FormatIntroductionSubtitle(const FTavroIntroductionFacts& Facts);
std::string FormatIntroductionQuote(std::uint16_t Code);
std::string FormatNarrationStatus(bool bEnabled, bool bSupported);

// The Atlas id of the unit's About entry: the catalog content id without a leading "tavro_saga." (any
// letter case); empty for a code without a row.
std::string IntroductionAtlasEntryId(std::uint16_t Code);
std::string RemoveContentPackPrefix(std::string_view ContentId);

// The texts the card takes from the About entry (or the sentences for a missing one).
struct FTavroIntroductionEntryTexts {
    std::string About;
    std::string Details;
    std::string SourceStatus;
    std::string Full;
};
FTavroIntroductionEntryTexts ComposeIntroductionEntryTexts(const FTavroAtlasEntry* Entry, bool bCanView);

// The body's offset after Page Down (+1) or Page Up (-1): a step of 0.8 of the shown height, at least 120,
// kept within 0 and the end offset.
float PageScrollOffset(float Offset, float VisibleHeight, float EndOffset, float Direction);

} // namespace tavro::saga

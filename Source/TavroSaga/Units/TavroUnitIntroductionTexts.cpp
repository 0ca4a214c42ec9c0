/*
 * Builds the strings an introduction card shows: title, subtitle, quote, narration status and the
 * texts drawn from an Atlas entry. The functions keep no state between calls. Title, quote and
 * entry id test for the supply caravan code before the catalog lookup, so that unit takes its
 * texts from the constants here, and a code without a row ends in a placeholder or an empty
 * string.
 */
#include "TavroSaga/Units/TavroUnitIntroductionTexts.h"

#include "TavroSaga/Atlas/TavroAtlasEntry.h"
#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"
#include "TavroSaga/Atlas/TavroAtlasReadingViews.h"
#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/ReplacedUtf8.h"

#include <algorithm>

namespace tavro::saga {
namespace {

constexpr std::string_view kContentPackPrefix = "tavro_saga.";
constexpr std::string_view kSupplyCaravanName = "Supply Caravan";
constexpr std::string_view kSupplyCaravanQuote =
    "A distant line holds because many hands keep the road alive.";
// Already in the form without the pack prefix, because IntroductionAtlasEntryId returns it without
// passing it through RemoveContentPackPrefix.
constexpr std::string_view kSupplyCaravanEntryId = "support.supply-caravan";
constexpr std::string_view kBlankLine = "\n\n";

} // namespace

std::string Utf8ToFString(std::string_view Text) {
    return ReplaceInvalidUtf8(Text);
}

// Any reason other than kNewFormationReason, including the default 1, reads as a first formation.
std::string FormatIntroductionTitle(const FTavroIntroductionFacts& Facts) {
    std::string Title =
        Facts.Reason == kNewFormationReason ? "NEW FORMATION ACQUIRED · " : "FIRST FORMATION · ";
    if (Facts.UnitCode == kSupplyCaravanUnitCode) {
        Title += kSupplyCaravanName;
    } else if (const tavro::UnitDefinition* Row = FindUnitCatalogRow(Facts.UnitCode)) {
        Title += Utf8ToFString(Row->name);
    } else {
        Title += "Unknown formation";
    }
    return Title;
}

// Only a count of exactly 1 takes the singular: turn 4 with 1 unit and 0 waiting gives "Turn 4 · 1
// formation · 0 introductions waiting".
std::string FormatIntroductionSubtitle(const FTavroIntroductionFacts& Facts) {
    return FormatLine("Turn %llu · %u %s · %d %s waiting",
                      {Facts.Turn, Facts.UnitCount, Facts.UnitCount == 1 ? "formation" : "formations",
                       Facts.WaitingCount, Facts.WaitingCount == 1 ? "introduction" : "introductions"});
}

std::string FormatIntroductionQuote(std::uint16_t Code) {
    if (Code == kSupplyCaravanUnitCode) {
        return std::string(kSupplyCaravanQuote);
    }
    const tavro::UnitDefinition* Row = FindUnitCatalogRow(Code);
    return Row ? Utf8ToFString(Row->quotation) : std::string();
}

std::string FormatNarrationStatus(bool bEnabled, bool bSupported) {
    // Tested before platform support, so a player who switched narration off sees that, even where
    // speech is unavailable.
    if (!bEnabled) {
        return "Narration is off. All text remains available.";
    }
    if (!bSupported) {
        return "Spoken narration is unavailable on this platform. Read the captions above.";
    }
    // The card's own continue key closes it, and the speech with it.
    const std::string_view ContinueKey =
        KeyNameFor(ETavroKeyScope::IntroductionCard, ETavroKeyAction::ContinueIntroduction);
    // With no key name the "or" part drops out and the sentence reads "Continue stops speech".
    return "Narration is on. Continue" +
           (ContinueKey.empty() ? std::string() : " or " + std::string(ContinueKey)) +
           " stops speech; you can replay it in the Atlas.";
}

std::string RemoveContentPackPrefix(std::string_view ContentId) {
    // The match ignores case but has the prefix's exact length, so cutting that many characters is
    // right: "Tavro_Saga.unit.x" becomes "unit.x". One prefix is removed, not repeated ones.
    if (AtlasStartsWithIgnoringCase(ContentId, kContentPackPrefix)) {
        ContentId.remove_prefix(kContentPackPrefix.size());
    }
    return std::string(ContentId);
}

std::string IntroductionAtlasEntryId(std::uint16_t Code) {
    if (Code == kSupplyCaravanUnitCode) {
        return std::string(kSupplyCaravanEntryId);
    }
    const tavro::UnitDefinition* Row = FindUnitCatalogRow(Code);
    return Row ? RemoveContentPackPrefix(Utf8ToFString(Row->contentId)) : std::string();
}

FTavroIntroductionEntryTexts ComposeIntroductionEntryTexts(const FTavroAtlasEntry* Entry, bool bCanView) {
    FTavroIntroductionEntryTexts Texts;
    // Without an entry, Details stays empty and Full repeats About.
    if (Entry != nullptr) {
        Texts.About = Entry->Summary;
        Texts.Full = ComposeAtlasEntryText(*Entry);
        Texts.SourceStatus = Entry->IsApproved() ? "Sourced history · citations in the Atlas."
                                                 : "Unapproved history · not part of the release.";
        Texts.Details = Entry->FormatDateRange();
        // Each claim is followed by a blank line as well, so Details ends in one even when there
        // are no claims.
        Texts.Details += kBlankLine;
        for (const FTavroAtlasClaim& Claim : Entry->Claims) {
            Texts.Details += Claim.Text;
            Texts.Details += kBlankLine;
        }
    } else {
        Texts.About = "The historical About entry is not available in this content pack.";
        Texts.Full = Texts.About;
        Texts.SourceStatus =
            "Missing historical content. The unit itself is ready; no historical account is being invented.";
    }
    // Appended after the status is chosen, so it can follow any of the three sentences; its
    // leading space separates the two.
    if (!bCanView) {
        Texts.SourceStatus += " This formation is no longer available to view.";
    }
    return Texts;
}

float PageScrollOffset(float Offset, float VisibleHeight, float EndOffset, float Direction) {
    // The floor takes over below a visible height of 150: 100 gives a step of 120, 500 gives 400.
    const float Step = std::max(0.8f * VisibleHeight, 120.0f);
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds cross. Page Up from 300 with a step of 400 stops at 0.
    return std::clamp(Offset + Direction * Step, 0.0f, std::max(EndOffset, 0.0f));
}

} // namespace tavro::saga

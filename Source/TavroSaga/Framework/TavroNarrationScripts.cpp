#include "TavroSaga/Framework/TavroNarrationScripts.h"

#include "TavroSaga/Atlas/TavroArtQuotations.h"
#include "TavroSaga/Atlas/TavroAtlasIndex.h"
#include "TavroSaga/Atlas/TavroAtlasReadingViews.h"
#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Research/TavroUnitCatalogRow.h"
#include "TavroSaga/Units/TavroUnitIntroductionTexts.h"

#include <set>

namespace tavro::saga {
namespace {

// Unit codes are three digits; the supply caravan has its own code above them.
constexpr std::uint16_t kLastCatalogUnitCode = 999;

class FScriptList {
public:
    void Add(std::string AssetName, std::string Text) {
        if (!Text.empty() && Names.insert(AssetName).second) {
            Scripts.push_back({std::move(AssetName), std::move(Text)});
        }
    }
    std::vector<FTavroNarrationScript> Take() { return std::move(Scripts); }

private:
    std::vector<FTavroNarrationScript> Scripts;
    std::set<std::string> Names;
};

// What the introduction card reads for one kind: as it presents it, and from its three reading buttons.
void AddUnitCard(FScriptList& List, const FTavroAtlasIndex& Atlas, std::uint16_t Code) {
    const std::string EntryId = IntroductionAtlasEntryId(Code);
    if (EntryId.empty()) {
        return;
    }
    const std::string Quote = FormatIntroductionQuote(Code);
    const FTavroIntroductionEntryTexts Texts = ComposeIntroductionEntryTexts(Atlas.FindEntry(EntryId), true);
    List.Add(MakeNarrationAssetName("unitintro", EntryId), Quote + "\n\n" + Texts.About);
    List.Add(MakeNarrationAssetName("unitquote", EntryId), Quote);
    List.Add(MakeNarrationAssetName("unitabout", EntryId), Texts.About);
    List.Add(MakeNarrationAssetName("narration", EntryId), Texts.Full);
}

} // namespace

std::vector<FTavroNarrationScript> ListNarrationScripts(const FTavroAtlasIndex& Atlas) {
    FScriptList List;
    for (std::uint16_t Code = 0; Code <= kLastCatalogUnitCode; ++Code) {
        if (FindUnitCatalogRow(Code) != nullptr) {
            AddUnitCard(List, Atlas, Code);
        }
    }
    AddUnitCard(List, Atlas, kSupplyCaravanUnitCode);
    for (const FTavroArtQuotation& Row : BuildArtQuotationTable()) {
        if (Row.Quotation != nullptr) {
            List.Add(MakeNarrationAssetName("quote", Row.ArtId), Row.Quotation);
        }
    }
    // A historical page reads its record; the unit cards' entries above already hold their own reading.
    for (const FTavroAtlasEntry& Entry : Atlas.Entries) {
        if (Entry.GetKind() == ETavroAtlasRecordKind::HistoricalEntry) {
            List.Add(MakeNarrationAssetName("narration", Entry.Id), ComposeAtlasEntryText(Entry));
        }
    }
    return List.Take();
}

} // namespace tavro::saga

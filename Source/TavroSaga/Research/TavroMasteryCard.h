#pragma once

#include "TavroSaga/Audio/TavroNarrationControls.h"
#include "TavroSaga/Research/TavroArtHistoricalContext.h"
#include "TavroSaga/Research/TavroMasteryCardTexts.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/CompoundWidget.h"

#include "Rules/MatchRules.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavro::platform {
class ScrollBox;
}

namespace tavro::saga {

// The ART MASTERED card over the research screen: the art's name, era and category, its quotation read
// aloud, what it grants under the campaign's revision, its historical context and the next art already
// begun. Its main button leaves the player on the research screen while research goes on; otherwise it,
// like the back button, returns to the map. The shell routes its keys (Enter to HandleContinue).
class STavroMasteryCard : public platform::CompoundWidget {
public:
    struct FArguments {
        // Records for the historical context; an empty function is no index.
        FArguments& AtlasLookup(FTavroResearchAtlasLookup Value) {
            AtlasLookup_ = std::move(Value);
            return *this;
        }
        FArguments& QuotationLookup(FTavroResearchQuotationLookup Value) {
            QuotationLookup_ = std::move(Value);
            return *this;
        }
        // Whether research goes on after this art; re-read at every use.
        FArguments& ResearchContinues(std::function<bool()> Value) {
            ResearchContinues_ = std::move(Value);
            return *this;
        }
        FArguments& GameplayRevision(std::function<tavro::GameplayRevision()> Value) {
            GameplayRevision_ = std::move(Value);
            return *this;
        }
        FArguments& OnContinue(std::function<void()> Value) {
            OnContinue_ = std::move(Value);
            return *this;
        }
        FArguments& OnBack(std::function<void()> Value) {
            OnBack_ = std::move(Value);
            return *this;
        }
        FArguments& Narration(FTavroNarrationControls Value) {
            Narration_ = std::move(Value);
            return *this;
        }
        FArguments& KeyHints(FTavroMasteryKeyHints Value) {
            KeyHints_ = std::move(Value);
            return *this;
        }
        FTavroResearchAtlasLookup AtlasLookup_;
        FTavroResearchQuotationLookup QuotationLookup_;
        std::function<bool()> ResearchContinues_;
        std::function<tavro::GameplayRevision()> GameplayRevision_;
        std::function<void()> OnContinue_;
        std::function<void()> OnBack_;
        FTavroNarrationControls Narration_ = MakeNarrationControls();
        FTavroMasteryKeyHints KeyHints_;
    };
    using Arguments = FArguments;

    static constexpr float kContextHeight = 160;
    static constexpr float kContextWrap = 650;

    explicit STavroMasteryCard(FArguments Arguments);
    ~STavroMasteryCard() override;

    // Shows the card for the art just mastered and the art now under research (empty for none), and reads
    // its quotation; an art outside the catalog hides the card.
    void PlayQuoteNarration(std::string_view ArtId, std::string_view NextArtId);
    // The main button and the shell's Enter; always handled.
    bool HandleContinue();
    // The back button; always handled.
    bool HandleBack();
    // Hides the card, stopping its narration.
    void Reset();

    bool IsShowing() const { return bShowing; }
    const std::string& GetMasteredArt() const { return MasteredArt; }
    const std::string& GetNextArt() const { return NextArt; }
    const std::string& GetNarrationText() const { return NarrationText; }
    std::string GetMainCaption() const;
    platform::ScrollBox& GetContextScroll() const { return *ContextScroll; }

private:
    std::shared_ptr<platform::Widget> BuildCard();
    std::optional<FTavroResearchQuotation> FindQuotation() const;
    bool ReadResearchContinues() const;
    void Hide();

    FTavroResearchAtlasLookup AtlasLookup;
    std::shared_ptr<platform::ScrollBox> ContextScroll;
    std::function<void()> OnContinue;
    std::function<void()> OnBack;
    std::function<bool()> ResearchContinues;
    std::function<tavro::GameplayRevision()> GameplayRevision;
    FTavroResearchQuotationLookup QuotationLookup;
    FTavroNarrationControls Narration;
    FTavroMasteryKeyHints KeyHints;
    platform::ButtonStyle ContinueButtonStyle;
    platform::ButtonStyle BackButtonStyle;
    std::string MasteredArt;
    std::string NextArt;
    bool bShowing = false;
    std::string NarrationText;
};

} // namespace tavro::saga

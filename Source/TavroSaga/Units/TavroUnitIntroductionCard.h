#pragma once

#include "TavroSaga/Audio/TavroNarrationControls.h"
#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/Services/TavroUnitIntroductions.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/CompoundWidget.h"
#include "Platform/UI/UiEvents.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::platform {
class ScrollBox;
}

namespace tavro::saga {

struct FTavroAtlasIndex;
class STavroUnitPortrait;

// The card that introduces a kind of formation the player has just gained: its name, portrait, catalog
// quotation and the About text of its Atlas entry, read aloud when narration is on, with three ways out.
// Nothing on it changes the campaign; the ways out leave through the delegates.
class STavroUnitIntroductionCard : public platform::CompoundWidget {
public:
    struct FArguments {
        // The player leaves the card.
        FArguments& OnContinue(std::function<void()> Value) {
            OnContinue_ = std::move(Value);
            return *this;
        }
        // The player asks to see the introduced unit on the map.
        FArguments& OnViewUnit(std::function<void()> Value) {
            OnViewUnit_ = std::move(Value);
            return *this;
        }
        // The player asks for the Atlas at the unit's catalog row.
        FArguments& OnOpenAtlas(std::function<void()> Value) {
            OnOpenAtlas_ = std::move(Value);
            return *this;
        }
        FArguments& Narration(FTavroNarrationControls Value) {
            Narration_ = std::move(Value);
            return *this;
        }
        std::function<void()> OnContinue_;
        std::function<void()> OnViewUnit_;
        std::function<void()> OnOpenAtlas_;
        FTavroNarrationControls Narration_ = MakeNarrationControls();
    };
    using Arguments = FArguments;

    static constexpr float kPortraitSize = 208;

    explicit STavroUnitIntroductionCard(FArguments Arguments);
    ~STavroUnitIntroductionCard() override;

    // Shows one introduction: the entry, the Atlas it reads (may be null), the queue length, whether a
    // formation of it is still on the map, and whether its narration starts now.
    void PresentUnit(const FTavroUnitIntroduction& Entry, const FTavroAtlasIndex* Atlas,
                     std::int32_t WaitingCount, bool bCanView, bool bPlayNarration);
    // A row's action of the card's scope while it presents: true when the card used it (the space bar is
    // used with no effect, so the turn does not end behind the card).
    bool RunKeyAction(ETavroKeyAction Action);
    // Leaves the presenting state, stopping narration the card may have started.
    void StopNarration();

    bool IsPresenting() const { return bPresenting; }
    bool CanView() const { return bCanView; }
    std::uint16_t GetUnitCode() const { return UnitCode; }
    const std::vector<tavro::EntityId>& GetUnitIds() const { return UnitIds; }
    const std::string& GetAboutEntryId() const { return AboutEntryId; }
    const std::string& GetAboutText() const { return AboutText; }
    const std::string& GetDetailsText() const { return DetailsText; }
    const std::string& GetSourceStatusText() const { return SourceStatusText; }
    const std::string& GetFullEntryText() const { return FullEntryText; }
    std::string GetTitleText() const;
    std::string GetSubtitleText() const;
    std::string GetQuoteText() const;
    std::string GetNarrationStatusText() const;
    const STavroUnitPortrait& GetPortrait() const { return *Portrait; }
    platform::ScrollBox& GetScrollBox() const { return *ScrollBox; }

    // The actions of the buttons and keys.
    void PlayCardNarration(std::string_view Kind, const std::string& Text);
    void TogglePause();
    void ToggleNarration();
    void ViewUnit();
    void OpenAtlas();
    void Continue();

private:
    std::shared_ptr<platform::Widget> BuildCard();
    std::shared_ptr<platform::Widget> MakeCardButton(std::string Caption, std::function<void()> OnClick,
                                                     platform::Attribute<bool> Enabled);
    bool NarrationCanPlay() const;
    void Leave();
    bool ScrollPage(float Direction);

    std::uint16_t UnitCode = 0;
    std::uint64_t Turn = 0;
    std::uint8_t Reason = 1;
    std::uint32_t UnitCount = 0;
    std::vector<tavro::EntityId> UnitIds;
    std::string AboutText;
    std::string DetailsText;
    std::string SourceStatusText;
    std::string FullEntryText;
    std::string AboutEntryId;
    std::int32_t WaitingCount = 0;
    bool bPresenting = false;
    bool bCanView = false;
    std::shared_ptr<platform::ScrollBox> ScrollBox;
    std::shared_ptr<STavroUnitPortrait> Portrait;
    platform::ButtonStyle ButtonStyle;
    std::function<void()> OnContinue;
    std::function<void()> OnViewUnit;
    std::function<void()> OnOpenAtlas;
    FTavroNarrationControls Narration;
};

} // namespace tavro::saga

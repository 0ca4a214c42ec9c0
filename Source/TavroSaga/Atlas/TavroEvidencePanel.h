#pragma once

#include "TavroSaga/Atlas/TavroEvidenceBrowser.h"

#include "Platform/UI/Brush.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CompoundWidget.h"
#include "Platform/UI/EditableText.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavro::platform {
class StackBox;
class WrapBox;
} // namespace tavro::platform

namespace tavro::saga {

// The shell's style set as the panel wears it.
struct FTavroEvidencePanelStyle {
    platform::Brush DarkFramedPanelBrush;
    platform::Brush PanelBrush;
    platform::Brush DarkDividerBrush;
    platform::ButtonStyle ButtonStyle;
    platform::FontSetting ButtonFont;
    platform::TextBoxStyle TextBoxStyle;
};

// The advanced sources: a fixed panel over the Atlas that browses its records by scope,
// timeline, sources, claims or regions, filters by value, searches, reads the selected record's page,
// opens its checked web sources and follows its linked pages. What it browses lives in a browser that
// outlives the panel; the lists are cleared and refilled only by the rebuilds below.
class STavroEvidencePanel : public platform::CompoundWidget {
public:
    struct FArguments {
        FArguments& Browser(FTavroEvidenceBrowser* Value) {
            Browser_ = Value;
            return *this;
        }
        // The loaded records; null while nobody can answer (the lists then stay empty).
        FArguments& AtlasIndex(std::function<const FTavroAtlasIndex*()> Value) {
            AtlasIndex_ = std::move(Value);
            return *this;
        }
        FArguments& StatusText(std::function<std::string()> Value) {
            StatusText_ = std::move(Value);
            return *this;
        }
        // The Atlas status line while the pack did not load, else empty: the result list shows it.
        FArguments& PackFailure(std::function<std::string()> Value) {
            PackFailure_ = std::move(Value);
            return *this;
        }
        FArguments& Style(FTavroEvidencePanelStyle Value) {
            Style_ = std::move(Value);
            return *this;
        }
        FArguments& OnTopicAtlas(std::function<void()> Value) {
            OnTopicAtlas_ = std::move(Value);
            return *this;
        }
        FArguments& OnClose(std::function<void()> Value) {
            OnClose_ = std::move(Value);
            return *this;
        }
        // The close key as the game's key table spells it; the shell hands it over.
        FArguments& CloseKey(std::string Value) {
            CloseKey_ = std::move(Value);
            return *this;
        }
        FTavroEvidenceBrowser* Browser_ = nullptr;
        std::function<const FTavroAtlasIndex*()> AtlasIndex_;
        std::function<std::string()> StatusText_;
        std::function<std::string()> PackFailure_;
        FTavroEvidencePanelStyle Style_;
        std::function<void()> OnTopicAtlas_;
        std::function<void()> OnClose_;
        std::string CloseKey_;
    };
    using Arguments = FArguments;

    explicit STavroEvidencePanel(FArguments Arguments);
    static std::shared_ptr<STavroEvidencePanel> Create(FArguments Arguments,
                                                       platform::Widget::Options Options = {});

    // Shows one record: selected with history, every filter reset, its lists rebuilt.
    void ShowRecord(const FTavroAtlasEntry& Entry);
    // The buttons and fields.
    void SetEvidenceScope(ETavroEvidenceScope Scope);
    void ShowEvidenceTimeline();
    void ShowEvidenceSources();
    void ShowClaimEvidence();
    void ShowEvidenceRegions();
    void SetEvidenceFilterValue(std::string Value);
    void OnEvidenceSearchChanged(const std::string& Text);
    void SelectEvidenceListEntry(const FTavroAtlasEntry& Entry);
    void OpenLinkedAtlasPage(const std::string& Id);
    void GoBackInEvidenceHistory();
    void OpenWebSource(const std::string& Link);
    void ResetEvidenceFilters();

    void RebuildEvidenceFilterValues();
    void RebuildEvidenceEntryList();
    void RebuildWebSources();
    void RebuildLinkedAtlasPages();

    const FTavroEvidenceBrowser& GetBrowser() const { return *Browser; }
    const std::shared_ptr<platform::EditableText>& GetSearchBox() const { return SearchBox; }
    const std::shared_ptr<platform::WrapBox>& GetFilterValueBox() const { return FilterValueBox; }
    const std::shared_ptr<platform::StackBox>& GetEntryList() const { return EntryList; }
    const std::shared_ptr<platform::StackBox>& GetWebSourcesList() const { return WebSourcesList; }
    const std::shared_ptr<platform::StackBox>& GetLinkedPagesList() const { return LinkedPagesList; }

private:
    void BuildLayout();
    std::shared_ptr<platform::Widget> BuildHeader();
    std::shared_ptr<platform::Widget> BuildLeftColumn();
    std::shared_ptr<platform::Widget> BuildPageColumn();
    std::shared_ptr<platform::Button>
    MakeCaptionButton(std::string Caption, platform::UiMargin Padding, std::function<void()> OnClicked,
                      std::optional<platform::FontSetting> Font = std::nullopt) const;
    std::shared_ptr<platform::Button> MakeResultRowButton(std::string Label,
                                                          std::function<void()> OnClicked) const;
    std::shared_ptr<platform::Button> MakeRowButton(std::string Label, platform::UiMargin Padding,
                                                    std::function<void()> OnClicked) const;
    std::shared_ptr<platform::Widget> MakeEmptyListText(std::string_view Text) const;
    // Selects, resets the filters, selects again and rebuilds both lists.
    void ShowRecordWith(const FTavroAtlasEntry& Entry, bool bWithHistory);

    FTavroEvidenceBrowser* Browser = nullptr;
    std::function<const FTavroAtlasIndex*()> AtlasIndex;
    std::function<std::string()> StatusText;
    std::function<std::string()> PackFailure;
    FTavroEvidencePanelStyle Style;
    std::function<void()> OnTopicAtlas;
    std::function<void()> OnClose;
    std::string CloseKey;
    std::shared_ptr<platform::EditableText> SearchBox;
    std::shared_ptr<platform::WrapBox> FilterValueBox;
    std::shared_ptr<platform::StackBox> EntryList;
    std::shared_ptr<platform::StackBox> WebSourcesList;
    std::shared_ptr<platform::StackBox> LinkedPagesList;
};

} // namespace tavro::saga

#pragma once

#include "TavroSaga/Atlas/TavroAtlasBrowser.h"
#include "TavroSaga/Atlas/TavroAtlasWorkspaceStyle.h"

#include "Platform/UI/CompoundWidget.h"
#include "Platform/UI/InterfaceSounds.h"

#include "Rules/MatchRules.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavro::platform {
class Button;
class EditableText;
class ScrollBox;
class StackBox;
} // namespace tavro::platform

namespace tavro::saga {

class STavroUnitPortrait;

// THE TAVRO ATLAS: a header with its history and close buttons over three columns: the topics, the search
// with the status filter and the ranked results, and the page with its views, narration bar and narration
// settings. What it shows moves through its browser; a change rebuilds the list or the page. It matches no
// keys: the shell runs the Atlas's rows of the key table through its operations and names their keys.
class STavroAtlasWorkspace : public platform::CompoundWidget {
public:
    struct FArguments {
        // The loaded records; null leaves only the game's own rows.
        FArguments& AtlasIndex(const FTavroAtlasIndex* Value) {
            AtlasIndex_ = Value;
            return *this;
        }
        FArguments& GameplayRevision(std::function<tavro::GameplayRevision()> Value) {
            GameplayRevision_ = std::move(Value);
            return *this;
        }
        FArguments& Narration(FTavroAtlasNarrationPort Value) {
            Narration_ = std::move(Value);
            return *this;
        }
        FArguments& OnClose(std::function<void()> Value) {
            OnClose_ = std::move(Value);
            return *this;
        }
        // The shell's advanced sources inspector; ADVANCED SOURCES shows only while this is bound.
        FArguments& OnOpenAdvancedSources(std::function<void()> Value) {
            OnOpenAdvancedSources_ = std::move(Value);
            return *this;
        }
        // The Atlas status line while the content pack did not load, else empty: it stands where the results
        // would be.
        FArguments& PackFailure(std::function<std::string()> Value) {
            PackFailure_ = std::move(Value);
            return *this;
        }
        FArguments& OnOpenResearchArt(std::function<void(std::string_view)> Value) {
            OnOpenResearchArt_ = std::move(Value);
            return *this;
        }
        // The keys its captions name.
        FArguments& KeyHints(FTavroAtlasKeyHints Value) {
            KeyHints_ = std::move(Value);
            return *this;
        }
        FArguments& OnPageTurn(std::function<void()> Value) {
            OnPageTurn_ = std::move(Value);
            return *this;
        }
        const FTavroAtlasIndex* AtlasIndex_ = nullptr;
        std::function<tavro::GameplayRevision()> GameplayRevision_;
        FTavroAtlasNarrationPort Narration_ = GameNarrationPort();
        std::function<void()> OnClose_;
        std::function<void()> OnOpenAdvancedSources_;
        std::function<std::string()> PackFailure_;
        std::function<void(std::string_view)> OnOpenResearchArt_;
        FTavroAtlasKeyHints KeyHints_;
        // The interface sound player the game binds finds the cue in the catalog and plays it for the player;
        // a cue without a sound is silence.
        std::function<void()> OnPageTurn_ = [] { platform::playInterfaceSound("ui_page_turn"); };
    };
    using Arguments = FArguments;

    explicit STavroAtlasWorkspace(FArguments Arguments);
    static std::shared_ptr<STavroAtlasWorkspace> Create(FArguments Arguments);

    FTavroAtlasBrowser& GetBrowser() { return *Browser; }
    const FTavroAtlasBrowser& GetBrowser() const { return *Browser; }

    // Another screen opens the Atlas on a unit: the caravan's support row for its code, else the unit's.
    bool OpenAtlasForUnit(std::uint16_t UnitCode);
    // ADVANCED SOURCES: stops the page's reading and hands over to the shell; false while nothing is bound.
    bool OpenAdvancedSources();
    std::string GetPackFailureText() const { return PackFailure ? PackFailure() : std::string(); }

    // The operations the shell's Atlas keys run; the rest are the browser's.
    bool IsSearchBoxFocused() const;
    // Where the keyboard goes to type a search.
    std::shared_ptr<platform::Widget> GetSearchBox() const;
    // Selects the whole search, so the next letter starts a new one.
    void SelectSearchText();
    bool IsSearchTextSelected() const;
    // The page's scrolling: by whole pages (negative upwards), to its start or to its end.
    void ScrollPageBy(std::int32_t Pages);
    void ScrollPageToStart();
    void ScrollPageToEnd();

    bool supportsKeyboardFocus() const override { return true; }

private:
    void BuildLayout();
    std::shared_ptr<platform::Widget> BuildHeader();
    std::shared_ptr<platform::Widget> BuildTopicsColumn();
    std::shared_ptr<platform::Widget> BuildResultsColumn();
    std::shared_ptr<platform::Widget> BuildPageColumn();
    std::shared_ptr<platform::Widget> BuildNarrationBar();
    std::shared_ptr<platform::Button> MakeActionButton(platform::Attribute<std::string> Caption,
                                                       std::function<void()> Click,
                                                       platform::Attribute<bool> Enabled = true) const;
    void BuildResultsList();
    void BuildEntryPage();
    void SetPageScroll(float Offset);

    std::unique_ptr<FTavroAtlasBrowser> Browser;
    std::function<void()> OnOpenAdvancedSources;
    std::function<std::string()> PackFailure;
    FTavroAtlasWorkspaceStyle Style;
    std::shared_ptr<platform::EditableText> SearchBox;
    std::shared_ptr<platform::StackBox> ResultsList;
    std::shared_ptr<platform::ScrollBox> PageScroll;
    std::shared_ptr<platform::StackBox> PageContent;
    std::string PageIdentity;
    std::shared_ptr<STavroUnitPortrait> PagePortrait;
    bool bSuppressSearchChange = false;
};

} // namespace tavro::saga

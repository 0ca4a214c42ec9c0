#pragma once

#include "TavroSaga/Atlas/TavroAtlasBrowser.h"

#include "Platform/UI/CompoundWidget.h"
#include "Platform/UI/InterfaceSounds.h"
#include "Platform/UI/UiEvents.h"

#include "Rules/MatchRules.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavro::platform {
class EditableText;
class ScrollBox;
class StackBox;
} // namespace tavro::platform

namespace tavro::saga {

class STavroUnitPortrait;

// THE TAVRO ATLAS: topics and the status filter on the left, the ranked results in the middle, the page
// with its views, narration bar and comparison on the right. What it shows moves through its browser; a
// change rebuilds the list or the page.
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
        FArguments& OnOpenResearchArt(std::function<void(std::string_view)> Value) {
            OnOpenResearchArt_ = std::move(Value);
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
        std::function<void(std::string_view)> OnOpenResearchArt_;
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

    // Ctrl or Cmd with F focuses the search; Enter or Escape in the search box hands the keys back.
    bool HandlePreviewKey(const platform::KeyEvent& Event);
    // The workspace's own keys: topics, paging, steps, history, views, narration, compare, close.
    bool HandleKeyDown(const platform::KeyEvent& Event);
    bool IsSearchBoxFocused() const;

    bool supportsKeyboardFocus() const override { return true; }
    platform::Reply onPreviewKeyDown(const platform::WidgetGeometry& Geometry,
                                     const platform::KeyEvent& Event) override;
    platform::Reply onKeyDown(const platform::WidgetGeometry& Geometry,
                              const platform::KeyEvent& Event) override;

private:
    void BuildLayout();
    void BuildResultsList();
    void BuildEntryPage();
    void ScrollPage(platform::Key Key);

    std::unique_ptr<FTavroAtlasBrowser> Browser;
    std::shared_ptr<platform::EditableText> SearchBox;
    std::shared_ptr<platform::StackBox> ResultsList;
    std::shared_ptr<platform::StackBox> PageHeader;
    std::shared_ptr<platform::ScrollBox> PageScroll;
    std::shared_ptr<platform::StackBox> PageBody;
    std::string PageIdentity;
    std::shared_ptr<STavroUnitPortrait> PagePortrait;
    bool bSuppressSearchChange = false;
    bool bFocusSearch = false;
    bool bFocusSelf = false;
};

} // namespace tavro::saga

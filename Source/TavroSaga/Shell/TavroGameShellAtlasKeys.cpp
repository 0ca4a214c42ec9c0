/*
 * Turns key presses into Atlas operations and builds the key captions the workspace shows, both
 * from the shared key table, so that a caption and the key it names come from the same rows. A
 * press passes through three stages: the focus state picks a scope, the scope and chord find a
 * row, and the row's action is run on the shell, the workspace or its browser. A campaign chord or
 * a once-only repeat can end the press before the last stage. An unhandled reply at any stage lets
 * the key go on.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"

#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"
#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroPlayerController.h"

#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using Action = ETavroKeyAction;

// Value tells apart rows that share an action, as the topic and view numbers do; other actions
// leave it at zero.
std::string AtlasHint(Action InAction, std::uint8_t Value = 0) {
    return std::string(KeyHintFor(ETavroKeyScope::Atlas, InAction, Value));
}

// One action's chords under one caption: "Ctrl+F" and "Cmd+F" read "Ctrl/Cmd+F".
std::string JoinedAtlasHints(Action InAction) {
    std::vector<std::string_view> Hints;
    for (const FTavroKeyBinding& Row : TavroKeyBindings()) {
        if (Row.Scope == ETavroKeyScope::Atlas && Row.Action == InAction) {
            Hints.push_back(Row.Hint);
        }
    }
    if (Hints.empty()) {
        return {};
    }
    // The shared key is cut from the first hint at its last plus sign, with the sign included:
    // "Ctrl+F" gives "+F". A hint without a plus sign, such as "F3", gives an empty key, and the
    // hints are then joined whole.
    const std::size_t KeyAt = Hints.front().rfind('+');
    const std::string_view Key = KeyAt == std::string_view::npos ? "" : Hints.front().substr(KeyAt);
    std::string Joined;
    for (const std::string_view Hint : Hints) {
        // A hint that ends in the shared key adds only what stands before it. "Ctrl+F" adds
        // "Ctrl", "Cmd+F" adds "/Cmd", and the return puts "+F" back once.
        const bool bSameKey = !Key.empty() && Hint.ends_with(Key);
        Joined += (Joined.empty() ? "" : "/") +
                  std::string(bSameKey ? Hint.substr(0, Hint.size() - Key.size()) : Hint);
    }
    return Joined + std::string(Key);
}

// Passes on the browser's answer: an operation that returns false leaves the key unhandled, so
// something else may take it.
platform::Reply Used(bool bUsed) {
    return bUsed ? platform::Reply::handled() : platform::Reply::unhandled();
}

// A row of the Atlas's scopes, run through the workspace's operations; unhandled where it cannot act, so
// the key goes on.
platform::Reply RunAtlasKeyRow(STavroGameShell& Shell, const std::shared_ptr<STavroAtlasWorkspace>& Workspace,
                               const FTavroKeyBinding& Row) {
    // Closing is settled before the workspace check because it goes through the shell, so the key
    // still closes the Atlas when no workspace was built.
    if (Row.Action == Action::CloseAtlas) {
        Shell.ToggleAtlas();
        return platform::Reply::handled();
    }
    if (Workspace == nullptr) {
        return platform::Reply::unhandled();
    }
    FTavroAtlasBrowser& Browser = Workspace->GetBrowser();
    switch (Row.Action) {
    case Action::ChooseAtlasTopic:
        // The row's value is the topic's number in the enum, and MakeAtlasKeyHints looks captions
        // up by the same number; a renumbered enum must be matched in the key table.
        Browser.SetTopic(static_cast<ETavroAtlasTopic>(Row.Value));
        return platform::Reply::handled();
    case Action::ScrollAtlasPageUp:
        Workspace->ScrollPageBy(-1);
        return platform::Reply::handled();
    case Action::ScrollAtlasPageDown:
        Workspace->ScrollPageBy(+1);
        return platform::Reply::handled();
    case Action::ScrollAtlasPageToStart:
        Workspace->ScrollPageToStart();
        return platform::Reply::handled();
    case Action::ScrollAtlasPageToEnd:
        Workspace->ScrollPageToEnd();
        return platform::Reply::handled();
    // A step past an unlisted entry still uses the key.
    case Action::OpenPreviousAtlasEntry:
        Browser.OpenEntryAtIndex(-1);
        return platform::Reply::handled();
    case Action::OpenNextAtlasEntry:
        Browser.OpenEntryAtIndex(+1);
        return platform::Reply::handled();
    case Action::AtlasBack:
        return Used(Browser.GoBack());
    case Action::AtlasForward:
        return Used(Browser.GoForward());
    case Action::ChooseAtlasView:
        return Used(Browser.SetPageView(static_cast<ETavroAtlasPageView>(Row.Value)));
    case Action::PauseAtlasNarration:
        return Used(Browser.ToggleNarrationPause());
    case Action::StopAtlasNarration:
        return Used(Browser.StopPageNarration());
    case Action::ToggleAtlasNarration:
        return Used(Browser.ToggleNarrationEnabled());
    case Action::PlayAtlasNarration:
        return Used(Browser.PlayPageNarration());
    case Action::ToggleAtlasCompare:
        return Used(Browser.ToggleCompare());
    case Action::OpenAtlasArtInResearch:
        return Used(Browser.OpenSelectedArtInResearch());
    case Action::FocusAtlasSearch: {
        platform::Reply Reply = platform::Reply::handled();
        // The focus change travels with the reply instead of being made here, so the reply itself
        // must be returned, not a fresh handled one.
        Reply.setFocus(Workspace->GetSearchBox());
        return Reply;
    }
    case Action::LeaveAtlasSearch: {
        // The typed search stays; the page's keys work again.
        platform::Reply Reply = platform::Reply::handled();
        Reply.setFocus(Workspace);
        return Reply;
    }
    case Action::SelectAtlasSearchText:
        Workspace->SelectSearchText();
        return platform::Reply::handled();
    default:
        return platform::Reply::unhandled();
    }
}

} // namespace

FTavroAtlasKeyHints MakeAtlasKeyHints() {
    FTavroAtlasKeyHints Hints;
    // The index doubles as the row's value: slot 2 shows the caption of the row whose value is 2.
    // The array's size sets how many are asked for.
    for (std::size_t Topic = 0; Topic < Hints.Topics.size(); ++Topic) {
        Hints.Topics[Topic] = AtlasHint(Action::ChooseAtlasTopic, static_cast<std::uint8_t>(Topic));
    }
    for (std::size_t View = 0; View < Hints.Views.size(); ++View) {
        Hints.Views[View] = AtlasHint(Action::ChooseAtlasView, static_cast<std::uint8_t>(View));
    }
    // Search takes the joined form because it can be bound to several chords; the captions below
    // take one hint each.
    Hints.Search = JoinedAtlasHints(Action::FocusAtlasSearch);
    Hints.PageUp = AtlasHint(Action::ScrollAtlasPageUp);
    Hints.PageDown = AtlasHint(Action::ScrollAtlasPageDown);
    Hints.PageStart = AtlasHint(Action::ScrollAtlasPageToStart);
    Hints.PageEnd = AtlasHint(Action::ScrollAtlasPageToEnd);
    Hints.Back = AtlasHint(Action::AtlasBack);
    Hints.Forward = AtlasHint(Action::AtlasForward);
    Hints.Close = AtlasHint(Action::CloseAtlas);
    Hints.PlayNarration = AtlasHint(Action::PlayAtlasNarration);
    Hints.PauseNarration = AtlasHint(Action::PauseAtlasNarration);
    Hints.StopNarration = AtlasHint(Action::StopAtlasNarration);
    Hints.NarrationSwitch = AtlasHint(Action::ToggleAtlasNarration);
    Hints.Compare = AtlasHint(Action::ToggleAtlasCompare);
    // This one is a key name from the map's scope, not a hint from an Atlas row.
    Hints.MapCancelName = KeyNameFor(ETavroKeyScope::Map, Action::CancelContext);
    return Hints;
}

platform::Reply STavroGameShell::HandleAtlasPreviewKey(const platform::KeyEvent& Event) {
    // The released flag outlives a close, so the rows are asked only while the Atlas is open; a page shown
    // over it (the quit prompt) takes its own keys.
    if (OwnerController == nullptr || !OwnerController->IsAtlasOpen() || bMenuVisible) {
        return platform::Reply::unhandled();
    }
    // The released flag is tested first, so the inspector's rows apply even if the search box
    // still has focus. Otherwise the search box, when focused, has its own rows, and the page's
    // rows are the last choice.
    const ETavroKeyScope Scope = bAtlasFocusReleased ? ETavroKeyScope::EvidenceInspector
                                 : AtlasWorkspace != nullptr && AtlasWorkspace->IsSearchBoxFocused()
                                     ? ETavroKeyScope::AtlasSearch
                                     : ETavroKeyScope::Atlas;
    // The row found can differ from the press in its modifiers, which is why they are compared
    // again below.
    const FTavroKeyBinding* Row = FindKeyBinding(Scope, {Event.key, Event.modifiers});
    if (Row == nullptr) {
        return platform::Reply::unhandled();
    }
    // A plain key of the page reached with modifiers held yields to a campaign chord: Ctrl+S still saves.
    if (Row->Chord.modifiers != Event.modifiers && HandleCampaignChord(Event)) {
        return platform::Reply::handled();
    }
    // A held key acts again only where its row says so; its repeats stay the Atlas's.
    if (Event.repeat && Row->Repeat == ETavroKeyRepeat::OncePerPress) {
        return platform::Reply::handled();
    }
    return RunAtlasKeyRow(*this, AtlasWorkspace, *Row);
}

} // namespace tavro::saga

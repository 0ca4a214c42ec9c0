/*
 * Builds the play HUD's inspector and Why Chronicle panels and the edge buttons that toggle them,
 * and tells whether the pointer rests on a shown HUD panel. Changing texts, glyphs and visibility
 * are passed as callables that hold the shell by reference and read its controller when called, so
 * a panel is built once and the shell must outlive it. Toggle and replay clicks travel the other
 * way, through shell methods that forward to the controller if there is one. The chronicle's
 * border is handed out apart from its box because the pointer test needs the border itself.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroClickBlockingBorder.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroSidePanelTexts.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/ScrollBox.h"

namespace tavro::saga {
namespace {

using platform::UiMargin;
using platform::Visibility;

// The inspector fixes only its width, while the chronicle fixes both sides. Padding comes out of
// these sizes: the inspector's 20 on each side leaves at most 380 of 420 for text, and the
// chronicle's 14 and 10 leave at most 412 by 280 for its header and feed.
constexpr float kInspectorWidth = 420;
constexpr float kChronicleWidth = 440;
constexpr float kChronicleHeight = 300;

// The Atlas records the inspector's two reading buttons open.
constexpr std::string_view kExplorationRecord = "knowledge.exploration";
// Both records are constants at namespace scope, so the button callbacks can use them at click
// time without capturing them.
constexpr std::string_view kSettlementsRecord = "settlement.founding";

// Ink is for the lines meant to be read first, the selected tile, the session status and the
// chronicle; the muted ink below is for route, replay and help lines.
platform::WidgetColour InkColour() {
    return platform::WidgetColour(TavroUiTheme::Ink);
}

platform::WidgetColour MutedInkColour() {
    return platform::WidgetColour(TavroUiTheme::MutedInk);
}

} // namespace

// No open or closed flag is kept here: the controller takes the toggle, and the panel's bound
// visibility and the edge button's glyph pick up the change when they next read the side panel
// facts. The click counts as handled even without a controller, so it is not offered to anything
// further.
platform::Reply STavroGameShell::ToggleLeftPanel() {
    if (OwnerController != nullptr) {
        OwnerController->ToggleLeftPanel();
    }
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::ToggleRightPanel() {
    if (OwnerController != nullptr) {
        OwnerController->ToggleRightPanel();
    }
    return platform::Reply::handled();
}

// Nothing is done here with the outcome of the check. The inspector's replay line asks for its own
// text through ReplayStatusLine, so this handler has no widget to update.
platform::Reply STavroGameShell::OnVerifyReplayClicked() {
    if (OwnerController != nullptr) {
        OwnerController->VerifyReplay();
    }
    return platform::Reply::handled();
}

// A panel counts only when its border exists, its visibility is exactly Visible and the border is
// hovered, tested in that order so that a null border is never asked. The inspector plays no part
// in the answer.
bool IsPointerOverHudPanel(const STavroGameShell& Shell) {
    const std::shared_ptr<platform::Widget>& Notices = Shell.GetNotificationsBorder();
    const bool bOverNotices =
        Notices && Shell.GetNoticesPanelVisibility() == Visibility::Visible && Notices->isHovered();
    // The chronicle's visibility is bound to the box around this border and not to the border, so
    // it is worked out again with the same function and facts that the box uses. If one of the two
    // changes, the other must follow.
    const bool bOverChronicle =
        Shell.GetChronicleBorder() &&
        ChroniclePanelVisibility(ReadSidePanelFacts(Shell.GetOwnerController())) == Visibility::Visible &&
        Shell.GetChronicleBorder()->isHovered();
    return bOverNotices || bOverChronicle;
}

// Nests a column in a scroll box, that in a parchment border, and that in a box of fixed width.
// Each line that can change gets a callable, while fixed captions and the help are plain strings
// taken once at build time.
std::shared_ptr<platform::Widget> BuildInspectorPanel(STavroGameShell& Shell) {
    const UiMargin ReadPadding{8, 6, 8, 6};
    // The two buttons differ only in caption and in the record they open. The second one's top
    // padding of 6 makes the gap between them.
    auto ReadButtons = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(
                      MakeHudTextButton(Shell, std::string("READ · EXPLORATION"), ReadPadding,
                                        [&Shell] { Shell.OpenEvidenceEntry(kExplorationRecord); }))
                      .autoSize())
            .slot(platform::StackBox::Slot(
                      MakeHudTextButton(Shell, std::string("READ · SETTLEMENTS"), ReadPadding,
                                        [&Shell] { Shell.OpenEvidenceEntry(kSettlementsRecord); }))
                      .autoSize()
                      .padding(UiMargin{0, 6, 0, 0})));
    // Slots stack in the order they are added, so moving one here moves it on screen. The text
    // blocks wrap because the width is fixed; an unwrapped long status would run past the
    // parchment's edge.
    auto Column = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(MakeSectionHeader("SELECTED HEX")).autoSize())
            .slot(platform::StackBox::Slot(
                      MakeTextBlock([&Shell] { return SelectedTileText(Shell.GetOwnerController()); },
                                    MakeBodyFont(), InkColour(), {.bWrap = true}))
                      .autoSize()
                      .padding(UiMargin{0, 8, 0, 14}))
            .slot(platform::StackBox::Slot(
                      MakeTextBlock([&Shell] { return RoutePreviewLine(Shell.GetOwnerController()); },
                                    MakeUiFont(16, "Regular"), MutedInkColour(), {.bWrap = true}))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 8}))
            .slot(platform::StackBox::Slot(
                      MakeTextBlock(
                          std::string("Orders for the selected party, unit, or city are grouped in the "
                                      "Command Card."),
                          MakeUiFont(16, "Regular"), MutedInkColour(), {.bWrap = true}))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 8}))
            .slot(platform::StackBox::Slot(std::move(ReadButtons)).autoSize().padding(UiMargin{0, 8, 0, 0}))
            .slot(platform::StackBox::Slot(MakeSectionHeader("AUTHORITATIVE STATUS"))
                      .autoSize()
                      .padding(UiMargin{0, 18, 0, 4}))
            .slot(platform::StackBox::Slot(
                      MakeTextBlock(
                          [&Shell] { return SessionStatusLine(HolderOf(Shell.GetOwnerController())); },
                          MakeBodyFont(), InkColour(), {.bWrap = true}))
                      .autoSize())
            .slot(
                platform::StackBox::Slot(
                    MakeTextBlock([&Shell] { return ReplayStatusLine(HolderOf(Shell.GetOwnerController())); },
                                  MakeUiFont(16, "Regular"), MutedInkColour(), {.bWrap = true}))
                    .autoSize()
                    .padding(UiMargin{0, 8, 0, 0}))
            .slot(platform::StackBox::Slot(MakeHudTextButton(Shell, std::string("VERIFY REPLAY"),
                                                             UiMargin::all(12),
                                                             [&Shell] { Shell.OnVerifyReplayClicked(); }))
                      .autoSize()
                      .padding(UiMargin{0, 8, 0, 0}))
            // Pushes the help to the bottom when the panel is taller than its content.
            .slot(platform::StackBox::Slot(platform::makeWidget<platform::Box>(platform::Box::Arguments()))
                      .fill(1))
            .slot(platform::StackBox::Slot(MakeTextBlock(MapControlsHelpText(), MakeUiFont(16, "Regular"),
                                                         MutedInkColour(), {.bWrap = true}))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 26})));
    // The whole column scrolls, headers and buttons included, so a low window can still reach the
    // last line. The chronicle differs: only its feed scrolls.
    auto Scroll =
        platform::makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(std::move(Column)));
    auto Panel = platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                            .content(std::move(Scroll))
                                                            .background(Shell.ParchmentScrollBrush)
                                                            .backgroundColour(platform::UiColour::white())
                                                            .padding(UiMargin::all(20)));
    // The box's arguments are filled in step by step and then moved into the widget, so anything
    // further to set must come before the return.
    platform::Box::Arguments Size;
    Size.width(kInspectorWidth);
    Size.content(std::move(Panel));
    // Visibility sits on the outermost box so that parchment, padding and content come and go
    // together. As a callable it follows a toggle without the panel being rebuilt.
    return platform::makeWidget<platform::Box>(
        std::move(Size), platform::Widget::Options().visibility([&Shell] {
            return InspectorPanelVisibility(ReadSidePanelFacts(Shell.GetOwnerController()));
        }));
}

// Returns the sized box and writes the border inside it to OutBorder, replacing what was there.
// The two pointers belong to one tree: the box is what goes into the layout, the border is what
// gets tested for hover.
std::shared_ptr<platform::Widget> BuildChroniclePanel(STavroGameShell& Shell,
                                                      std::shared_ptr<platform::Widget>& OutBorder) {
    // Only the text goes into the scroll box, so the section header stays in place while a long
    // chronicle is read.
    auto Feed = platform::makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(
        MakeTextBlock([&Shell] { return WhyChronicleText(HolderOf(Shell.GetOwnerController())); },
                      MakeBodyFont(), InkColour(), {.bWrap = true})));
    // The header takes its own height and the feed fills the rest. An auto-sized feed would ask
    // for the height of its whole text instead of scrolling within the fixed box.
    auto Column = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(MakeSectionHeader("WHY CHRONICLE")).autoSize())
            .slot(platform::StackBox::Slot(std::move(Feed)).fill(1).padding(UiMargin{0, 8, 0, 0})));
    auto Border =
        platform::makeWidget<STavroClickBlockingBorder>(platform::Border::Arguments()
                                                            .content(std::move(Column))
                                                            .background(Shell.ParchmentScrollBrush)
                                                            .backgroundColour(platform::UiColour::white())
                                                            .padding(UiMargin{14, 10, 14, 10}));
    // This copy must come before the border is moved into the box's arguments below; after the
    // move the local pointer is null and the caller would receive nothing.
    OutBorder = Border;
    platform::Box::Arguments Size;
    Size.width(kChronicleWidth);
    Size.height(kChronicleHeight);
    Size.content(std::move(Border));
    return platform::makeWidget<platform::Box>(
        std::move(Size), platform::Widget::Options().visibility([&Shell] {
            return ChroniclePanelVisibility(ReadSidePanelFacts(Shell.GetOwnerController()));
        }));
}

// Serves both sides with one body. The side is captured by value because the parameter is gone by
// the time the glyph is read or the button clicked; the shell is captured by reference.
std::shared_ptr<platform::Widget> BuildPanelEdgeButton(STavroGameShell& Shell, bool bLeft) {
    auto Button = MakeHudTextButton(
        Shell,
        [&Shell, bLeft] {
            // The facts are read anew for each glyph, so the button also follows a panel toggled
            // by some other route than this click.
            const FTavroSidePanelFacts Facts = ReadSidePanelFacts(Shell.GetOwnerController());
            return bLeft ? LeftPanelToggleGlyph(Facts) : RightPanelToggleGlyph(Facts);
        },
        UiMargin{4, 18, 4, 18},
        [&Shell, bLeft] { bLeft ? Shell.ToggleLeftPanel() : Shell.ToggleRightPanel(); });
    // The tooltip is fixed at build time, which is why it says "show or hide" for both states. Its
    // bracket keys are written out here and not taken from the key table, so a change of those
    // keys has to be made here too.
    Button->setToolTip(MakeParchmentToolTip(bLeft ? std::string("Show or hide the inspector  [ [ ]")
                                                  : std::string("Show or hide the Why Chronicle  [ ] ]")));
    return Button;
}

} // namespace tavro::saga

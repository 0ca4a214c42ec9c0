/*
 * Shows how a match ended, on a panel centred over a veil, with buttons that hand the next step to
 * the host. The widget is built once and reads the headline, record, picture and its own
 * visibility through callbacks, so a result that arrives later needs no rebuild. Headline, record
 * and picture all rest on whether the holder runs a campaign, and the first and last also on the
 * outcome, so a change to one of these tests must be carried to the others.
 */
#include "TavroSaga/Menus/TavroMatchResultScreen.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Menus/TavroMenuWidgets.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ScaleBox.h"
#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::StackBox;
using platform::UiMargin;

constexpr float kScreenWidth = 960;
// The panel's padding of 28 on each side leaves 514 of this height for the column, and 904 of the
// width.
constexpr float kScreenHeight = 570;
// With 14 above and below, the picture takes 176 of the column's height.
constexpr float kBackdropHeight = 148;
// Shared by the headline and the backdrop, so that the word and the picture cannot disagree about
// what a victory is.
constexpr std::uint8_t kVictoryOutcome = 1;

} // namespace

std::string GetMatchResultHeadline(bool bCampaignRunning, std::uint8_t Outcome) {
    // Tested before the outcome, so an outcome of 1 without a campaign still reads "SKIRMISH
    // ENDED".
    if (!bCampaignRunning) {
        return "SKIRMISH ENDED";
    }
    return Outcome == kVictoryOutcome ? "VICTORY" : "DEFEAT";
}

// The arguments must carry a host, as it is dereferenced here and kept by reference.
STavroMatchResultScreen::STavroMatchResultScreen(FArguments Arguments)
    : Host(*Arguments.Host_), Look(Arguments.Look_) {
    setContent(BuildScreen());
}

std::string STavroMatchResultScreen::GetHeadline() const {
    return GetMatchResultHeadline(Host.IsHolderCampaignRunning(), Host.GetMatchOutcome());
}

// Without a running campaign the host is not asked for a record, and a fixed sentence stands in
// its place.
std::string STavroMatchResultScreen::GetRecordText() const {
    return Host.IsHolderCampaignRunning() ? Host.GetFinalRecordText()
                                          : std::string("The authoritative match result is unavailable.");
}

// The same condition that makes the headline read "VICTORY". Every other case, a missing campaign
// included, gets the defeat picture.
bool STavroMatchResultScreen::ShowsVictoryBackdrop() const {
    return Host.IsHolderCampaignRunning() && Host.GetMatchOutcome() == kVictoryOutcome;
}

std::shared_ptr<platform::Widget> STavroMatchResultScreen::BuildScreen() {
    ITavroFrontEndHost* Menu = &Host;
    // One helper gives the three buttons the same padding and font. It is used only while the
    // screen is built; the click handlers it passes on capture the host pointer instead.
    auto ResultButton = [this](std::string Label, std::function<void()> OnClicked, const char* Tag) {
        return MakeMenuButton(
            Look, {std::move(Label), std::move(OnClicked), UiMargin{14, 12, 14, 12}, 14, "Bold", true},
            platform::Widget::Options().tag(Tag));
    };
    // The brush is picked at each read, so the picture follows an outcome that was not yet known
    // when the screen was built. Both brushes in Look must be set, since either may be
    // dereferenced.
    auto Backdrop = platform::makeWidget<platform::Image>(
        platform::Image::Arguments().brush(platform::Attribute<platform::Brush>([this] {
            return ShowsVictoryBackdrop() ? *Look.VictoryBackdropBrush : *Look.DefeatBackdropBrush;
        })));
    // Only the height is fixed. ScaleToFill makes the picture cover the whole strip, whatever its
    // own proportions.
    auto Picture =
        MakeFixedBox(platform::makeWidget<platform::ScaleBox>(platform::ScaleBox::Arguments()
                                                                  .content(std::move(Backdrop))
                                                                  .rule(platform::ScaleRule::ScaleToFill)),
                     0, kBackdropHeight);
    // Equal fill gives both buttons the same width, and the inner paddings of 4 and 4 make a gap
    // of 8, equal to the space above this row.
    auto Ways = platform::makeWidget<platform::HorizontalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(ResultButton(
                                     KeyCaption("CHANGE RULES", ETavroKeyScope::MatchResult,
                                                ETavroKeyAction::ChangeRules),
                                     [Menu] { Menu->ChangeRulesFromResult(); }, "TavroResultChangeRules"))
                      .fill(1)
                      .padding(UiMargin{0, 0, 4, 0}))
            .slot(StackBox::Slot(ResultButton(
                                     KeyCaption("MAIN MENU", ETavroKeyScope::MatchResult,
                                                ETavroKeyAction::OpenTitleMenu),
                                     [Menu] { Menu->OpenTitleMenu(); }, "TavroResultMainMenu"))
                      .fill(1)
                      .padding(UiMargin{4, 0, 0, 0})));
    // The record is the one slot that fills, so it takes the height the other rows leave and keeps
    // the buttons at the bottom of the panel. It wraps because a record can be wider than the
    // panel.
    auto Column = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(
                      MakeTextBlock(platform::Attribute<std::string>([this] { return GetHeadline(); }),
                                    MakeUiFont(30, "Bold"), TavroUiTheme::Ink))
                      .autoSize())
            .slot(StackBox::Slot(std::move(Picture)).autoSize().padding(UiMargin{0, 14, 0, 14}))
            .slot(StackBox::Slot(
                      MakeTextBlock(platform::Attribute<std::string>([this] { return GetRecordText(); }),
                                    MakeUiFont(16, "Regular"), TavroUiTheme::Ink, {.bWrap = true}))
                      .fill(1))
            .slot(StackBox::Slot(ResultButton(
                                     KeyCaption("PLAY AGAIN WITH THESE RULES", ETavroKeyScope::MatchResult,
                                                ETavroKeyAction::PlayAgain),
                                     [Menu] { Menu->PlayAgainWithSameRules(); }, "TavroResultPlayAgain"))
                      .autoSize()
                      .padding(UiMargin{0, 12, 0, 0}))
            .slot(StackBox::Slot(std::move(Ways)).autoSize().padding(UiMargin{0, 8, 0, 0})));
    auto Panel = platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(std::move(Column))
            .background(platform::Attribute<platform::Brush>([this] { return *Look.PanelBrush; }))
            .padding(UiMargin::all(28)));
    // The visibility sits on the outer veil, so the veil and the panel come and go together. The
    // buttons do not hide the screen themselves: it goes once the host no longer reports a result
    // as pending.
    return platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .content(MakeFixedBox(std::move(Panel), kScreenWidth, kScreenHeight))
            .background(platform::Attribute<platform::Brush>([this] { return *Look.VeilBrush; }))
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .verticalAlignment(platform::VerticalAlignment::Center),
        platform::Widget::Options().visibility(platform::Attribute<platform::Visibility>(
            [this] { return ShownWhen(Host.IsMatchResultPending()); })));
}

} // namespace tavro::saga

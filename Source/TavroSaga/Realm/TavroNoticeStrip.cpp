/*
 * Builds a row of icon buttons once, in the constructor, and leaves its content to callbacks. One
 * button dismisses everything; each of the others is tied to a fixed row index and asks the
 * caller's functions for its icon, colour, text and visibility. The strip stores no notices
 * itself, so a change in the caller's list shows through those callbacks without rebuilding the
 * row.
 */
#include "TavroSaga/Realm/TavroNoticeStrip.h"

#include "TavroSaga/Interface/TavroClickBlockingBorder.h"
#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroInterfaceIconKind.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::UiMargin;

// With the padding on both sides a button measures 24 + 2 * 9 = 42 across, before anything its
// style adds.
constexpr float kNoticeIconSize = 24;
constexpr float kNoticeButtonPadding = 9;
constexpr float kGapAfterDismissAll = 8;
constexpr float kGapBetweenNotices = 6;

// Kind and Colour are attributes, so one helper serves both uses: the dismiss-all button passes
// fixed values and the notice buttons pass functions of their row.
std::shared_ptr<platform::Button> MakeNoticeButton(const platform::ButtonStyle& Style,
                                                   platform::Attribute<std::uint8_t> Kind,
                                                   platform::Attribute<platform::UiColour> Colour,
                                                   std::function<void()> OnClicked,
                                                   platform::Widget::Options Options) {
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(platform::makeWidget<STavroInterfaceIcon>(STavroInterfaceIcon::FArguments()
                                                                   .Kind(std::move(Kind))
                                                                   .Size(kNoticeIconSize)
                                                                   .Color(std::move(Colour))))
            .style(Style)
            .contentPadding(UiMargin::all(kNoticeButtonPadding))
            .onClicked(std::move(OnClicked)),
        std::move(Options));
}

} // namespace

STavroNoticeStrip::STavroNoticeStrip(FArguments Arguments) {
    // Both pointers start as null in the arguments and are dereferenced here, so the caller must
    // set the button style and the tooltip brush before construction.
    const platform::ButtonStyle& Style = *Arguments.ButtonStyle_;
    const platform::Brush& ToolTipBrush = *Arguments.ToolTipBrush_;
    platform::StackBox::Arguments Row;
    Row.slot(platform::StackBox::Slot(
                 MakeNoticeButton(
                     Style, static_cast<std::uint8_t>(ETavroInterfaceIconKind::CrossedOutSheet),
                     TavroUiTheme::Cream, Arguments.OnDismissAll_,
                     platform::Widget::Options().toolTip(MakeTitledParchmentToolTip(
                         std::string("DISMISS ALL"),
                         std::string("Dismiss all notifications. The Why Chronicle keeps their history."),
                         ToolTipBrush))))
                 .autoSize()
                 .padding(UiMargin{0, 0, kGapAfterDismissAll, 0}));
    // All the buttons are made up front, and RowShown decides which are seen. Each lambda copies
    // its callback and the index: the callbacks are needed again by the next button, and
    // references to the arguments or the loop variable would dangle after construction.
    for (std::int32_t Index = 0; Index < kNoticeButtonCount; ++Index) {
        // Buttons 0 to 2 are followed by a gap of 6 and button 3 by none, so the strip does not
        // end in empty space.
        const float Gap = Index + 1 < kNoticeButtonCount ? kGapBetweenNotices : 0;
        Row.slot(
            platform::StackBox::Slot(
                MakeNoticeButton(
                    Style, [Kind = Arguments.RowIconKind_, Index] { return Kind(Index); },
                    [Colour = Arguments.RowColour_, Index] { return Colour(Index); },
                    [Dismiss = Arguments.OnDismiss_, Index] { Dismiss(Index); },
                    platform::Widget::Options()
                        .visibility([Shown = Arguments.RowShown_, Index] { return ShownWhen(Shown(Index)); })
                        .toolTip(MakeTitledParchmentToolTip(
                            [Text = Arguments.RowText_, Index] { return Text(Index); },
                            std::string("Click to dismiss."), ToolTipBrush))))
                .autoSize()
                .padding(UiMargin{0, 0, Gap, 0}));
    }
    // The row is moved into its box here, so every slot must be added before this point.
    setContent(platform::makeWidget<STavroClickBlockingBorder>(platform::Border::Arguments().content(
        platform::makeWidget<platform::HorizontalBox>(std::move(Row)))));
}

} // namespace tavro::saga

// The research screen's widget tree: header, viewport and detail panel, legend.
#include "TavroSaga/Research/TavroTechTreeScreen.h"

#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroArtEffectTexts.h"
#include "TavroSaga/Research/TavroResearchDetailTexts.h"
#include "TavroSaga/Research/TavroTechTreeBindings.h"
#include "TavroSaga/Research/TavroTechTreeLayout.h"
#include "TavroSaga/Research/TavroTechTreeViewport.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"

namespace tavro::saga {
namespace {

using platform::Attribute;
using platform::HorizontalAlignment;
using platform::UiColour;
using platform::UiMargin;
using platform::VerticalAlignment;
using platform::Visibility;

// These constants colour text that this screen draws itself: the first two the header's progress
// line and key hint, the other three the legend's entries. LineLook gives the wires colours of its
// own, so a change here leaves the wires as they are.
constexpr UiColour kProgressColour{0.4072f, 0.8550f, 0.9131f, 1};
constexpr UiColour kHintColour{0.75f, 0.72f, 0.62f, 1};
constexpr UiColour kCompletedColour{0.55f, 0.7f, 0.95f, 1};
constexpr UiColour kAvailableColour{0.85f, 0.8f, 0.65f, 1};
constexpr UiColour kLockedColour{0.6f, 0.62f, 0.66f, 1};
constexpr float kEraLabelTop = 8;
constexpr float kEraLabelHeight = 44;
// Taken off the width of a label, not added to its x: the text starts flush with its band and
// leaves 48 units free at the right-hand end.
constexpr float kEraLabelInset = 48;
// The key hint stands in two short lines, so the header has room for the title and the progress line down to
// a window of five by four.
constexpr float kKeyHintWidest = 220;

// The hint is formatted once, from the keys as they stand when the screen is built. Key bindings
// changed later show up only after the widget tree is built again.
std::shared_ptr<platform::Widget> MakeKeyHint(const FTavroTechTreeKeyHints& Keys) {
    platform::Box::Arguments Arguments;
    Arguments.maxWidth(kKeyHintWidest)
        .content(MakeTextBlock(FormatTechTreeHint(Keys), MakeUiFont(13, "Regular"), kHintColour,
                               {.bWrap = true, .Justify = platform::TextJustification::Right}));
    return platform::makeWidget<platform::Box>(std::move(Arguments));
}

} // namespace

// The caption is a plain string, fixed when the button is made; a caption that must follow the
// view needs bound text, as the research button in BuildDetailPanel has. The click handlers passed
// in this code capture the screen, so a button must not be clicked after the screen is gone.
std::shared_ptr<platform::Widget> STavroTechTreeScreen::MakeParchmentButton(std::string Caption,
                                                                            platform::FontSetting Font,
                                                                            UiMargin Padding,
                                                                            std::function<void()> OnClick) {
    // The caption asks for the foreground colour instead of naming one, which leaves its colour to
    // the button around it.
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .style(ParchmentButtonStyle)
            .contentPadding(Padding)
            .horizontalAlignment(HorizontalAlignment::Center)
            .verticalAlignment(VerticalAlignment::Center)
            .onClicked(std::move(OnClick))
            .content(platform::makeWidget<platform::TextBlock>(
                platform::TextBlock::Arguments()
                    .text(std::move(Caption))
                    .font(Font)
                    .colour(platform::WidgetColour::foreground()))));
}

// Everything here gets an absolute position on the plane that the viewport pans and zooms. The
// wire router works from the same ArtNodePosition and card size constants, so a card moved or
// resized here alone would part from the ends of its wires.
std::shared_ptr<platform::Widget> STavroTechTreeScreen::BuildNodeCanvas() {
    platform::Canvas::Arguments Canvas;
    // Era names, dates and base costs are written into the labels once; nothing in them is bound
    // to the view.
    for (const FTavroArtEra& Era : ArtEraTable()) {
        auto Label = platform::makeWidget<platform::VerticalBox>(
            platform::VerticalBox::Arguments()
                .slot(platform::StackBox::Slot(
                    MakeTextBlock(std::string(Era.Name), MakeUiFont(13, "Bold"), TavroUiTheme::Ink)))
                .slot(platform::StackBox::Slot(
                    MakeTextBlock(FormatLine("%s · base %d", {Era.DateLabel, Era.BaseCost}),
                                  MakeUiFont(12, "Regular"), TavroUiTheme::Bronze))));
        // A label runs from y 8 to y 52, and a band 400 wide, for example, gets a label 352 wide.
        // A band has to be wider than 48 for this size to stay positive.
        Canvas.slot(platform::Canvas::Slot(Label)
                        .position(platform::UiVec2{ArtEraBandX(Era.Era), kEraLabelTop})
                        .size({ArtEraBandWidth(Era.Era) - kEraLabelInset, kEraLabelHeight}));
    }
    // One size serves the root and the catalog cards alike. The router derives wire ends and
    // obstacle boxes from the same two constants.
    const platform::UiVec2 CardSize{kArtNodeWidth, kArtNodeHeight};
    // The root card gets a slot of its own because the loop below covers just the rows of the
    // content table. Were the root also a row there, it would be placed twice.
    Canvas.slot(platform::Canvas::Slot(MakeArtNode(std::string(TheHearthArtId)))
                    .position(ArtNodePosition(TheHearthArtId))
                    .size(CardSize));
    // These are the rows, ids and positions from which TechTreeNodeBoxes makes its obstacles. A
    // card given a different position here would no longer be where the wires steer round it.
    for (const FTavroArtContent& Row : ArtContentTable()) {
        Canvas.slot(platform::Canvas::Slot(MakeArtNode(std::string(Row.Id)))
                        .position(ArtNodePosition(Row.Id))
                        .size(CardSize));
    }
    return platform::makeWidget<platform::Canvas>(std::move(Canvas));
}

// The panel is built once and then kept up to date by its bindings: the lambdas read View through
// the captured screen, so a new selection needs no rebuild. In return, the screen has to outlive
// the widgets made here.
std::shared_ptr<platform::Widget> STavroTechTreeScreen::BuildDetailPanel() {
    using Slot = platform::StackBox::Slot;
    const UiColour Ink = TavroUiTheme::Ink;
    const UiColour InkMuted = TavroUiTheme::InkMuted;
    // Enabled is an attribute, so a caller may hand over a function that is asked again later, as
    // Earlier and Later do, or a plain constant, as Remove does.
    auto PlanButton = [this](std::string Caption, std::function<void()> OnClick, Attribute<bool> Enabled) {
        auto Button = MakeParchmentButton(std::move(Caption), MakeUiFont(13, "Regular"), UiMargin{8, 5, 8, 5},
                                          std::move(OnClick));
        Button->setEnabled(std::move(Enabled));
        return Button;
    };
    // Earlier uses step -1 and Later +1, each both in its enabled test and in its action. The two
    // must stay paired; with mixed signs a button would be enabled by the possibility of a move in
    // the other direction.
    auto PlanRow = platform::makeWidget<platform::HorizontalBox>(
        platform::HorizontalBox::Arguments()
            .slot(Slot(PlanButton(
                           "Earlier", [this] { OnMoveSelectedInPlan(-1); },
                           [this] { return CanMoveSelectedInPlan(-1); }))
                      .padding(UiMargin{0, 0, 4, 0}))
            .slot(Slot(PlanButton(
                           "Later", [this] { OnMoveSelectedInPlan(+1); },
                           [this] { return CanMoveSelectedInPlan(+1); }))
                      .padding(UiMargin{0, 0, 4, 0}))
            .slot(Slot(PlanButton(
                "Remove", [this] { OnRemoveSelectedFromPlan(); }, true))));
    // Visibility is bound on the row as a whole, so the three buttons come and go together. That
    // is why Remove can be enabled by a constant: while the row is hidden it can't be clicked.
    PlanRow->setVisibility([this] { return ShownWhen(ArePlanControlsShown(View)); });

    // Built by hand instead of through MakeParchmentButton because its caption is bound: the text
    // is computed from the view and can change while the button stays the same widget.
    auto ResearchButton = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .style(ParchmentButtonStyle)
            .contentPadding(UiMargin{10, 8, 10, 8})
            .horizontalAlignment(HorizontalAlignment::Center)
            .onClicked([this] { OnResearchClicked(); })
            .content(platform::makeWidget<platform::TextBlock>(
                platform::TextBlock::Arguments()
                    .text([this] { return GetResearchButtonText(View); })
                    .colour(platform::WidgetColour::foreground()))));
    ResearchButton->setVisibility([this] { return ShownWhen(IsResearchButtonShown(View)); });
    // Shown and enabled are separate questions to the view. A selection can therefore show the
    // button greyed out, with its caption still readable, instead of hiding it.
    ResearchButton->setEnabled([this] { return CanResearchSelected(View); });

    platform::VerticalBox::Arguments Panel;
    // Slots stack from top to bottom in the order they are added: title, header line, plan
    // buttons, plan status, research button. The title's colour is bound as well as its text, but
    // its function captures nothing and so can't depend on this screen's View.
    Panel
        .slot(Slot(platform::makeWidget<platform::TextBlock>(
            platform::TextBlock::Arguments()
                .text([this] { return GetDetailTitleText(View); })
                .font(MakeUiFont(16, "Bold"))
                .colour([] { return platform::WidgetColour(GetDetailTitleColor()); })
                .autoWrap(true))))
        .slot(Slot(MakeTextBlock([this] { return GetDetailHeaderText(View); }, MakeUiFont(13, "Regular"),
                                 TavroUiTheme::Accent, {.bWrap = true}))
                  .padding(UiMargin{0, 4, 0, 0}))
        .slot(Slot(PlanRow).padding(UiMargin{0, 8, 0, 8}))
        .slot(Slot(MakeTextBlock([this] { return View.PlanStatus; }, MakeUiFont(13, "Regular"), Ink,
                                 {.bWrap = true})))
        .slot(Slot(ResearchButton).padding(UiMargin{0, 10, 0, 0}));
    // Body is a function and not a string, so that the text is read from the view when it is
    // needed. Size is the font size of the body; headings use 10 throughout.
    struct FSection {
        const char* Heading;
        std::function<std::string()> Body;
        std::int32_t Size;
    };
    // The array is gone when this function returns, but the lambdas capture just the screen and
    // not the array, so the text blocks can go on using them. To add a section, add a row here;
    // its place in the array is its place in the panel.
    const FSection Sections[] = {
        {"RESEARCH PATH", [this] { return GetResearchPathText(View); }, 14},
        {"UNLOCKS", [this] { return GetUnlocksText(View); }, 14},
        {"LEADS TO", [this] { return GetLeadsToText(View); }, 14},
        {"CONTEXT", [this] { return GetContextText(); }, 12},
    };
    // Each section becomes two slots, heading then body, with the gap of 10 above the heading so
    // that it reads as belonging to the text below. The heading has no visibility binding and
    // stays even when its body is empty.
    for (const FSection& Section : Sections) {
        Panel.slot(Slot(MakeTextBlock(std::string(Section.Heading), MakeUiFont(10, "Bold"), InkMuted))
                       .padding(UiMargin{0, 10, 0, 0}));
        Panel.slot(
            Slot(MakeTextBlock(Section.Body, MakeUiFont(Section.Size, "Regular"), Ink, {.bWrap = true})));
    }
    return platform::makeWidget<platform::VerticalBox>(std::move(Panel));
}

// The caller supplies the viewport, already built, and this method frames it and sets the rest
// around it. The pointer is moved into the frame, so it is empty for any code added after that
// point.
std::shared_ptr<platform::Widget>
STavroTechTreeScreen::BuildScreen(std::shared_ptr<platform::Widget> ViewportWidget) {
    using Slot = platform::StackBox::Slot;
    // The two spacers fill with equal weight: 300 units of spare width, say, become 150 on each
    // side of the title. The title is thus centred between the left arrow and the progress line,
    // not in the window, and shifts a little as the progress text changes length. The arrows pass
    // -1 and +1 to StepEra.
    auto Header = platform::makeWidget<platform::HorizontalBox>(
        platform::HorizontalBox::Arguments()
            .slot(Slot(MakeParchmentButton("◀", MakeUiFont(12, "Bold"), UiMargin{10, 4, 10, 4},
                                           [this] { StepEra(-1); }))
                      .verticalAlignment(VerticalAlignment::Center)
                      .padding(UiMargin{6, 2, 6, 8}))
            // The title keeps its own width, centred in the room on either side, so that where the header is
            // short of room nothing is written over it.
            .slot(Slot(platform::makeWidget<platform::Spacer>(platform::Spacer::Arguments())).fill())
            .slot(
                Slot(MakeTextBlock(std::string(kTechTreeTitle), MakeUiFont(20, "Bold"), TavroUiTheme::Bronze))
                    .verticalAlignment(VerticalAlignment::Center)
                    .padding(UiMargin{6, 2, 6, 8}))
            .slot(Slot(platform::makeWidget<platform::Spacer>(platform::Spacer::Arguments())).fill())
            .slot(Slot(MakeTextBlock([this] { return GetResearchProgressText(View); },
                                     MakeUiFont(14, "Regular"), kProgressColour))
                      .verticalAlignment(VerticalAlignment::Center)
                      .padding(UiMargin{6, 2, 14, 8}))
            .slot(Slot(MakeParchmentButton("▶", MakeUiFont(12, "Bold"), UiMargin{10, 4, 10, 4},
                                           [this] { StepEra(+1); }))
                      .verticalAlignment(VerticalAlignment::Center)
                      .padding(UiMargin{6, 2, 10, 8}))
            .slot(Slot(MakeKeyHint(KeyHints))
                      .verticalAlignment(VerticalAlignment::Center)
                      .padding(UiMargin{6, 2, 64, 8})));

    // The padding keeps the tree 4 units inside the frame on each side, so the viewport is 8
    // smaller than its slot in both directions.
    auto ViewportFrame = platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                                    .background(ViewportScrollBrush)
                                                                    .padding(UiMargin::all(4))
                                                                    .content(std::move(ViewportWidget)));
    // Built in steps: a chained temporary of the box's optional sizes trips a false uninitialised warning.
    platform::Box::Arguments DetailArguments;
    // The width is fixed and includes the border's padding of 22 on both sides, so the text wraps
    // at 44 less than kDetailWidth. The scroll box takes up the height: long unlock or context
    // texts scroll inside the panel and don't push the legend down.
    DetailArguments.width(kDetailWidth)
        .content(platform::makeWidget<platform::Border>(
            platform::Border::Arguments()
                .background(DetailScrollBrush)
                .padding(UiMargin::all(22))
                .content(platform::makeWidget<platform::ScrollBox>(
                    platform::ScrollBox::Arguments().slot(BuildDetailPanel())))));
    auto Detail = platform::makeWidget<platform::Box>(std::move(DetailArguments));
    // Only the viewport's slot fills, so a wider or narrower window changes the view of the tree
    // while the detail panel keeps its width and its gap of 10.
    auto Body =
        platform::makeWidget<platform::HorizontalBox>(platform::HorizontalBox::Arguments()
                                                          .slot(Slot(ViewportFrame).fill())
                                                          .slot(Slot(Detail).padding(UiMargin{10, 0, 0, 0})));

    // The completed and available entries are constant text. The locked entry is bound, since its
    // wording is computed from the view.
    auto Legend = platform::makeWidget<platform::HorizontalBox>(
        platform::HorizontalBox::Arguments()
            .slot(Slot(MakeTextBlock(std::string(kCompletedLegend), MakeUiFont(13, "Regular"),
                                     kCompletedColour))
                      .padding(UiMargin{6, 8, 14, 2}))
            .slot(Slot(MakeTextBlock(std::string(kAvailableLegend), MakeUiFont(13, "Regular"),
                                     kAvailableColour))
                      .padding(UiMargin{6, 8, 14, 2}))
            .slot(Slot(MakeTextBlock([this] { return GetLockedLegendText(View); }, MakeUiFont(13, "Regular"),
                                     kLockedColour))
                      .padding(UiMargin{6, 8, 6, 2})));

    // Of the three rows only the body fills; header and legend take the height they need and the
    // tree gets what remains inside the margin of 14.
    return platform::makeWidget<platform::Border>(
        platform::Border::Arguments()
            .background(platform::Brush::solid(UiColour::white()))
            .backgroundColour(TavroUiTheme::Night)
            .padding(UiMargin::all(14))
            .content(platform::makeWidget<platform::VerticalBox>(platform::VerticalBox::Arguments()
                                                                     .slot(Slot(Header))
                                                                     .slot(Slot(Body).fill())
                                                                     .slot(Slot(Legend)))));
}

} // namespace tavro::saga

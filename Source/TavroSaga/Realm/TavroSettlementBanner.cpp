/*
 * Builds the banner widget once and afterwards changes only the data it shows. The setters store
 * into City and UnitRows, and the texts, the crest and the visibilities are bound to lambdas that
 * read those members, so a new value needs no new layout. The unit list is the exception: its rows
 * are built from copied values, so SetUnitRows has it rebuilt when they change. Clicks go through
 * FireClicked, the stored select delegate or FireLink, which look up the current delegates at the
 * moment of the click. Painting and ticking together decide whether the plate's rectangle may be
 * reported.
 */
#include "TavroSaga/Realm/TavroSettlementBanner.h"

#include "TavroSaga/Interface/TavroChainIcon.h"
#include "TavroSaga/Interface/TavroCivilizationCrest.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"

namespace tavro::saga {
namespace {

using platform::Attribute;
using platform::Border;
using platform::Box;
using platform::Button;
using platform::HorizontalAlignment;
using platform::HorizontalBox;
using platform::makeWidget;
using platform::SlotSize;
using platform::StackBox;
using platform::TextBlock;
using platform::UiColour;
using platform::UiMargin;
using platform::VerticalAlignment;
using platform::VerticalBox;
using platform::Visibility;
using platform::WidgetColour;

constexpr UiColour kBadgeFill{0.52f, 0.13f, 0.08f, 1};
constexpr UiColour kBadgeInk{0.98f, 0.93f, 0.82f, 1};

// Hands the window rectangle of every paint of its content to its owner.
class PaintedRectRecorder : public platform::CompoundWidget {
public:
    // In the initializer the name in the parentheses is the parameter, which is moved into the
    // member of the same name. It must hold a callable, because onPaint calls it without a check
    // and an empty std::function throws.
    explicit PaintedRectRecorder(std::function<void(platform::UiRect)> Record) : Record(std::move(Record)) {}

    // The wrapper exists only to observe painting, so it does not claim the pointer for itself;
    // the buttons inside the plate are the click targets.
    bool takesPointer() const override { return false; }

protected:
    int onPaint(platform::PaintContext& Context, const platform::WidgetGeometry& Geometry,
                int Layer) const override {
        // The method is const, yet the owner can still be updated: the callable holds its own
        // pointer to the banner. The rectangle is handed over before the content paints, and the
        // layer returned is the content's own.
        Record(Geometry.windowRect());
        return CompoundWidget::onPaint(Context, Geometry, Layer);
    }

private:
    std::function<void(platform::UiRect)> Record;
};

// Takes the style by value, so the caller's copy keeps its colours. The tint multiplies the one
// each brush already has, channel by channel: a brush channel of 0.5 under a tint of 0.8 becomes
// 0.4. Sounds pass through unchanged.
platform::ButtonStyle TintedStyle(platform::ButtonStyle Style, UiColour Tint) {
    for (platform::Brush* Image : {&Style.normal, &Style.hovered, &Style.pressed}) {
        Image->tint = Image->tint * Tint;
    }
    return Style;
}

} // namespace

// City starts with bHasProduction false, so a new banner shows a name and crest but no population
// or state until SetProduction is called.
STavroSettlementBanner::STavroSettlementBanner(FArguments Arguments)
    : OnClicked(std::move(Arguments.OnClicked_)), PlateBrush(MakeRoundedBoxBrush(0, 6)),
      ButtonBrush(MakeRoundedBoxBrush(0, 5)), RowButtonStyle(MakeParchmentButtonStyle()) {
    City.Civilization = Arguments.Civilization_;
    City.Name = std::move(Arguments.Name_);
    City.bForeign = Arguments.bForeign_;
    // All three states share one brush, so hovering or pressing does not change the picture; the
    // only feedback taken from the parchment style is its sounds.
    BannerButtonStyle.normal = ButtonBrush;
    BannerButtonStyle.hovered = ButtonBrush;
    BannerButtonStyle.pressed = ButtonBrush;
    BannerButtonStyle.hoveredSound = RowButtonStyle.hoveredSound;
    BannerButtonStyle.pressedSound = RowButtonStyle.pressedSound;
    // The chain buttons draw no background in any of these states, which leaves just the chain
    // icon visible.
    LinkButtonStyle.normal = platform::Brush::none();
    LinkButtonStyle.hovered = platform::Brush::none();
    LinkButtonStyle.pressed = platform::Brush::none();
    LinkButtonStyle.hoveredSound = RowButtonStyle.hoveredSound;
    LinkButtonStyle.pressedSound = RowButtonStyle.pressedSound;
    // This has to stay last: BuildLayout reads the brushes and styles filled in above, and
    // TintedStyle copies BannerButtonStyle as it is at that moment.
    setContent(BuildLayout());
}

// Replaces the whole record, so bHasProduction falls back to false and the numbers to zero. Call
// it before SetProduction; the other way round, the production just set is lost. The unit rows and
// the click handler are not touched.
void STavroSettlementBanner::SetSettlement(std::uint8_t Civilization, std::string&& Name, bool bForeign) {
    City = FTavroBannerCity{};
    City.Civilization = Civilization;
    City.Name = std::move(Name);
    City.bForeign = bForeign;
}

void STavroSettlementBanner::SetProduction(std::uint32_t Population, std::uint8_t Project,
                                           std::uint32_t Progress, std::uint32_t Cost,
                                           std::uint32_t ProductionPerTurn, std::uint32_t TurnsRemaining) {
    // Starts from a fresh record and carries over only the identity, so no number of an earlier
    // call can survive, whichever way the method ends.
    FTavroBannerCity Cleared;
    Cleared.Civilization = City.Civilization;
    Cleared.Name = std::move(City.Name);
    Cleared.bForeign = City.bForeign;
    City = std::move(Cleared);
    // Leaving here keeps bHasProduction false, which is what hides the population and the state
    // line.
    if (City.bForeign) {
        return;
    }
    City.bHasProduction = true;
    City.Population = Population;
    City.Project = Project;
    City.Progress = Progress;
    City.Cost = Cost;
    City.ProductionPerTurn = ProductionPerTurn;
    City.TurnsRemaining = TurnsRemaining;
}

void STavroSettlementBanner::SetUnitRows(std::vector<FTavroBannerUnitRow>&& Rows, FSelectUnit NewOnSelectUnit,
                                         FLinkUnits NewOnLinkUnits) {
    // Must be worked out before the moves below overwrite the old rows and delegates. A
    // std::function cannot be compared with another, so only whether the link delegate is set
    // counts: going from none to one with equal rows still rebuilds, because the chain controls
    // fix their visibility when they are built.
    const bool bUnchanged =
        Rows == UnitRows && static_cast<bool>(NewOnLinkUnits) == static_cast<bool>(OnLinkUnits);
    UnitRows = std::move(Rows);
    // The delegates are replaced even when the rows are equal. The existing buttons call through
    // these members, so they reach the new targets without a rebuild.
    OnSelectUnit = std::move(NewOnSelectUnit);
    OnLinkUnits = std::move(NewOnLinkUnits);
    if (!bUnchanged) {
        RebuildUnitList();
    }
}

// The crest and name buttons call FireClicked, which reads this member at each click, so a new
// handler, or an empty one, takes effect at once.
void STavroSettlementBanner::SetOnClicked(std::function<void()> NewOnClicked) {
    OnClicked = std::move(NewOnClicked);
}

// The second condition keeps the panel open when the pointer leaves the hex for the banner itself,
// so that its buttons can be reached. With no rows there is no panel, whatever is hovered.
bool STavroSettlementBanner::IsGarrisonShown() const {
    return !UnitRows.empty() && (bHoveredOnMap || isHovered());
}

// PaintedPlate keeps its last value, so the flag decides whether it is still current. After a tick
// the answer is nothing until the plate paints again; a plate that is not painted therefore stops
// reporting a rectangle instead of giving a stale one.
std::optional<platform::UiRect> STavroSettlementBanner::GetScreenRect() const {
    return bPaintedSinceTick ? PaintedPlate : std::nullopt;
}

void STavroSettlementBanner::tick(const platform::WidgetGeometry& Geometry, float DeltaSeconds) {
    CompoundWidget::tick(Geometry, DeltaSeconds);
    bPaintedSinceTick = false;
}

void STavroSettlementBanner::FireClicked() const {
    if (OnClicked) {
        OnClicked();
    }
}

// BuildGarrisonPanel also creates UnitListBox, without which RebuildUnitList does nothing.
std::shared_ptr<platform::Widget> STavroSettlementBanner::BuildLayout() {
    return makeWidget<VerticalBox>(
        VerticalBox::Arguments()
            .slot(StackBox::Slot(BuildGarrisonPanel())
                      .horizontalAlignment(HorizontalAlignment::Center)
                      .padding(UiMargin{0, 0, 0, 4}))
            .slot(StackBox::Slot(BuildPlate()).horizontalAlignment(HorizontalAlignment::Center)));
}

// The lambdas here and in BuildPlate capture this, so the widgets must not be evaluated after the
// banner is gone. The badge, the heading and the panel's visibility follow UnitRows by themselves;
// only the list box needs filling by hand.
std::shared_ptr<platform::Widget> STavroSettlementBanner::BuildGarrisonPanel() {
    auto Badge = makeWidget<Border>(
        Border::Arguments()
            .background(PlateBrush)
            .backgroundColour(kBadgeFill)
            .padding(UiMargin{6, 1, 6, 1})
            .content(MakeTextBlock(Attribute<std::string>::bound([this] {
                                       return FormatLine("+%d OVER LIMIT", {CountUnitsOverLimit()});
                                   }),
                                   MakeUiFont(10, "Bold"), kBadgeInk)),
        platform::Widget::Options()
            .visibility(
                Attribute<Visibility>::bound([this] { return ShownWhen(CountUnitsOverLimit() >= 1); }))
            .toolTip(MakeParchmentToolTip(
                Attribute<std::string>::bound([this] { return GetGarrisonLimitsText(); }))));
    auto Heading = makeWidget<HorizontalBox>(
        HorizontalBox::Arguments()
            .slot(StackBox::Slot(MakeTextBlock(Attribute<std::string>::bound([this] {
                                                   return FormatLine(
                                                       "GARRISON · %d",
                                                       {static_cast<std::int32_t>(UnitRows.size())});
                                               }),
                                               MakeUiFont(11, "Bold"), TavroUiTheme::InkMuted))
                      .verticalAlignment(VerticalAlignment::Center))
            .slot(StackBox::Slot(Badge)
                      .padding(UiMargin{6, 0, 0, 0})
                      .verticalAlignment(VerticalAlignment::Center)));
    // Kept in a member so that RebuildUnitList can empty and refill it while the panel around it
    // stays.
    UnitListBox = makeWidget<VerticalBox>(VerticalBox::Arguments());
    const platform::Brush* Scroll = GetParchmentScrollBrush();
    // Without a scroll brush the panel falls back to a plain fill. The side padding leaves 236 -
    // 18 - 18 = 200 units of width for the heading and the list.
    auto Panel = makeWidget<Border>(
        Border::Arguments()
            .background(Scroll != nullptr ? *Scroll : platform::Brush::solid(TavroUiTheme::Background))
            .padding(UiMargin{18, 14, 18, 14})
            .content(makeWidget<VerticalBox>(VerticalBox::Arguments()
                                                 .slot(StackBox::Slot(Heading).padding(UiMargin{0, 0, 0, 6}))
                                                 .slot(StackBox::Slot(UnitListBox)))));
    return makeWidget<Box>(Box::Arguments().content(std::move(Panel)).width(kGarrisonWidth),
                           platform::Widget::Options().visibility(Attribute<Visibility>::bound(
                               [this] { return ShownWhen(IsGarrisonShown()); })));
}

std::shared_ptr<platform::Widget> STavroSettlementBanner::BuildPlate() {
    // Makes a separate tooltip widget at each call, for the crest, the name and the state line;
    // all of them read the same bound text.
    const auto ToolTip = [this] {
        return MakeParchmentToolTip(Attribute<std::string>::bound([this] { return GetTooltipText(); }));
    };
    // Shared by the population and the state line, so the two appear and vanish together. It is
    // the same condition under which their texts are not empty.
    const auto ProductionShown =
        Attribute<Visibility>::bound([this] { return ShownWhen(!City.bForeign && City.bHasProduction); });

    auto Crest = makeWidget<Button>(
        Button::Arguments()
            .style(BannerButtonStyle)
            .contentPadding(UiMargin{})
            .onClicked([this] { FireClicked(); })
            .content(makeWidget<STavroCivilizationCrest>(
                STavroCivilizationCrest::Arguments()
                    .Civilization(Attribute<std::uint8_t>::bound([this] { return City.Civilization; }))
                    .Size(kCrestSide))),
        platform::Widget::Options().toolTip(ToolTip()));
    auto CrestBox = makeWidget<Box>(Box::Arguments().content(Crest).width(kCrestSide).height(kCrestSide));

    // The name fills what the population leaves over and is cut with an ellipsis, so a long name
    // cannot push the population out. The column's 166 units less the button's padding of 3 on
    // each side leave 160 for this row.
    auto NameRow = makeWidget<HorizontalBox>(
        HorizontalBox::Arguments()
            .slot(
                StackBox::Slot(MakeTextBlock(Attribute<std::string>::bound([this] { return City.Name; }),
                                             MakeUiFont(12, "Bold"), TavroUiTheme::Ink, {.bEllipsis = true}))
                    .size(SlotSize::fill()))
            .slot(StackBox::Slot(
                      makeWidget<TextBlock>(
                          TextBlock::Arguments()
                              .text(Attribute<std::string>::bound([this] { return GetPopulationText(); }))
                              .font(MakeUiFont(9, "Bold"))
                              .colour(Attribute<WidgetColour>::bound(
                                  [] { return WidgetColour::specified(TavroUiTheme::Accent); })),
                          platform::Widget::Options().visibility(ProductionShown)))
                      .padding(UiMargin{5, 0, 1, 0})
                      .verticalAlignment(VerticalAlignment::Center)));
    auto NameButton = makeWidget<Button>(Button::Arguments()
                                             .style(TintedStyle(BannerButtonStyle, TavroUiTheme::Background))
                                             .contentPadding(UiMargin{3, 2, 3, 2})
                                             .onClicked([this] { FireClicked(); })
                                             .content(NameRow),
                                         platform::Widget::Options().toolTip(ToolTip()));
    auto State = makeWidget<TextBlock>(
        TextBlock::Arguments()
            .text(Attribute<std::string>::bound([this] { return GetProductionStateText(); }))
            .font(MakeUiFont(9, "Bold"))
            .colour(WidgetColour::specified(TavroUiTheme::InkMuted))
            .ellipsis(true),
        platform::Widget::Options().visibility(ProductionShown).toolTip(ToolTip()));
    auto NameColumn =
        makeWidget<Box>(Box::Arguments()
                            .width(kNameWidth)
                            .content(makeWidget<VerticalBox>(
                                VerticalBox::Arguments()
                                    .slot(StackBox::Slot(NameButton))
                                    .slot(StackBox::Slot(State).padding(UiMargin{3, 1, 1, 1})))));

    auto Row = makeWidget<HorizontalBox>(
        HorizontalBox::Arguments()
            .slot(StackBox::Slot(CrestBox).verticalAlignment(VerticalAlignment::Center))
            .slot(StackBox::Slot(NameColumn)
                      .padding(UiMargin{7, 0, 0, 0})
                      .verticalAlignment(VerticalAlignment::Center)));
    // Inner and Outer use the same rounded brush in different colours. Outer's padding of 2 lets
    // its colour show as a thin rim around Inner.
    auto Inner = makeWidget<Border>(Border::Arguments()
                                        .background(PlateBrush)
                                        .backgroundColour(TavroUiTheme::Background)
                                        .padding(UiMargin{4, 3, 6, 3})
                                        .content(Row));
    auto Outer = makeWidget<Border>(Border::Arguments()
                                        .background(PlateBrush)
                                        .backgroundColour(TavroUiTheme::Night)
                                        .padding(UiMargin::all(2))
                                        .content(Inner));
    // Only the plate is wrapped, so GetScreenRect leaves out the garrison panel above it. The
    // rectangle and the flag are written together at each paint; tick clears only the flag.
    auto Recorder = std::make_shared<PaintedRectRecorder>([this](platform::UiRect Rect) {
        PaintedPlate = Rect;
        bPaintedSinceTick = true;
    });
    Recorder->setContent(std::move(Outer));
    return Recorder;
}

void STavroSettlementBanner::RebuildUnitList() {
    if (!UnitListBox) {
        return;
    }
    // Without this, each rebuild would add its rows below the old ones.
    UnitListBox->clearSlots();
    // Read once for the whole list, which is why SetUnitRows rebuilds when the link delegate
    // appears or disappears.
    const bool bCanLink = static_cast<bool>(OnLinkUnits);
    // Lays out a row, then the control that joins it to the next: three rows give row 0, link 0,
    // row 1, link 1, row 2.
    for (std::size_t Index = 0; Index < UnitRows.size(); ++Index) {
        const FTavroBannerUnitRow& Row = UnitRows[Index];
        // Name and health are written in as fixed text, so a change in them shows only through a
        // rebuild.
        auto Content = makeWidget<HorizontalBox>(
            HorizontalBox::Arguments()
                .slot(StackBox::Slot(MakeTextBlock(Row.Name, MakeUiFont(12, "Bold"), TavroUiTheme::Parchment))
                          .size(SlotSize::fill()))
                .slot(StackBox::Slot(MakeTextBlock(FormatLine("%d%%", {Row.Health}),
                                                   MakeUiFont(11, "Regular"), TavroUiTheme::Parchment))
                          .verticalAlignment(VerticalAlignment::Center)));
        // The click captures the unit's id by value. A reference to Row would dangle once
        // SetUnitRows replaces the vector.
        UnitListBox->addSlot(StackBox::Slot(makeWidget<Button>(
            Button::Arguments()
                .style(RowButtonStyle)
                .contentPadding(UiMargin{10, 5, 10, 5})
                .onClicked([this, Unit = Row.Unit] {
                    if (OnSelectUnit) {
                        OnSelectUnit(Unit);
                    }
                })
                .content(std::move(Content)),
            platform::Widget::Options().toolTip(MakeParchmentToolTip(FormatLine("Select %s", {Row.Name}))))));
        // The last row has no neighbour below, and reading UnitRows[Index + 1] would run past the
        // end.
        if (Index + 1 == UnitRows.size()) {
            break;
        }
        const FTavroChainControl Chain = MakeChainControl(Row, UnitRows[Index + 1], bCanLink);
        // The icon shows what a click will do, not the present state: a linked pair gets the
        // broken chain, because clicking unlinks it. The handler keeps only the index and leaves
        // FireLink to look up the pair.
        auto Link = makeWidget<Button>(
            Button::Arguments()
                .style(LinkButtonStyle)
                .contentPadding(UiMargin{6, 2, 6, 2})
                .onClicked([this, Index] { FireLink(Index); })
                .content(makeWidget<STavroChainIcon>(STavroChainIcon::Arguments()
                                                         .bBroken(Chain.bLinked)
                                                         .Color(WidgetColour::specified(Chain.Colour)))),
            platform::Widget::Options().toolTip(MakeParchmentToolTip(Chain.ToolTip)));
        UnitListBox->addSlot(
            StackBox::Slot(makeWidget<Box>(Box::Arguments().content(std::move(Link)).height(kChainHeight),
                                           platform::Widget::Options().visibility(ShownWhen(Chain.bShown))))
                .horizontalAlignment(HorizontalAlignment::Center));
    }
}

// Index names the upper row of the pair, so with three rows 0 and 1 are valid and 2 is refused.
// Adding one to Index, rather than subtracting one from size(), keeps the test right for an empty
// list, where the subtraction would wrap around.
void STavroSettlementBanner::FireLink(std::size_t Index) const {
    // The rows may have changed since the list was built: the pair is judged as it stands now.
    if (!OnLinkUnits || Index + 1 >= UnitRows.size()) {
        return;
    }
    const FTavroBannerUnitRow& Row = UnitRows[Index];
    const FTavroBannerUnitRow& Next = UnitRows[Index + 1];
    // Passing true is harmless: the argument affects only bShown, and just bLinked is read here.
    const bool bLinked = MakeChainControl(Row, Next, true).bLinked;
    // The last argument is the state wanted, the opposite of the present one: rows in linked
    // groups 3 and 3 send false, rows in 3 and 0 send true.
    OnLinkUnits(Row.Unit, Next.Unit, !bLinked);
}

} // namespace tavro::saga

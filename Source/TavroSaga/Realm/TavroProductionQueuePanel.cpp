/*
 * Builds a city's production queue as a header, a line for the project under way and a fixed set
 * of planned rows, then lets bindings fill them in. The layout is made once in the constructor;
 * each binding calls ReadQueue for a new view, so a changed queue needs no rebuilding. The free
 * functions turn such a view into text, visibility and the enabled state of the move buttons.
 * Clicks change nothing in the panel itself: they go out through the callbacks, and the result
 * comes back with a later read of the queue.
 */
#include "TavroSaga/Realm/TavroProductionQueuePanel.h"

#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroCityScreenParts.h"

#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::Attribute;
using platform::UiMargin;
using platform::Visibility;

} // namespace

std::string ProductionQueueHeaderText(const FTavroProductionQueueView& Queue) {
    return FormatQueueHeader(Queue.Planned.size(), Queue.Running != nullptr, Queue.Note);
}

std::string ProductionQueueLineText(const FTavroProductionQueueView& Queue, std::int32_t Position) {
    // The hidden rows have text bindings too, so the position is tested here before it is used as
    // an index into Planned.
    if (!IsProductionQueueLineShown(Queue, Position)) {
        return {};
    }
    return FormatQueueLine(static_cast<std::size_t>(Position), Queue.Running != nullptr,
                           Queue.Planned[static_cast<std::size_t>(Position)]);
}

bool IsProductionQueueLineShown(const FTavroProductionQueueView& Queue, std::int32_t Position) {
    // The sign is tested before the cast, because a negative position turned unsigned would become
    // a huge number.
    return Position >= 0 && static_cast<std::size_t>(Position) < Queue.Planned.size();
}

bool CanMoveProductionQueueEntry(const FTavroProductionQueueView& Queue, std::int32_t Position,
                                 std::int32_t Step) {
    const auto Count = static_cast<std::int64_t>(Queue.Planned.size());
    // The sum is taken in 64 bits so that an extreme position and step can't overflow. With three
    // planned entries, position 0 and step -1 give target -1, and position 2 and step 1 give
    // target 3; both are refused, while position 1 may go either way.
    const std::int64_t Target = std::int64_t{Position} + Step;
    return Position >= 0 && Position < Count && Target >= 0 && Target < Count;
}

STavroProductionQueuePanel::STavroProductionQueuePanel(FArguments Arguments) : Getters(std::move(Arguments)) {
    // Getters is already filled by the initializer, and the bindings made here read it through
    // this. They hold a bare pointer to the panel, so the layout must not be kept alive beyond it.
    setContent(BuildLayout());
}

FTavroProductionQueueView STavroProductionQueuePanel::ReadQueue() const {
    // Without a getter the default view has no running project, no planned entries and no cancel
    // right, so the panel shows just its header. Running is a borrowed pointer, good for the use
    // at hand; don't store the view.
    return Getters.Queue_ ? Getters.Queue_() : FTavroProductionQueueView{};
}

std::shared_ptr<platform::Widget> STavroProductionQueuePanel::BuildLayout() {
    // The enabled state may be a plain value or a binding: the cancel and remove buttons pass
    // true, the move buttons a test of the queue.
    auto MakeSmallButton = [](std::string Caption, std::shared_ptr<platform::ToolTip> Tip, UiMargin Padding,
                              std::function<void()> Click, Attribute<bool> bEnabled) {
        return MakeCityButton(
            std::move(Caption), Padding, std::move(Click),
            platform::Widget::Options().enabled(std::move(bEnabled)).toolTip(std::move(Tip)));
    };
    auto Panel = platform::makeWidget<platform::VerticalBox>(platform::StackBox::Arguments().slot(
        platform::StackBox::Slot(
            MakeTextBlock(Attribute<std::string>([this] { return ProductionQueueHeaderText(ReadQueue()); }),
                          MakeUiFont(14, "Bold"), TavroUiTheme::Ink, {.bWrap = true}))
            .autoSize()
            .padding(UiMargin{0, 0, 0, 6})));

    auto Cancel = MakeSmallButton(
        "× Cancel",
        MakeParchmentToolTip(
            std::string("Cancel this production. The work already done carries to the next project.")),
        UiMargin::symmetric(8, 3),
        [this] {
            // Callbacks are optional; a click with none set does nothing.
            if (Getters.OnCancel_) {
                Getters.OnCancel_();
            }
        },
        true);
    // The button itself is always enabled, so hiding it is what keeps the player from cancelling
    // when the view doesn't allow it. The helper has no parameter for visibility, hence the
    // separate call.
    Cancel->setVisibility(Attribute<Visibility>([this] { return ShownWhen(ReadQueue().bCanCancel); }));
    // The project's text fills the width left over by the cancel button. The whole line hides when
    // nothing runs, whatever bCanCancel says.
    Panel->addSlot(
        platform::StackBox::Slot(
            platform::makeWidget<platform::HorizontalBox>(
                platform::StackBox::Arguments()
                    .slot(platform::StackBox::Slot(
                              MakeTextBlock(Attribute<std::string>([this] {
                                                // One view is kept for both the null test and the
                                                // dereference. Two reads could differ, and the
                                                // line's own visibility binding is a separate read
                                                // that can't guard this one.
                                                const FTavroProductionQueueView Queue = ReadQueue();
                                                return Queue.Running != nullptr
                                                           ? FormatCurrentProject(*Queue.Running)
                                                           : std::string();
                                            }),
                                            MakeUiFont(15, "Bold"), TavroUiTheme::Ink, {.bWrap = true}))
                              .fill())
                    .slot(platform::StackBox::Slot(Cancel).autoSize().verticalAlignment(
                        platform::VerticalAlignment::Center)),
                platform::Widget::Options().visibility(
                    Attribute<Visibility>([this] { return ShownWhen(ReadQueue().Running != nullptr); }))))
            .autoSize());

    // The rows share their buttons' tooltips: only one shows at a time.
    const auto Earlier = MakeParchmentToolTip(std::string("Move this planned project earlier"));
    const auto Later = MakeParchmentToolTip(std::string("Move this planned project later"));
    const auto Remove =
        MakeParchmentToolTip(std::string("Remove this planned project; current production is unchanged"));
    // The buttons think in steps but OnMove takes two positions: moving row 3 earlier calls
    // OnMove(3, 2). The target isn't tested here; the buttons' enabled bindings do that. Each
    // click handler holds its own copy of this lambda, as the local one is gone once the layout is
    // built.
    const auto Move = [this](std::int32_t Row, std::int32_t Step) {
        if (Getters.OnMove_) {
            Getters.OnMove_(Row, Row + Step);
        }
    };
    // All the rows are made up front and hidden when not needed: with three planned projects rows
    // 0 to 2 show and rows 3 to 9 don't. Row is captured by value in each binding, since the loop
    // variable changes and then ends. A row stands for a position, not for a project, so after a
    // move the same row shows another entry.
    for (std::int32_t Row = 0; Row < kPlannedRows; ++Row) {
        const UiMargin Padding = UiMargin::symmetric(6, 3);
        auto Line = platform::makeWidget<platform::HorizontalBox>(
            platform::StackBox::Arguments()
                .slot(platform::StackBox::Slot(
                          MakeTextBlock(Attribute<std::string>([this, Row] {
                                            return ProductionQueueLineText(ReadQueue(), Row);
                                        }),
                                        MakeUiFont(15, "Regular"), TavroUiTheme::Ink, {.bWrap = true}))
                          .fill())
                .slot(platform::StackBox::Slot(MakeSmallButton(
                                                   "↑", Earlier, Padding, [Move, Row] { Move(Row, -1); },
                                                   Attribute<bool>([this, Row] {
                                                       // Row 0 has nowhere earlier to go, so its button is
                                                       // disabled.
                                                       return CanMoveProductionQueueEntry(ReadQueue(), Row,
                                                                                          -1);
                                                   })))
                          .autoSize()
                          .padding(UiMargin{4, 0, 0, 0}))
                .slot(platform::StackBox::Slot(MakeSmallButton(
                                                   "↓", Later, Padding, [Move, Row] { Move(Row, 1); },
                                                   Attribute<bool>([this, Row] {
                                                       // The limit is the last planned entry, not the last
                                                       // row built: with three planned projects it is row 2
                                                       // whose button is disabled.
                                                       return CanMoveProductionQueueEntry(ReadQueue(), Row,
                                                                                          1);
                                                   })))
                          .autoSize()
                          .padding(UiMargin{4, 0, 0, 0}))
                .slot(
                    platform::StackBox::
                        Slot(MakeSmallButton(
                                 "×", Remove, Padding,
                                 [this, Row] {
                                     // No enabled test is needed, because the whole row is hidden
                                     // once its position holds no entry.
                                     if (Getters.OnRemove_) {
                                         Getters.OnRemove_(Row);
                                     }
                                 },
                                 true))
                            .autoSize()
                            .padding(UiMargin{4, 0, 0, 0})),
            platform::Widget::Options().visibility(Attribute<Visibility>(
                [this, Row] { return ShownWhen(IsProductionQueueLineShown(ReadQueue(), Row)); })));
        Panel->addSlot(platform::StackBox::Slot(std::move(Line)).autoSize().padding(UiMargin{0, 2, 0, 2}));
    }
    return Panel;
}

} // namespace tavro::saga

/*
 * Builds the city orders screen once and lets it follow the selected city by reading getters again
 * whenever a shown value is needed. A button exists for every row of the priority and production
 * tables, and the getters decide which of them are visible, so a change of city needs no rebuild.
 * Clicks and keys meet in SetFocus and QueueProject, which hand the request to delegates; the
 * screen changes no game state itself. Every getter and delegate called here may be left unset, in
 * which case the screen shows its empty form or does nothing.
 */
#include "TavroSaga/Realm/TavroCityDecisionsScreen.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroCityDecisionTexts.h"
#include "TavroSaga/Realm/TavroCityScreenParts.h"

#include "Platform/UI/Box.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/StackBox.h"

#include <array>

namespace tavro::saga {
namespace {

using platform::Attribute;
using platform::Key;
using platform::UiMargin;
using platform::Visibility;

// The label width below comes to 290 - 16 - 40 - 10 = 224. Its 8, 40 and 10 are repeated in
// BuildPriorityButton as the side padding, the icon size and the icon's right margin, so a change
// there must be made here too.
constexpr float kPriorityColumnWidth = 290;
// What a priority button leaves its labels: the column less the button's padding, the icon and its gap. The
// effect line wraps at it, so that its button grows with it.
constexpr float kPriorityLabelWidth = kPriorityColumnWidth - 2 * 8 - 40 - 10;
// A ceiling, not a fixed height: a short queue takes less and leaves more room to the choices,
// while a longer one scrolls.
constexpr float kQueueHeight = 160;
// The option the status text asks for whatever the city's own focus is, because the production
// carryover is read from it.
constexpr std::uint8_t kCraftFocus = 4;
constexpr float kChoiceGap = 4;

// Null both for a city out of view and for one that is seen but not the player's. The result
// points at the record behind Seen, not into the argument, so callers may pass a temporary.
const FTavroCityEntry* OwnRecord(const FTavroInspectedCity& City) {
    return City.Seen != nullptr && City.Seen->owned != 0 ? City.Seen : nullptr;
}

// A production choice in its compact form: a small accent icon by a title and a body in the button's own
// foreground.
std::shared_ptr<platform::Widget> MakeChoiceRow(ETavroInterfaceIconKind Kind, std::string Title,
                                                std::string Body) {
    const platform::WidgetColour TextColour = platform::WidgetColour::foreground();
    // The text column fills what the icon leaves, which gives the wrapped body its width.
    return platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(
                      platform::makeWidget<STavroInterfaceIcon>(STavroInterfaceIcon::FArguments()
                                                                    .Kind(static_cast<std::uint8_t>(Kind))
                                                                    .Size(28.0f)
                                                                    .Color(TavroUiTheme::Accent)))
                      .autoSize()
                      .verticalAlignment(platform::VerticalAlignment::Center)
                      .padding(UiMargin{0, 0, 12, 0}))
            .slot(platform::StackBox::Slot(
                      platform::makeWidget<platform::VerticalBox>(
                          platform::StackBox::Arguments()
                              .slot(platform::StackBox::Slot(
                                        MakeTextBlock(std::move(Title), MakeUiFont(12, "Bold"), TextColour))
                                        .autoSize())
                              .slot(platform::StackBox::Slot(MakeTextBlock(std::move(Body),
                                                                           MakeUiFont(10, "Regular"),
                                                                           TextColour, {.bWrap = true}))
                                        .autoSize()
                                        .padding(UiMargin{0, 1, 0, 0}))))
                      .fill()
                      .verticalAlignment(platform::VerticalAlignment::Center)));
}

} // namespace

// The arguments must be stored before the layout is built, because BuildLayout passes the queue
// panel its arguments from Getters.
STavroCityDecisionsScreen::STavroCityDecisionsScreen(FArguments Arguments) : Getters(std::move(Arguments)) {
    setContent(BuildLayout());
}

// Asks the getter on each call and stores nothing, so two calls may see different cities. Methods
// that need several fields therefore keep one result in a local.
FTavroInspectedCity STavroCityDecisionsScreen::ReadCity() const {
    return Getters.City_ ? Getters.City_() : FTavroInspectedCity{};
}

// Null means that the city has no such priority now. That hides the button and releases its key,
// and every reader of the result has to test for it.
const tavro::FocusOption* STavroCityDecisionsScreen::ReadPriority(std::uint8_t Focus) const {
    return Getters.Priority_ ? Getters.Priority_(Focus) : nullptr;
}

// The one test behind a choice's visibility, its gap and its key, which keeps the three in step.
// Without a getter nothing is offered.
bool STavroCityDecisionsScreen::IsOffered(std::uint8_t Project) const {
    return Getters.Offered_ && Getters.Offered_(Project);
}

FTavroCityPrompts STavroCityDecisionsScreen::ReadPrompts() const {
    return Getters.Prompts_ ? Getters.Prompts_() : FTavroCityPrompts{};
}

// Without a running campaign the name is not used and the title reads "City  /  City orders".
std::string STavroCityDecisionsScreen::TitleText() const {
    const FTavroInspectedCity City = ReadCity();
    return (City.bCampaignRunning ? City.Name : std::string("City")) + "  /  City orders";
}

// Three outcomes: empty without a campaign, a fixed text for a city that is not the player's or
// not in view, and the full status for an own city.
std::string STavroCityDecisionsScreen::PriorityStatusText() const {
    const FTavroInspectedCity City = ReadCity();
    if (!City.bCampaignRunning) {
        return {};
    }
    const FTavroCityEntry* Own = OwnRecord(City);
    // ReadPriority may return null for Craft; FormatPriorityStatus accepts that and leaves out the
    // carryover.
    return Own != nullptr ? FormatPriorityStatus(Own->focus, ReadPriority(kCraftFocus))
                          : std::string(kNoPriority);
}

std::string STavroCityDecisionsScreen::FoodText() const {
    const FTavroCityEntry* Own = OwnRecord(ReadCity());
    return Own != nullptr ? FormatCityFoodLine(*Own) : std::string();
}

// Unlike the line it belongs to, which is empty without an own city, the tooltip then falls back
// to a fixed text.
std::string STavroCityDecisionsScreen::FoodToolTip() const {
    const FTavroCityEntry* Own = OwnRecord(ReadCity());
    return Own != nullptr ? FormatCityFoodToolTip(*Own) : std::string(kNoFoodLedger);
}

std::string STavroCityDecisionsScreen::SummaryText() const {
    const FTavroInspectedCity City = ReadCity();
    // The id is tested first to tell "no city selected" from "selected but out of view", since
    // Seen alone cannot separate them. Ownership is not asked, so a foreign city in view gets its
    // summary too.
    if (City.Id == 0) {
        return std::string(kNoCitySummary);
    }
    return City.Seen != nullptr ? FormatCitySummary(*City.Seen) : std::string(kCityOutOfView);
}

// Shared by the button and the key. It does not look at the option's verdict: the button is
// disabled on a rejected one, but a key still sends the request, so the delegate has to be ready
// to refuse it.
void STavroCityDecisionsScreen::SetFocus(std::uint8_t Focus) const {
    if (Getters.OnSetFocus_) {
        Getters.OnSetFocus_(Focus);
    }
}

// Passes the project on without judging whether the city can build it now; being offered is the
// only condition its callers check.
void STavroCityDecisionsScreen::QueueProject(std::uint8_t Project) const {
    if (Getters.OnQueueProject_) {
        Getters.OnQueueProject_(Project);
    }
}

// True means that the key was used here; false leaves it to whoever is asked next.
bool STavroCityDecisionsScreen::HandleKey(const platform::KeyInput& Key) {
    // The modifiers are part of the search, so a bound key pressed with other modifiers is a
    // different chord.
    const FTavroKeyBinding* Row = FindKeyBinding(ETavroKeyScope::CityDecisions, {Key.key, Key.modifiers});
    if (Row == nullptr) {
        return false;
    }
    // A hidden priority or choice leaves its key to the map.
    if (Row->Action == ETavroKeyAction::SetCityFocus && ReadPriority(Row->Value) != nullptr) {
        // The binding's value is the focus number, the same one the caption was looked up with, so
        // the key shown on a button is the key that works it.
        SetFocus(Row->Value);
        return true;
    }
    if (Row->Action == ETavroKeyAction::QueueCityProject && IsOffered(Row->Value)) {
        // Here the value is a project number, not a position in kProductionChoices.
        QueueProject(Row->Value);
        return true;
    }
    return false;
}

// Everything that can change is given as a callback, so the button follows the city without being
// rebuilt. The callbacks hold a plain pointer to the screen, so the button must not outlive it.
std::shared_ptr<platform::Widget> STavroCityDecisionsScreen::BuildPriorityButton(std::size_t Row) {
    const FTavroPriorityRow& Priority = kCityPriorityRows[Row];
    // Copied to a local so that the callbacks capture the number by value.
    const std::uint8_t Focus = Priority.Focus;
    auto Labels = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(MakeTextBlock(PriorityCaption(Priority), MakeUiFont(16, "Bold"),
                                                         Attribute<platform::WidgetColour>([this, Focus] {
                                                             // Bronze marks the active priority. The option is
                                                             // fetched again in each callback and never kept,
                                                             // because a pointer from an earlier read may no
                                                             // longer be valid for the present city.
                                                             const tavro::FocusOption* Option =
                                                                 ReadPriority(Focus);
                                                             return platform::WidgetColour(
                                                                 Option != nullptr && Option->current != 0
                                                                     ? TavroUiTheme::Bronze
                                                                     : TavroUiTheme::Cream);
                                                         })))
                      .autoSize())
            .slot(platform::StackBox::Slot(platform::makeWidget<platform::TextBlock>(
                                               platform::TextBlock::Arguments()
                                                   .text(Attribute<std::string>([this, Focus] {
                                                       // The option can be null while the button is hidden,
                                                       // so the text falls back to empty instead of relying
                                                       // on visibility.
                                                       const tavro::FocusOption* Option = ReadPriority(Focus);
                                                       return Option != nullptr
                                                                  ? FormatPriorityEffect(*Option)
                                                                  : std::string();
                                                   }))
                                                   .font(MakeUiFont(12, "Regular"))
                                                   .colour(platform::WidgetColour(TavroUiTheme::Cream))
                                                   .autoWrap(true)
                                                   .wrapWidth(kPriorityLabelWidth)))
                      .autoSize()
                      .padding(UiMargin{0, 2, 0, 0})));
    // The icon's size and right margin are the 40 and 10 subtracted in kPriorityLabelWidth.
    auto Content = platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(platform::makeWidget<STavroInterfaceIcon>(
                                               STavroInterfaceIcon::FArguments()
                                                   .Kind(static_cast<std::uint8_t>(Priority.Icon))
                                                   .Size(40)
                                                   .Color(TavroUiTheme::Bronze)))
                      .autoSize()
                      .verticalAlignment(platform::VerticalAlignment::Center)
                      .padding(UiMargin{0, 0, 10, 0}))
            .slot(platform::StackBox::Slot(std::move(Labels))
                      .fill()
                      .verticalAlignment(platform::VerticalAlignment::Center)));
    // Visibility and enabling answer different questions: a missing option hides the button, while
    // a rejected one leaves it visible but disabled, with the reason in its tooltip.
    auto Button = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(std::move(Content))
            .style(MakeParchmentButtonStyle())
            .contentPadding(UiMargin::symmetric(8, 5))
            .onClicked([this, Focus] { SetFocus(Focus); }),
        platform::Widget::Options()
            .visibility(
                Attribute<Visibility>([this, Focus] { return ShownWhen(ReadPriority(Focus) != nullptr); }))
            .enabled(Attribute<bool>([this, Focus] {
                const tavro::FocusOption* Option = ReadPriority(Focus);
                return Option != nullptr && Option->verdict.rejected == 0;
            }))
            .toolTip(MakeParchmentToolTip(Attribute<std::string>([this, Focus] {
                const tavro::FocusOption* Option = ReadPriority(Focus);
                return Option != nullptr ? FormatPriorityToolTip(*Option) : std::string();
            }))));
    // Set while the layout is built, from the first table row, whether or not that priority is
    // visible at the time.
    if (Row == 0) {
        FocusWidget = Button;
    }
    return Button;
}

// Unlike a priority, a choice is never disabled here, only hidden when it is not offered. What
// queueing it would bring, or why it would fail, is left to the preview text in its tooltip.
std::shared_ptr<platform::Widget> STavroCityDecisionsScreen::BuildProductionChoice(std::size_t Row) {
    const FTavroProductionChoice& Choice = kProductionChoices[Row];
    // Captured by value in the callbacks below, which ask about this project each time they run.
    const std::uint8_t Project = Choice.Project;
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(
                MakeChoiceRow(Choice.Icon, ProductionChoiceCaption(Choice), std::string(Choice.Description)))
            .style(MakePageButtonStyle())
            .contentPadding(UiMargin::symmetric(12, 4))
            .onClicked([this, Project] { QueueProject(Project); }),
        platform::Widget::Options()
            .visibility(Attribute<Visibility>([this, Project] { return ShownWhen(IsOffered(Project)); }))
            .toolTip(MakeParchmentToolTip(Attribute<std::string>([this, Project] {
                // The preview is fetched through the getter when the tooltip's text is read, so it
                // speaks of the city as it is then.
                return Getters.ProjectPreview_ ? Getters.ProjectPreview_(Project) : std::string();
            }))));
}

// Called once, from the constructor. Parts are built from the inside out, since each is moved or
// passed into the container that holds it, and FocusWidget and ChoicesScrollBox are set along the
// way.
std::shared_ptr<platform::Widget> STavroCityDecisionsScreen::BuildLayout() {
    auto Priorities = platform::makeWidget<platform::VerticalBox>(platform::StackBox::Arguments());
    // All rows are built, including priorities the city lacks at this moment, because nothing adds
    // a button later.
    for (std::size_t Row = 0; Row < kCityPriorityRows.size(); ++Row) {
        Priorities->addSlot(
            platform::StackBox::Slot(BuildPriorityButton(Row)).autoSize().padding(UiMargin{0, 0, 0, 6}));
    }
    // The line and its tooltip are separate callbacks: the tooltip has a text of its own when
    // there is no own city and the line is empty.
    auto Food = MakeTextBlock(Attribute<std::string>([this] { return FoodText(); }),
                              MakeUiFont(14, "Regular"), TavroUiTheme::Ink, {.bWrap = true});
    Food->setToolTip(MakeParchmentToolTip(Attribute<std::string>([this] { return FoodToolTip(); })));
    auto LeftColumn = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(
                      MakeTextBlock(std::string("CITY PRIORITY"), MakeUiFont(16, "Bold"), TavroUiTheme::Ink))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 10}))
            .slot(platform::StackBox::Slot(
                      MakeTextBlock(Attribute<std::string>([this] { return PriorityStatusText(); }),
                                    MakeUiFont(14, "Bold"), TavroUiTheme::Accent, {.bWrap = true}))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 8}))
            .slot(platform::StackBox::Slot(std::move(Priorities)).autoSize())
            // Its own height, not what the priorities leave: a fill slot could leave it none.
            .slot(platform::StackBox::Slot(std::move(Food)).autoSize().padding(UiMargin{0, 10, 0, 0})));
    // The priorities and the food line may be taller than the screen leaves them: they scroll.
    platform::Box::Arguments LeftBox;
    LeftBox.content(
        platform::makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(LeftColumn)));
    // A fixed width, on which the wrap width of the effect lines is based.
    LeftBox.width(kPriorityColumnWidth);

    auto Choices = platform::makeWidget<platform::VerticalBox>(platform::StackBox::Arguments());
    for (std::size_t Row = 0; Row < kProductionChoices.size(); ++Row) {
        // Taken from the row now, so that the padding callback holds only the number.
        const std::uint8_t Project = kProductionChoices[Row].Project;
        // A hidden choice leaves no gap.
        Choices->addSlot(platform::StackBox::Slot(BuildProductionChoice(Row))
                             .autoSize()
                             .padding(Attribute<UiMargin>([this, Project] {
                                 // Uses the same test as the button's visibility, so the gap of 4
                                 // appears and vanishes together with the button.
                                 return IsOffered(Project) ? UiMargin{0, 0, 0, kChoiceGap} : UiMargin{};
                             })));
    }
    // The choices scroll apart from the queue above them, so a long list does not push the summary
    // or the queue away.
    ChoicesScrollBox =
        platform::makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(Choices));
    platform::Box::Arguments QueueBox;
    // The panel gets the arguments the owner supplied for it; its requests go straight to the
    // owner's delegates, not through this screen.
    QueueBox.content(platform::makeWidget<platform::ScrollBox>(platform::ScrollBox::Arguments().slot(
        platform::makeWidget<STavroProductionQueuePanel>(Getters.Queue_))));
    QueueBox.maxHeight(kQueueHeight);
    // The summary, the queue and the heading take their own heights first, and the choices get the
    // rest through the only fill slot. Making the queue fill as well would split that space
    // between them.
    auto RightColumn = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(
                      MakeTextBlock(Attribute<std::string>([this] { return SummaryText(); }),
                                    MakeUiFont(14, "Regular"), TavroUiTheme::MutedInk, {.bWrap = true}))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 10}))
            .slot(platform::StackBox::Slot(platform::makeWidget<platform::Box>(std::move(QueueBox)))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 14}))
            .slot(platform::StackBox::Slot(MakeTextBlock(std::string("ADD TO PRODUCTION QUEUE"),
                                                         MakeUiFont(16, "Bold"), TavroUiTheme::Ink))
                      .autoSize()
                      .padding(UiMargin{0, 0, 0, 6}))
            .slot(platform::StackBox::Slot(ChoicesScrollBox).fill()));
    // The left column keeps its fixed width and the right one takes what remains after the gap of
    // 24.
    auto Columns = platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(platform::makeWidget<platform::Box>(std::move(LeftBox)))
                      .autoSize()
                      .padding(UiMargin{0, 0, 24, 0}))
            .slot(platform::StackBox::Slot(std::move(RightColumn)).fill()));

    // The caption's key comes from the Map scope, not from CityDecisions. HandleKey does not act
    // on it and returns false, so returning by key is left to the map's handling, while the click
    // uses OnReturn_.
    auto Return = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(MakeTextBlock(
                KeyCaption("RETURN TO MAP", ETavroKeyScope::Map, ETavroKeyAction::CancelContext),
                MakeUiFont(16, "Regular"),
                Attribute<platform::WidgetColour>(platform::WidgetColour::foreground())))
            .style(MakeParchmentButtonStyle())
            .contentPadding(UiMargin::symmetric(14, 10))
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .onClicked([this] {
                if (Getters.OnReturn_) {
                    Getters.OnReturn_();
                }
            }));
    auto Prompts = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(platform::makeWidget<platform::VerticalBox>(
                platform::StackBox::Arguments()
                    .slot(platform::StackBox::Slot(MakeTextBlock(Attribute<std::string>([this] {
                                                                     // The label names what a click will do, not the
                                                                     // present state: quiet prompts show "RESUME".
                                                                     return ReadPrompts().bQuiet
                                                                                ? "RESUME CITY PROMPTS"
                                                                                : "QUIET CITY PROMPTS";
                                                                 }),
                                                                 MakeUiFont(14, "Bold"), TavroUiTheme::Cream))
                              .autoSize())
                    .slot(platform::StackBox::Slot(
                              MakeTextBlock(std::string("Session only · production continues"),
                                            MakeUiFont(11, "Regular"), TavroUiTheme::Cream))
                              .autoSize())))
            .style(MakeParchmentButtonStyle())
            .contentPadding(UiMargin::symmetric(12, 6))
            .onClicked([this] {
                // Only asks for the change. The label turns when the Prompts getter reports the
                // new state, so a request that is not carried out leaves it as it was.
                if (Getters.OnTogglePrompts_) {
                    Getters.OnTogglePrompts_();
                }
            }),
        platform::Widget::Options()
            .visibility(Attribute<Visibility>([this] { return ShownWhen(ReadPrompts().bOffered); }))
            .toolTip(MakeParchmentToolTip(
                std::string("Quiet only this city's idle or blocked-production reminders for this session. "
                            "Production keeps "
                            "running. New discoveries, changing production, or loading a campaign resume "
                            "reminders. Research, "
                            "unit orders and completed-unit deployment are never silenced."))));
    // The return button fills the row, so it takes over the space when the prompts button is
    // hidden.
    auto Bottom = platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(std::move(Return)).fill())
            .slot(platform::StackBox::Slot(std::move(Prompts)).autoSize().padding(UiMargin{8, 0, 0, 0})));

    // The title and the bottom row keep their own heights and the columns get all that is between
    // them; the scroll boxes inside absorb whatever does not fit.
    auto Page = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(
                // A long city name is cut with an ellipsis rather than run out of the screen.
                platform::StackBox::Slot(MakeTextBlock(Attribute<std::string>([this] { return TitleText(); }),
                                                       MakeUiFont(26, "Bold"), TavroUiTheme::Ink,
                                                       {.bEllipsis = true}))
                    .autoSize()
                    .padding(UiMargin{0, 0, 0, 18}))
            .slot(platform::StackBox::Slot(std::move(Columns)).fill())
            .slot(platform::StackBox::Slot(std::move(Bottom)).autoSize().padding(UiMargin{0, 16, 0, 0})));
    return MakeCityScreenFrame(std::move(Page), {kWidth, kHeight}, 24, 20);
}

} // namespace tavro::saga

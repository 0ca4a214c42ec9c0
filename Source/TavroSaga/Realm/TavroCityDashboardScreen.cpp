/*
 * Shows one city as a page of ledgers with buttons to procure, change orders and close. The layout
 * is built once, and its texts are bound to methods that ask the holder's getters for the city
 * each time they are evaluated, so the page follows the campaign without being rebuilt. Getters
 * and button callbacks may be missing: a text then falls back to a fixed line or default value,
 * and a button does nothing. Keys and buttons end in the same callbacks through Run.
 */
#include "TavroSaga/Realm/TavroCityDashboardScreen.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroCivilizationCrest.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroCityScreenParts.h"
#include "TavroSaga/Session/TavroSupplyTexts.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::Attribute;
using platform::UiMargin;

} // namespace

STavroCityDashboardScreen::STavroCityDashboardScreen(FArguments Arguments) : Getters(std::move(Arguments)) {
    setContent(BuildLayout());
}

// Null means there is no getter or no city at present. Callers ask again for each text and do not
// store the pointer, so the screen never holds on to an entry between evaluations.
const FTavroCityEntry* STavroCityDashboardScreen::ReadCity() const {
    return Getters.City_ ? Getters.City_() : nullptr;
}

// Without a getter the caption is formatted from a default answer, so callers need no test of
// their own.
FTavroProcurementAnswer STavroCityDashboardScreen::ReadProcurement() const {
    return Getters.Procurement_ ? Getters.Procurement_() : FTavroProcurementAnswer{};
}

// An empty std::function would throw when called, so a missing callback is skipped here for keys
// and buttons alike.
void STavroCityDashboardScreen::Run(const std::function<void()>& Delegate) const {
    if (Delegate) {
        Delegate();
    }
}

// The city is tested first because its coordinates are read below. With no name getter and a city
// at q 4, r -2 the title reads "City  ·  (4, -2)".
std::string STavroCityDashboardScreen::TitleText() const {
    const FTavroCityEntry* City = ReadCity();
    if (City == nullptr) {
        return std::string(kNoCityTitle);
    }
    return FormatLine("%s  ·  (%d, %d)", {Getters.CityName_ ? Getters.CityName_() : std::string("City"),
                                          City->location.q, City->location.r});
}

std::string STavroCityDashboardScreen::ProductionText() const {
    const FTavroCityEntry* City = ReadCity();
    if (City == nullptr) {
        return "Production ledger unavailable.";
    }
    // A missing occupation getter is treated as an empty record, so the ledger itself is still
    // shown.
    return FormatProductionLedger(
        *City,
        FormatOccupationStatus(Getters.Occupation_ ? Getters.Occupation_()
                                                   : FTavroFoundRecord<tavro::SettlementOccupation>{}));
}

std::string STavroCityDashboardScreen::PopulationText() const {
    const FTavroCityEntry* City = ReadCity();
    return City != nullptr ? FormatPopulationLedger(*City) : "Population ledger unavailable.";
}

std::string STavroCityDashboardScreen::HappinessText() const {
    const FTavroCityEntry* City = ReadCity();
    if (City == nullptr) {
        return "Happiness ledger unavailable.";
    }
    const FTavroFoundRecord<tavro::SettlementArtEffects> Effects =
        Getters.ArtEffects_ ? Getters.ArtEffects_() : FTavroFoundRecord<tavro::SettlementArtEffects>{};
    // The bonus counts only when the record was found; otherwise the ledger is formatted with 0
    // instead of whatever the value field holds.
    return FormatHappinessLedger(
        *City, Effects.Found != 0 ? static_cast<std::int32_t>(Effects.Value.happinessBonus) : 0);
}

std::string STavroCityDashboardScreen::HistoryText() const {
    // The history getter is not asked without a city, so both cases end in the same fixed line.
    if (ReadCity() == nullptr || !Getters.History_) {
        return std::string(kNoCityHistory);
    }
    return Getters.History_();
}

// Looks up the key together with its modifiers, in this screen's scope only. False leaves the key
// unhandled; true means a binding was found, even if its callback is empty.
bool STavroCityDashboardScreen::HandleKey(const platform::KeyInput& Key) {
    const FTavroKeyBinding* Row = FindKeyBinding(ETavroKeyScope::CityDashboard, {Key.key, Key.modifiers});
    if (Row == nullptr) {
        return false;
    }
    // Only two outcomes exist: any binding of this scope other than ChangeCityOrders runs
    // procurement. A new action added to the scope needs a branch of its own here.
    Run(Row->Action == ETavroKeyAction::ChangeCityOrders ? Getters.OnChangeOrders_ : Getters.OnProcure_);
    return true;
}

std::shared_ptr<platform::Widget> STavroCityDashboardScreen::BuildLayout() {
    // Takes a pointer to one of the text methods and binds it, so the four ledgers share one style
    // and are read afresh at each evaluation.
    auto Body = [this](std::string (STavroCityDashboardScreen::*Text)() const) {
        return MakeTextBlock(Attribute<std::string>([this, Text] { return (this->*Text)(); }),
                             MakeUiFont(17, "Regular"), TavroUiTheme::Ink, {.bWrap = true});
    };

    // The crest and the close button keep their natural width while the title fills what is left.
    // The crest lambda names its return type because the literal 0 would otherwise make the
    // conditional an int.
    auto Title = platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(
                      platform::makeWidget<STavroCivilizationCrest>(
                          STavroCivilizationCrest::FArguments()
                              .Civilization(Attribute<std::uint8_t>([this]() -> std::uint8_t {
                                  return Getters.Civilization_ ? Getters.Civilization_() : 0;
                              }))
                              .Size(44)))
                      .autoSize()
                      .verticalAlignment(platform::VerticalAlignment::Center)
                      .padding(UiMargin{0, 0, 12, 0}))
            .slot(
                // A long city name is cut with an ellipsis rather than run under the buttons.
                platform::StackBox::Slot(MakeTextBlock(Attribute<std::string>([this] { return TitleText(); }),
                                                       MakeUiFont(24, "Bold"), TavroUiTheme::Ink,
                                                       {.bEllipsis = true}))
                    .fill()
                    .verticalAlignment(platform::VerticalAlignment::Center))
            .slot(platform::StackBox::Slot(MakeCityButton(std::string("CLOSE"), UiMargin::all(12), [this] {
                      Run(Getters.OnClose_);
                  })).autoSize()));

    // Price and treasury come from a single answer, so the caption cannot mix two states of the
    // campaign. The button is disabled when CanProcure_ is missing, and the tooltip falls back to
    // a fixed text when there is no city or no preview getter.
    auto Procure = MakeCityButton(
        Attribute<std::string>([this] {
            const FTavroProcurementAnswer Answer = ReadProcurement();
            return FormatProcureCaption(Answer.Price, Answer.Treasury);
        }),
        UiMargin::all(12), [this] { Run(Getters.OnProcure_); },
        platform::Widget::Options()
            .enabled(Attribute<bool>([this] { return Getters.CanProcure_ && Getters.CanProcure_(); }))
            .toolTip(MakeParchmentToolTip(Attribute<std::string>([this] {
                return ReadCity() != nullptr && Getters.ProcurementPreview_ ? Getters.ProcurementPreview_()
                                                                            : std::string(kNoProjectToolTip);
            }))));

    // The queue panel works from its own set of arguments, handed over here; this screen does not
    // read the queue itself.
    auto Queue = platform::makeWidget<STavroProductionQueuePanel>(Getters.Queue_);

    auto Left = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(MakeCitySectionHeader("PRODUCTION & PROJECTS")).autoSize())
            .slot(platform::StackBox::Slot(Body(&STavroCityDashboardScreen::ProductionText))
                      .autoSize()
                      .padding(UiMargin{0, 10, 0, 20}))
            .slot(platform::StackBox::Slot(std::move(Procure)).autoSize().padding(UiMargin{0, 0, 0, 20}))
            .slot(platform::StackBox::Slot(std::move(Queue)).autoSize().padding(UiMargin{0, 0, 0, 16}))
            .slot(platform::StackBox::Slot(MakeCitySectionHeader("POPULATION & GROWTH")).autoSize())
            .slot(platform::StackBox::Slot(Body(&STavroCityDashboardScreen::PopulationText))
                      .autoSize()
                      .padding(UiMargin{0, 10, 0, 0})));
    auto Right = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(MakeCitySectionHeader("HAPPINESS")).autoSize())
            .slot(platform::StackBox::Slot(Body(&STavroCityDashboardScreen::HappinessText))
                      .autoSize()
                      .padding(UiMargin{0, 10, 0, 20}))
            .slot(platform::StackBox::Slot(MakeCitySectionHeader("CITY HISTORY — WHY CHRONICLE")).autoSize())
            .slot(platform::StackBox::Slot(Body(&STavroCityDashboardScreen::HistoryText))
                      .autoSize()
                      .padding(UiMargin{0, 10, 0, 0})));
    // Both columns get an equal share of the width and scroll separately, so a long history does
    // not push the production side out of view.
    auto Columns = platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(platform::makeWidget<platform::ScrollBox>(
                                               platform::ScrollBox::Arguments().slot(std::move(Left))))
                      .fill(0.5f)
                      .padding(UiMargin{0, 0, 12, 0}))
            .slot(platform::StackBox::Slot(platform::makeWidget<platform::ScrollBox>(
                                               platform::ScrollBox::Arguments().slot(std::move(Right))))
                      .fill(0.5f)
                      .padding(UiMargin{12, 0, 0, 0})));
    auto Page = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(std::move(Title)).autoSize())
            .slot(platform::StackBox::Slot(std::move(Columns)).fill().padding(UiMargin{0, 20, 0, 16}))
            .slot(
                platform::StackBox::Slot(MakeCityButton(std::string("CHANGE CITY ORDERS"), UiMargin::all(12),
                                                        [this] { Run(Getters.OnChangeOrders_); }))
                    .autoSize()));
    // The columns are the only part of the page that fills, so the title and the orders button
    // stay visible inside the fixed kWidth by kHeight frame.
    return MakeCityScreenFrame(std::move(Page), {kWidth, kHeight}, 28, 0);
}

} // namespace tavro::saga

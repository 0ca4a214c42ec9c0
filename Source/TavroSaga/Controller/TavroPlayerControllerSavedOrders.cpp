/*
 * Counts, describes and resumes the orders held in PausedSavePayload, the bytes of a save whose
 * orders are not yet active. Each method decodes those bytes afresh, and an empty or unreadable
 * payload counts as no orders. Resuming works once: it empties the payload and moves the valid
 * orders into StandingOrders and AutoExploring, from which BuildSavePayload then saves them.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/TavroSaveSidecarChecks.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>

namespace tavro::saga {
namespace {

// The banner names this many paused orders and counts the rest.
constexpr std::size_t kDescribedSavedOrders = 3;
constexpr std::uint8_t kSettlerJourney = 1;
constexpr std::uint8_t kExploring = 3;

} // namespace

std::int32_t ATavroPlayerController::GetSavedOrderCount() const {
    std::vector<FTavroSavedOrder> Orders;
    if (PausedSavePayload.empty() || !DecodeSavedOrders(PausedSavePayload, Orders)) {
        return 0;
    }
    return static_cast<std::int32_t>(Orders.size());
}

std::string ATavroPlayerController::DescribeSavedOrders() const {
    std::vector<FTavroSavedOrder> Orders;
    if (PausedSavePayload.empty() || !DecodeSavedOrders(PausedSavePayload, Orders)) {
        return {};
    }
    std::string Text;
    // The separator goes only between parts. Five orders give three described ones and then "+ 2
    // more saved orders".
    const auto Join = [&Text](const std::string& Line) { Text += Text.empty() ? Line : " · " + Line; };
    for (std::size_t Index = 0; Index < Orders.size() && Index < kDescribedSavedOrders; ++Index) {
        const FTavroSavedOrder& Order = Orders[Index];
        const std::string Name = Order.Kind == kSettlerJourney ? "Settler" : Session->GetUnitName(Order.Id);
        Join(Order.Kind == kExploring ? FormatLine("%s #%llu: explore", {Name, Order.Id})
                                      : FormatLine("%s #%llu: travel to (%d, %d)",
                                                   {Name, Order.Id, Order.DestinationQ, Order.DestinationR}));
    }
    if (Orders.size() > kDescribedSavedOrders) {
        Join(FormatLine("+ %d more saved orders",
                        {static_cast<std::int32_t>(Orders.size() - kDescribedSavedOrders)}));
    }
    return Text;
}

void ATavroPlayerController::ResumeSavedJourneys() {
    std::vector<FTavroSavedOrder> Orders;
    if (IsMapInputBlocked() || PausedSavePayload.empty() || !DecodeSavedOrders(PausedSavePayload, Orders)) {
        return;
    }
    // Emptied only after a successful decode, so blocked input or unreadable bytes leave the
    // payload in place for another try.
    PausedSavePayload.clear();
    std::sort(Orders.begin(), Orders.end(),
              [](const FTavroSavedOrder& A, const FTavroSavedOrder& B) { return A.Id < B.Id; });
    for (const FTavroSavedOrder& Order : Orders) {
        // An order whose unit or party is no longer the player's is left behind without a word.
        if (!ValidateSavedOrder(Order, *Session)) {
            continue;
        }
        if (Order.Kind == kExploring) {
            AutoExploring.insert(Order.Id);
        } else {
            // The saved kind and destination carry over unchanged; only the status text is new.
            StandingOrders[Order.Id] = FTavroStandingOrder{
                Order.Kind, tavro::HexCoord{Order.DestinationQ, Order.DestinationR}, "Resumed saved journey"};
        }
    }
    // Nothing moves until every order has been checked and stored, so one unit's step cannot
    // change whether a later order is valid.
    AdvanceStandingOrders();
    StepAllAutoExplorers();
    StatusText = "Saved orders resumed through normal movement and visibility checks.";
    RefreshPresentation(false);
}

} // namespace tavro::saga

/*
 * Builds the supply texts for caravans, occupied cities and units from the records passed in. Each
 * function starts with a line that is shown whenever there is something to say, then appends parts
 * only when their values call for them. An empty result from the occupation and unit functions
 * means there is nothing to show, so callers can test for it. Nothing is stored between calls.
 */
#include "TavroSaga/Session/TavroSupplyTexts.h"

#include "TavroSaga/Text/FormattedLine.h"

#include "Rules/Supply.h"

#include <array>

namespace tavro::saga {
namespace {

constexpr std::uint8_t kSupplied = static_cast<std::uint8_t>(tavro::SupplyStatus::Supplied);
constexpr std::uint8_t kStrained = static_cast<std::uint8_t>(tavro::SupplyStatus::Strained);
constexpr std::uint8_t kIsolated = static_cast<std::uint8_t>(tavro::SupplyStatus::CutOff);

// The numeric condition is the array index, so the sentences must stay in the order of those
// values. A value of 8 or more gives an empty text instead of reading past the array.
std::string CaravanPhaseText(std::uint8_t Phase) {
    constexpr std::array<const char*, 8> kPhases{
        "Idle — choose a source city and camp",
        "Delivering provisions",
        "Returning to source",
        "Loading and departing next turn",
        "PAUSED — source needs gold",
        "WAITING — camp reserves are full",
        "PAUSED — no known clear land road",
        "PAUSED — source city lost; reassign route",
    };
    return Phase < kPhases.size() ? kPhases[Phase] : "";
}

std::string IsolationCause(std::uint8_t Cause) {
    switch (static_cast<tavro::SupplyReason>(Cause)) {
    case tavro::SupplyReason::NoSettlement:
        return "no friendly city";
    case tavro::SupplyReason::NoAnchorForDomain:
        return "no coastal city";
    // Any other cause, including a value without a name, is worded as a matter of distance.
    default:
        return "beyond supply reach";
    }
}

} // namespace

// Decided by the source settlement alone: 0 means no route is assigned. Camp stock and destination
// are not consulted.
bool HasForwardCamp(const tavro::SupplyCaravanStatus& Status) {
    return Status.caravan.sourceSettlement != 0;
}

// Both arguments are optional. An empty cancel key drops the cancel hint, and an empty preview
// drops the last line together with its line break.
std::string DescribeSupplyCampTargeting(std::string_view RoutePreview, std::string_view CancelKey) {
    std::string Text = "SUPPLY CARAVAN\nClick discovered Land to set the forward camp.";
    if (!CancelKey.empty()) {
        Text += " " + std::string(CancelKey) + " cancels.";
    }
    Text += "\nRoutes avoid visible foreign forces and use terrain movement costs.";
    if (!RoutePreview.empty()) {
        Text += "\n";
        Text += RoutePreview;
    }
    return Text;
}

std::string FormatSupplyCaravanStatus(const tavro::SupplyCaravanStatus& Status) {
    std::string Text =
        FormatLine("SUPPLY CARAVAN\n%s\nCargo %u / %u · Camp %u / %u",
                   {CaravanPhaseText(Status.condition), Status.caravan.cargo, tavro::kCaravanCargoCapacity,
                    Status.campStock, tavro::kSupplyCampCapacity});
    // Without an assigned source the destination is not printed, and a camp stock of 0 raises no
    // low-reserve warning.
    const bool bCamp = HasForwardCamp(Status);
    if (bCamp) {
        Text += FormatLine("\nCamp (%d, %d)", {Status.caravan.destination.q, Status.caravan.destination.r});
    }
    // This continues the line before it, which is the camp line if there is one and the cargo line
    // otherwise. Zero turns means no stop to announce.
    if (Status.turnsToNextStop != 0) {
        Text += FormatLine(" · next stop %u turn(s)", {Status.turnsToNextStop});
    }
    // The same limit and strict comparison as in BuildSupplyLossNotices, so this warning and that
    // notice agree; a stock exactly at the limit is not low.
    if (bCamp && Status.campStock < kLowCampReserve) {
        Text += "\nLOW RESERVES — only delivered stock supplies troops.";
    }
    Text +=
        FormatLine("\n1 gold buys up to %llu provisions. One provision per formation per turn; cities supply "
                   "first. Escorts protect against wartime occupation.",
                   {tavro::kProvisionsPerGold});
    return Text;
}

std::string FormatOccupationStatus(const FTavroFoundRecord<tavro::SettlementOccupation>& Occupation) {
    const tavro::SettlementOccupation& City = Occupation.Value;
    // Found must be tested along with the value, because a record that was not found says nothing
    // about the city.
    if (Occupation.Found == 0 || City.occupied == 0) {
        return {};
    }
    std::string Text = FormatLine("OCCUPIED · %u garrisoned turn(s) remain\n%s\nProduction %u%%",
                                  {static_cast<std::uint32_t>(City.recoveryLeft),
                                   City.garrisoned != 0 ? "Garrison in place · recovery advances at Upkeep"
                                                        : "Ground garrison required · recovery paused",
                                   City.productionPercent});
    if (City.researchPaused != 0) {
        Text += " · no research";
    }
    if (City.commercePaused != 0) {
        Text += " · no commerce";
    }
    // The minus sign belongs to the format, so an unrest of 3 is shown as -3.
    Text += FormatLine("\nOccupation unrest: -%d", {static_cast<std::int32_t>(City.occupationUnrest)});
    return Text;
}

// The status picks the form: supplied and strained units name their source and distance, cut-off
// units name the cause and what comes next. The city name matters only when a city is the source.
std::string FormatUnitSupplyStatus(const FTavroFoundRecord<tavro::RestForecast>& Forecast,
                                   std::string_view SourceCityName) {
    const tavro::RestForecast& Unit = Forecast.Value;
    if (Forecast.Found == 0 || Unit.supplyRules == 0) {
        return {};
    }
    if (Unit.supplyStatus == kSupplied || Unit.supplyStatus == kStrained) {
        const char* Label = Unit.supplyStatus == kSupplied ? "SUPPLIED" : "STRAINED";
        const auto Tiles = static_cast<std::uint32_t>(Unit.routeTiles);
        // A camp is named by its coordinates and adds the provisions it has left, a figure the
        // city form does not have.
        if (Unit.suppliedByCamp != 0) {
            return FormatLine(
                "%s · %u route tiles from camp (%d, %d) · %u provisions available",
                {Label, Tiles, Unit.campQ, Unit.campR, static_cast<std::uint32_t>(Unit.provisions)});
        }
        // An empty name still gives a complete sentence.
        return FormatLine(
            "%s · %u route tiles from %s",
            {Label, Tiles, SourceCityName.empty() ? std::string_view("a friendly city") : SourceCityName});
    }
    if (Unit.supplyStatus == kIsolated) {
        std::string Text = FormatLine("ISOLATED · %s", {IsolationCause(Unit.isolationCause)});
        // A coming loss replaces the count of turns and grace. With a loss of 2 the line reads
        // "Next Upkeep: -2 health"; with 0 it shows the isolation turns beside the grace instead.
        if (Unit.nextUpkeepLoss > 0) {
            Text += FormatLine("\nNext Upkeep: -%d health · no recovery here", {Unit.nextUpkeepLoss});
        } else {
            Text += FormatLine("\nIsolation %u turns · grace %u · no recovery here",
                               {static_cast<std::uint32_t>(Unit.isolationTurns),
                                static_cast<std::uint32_t>(Unit.graceTurns)});
        }
        return Text;
    }
    // Reached for a status other than the three above while supply rules apply, so the unit still
    // gets a line and not an empty text.
    return "SUPPLY UNAVAILABLE";
}

} // namespace tavro::saga

/*
 * Turns supply changes into notices and feed lines for the player. BuildSupplyLossNotices compares
 * two overviews and reports transitions, so the caller must pass them in time order and move
 * Previous forward, or the same loss is announced again. The other two functions work from warfare
 * feedback: one words a single detail, the other sums up the counters. They keep no state between
 * calls.
 */
#include "TavroSaga/Session/TavroSupplyNotices.h"

#include "TavroSaga/Session/TavroSupplyTexts.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "World/HexCoord.h"

#include <algorithm>

namespace tavro::saga {
namespace {

constexpr std::uint8_t kPhaseNeedsGold = static_cast<std::uint8_t>(tavro::SupplyCaravanCondition::NeedsGold);
constexpr std::uint8_t kPhaseNoRoad = static_cast<std::uint8_t>(tavro::SupplyCaravanCondition::NoRoad);

// Returns a pointer into the overview's own vector, valid only while that overview lives and its
// caravans are unchanged. Null means the caravan is not in it.
const tavro::SupplyCaravanStatus* FindCaravan(const tavro::CaravanOverview& Overview,
                                              tavro::EntityId Caravan) {
    const auto Found = std::find_if(Overview.caravans.begin(), Overview.caravans.end(),
                                    [&](const auto& Status) { return Status.caravan.caravan == Caravan; });
    return Found == Overview.caravans.end() ? nullptr : &*Found;
}

// Owner and location together identify a camp across overviews; stock is left out because it is
// the value being compared. The pointer follows the same lifetime rule as in FindCaravan.
const tavro::SupplyCamp* FindCamp(const tavro::CaravanOverview& Overview, const tavro::SupplyCamp& Camp) {
    const auto Found = std::find_if(Overview.camps.begin(), Overview.camps.end(), [&](const auto& Other) {
        return Other.ownerPolity == Camp.ownerPolity && Other.location == Camp.location;
    });
    return Found == Overview.camps.end() ? nullptr : &*Found;
}

} // namespace

// The caravan loop starts from Previous, so a newly trained caravan causes no notice. One caravan
// can add two notices, for example when it loses its route and changes to a paused condition
// between the same two overviews.
std::vector<FTavroSupplyNotice>
BuildSupplyLossNotices(const tavro::CaravanOverview& Previous, const tavro::CaravanOverview& Current,
                       const std::unordered_set<tavro::EntityId>& PlayerSettlements) {
    std::vector<FTavroSupplyNotice> Notices;
    for (const tavro::SupplyCaravanStatus& Before : Previous.caravans) {
        const tavro::SupplyCaravanStatus* Now = FindCaravan(Current, Before.caravan.caravan);
        if (Now == nullptr) {
            Notices.push_back({"SUPPLY CARAVAN LOST",
                               "A Supply Caravan and its carried provisions were intercepted. "
                               "Train a replacement and protect its route with ground forces."});
            // A missing caravan has no current record, so the comparisons below must be skipped.
            continue;
        }
        // HasForwardCamp reads the source settlement, so this is the moment an assigned source
        // becomes 0.
        if (HasForwardCamp(Before) && !HasForwardCamp(*Now)) {
            // The source is taken from Before because the current record already holds 0. If that
            // settlement is no longer among the player's, the city was lost; if it still is, the
            // loss is put down to the camp.
            if (!PlayerSettlements.contains(Before.caravan.sourceSettlement)) {
                Notices.push_back(
                    {"SUPPLY SOURCE LOST",
                     "This caravan has stopped because its source city was lost. Any final loaded "
                     "delivery is complete. Select it and assign an owned source to resume."});
            } else {
                Notices.push_back({"FORWARD CAMP LOST",
                                   "This caravan's forward camp was intercepted. Surviving "
                                   "carried provisions are preserved. Assign a new camp and "
                                   "escort the route."});
            }
        }
        // Only a change of condition is reported, so a caravan paused for gold over five turns
        // gives one notice. Going from NeedsGold to NoRoad gives a second, and a return to another
        // condition gives none.
        if (Now->condition != Before.condition) {
            if (Now->condition == kPhaseNeedsGold) {
                Notices.push_back({"SUPPLY ROUTE PAUSED",
                                   "The source has no gold to load provisions. Existing "
                                   "reserves still work; the caravan retries next turn."});
            } else if (Now->condition == kPhaseNoRoad) {
                Notices.push_back(
                    {"SUPPLY ROUTE PAUSED",
                     "No known clear land road reaches the next stop. Clear the blockade or assign a "
                     "new route; the caravan retries each turn."});
            }
        }
    }
    for (const tavro::SupplyCamp& Camp : Current.camps) {
        // Null for a camp absent from Previous: a new camp starts with little stock, and without
        // an earlier value there is no drop to report.
        const tavro::SupplyCamp* Before = FindCamp(Previous, Camp);
        // Once, on the way down: a camp that stays low says nothing more.
        if (Camp.stock < kLowCampReserve && Before != nullptr && Before->stock >= kLowCampReserve) {
            Notices.push_back(
                {"LOW FORWARD RESERVES",
                 FormatLine("Camp (%d, %d) has %u provisions left. Only delivered stock protects "
                            "formations; check its caravan route.",
                            {Camp.location.q, Camp.location.r, Camp.stock})});
        }
    }
    return Notices;
}

// Detail 40 at (3, -1) losing 2 health on turn 12 reads "Turn 12 · 40 at (3, -1): formation lost 2
// health to isolation." A kind without a case returns before the prefix is added, so the caller
// gets an empty string and not half a line.
std::string FormatSupplyEventLine(const tavro::WarfareDetail& Detail, std::uint64_t Turn) {
    std::string Outcome;
    switch (static_cast<tavro::WarfareDetailKind>(Detail.kind)) {
    case tavro::WarfareDetailKind::IsolationLoss:
        Outcome = FormatLine("formation lost %u health to isolation.", {Detail.healthLost});
        break;
    case tavro::WarfareDetailKind::OccupationBegan:
        Outcome = FormatLine("city occupation began; %u garrisoned upkeeps remain.",
                             {static_cast<std::uint32_t>(Detail.upkeeps)});
        break;
    case tavro::WarfareDetailKind::RecoveryCompleted:
        Outcome = "city occupation recovery completed; normal output was restored.";
        break;
    default:
        return {};
    }
    // The detail carries its hex in packed form, which must be unpacked before q and r can be
    // printed.
    const tavro::HexCoord Hex = tavro::HexCoord::unpack(Detail.location);
    return FormatLine("Turn %llu · %llu at (%d, %d): ", {Turn, Detail.subject, Hex.q, Hex.r}) + Outcome;
}

// The counters are tested independently, so the result holds from zero to three notices, in the
// fixed order losses, occupations, recoveries.
std::vector<FTavroSupplyNotice> BuildSupplyLossFeed(const tavro::WarfareFeedback& Feedback) {
    std::vector<FTavroSupplyNotice> Notices;
    if (Feedback.isolationLosses > 0) {
        Notices.push_back(
            {"SUPPLY LOSSES",
             FormatLine(
                 "Turn %llu: %llu %s lost %llu health to isolation. Restore a route to a friendly city "
                 "(coastal for ships). Isolated Rest cannot heal or reload.",
                 {Feedback.turn, Feedback.isolationLosses,
                  Feedback.isolationLosses == 1 ? "formation" : "formations",
                  Feedback.isolationHealthLost})});
    }
    if (Feedback.occupationsBegun > 0) {
        Notices.push_back(
            {"UNDER OCCUPATION",
             FormatLine(
                 "Turn %llu: %llu %s entered occupation. Keep a ground garrison in each city for recovery; "
                 "production is halved and local research and commerce pause during occupation.",
                 {Feedback.turn, Feedback.occupationsBegun,
                  Feedback.occupationsBegun == 1 ? "city" : "cities"})});
    }
    if (Feedback.recoveriesCompleted > 0) {
        // Title, noun and count must agree, so one test serves the title and the body.
        const bool One = Feedback.recoveriesCompleted == 1;
        Notices.push_back(
            {One ? "CITY INTEGRATED" : "CITIES INTEGRATED",
             FormatLine("Turn %llu: %llu %s completed occupation recovery. Normal production, commerce "
                        "and research were restored.",
                        {Feedback.turn, Feedback.recoveriesCompleted, One ? "city" : "cities"})});
    }
    // The remark is added once, to whichever notice comes first. With 2 isolation losses and 5
    // omitted details, the SUPPLY LOSSES body ends with the remark about 5. The empty test must
    // stay, since front() on an empty vector is undefined; without a notice the remark is dropped.
    if (Feedback.detailsOmitted > 0 && !Notices.empty()) {
        Notices.front().Body += FormatLine(
            " %llu additional event details omitted; totals include all events.", {Feedback.detailsOmitted});
    }
    return Notices;
}

} // namespace tavro::saga

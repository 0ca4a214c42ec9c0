/*
 * Edits a research plan by value: both functions read the current plan, build a changed copy and
 * return it with a status sentence, so nothing changes until the caller stores the result. Each
 * checks its positions first, then walks the entries from the front with a growing set of known
 * arts, which lets an entry rely on anything placed before it. A move is all or nothing, while a
 * removal also drops whatever no longer fits.
 */
#include "TavroSaga/Research/TavroResearchPlanEdits.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroResearchPlan.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <iterator>
#include <string_view>

namespace tavro::saga {
namespace {

constexpr std::string_view kOrderRefused =
    "A discovery must follow its prerequisites. That order was not changed.";
constexpr std::string_view kReordered = "Research plan reordered. Current research is unchanged.";
constexpr std::string_view kRemovedOne = "Removed one planned discovery. Current research is unchanged.";

bool IsPosition(const std::vector<std::uint8_t>& Plan, std::int32_t Position) {
    return Position >= 0 && static_cast<std::size_t>(Position) < Plan.size();
}

} // namespace

std::optional<FTavroResearchPlanEdit> ReorderResearchPlanEntries(const std::vector<std::uint8_t>& Plan,
                                                                 std::int32_t From, std::int32_t To,
                                                                 const tavro::ResearchStatus& Research) {
    if (!IsPosition(Plan, From) || !IsPosition(Plan, To)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> Moved = Plan;
    const std::uint8_t Entry = Moved[static_cast<std::size_t>(From)];
    Moved.erase(std::next(Moved.begin(), From));
    // To is a position in the finished plan, so it needs no adjustment after the erase: moving 0
    // to 2 in A B C D leaves B C D, then inserts A before D, giving B C A D.
    Moved.insert(std::next(Moved.begin(), To), Entry);

    FTavroArtIdSet Known = BuildKnownArtSet(Research);
    for (const std::uint8_t Art : Moved) {
        const std::string_view Id = FindResearchArtByNumber(Art);
        if (!ArePrerequisitesKnown(Id, Known)) {
            return FTavroResearchPlanEdit{false, Plan, std::string(kOrderRefused)};
        }
        Known.emplace(Id);
    }
    return FTavroResearchPlanEdit{true, std::move(Moved), std::string(kReordered)};
}

std::optional<FTavroResearchPlanEdit> RemoveResearchPlanEntry(const std::vector<std::uint8_t>& Plan,
                                                              std::int32_t Index,
                                                              const tavro::ResearchStatus& Research) {
    if (!IsPosition(Plan, Index)) {
        return std::nullopt;
    }
    FTavroArtIdSet Known = BuildKnownArtSet(Research);
    std::vector<std::uint8_t> Kept;
    for (std::size_t Position = 0; Position < Plan.size(); ++Position) {
        if (Position == static_cast<std::size_t>(Index)) {
            continue;
        }
        const std::string_view Id = FindResearchArtByNumber(Plan[Position]);
        // A dropped entry never joins Known, so one pass carries the loss down the plan: if B
        // needs A and C needs B, removing A drops all three.
        if (ArePrerequisitesKnown(Id, Known)) {
            Kept.push_back(Plan[Position]);
            Known.emplace(Id);
        }
    }
    // The count includes the entry at Index, so it is at least 1.
    const auto Removed = static_cast<std::int32_t>(Plan.size() - Kept.size());
    std::string Status =
        Removed == 1 ? std::string(kRemovedOne)
                     : FormatLine("Removed %d planned discoveries, including projects that depended on it. "
                                  "Current research is unchanged.",
                                  {Removed});
    return FTavroResearchPlanEdit{true, std::move(Kept), std::move(Status)};
}

} // namespace tavro::saga

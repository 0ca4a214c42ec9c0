/*
 * Works out which arts a target still needs and whether a closed era blocks the way. Ids are
 * looked up and then handled as catalog rows, whose table positions index the flags for mastered,
 * visited and planned arts. A depth-first walk over the prerequisites gives the learning order,
 * which the resolution checks against the cleaned plan and the mastered arts of each era. The two
 * public resolutions share that walk and differ only in whether the path is filled.
 */
#include "TavroSaga/Research/TavroResearchPlan.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroResearchRules.h"

namespace tavro::saga {
namespace {

// Row must refer into the catalog table itself, since the index is its distance from the first
// row; a copy would give a meaningless one.
std::size_t RowIndex(const FTavroArtContent& Row) {
    return static_cast<std::size_t>(&Row - ArtContentTable().data());
}

// One flag per table row, set for the rows of the given ids.
std::vector<bool> RowFlags(const FTavroArtIdSet& Ids) {
    std::vector<bool> Flags(ArtContentTable().size(), false);
    for (const std::string& Id : Ids) {
        if (const FTavroArtContent* Row = FindArtContent(Id)) {
            Flags[RowIndex(*Row)] = true;
        }
    }
    return Flags;
}

// Adds a row after its prerequisites. If Third needs First and Second, and Second needs First, the
// order is First, Second, Third, with First skipped on its second visit.
void VisitPrerequisites(const FTavroArtContent& Row, std::vector<bool>& Skipped,
                        std::vector<const FTavroArtContent*>& Order) {
    const std::size_t Index = RowIndex(Row);
    // A flagged row also cuts off its own chain: prerequisites reached only through an excluded
    // art are not listed.
    if (Skipped[Index]) {
        return;
    }
    // Set before the recursion, so a shared prerequisite is added once and a circular chain would
    // still end.
    Skipped[Index] = true;
    for (const FTavroArtContent* Prerequisite : ArtPrerequisiteRows(Row)) {
        VisitPrerequisites(*Prerequisite, Skipped, Order);
    }
    Order.push_back(&Row);
}

// Rows already flagged (excluded ones, as visited ones) are skipped.
std::vector<const FTavroArtContent*> ClosureRows(const FTavroArtContent& Target, std::vector<bool> Skipped) {
    // Skipped is this function's own copy, because the walk marks visited rows in it and the
    // resolution's mastered flags must stay as they are.
    std::vector<const FTavroArtContent*> Order;
    VisitPrerequisites(Target, Skipped, Order);
    return Order;
}

} // namespace

std::vector<std::string> ArtPrerequisiteClosure(std::string_view TargetArt, const FTavroArtIdSet& Excluded) {
    std::vector<std::string> Ids;
    // The root is no row, so it never joins a closure.
    if (const FTavroArtContent* Target = FindArtContent(TargetArt)) {
        for (const FTavroArtContent* Row : ClosureRows(*Target, RowFlags(Excluded))) {
            Ids.emplace_back(Row->Id);
        }
    }
    return Ids;
}

FTavroArtIdSet BuildKnownArtSet(const tavro::ResearchStatus& Research) {
    FTavroArtIdSet Known{std::string(TheHearthArtId)};
    // kLastArt has to stay below 255, or the 8-bit counter would wrap to 0 and the loop would not
    // end.
    for (std::uint8_t Art = tavro::kFirstArt; Art <= tavro::kLastArt; ++Art) {
        if ((Research.masteredArts & tavro::artBit(Art)) != 0) {
            Known.emplace(FindResearchArtByNumber(Art));
        }
    }
    // The empty id stands for no current art and must not enter the set.
    if (const std::string_view Current = FindResearchArtByNumber(Research.currentArt); !Current.empty()) {
        Known.emplace(Current);
    }
    return Known;
}

bool ArePrerequisitesKnown(std::string_view ArtId, const FTavroArtIdSet& Known) {
    const FTavroArtContent* Row = FindArtContent(ArtId);
    if (Row == nullptr) {
        return false;
    }
    for (const std::string_view Prerequisite : ArtPrerequisites(*Row)) {
        if (!Known.contains(Prerequisite)) {
            return false;
        }
    }
    return true;
}

namespace {

// The resolution's walk; with bKeepPath false only the gate is worked out, and no id is copied.
FTavroResearchPath Resolve(std::string_view TargetArt, const FTavroArtIdSet& Mastered,
                           std::string_view CurrentArt, const std::vector<std::string>& Plan,
                           bool bKeepPath) {
    FTavroResearchPath Result;
    // Rows stand for ids from here on: the root and unknown ids have none.
    const FTavroArtContent* Current = FindArtContent(CurrentArt);
    const std::vector<bool> MasteredRows = RowFlags(Mastered);
    std::vector<bool> Seen(MasteredRows.size(), false);
    // Tells whether a row may still join the path. The null test has to come first, because
    // RowIndex needs a row.
    const auto Kept = [&](const FTavroArtContent* Row) {
        return Row != nullptr && Row != Current && !MasteredRows[RowIndex(*Row)];
    };
    for (const std::string& Planned : Plan) {
        const FTavroArtContent* Row = FindArtContent(Planned);
        if (Kept(Row) && !Seen[RowIndex(*Row)]) {
            // Marked even when no path is kept, since the walk below relies on it to pass over
            // planned arts. The first of several repeats keeps its place.
            Seen[RowIndex(*Row)] = true;
            if (bKeepPath) {
                Result.Path.push_back(Planned);
            }
        }
    }
    const FTavroArtContent* Target = FindArtContent(TargetArt);
    // A target without a row, already mastered or under research adds nothing and has no gate, so
    // the cleaned plan is the whole answer.
    if (!Kept(Target)) {
        return Result;
    }
    // Only mastered arts open an era, so the counts stand for the whole walk.
    const FTavroEraArtCounts MasteredByEra = CountMasteredArtsByEra(Mastered);
    // Held apart from the path until the whole walk has passed, so that a gate met halfway leaves
    // no partial chain behind the plan.
    std::vector<const FTavroArtContent*> Pending;
    for (const FTavroArtContent* Needed : ClosureRows(*Target, MasteredRows)) {
        // Arts already planned or under research skip the era test too, so a gate can come only
        // from an art that would be newly added.
        if (Needed == Current || Seen[RowIndex(*Needed)]) {
            continue;
        }
        // The first closed era in learning order is reported: if an Era 2 prerequisite and its Era
        // 3 target are both closed, the gate is Era 2.
        if (const std::int32_t Short = ArtsMissingToOpenEra(MasteredByEra, Needed->Era); Short > 0) {
            Result.GateEra = Needed->Era;
            Result.MissingArts = Short;
            return Result;
        }
        Seen[RowIndex(*Needed)] = true;
        Pending.push_back(Needed);
    }
    if (bKeepPath) {
        for (const FTavroArtContent* Row : Pending) {
            Result.Path.emplace_back(Row->Id);
        }
    }
    return Result;
}

} // namespace

FTavroResearchPath ResolveResearchPlan(std::string_view TargetArt, const FTavroArtIdSet& Mastered,
                                       std::string_view CurrentArt, const std::vector<std::string>& Plan) {
    return Resolve(TargetArt, Mastered, CurrentArt, Plan, true);
}

FTavroResearchPath ResolveResearchGate(std::string_view TargetArt, const FTavroArtIdSet& Mastered,
                                       std::string_view CurrentArt, const std::vector<std::string>& Plan) {
    return Resolve(TargetArt, Mastered, CurrentArt, Plan, false);
}

} // namespace tavro::saga

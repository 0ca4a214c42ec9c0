#include "TavroSaga/Research/TavroResearchPlan.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroResearchRules.h"

#include "Platform/Base/Utf8Text.h"

#include <iterator>
#include <utility>

namespace tavro::saga {
namespace {

bool IsRoot(std::string_view ArtId) {
    return platform::equalsIgnoringAsciiCase(ArtId, TheHearthArtId);
}

bool IsCurrent(std::string_view ArtId, std::string_view CurrentArt) {
    return !CurrentArt.empty() && platform::equalsIgnoringAsciiCase(ArtId, CurrentArt);
}

void VisitPrerequisites(std::string_view ArtId, const FTavroArtIdSet& Excluded, FTavroArtIdSet& Visited,
                        std::vector<std::string>& Order) {
    if (IsRoot(ArtId) || Excluded.contains(ArtId) || Visited.contains(ArtId)) {
        return;
    }
    const FTavroArtContent* Row = FindArtContent(ArtId);
    if (Row == nullptr) {
        return;
    }
    Visited.emplace(Row->Id);
    for (const std::string_view Prerequisite : ArtPrerequisites(*Row)) {
        VisitPrerequisites(Prerequisite, Excluded, Visited, Order);
    }
    Order.emplace_back(Row->Id);
}

} // namespace

std::vector<std::string> ArtPrerequisiteClosure(std::string_view TargetArt, const FTavroArtIdSet& Excluded) {
    FTavroArtIdSet Visited;
    std::vector<std::string> Order;
    VisitPrerequisites(TargetArt, Excluded, Visited, Order);
    return Order;
}

FTavroArtIdSet BuildKnownArtSet(const tavro::ResearchStatus& Research) {
    FTavroArtIdSet Known{std::string(TheHearthArtId)};
    for (std::uint8_t Art = tavro::kFirstArt; Art <= tavro::kLastArt; ++Art) {
        if ((Research.masteredArts & tavro::artBit(Art)) != 0) {
            Known.emplace(FindResearchArtByNumber(Art));
        }
    }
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

FTavroResearchPath ResolveResearchPlan(std::string_view TargetArt, const FTavroArtIdSet& Mastered,
                                       std::string_view CurrentArt, const std::vector<std::string>& Plan) {
    FTavroResearchPath Result;
    FTavroArtIdSet Seen;
    for (const std::string& Planned : Plan) {
        if (IsRoot(Planned) || IsCurrent(Planned, CurrentArt) || Mastered.contains(Planned) ||
            Seen.contains(Planned) || FindArtContent(Planned) == nullptr) {
            continue;
        }
        Seen.insert(Planned);
        Result.Path.push_back(Planned);
    }
    if (IsRoot(TargetArt) || IsCurrent(TargetArt, CurrentArt) || Mastered.contains(TargetArt) ||
        FindArtContent(TargetArt) == nullptr) {
        return Result;
    }
    std::vector<std::string> Pending;
    for (std::string& Needed : ArtPrerequisiteClosure(TargetArt, Mastered)) {
        if (IsCurrent(Needed, CurrentArt) || Seen.contains(Needed)) {
            continue;
        }
        const std::int32_t Era = FindArtContent(Needed)->Era;
        if (const std::int32_t Missing = ArtsMissingToOpenEra(Mastered, Era); Missing > 0) {
            Result.GateEra = Era;
            Result.MissingArts = Missing;
            return Result;
        }
        Seen.insert(Needed);
        Pending.push_back(std::move(Needed));
    }
    Result.Path.insert(Result.Path.end(), std::make_move_iterator(Pending.begin()),
                       std::make_move_iterator(Pending.end()));
    return Result;
}

} // namespace tavro::saga

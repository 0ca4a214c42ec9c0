/*
 * Keeps the linked groups of the player's units: joins and splits them, checks tile limits, drops
 * members that are gone or stand elsewhere, and strikes with a group as one assault. It all works
 * on LinkedGroups, which maps a member to its group's key and holds no entry for an unlinked unit.
 * LinkUnitsAsGroup writes new keys for linking and splitting alike, and GetGroupMembers reads a
 * group back. RevalidateLinkedGroups has to run after units move or vanish, because LinkUnits
 * compares positions only at the moment of linking.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Research/TavroUnitLinkClass.h"
#include "TavroSaga/Session/TavroAssaultPlan.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Rules/RuleFeatures.h"

#include <algorithm>
#include <map>

// Linked groups: units on one tile that move and strike as one. The key of a group is its smallest member.

namespace tavro::saga {
namespace {

using presentation_v9::PresentationUnit;

// Counts per linking class; true while none exceeds its tile limit.
class FClassCounts {
public:
    void Add(std::uint8_t Kind) { ++Counts[UnitLinkClass(Kind)]; }
    // Class 0 is exempt from the limit, and with nothing counted the answer is true.
    bool FitsTileLimit() const {
        return std::all_of(Counts.begin(), Counts.end(), [](const auto& Entry) {
            return Entry.first == 0 || Entry.second <= LinkClassTileLimit(Entry.first);
        });
    }

private:
    std::map<std::uint8_t, std::uint32_t> Counts;
};

std::string LinkedSentence(std::size_t Size) {
    return FormatLine("Linked: %d units move and attack as one.", {static_cast<std::int32_t>(Size)});
}

} // namespace

// Scans for entries with the same key, so the cost grows with the number of linked units. An
// unlinked unit yields a list of itself alone, which lets callers treat single units and groups
// alike. The result is sorted by id, so its first element is the group's key.
std::vector<tavro::EntityId> ATavroPlayerController::GetGroupMembers(tavro::EntityId Unit) const {
    const auto Link = LinkedGroups.find(Unit);
    if (Link == LinkedGroups.end()) {
        return {Unit};
    }
    std::vector<tavro::EntityId> Members;
    for (const auto& [Member, Key] : LinkedGroups) {
        if (Key == Link->second) {
            Members.push_back(Member);
        }
    }
    std::sort(Members.begin(), Members.end());
    return Members;
}

// Gives 0 with no selection, 1 for an unlinked unit and 2 or more for a real group.
std::int32_t ATavroPlayerController::GetSelectedGroupSize() const {
    return SelectedUnit == 0 ? 0 : static_cast<std::int32_t>(GetGroupMembers(SelectedUnit).size());
}

// Rewrites the entries of exactly the ids given, so fewer than two ids simply dissolves them. The
// caller passes every member that should lose its old key: of a group 3, 5, 8, passing only 5 and
// 8 gives them key 5 and leaves 3 behind under key 3.
void ATavroPlayerController::LinkUnitsAsGroup(std::vector<tavro::EntityId> Ids) {
    for (const tavro::EntityId Id : Ids) {
        LinkedGroups.erase(Id);
    }
    if (Ids.size() < 2) {
        return;
    }
    // The smallest id has to be in front before the loop below uses it as the key.
    std::sort(Ids.begin(), Ids.end());
    for (const tavro::EntityId Id : Ids) {
        LinkedGroups[Id] = Ids.front();
    }
}

// Tests the tile as it would be with the whole list on it: listed units count wherever they stand
// now, together with the player's other units already there. One pass over the units with a single
// condition keeps a listed unit that already stands on the tile from counting twice.
bool ATavroPlayerController::CanGroupStandAt(const std::vector<tavro::EntityId>& Ids,
                                             tavro::HexCoord Hex) const {
    if (!Session->IsCampaignRunning()) {
        return false;
    }
    FClassCounts Counts;
    for (const PresentationUnit& Unit : Session->GetPresentation().units) {
        const bool bListed = std::find(Ids.begin(), Ids.end(), Unit.id) != Ids.end();
        if (Unit.owned != 0 && (bListed || Unit.location == Hex)) {
            Counts.Add(Unit.kind);
        }
    }
    return Counts.FitsTileLimit();
}

// Joins the whole groups of both units, not just the two named. Linking 4 of group 4, 9 with an
// unlinked 7 gives 4, 7, 9 under key 4. A refusal leaves LinkedGroups untouched; the checks on
// ownership, tile, ship or land, and limits also put their reason in GroupStatusText.
bool ATavroPlayerController::LinkUnits(tavro::EntityId Unit, tavro::EntityId OtherUnit) {
    if (!Session->IsCampaignRunning() || Unit == OtherUnit) {
        return false;
    }
    const PresentationUnit* First = FindOwnUnit(Unit);
    const PresentationUnit* Second = FindOwnUnit(OtherUnit);
    if (First == nullptr || Second == nullptr) {
        GroupStatusText = "Only your own units can be linked.";
        return false;
    }
    if (First->location != Second->location) {
        GroupStatusText = "Linked units must stand on the same tile.";
        return false;
    }
    if (IsNavalUnitType(First->kind) != IsNavalUnitType(Second->kind)) {
        GroupStatusText = "Ships and land units cannot be linked.";
        return false;
    }
    std::vector<tavro::EntityId> Merged = GetGroupMembers(Unit);
    // Two units already in one group share all their members, so duplicates are skipped to keep
    // the class counts right.
    for (const tavro::EntityId Member : GetGroupMembers(OtherUnit)) {
        if (std::find(Merged.begin(), Merged.end(), Member) == Merged.end()) {
            Merged.push_back(Member);
        }
    }
    FClassCounts Counts;
    for (const tavro::EntityId Member : Merged) {
        if (const PresentationUnit* Entry = FindOwnUnit(Member)) {
            Counts.Add(Entry->kind);
        }
    }
    if (!Counts.FitsTileLimit()) {
        GroupStatusText = FormatLine("A group holds at most %u frontline and %u support units.",
                                     {kFrontlineTileLimit, kSupportTileLimit});
        return false;
    }
    // Merged holds both old groups complete, so no member is left behind under a former key.
    LinkUnitsAsGroup(Merged);
    const std::vector<tavro::EntityId> Group = GetGroupMembers(Unit);
    // Orders given to a member on its own would pull it away from the others, so each member's are
    // ended on joining.
    for (const tavro::EntityId Member : Group) {
        EndOrdersOf(Member);
    }
    GroupStatusText = LinkedSentence(Group.size());
    return true;
}

// Cuts the group in id order right after Unit, once both units are known to share a key. With
// members 3, 5, 8 and Unit 5, the halves are 3, 5 under key 3 and 8 alone, which is then no longer
// linked.
bool ATavroPlayerController::UnlinkUnits(tavro::EntityId Unit, tavro::EntityId OtherUnit) {
    const auto First = LinkedGroups.find(Unit);
    const auto Second = LinkedGroups.find(OtherUnit);
    if (First == LinkedGroups.end() || Second == LinkedGroups.end() || First->second != Second->second) {
        return false;
    }
    std::vector<tavro::EntityId> UpTo;
    std::vector<tavro::EntityId> After;
    for (const tavro::EntityId Member : GetGroupMembers(Unit)) {
        (Member <= Unit ? UpTo : After).push_back(Member);
    }
    LinkUnitsAsGroup(UpTo);
    LinkUnitsAsGroup(After);
    GroupStatusText = "Unlinked.";
    return true;
}

void ATavroPlayerController::UnlinkSelectedUnit() {
    if (SelectedUnit == 0 || !LinkedGroups.contains(SelectedUnit)) {
        return;
    }
    std::vector<tavro::EntityId> Others = GetGroupMembers(SelectedUnit);
    // The selected unit is certain to be found, since the check above proved that it has an entry.
    Others.erase(std::find(Others.begin(), Others.end(), SelectedUnit));
    LinkedGroups.erase(SelectedUnit);
    // The rest gets a new key here, which matters when the unit that left was the smallest. A
    // single remaining unit becomes unlinked.
    LinkUnitsAsGroup(Others);
    GroupStatusText = "Unlinked from its group.";
    RefreshPresentation(false);
}

// Works as a toggle: a linked selection leaves its group, and an unlinked one tries to link with
// each of the player's other units on its tile.
void ATavroPlayerController::LinkUnitsOnSelectedTile() {
    if (IsMapInputBlocked() || SelectedUnit == 0) {
        return;
    }
    if (LinkedGroups.contains(SelectedUnit)) {
        UnlinkSelectedUnit();
        return;
    }
    const PresentationUnit* Selected = FindOwnUnit(SelectedUnit);
    std::vector<tavro::EntityId> Others;
    if (Selected != nullptr) {
        for (const PresentationUnit& Unit : Session->GetPresentation().units) {
            if (Unit.owned != 0 && Unit.id != SelectedUnit && Unit.location == Selected->location) {
                Others.push_back(Unit.id);
            }
        }
    }
    // Units join in id order, so when the tile limit cuts the group short the lower ids get in
    // first.
    std::sort(Others.begin(), Others.end());
    bool bAnyLinked = false;
    for (const tavro::EntityId Other : Others) {
        // LinkUnits stands on the left of the || so that it still runs after an earlier success.
        bAnyLinked = LinkUnits(SelectedUnit, Other) || bAnyLinked;
    }
    if (bAnyLinked) {
        PlayUiCue("ui_confirm");
        // A later unit may have been refused and left its reason in GroupStatusText, so the
        // success sentence is written again with the final size. If nothing linked, the last
        // refusal stays.
        GroupStatusText = LinkedSentence(GetGroupMembers(SelectedUnit).size());
    }
    RefreshPresentation(false);
}

void ATavroPlayerController::LinkOrUnlinkUnits(tavro::EntityId Unit, tavro::EntityId OtherUnit, bool bLink) {
    if (IsMapInputBlocked()) {
        return;
    }
    if (bLink ? LinkUnits(Unit, OtherUnit) : UnlinkUnits(Unit, OtherUnit)) {
        PlayUiCue("ui_confirm");
    }
    RefreshPresentation(false);
}

void ATavroPlayerController::OnUnitsLinked(tavro::EntityId Unit, tavro::EntityId OtherUnit, bool bLink) {
    LinkOrUnlinkUnits(Unit, OtherUnit, bLink);
}

void ATavroPlayerController::PresentLinkedGroups() {
    RevalidateLinkedGroups();
}

// Rebuilds every group from the units' present positions. If 2 of group 2, 5, 8 is gone while 5
// and 8 share a tile, they go on under key 5; if they stand apart, only 5 is kept and the group
// dissolves.
void ATavroPlayerController::RevalidateLinkedGroups() {
    if (LinkedGroups.empty() || !Session->IsCampaignRunning()) {
        return;
    }
    // Groups are copied out first because the loop below erases from LinkedGroups and inserts into
    // it.
    std::map<tavro::EntityId, std::vector<tavro::EntityId>> Groups;
    for (const auto& [Member, Key] : LinkedGroups) {
        Groups[Key].push_back(Member);
    }
    for (auto& [Key, Members] : Groups) {
        std::sort(Members.begin(), Members.end());
        std::vector<tavro::EntityId> Kept;
        tavro::HexCoord Hex;
        for (const tavro::EntityId Member : Members) {
            const PresentationUnit* Unit = FindOwnUnit(Member);
            if (Unit == nullptr) {
                continue;
            }
            // The first member still there holds the group's tile; the others stay only beside it.
            if (Kept.empty()) {
                Hex = Unit->location;
            } else if (Unit->location != Hex) {
                continue;
            }
            Kept.push_back(Member);
        }
        // All old members are erased, not only the kept ones, since LinkUnitsAsGroup clears just
        // the ids it receives.
        for (const tavro::EntityId Member : Members) {
            LinkedGroups.erase(Member);
        }
        LinkUnitsAsGroup(Kept);
    }
}

// Returns the name and id of the first member without movement, in the order of the presentation's
// units, or an empty string when none is held up or the unit is not linked.
std::string ATavroPlayerController::FindWaitingMember(tavro::EntityId Unit) const {
    if (!LinkedGroups.contains(Unit) || !Session->IsCampaignRunning()) {
        return {};
    }
    const std::vector<tavro::EntityId> Members = GetGroupMembers(Unit);
    for (const PresentationUnit& Entry : Session->GetPresentation().units) {
        if (Entry.movement == 0 && std::find(Members.begin(), Members.end(), Entry.id) != Members.end()) {
            return FormatLine("%s %llu", {Session->GetUnitName(Entry.id), Entry.id});
        }
    }
    return {};
}

std::string ATavroPlayerController::DescribeLinkedGroup() const {
    const std::int32_t Size = GetSelectedGroupSize();
    if (Size <= 1) {
        return {};
    }
    if (const std::string Waiting = FindWaitingMember(SelectedUnit); !Waiting.empty()) {
        return FormatLine("Linked group of %d: it waits for %s, which has no movement left this turn.",
                          {Size, Waiting});
    }
    return FormatLine("Linked group of %d: it moves and attacks as one.", {Size});
}

// Strikes with every member that may attack the tile and fits in the plan. False means that no
// assault was submitted, so the caller can still make a single attack.
bool ATavroPlayerController::AttackWithLinkedGroup(tavro::HexCoord Hex) {
    if (!Session->IsCampaignRunning() ||
        !tavro::hasOrganizedWarfare(Session->GetMatchRules().gameplayRevision)) {
        return false;
    }
    FTavroAssaultPlan Plan;
    Plan.Target = Hex;
    std::size_t Frontline = 0;
    std::size_t Support = 0;
    for (const tavro::EntityId Member : GetGroupMembers(SelectedUnit)) {
        // The preview has to be made for this member before GetAttackPreview is read, since the
        // result is held by the session.
        if (!Session->PreviewAttack(Member, Hex) || Session->GetAttackPreview().Allowed == 0) {
            continue;
        }
        // The naval flag is masked off so that naval support units fill support slots like those
        // on land.
        const bool bSupport =
            (UnitLinkClass(Session->GetUnitType(Member)) & ~kNavalLinkClassFlag) == kSupportLinkClass;
        // Members beyond the plan's slots are left out rather than moved to the other kind of
        // slot.
        if (bSupport && Support < Plan.Support.size()) {
            Plan.Support[Support++] = Member;
        } else if (!bSupport && Frontline < Plan.Frontline.size()) {
            Plan.Frontline[Frontline++] = Member;
        }
    }
    // One striker alone is a single attack, which the caller makes.
    if (Frontline + Support < 2) {
        return false;
    }
    if (!Session->PreviewCoordinatedAssault(Plan) || Session->GetAssaultPreview().rejected != 0) {
        return false;
    }
    // A copy is kept so that the strikes can still be read after the order has been submitted.
    const tavro::CoordinatedAssaultPreview Preview = Session->GetAssaultPreview();
    if (!Session->Submit(ToCoreAssault(Plan))) {
        return false;
    }
    std::int32_t Strikes = 0;
    // Bounded by the array as well as by the reported count. Blocked strikers keep their orders.
    for (std::size_t Index = 0; Index < Preview.strikeCount && Index < Preview.strikes.size(); ++Index) {
        ++Strikes;
        if (Preview.strikes[Index].blocked == 0) {
            EndOrdersOf(Preview.strikes[Index].formation);
        }
    }
    GroupStatusText = FormatLine("The group struck together: %d units.", {Strikes});
    ClearTargeting();
    RefreshPresentation(false);
    AdvanceSelectionAfterOrder(SelectedUnit);
    return true;
}

} // namespace tavro::saga

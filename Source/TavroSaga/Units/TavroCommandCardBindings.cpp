/*
 * Decides which button groups and buttons a selection gets, each answer computed from the passed
 * snapshot alone, with no state kept between calls. The group rules compare the subject, while
 * ShowsOrder picks a rule for a single button and leaves the subject unchecked. Campaign features
 * pass through RevisionFrom, which holds the revision range in one place.
 */
#include "TavroSaga/Units/TavroCommandCardBindings.h"

#include "Rules/MatchRules.h"

namespace tavro::saga {
namespace {

// The gameplay revisions of the coordinated assault and of planned retreats.
constexpr std::uint8_t kFirstAssaultRevision = 13;
constexpr std::uint8_t kFirstRetreatRevision = 15;

bool RevisionFrom(std::uint8_t Revision, std::uint8_t First) {
    // Both ends are inclusive, so a revision above the latest known one counts as lacking the
    // feature. Revision 14 passes for a first revision of 13 but fails for 15.
    return Revision >= First && Revision <= tavro::kLatestGameplayRevision;
}

} // namespace

bool ShowsUnitOrders(const FTavroCommandCardSelection& Selection) {
    return Selection.Subject == ETavroCardSubject::Unit;
}

bool ShowsPartyOrders(const FTavroCommandCardSelection& Selection) {
    return Selection.Subject == ETavroCardSubject::Party;
}

bool ShowsCityOrders(const FTavroCommandCardSelection& Selection) {
    return Selection.Subject == ETavroCardSubject::City;
}

bool ShowsSupplyMenu(const FTavroCommandCardSelection& Selection) {
    return Selection.bSupplyMenuOpen && Selection.bSupplyCaravan;
}

bool ShowsUnlink(const FTavroCommandCardSelection& Selection) {
    return Selection.GroupSize > 1;
}

bool ShowsAutoExplore(const FTavroCommandCardSelection& Selection) {
    // Exact complement of ShowsUnlink: sizes 0 and 1 give auto-explore, 2 and up give unlink.
    // Change both limits together, or both buttons or neither would show.
    return Selection.GroupSize <= 1;
}

bool OffersAssault(const FTavroCommandCardSelection& Selection) {
    return Selection.bCampaignRunning && RevisionFrom(Selection.GameplayRevision, kFirstAssaultRevision);
}

bool OffersRetreat(const FTavroCommandCardSelection& Selection) {
    return Selection.bCampaignRunning && RetreatsFromRevision(Selection.GameplayRevision);
}

bool RetreatsFromRevision(std::uint8_t Revision) {
    return RevisionFrom(Revision, kFirstRetreatRevision);
}

bool ShowsRetreatStepper(const FTavroCommandCardSelection& Selection) {
    // The flag alone is not enough: a stepper left open disappears once retreats are no longer
    // offered.
    return Selection.bRetreatStepperShown && OffersRetreat(Selection);
}

bool ShowsOrder(ETavroCardOrder Order, const FTavroCommandCardSelection& Selection) {
    switch (Order) {
    case ETavroCardOrder::AutoExplore:
        return ShowsAutoExplore(Selection);
    case ETavroCardOrder::PlanAssault:
        return OffersAssault(Selection);
    case ETavroCardOrder::Unlink:
        return ShowsUnlink(Selection);
    case ETavroCardOrder::PlanRetreat:
    case ETavroCardOrder::RetreatThreshold:
    case ETavroCardOrder::CancelRetreat:
        return OffersRetreat(Selection);
    case ETavroCardOrder::SupplySource:
    case ETavroCardOrder::StopRoute:
        return Selection.bSupplyCaravan;
    case ETavroCardOrder::MoveSettlers:
    case ETavroCardOrder::FoundSettlement:
        return !Selection.bSupplyCaravan;
    // Orders without a case show for every selection, so a new conditional order needs its own
    // case here.
    default:
        return true;
    }
}

} // namespace tavro::saga

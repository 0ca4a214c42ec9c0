/*
 * Handles the command that sets a polity's current art. Validation changes nothing and returns the
 * first rejection it meets; applying runs that same validation and then writes the art with its
 * progress at 0. A current art of 0 means none is chosen, which the busy check depends on.
 */
#include "Rules/Arts.h"
#include "Rules/RejectionReasons.h"
#include "Rules/ResearchPacing.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <stdexcept>

namespace tavro {

namespace {

constexpr std::uint32_t kRejectArtNotLive = 43;
constexpr std::uint32_t kRejectArtOutOfReach = 44;
// Each code covers one family of refusals: 43 also answers an art already mastered, and 44 both
// the final era and a missing prerequisite.
constexpr std::uint32_t kRejectResearchBusy = 45;

} // namespace

std::optional<CommandRejection> SimulationState::validateChooseResearch(EntityId issuer,
                                                                        std::uint8_t art) const {
    if (std::optional<CommandRejection> rejection = checkMatchGuard()) {
        return rejection;
    }
    const ResearchState* research = findResearchState(researchStates(), issuer);
    if (research == nullptr) {
        return CommandRejection{kRejectUnknownPolity,
                                "research issuer does not identify an authoritative polity"};
    }
    if (!isSelectableArt(art)) {
        return CommandRejection{kRejectArtNotLive, "research selection is not a live Era 1-3 art"};
    }
    if (!artWithinFinalEra(art, matchRules())) {
        return CommandRejection{kRejectArtOutOfReach,
                                "this discovery belongs beyond the campaign's final era"};
    }
    if (research->currentArt != 0) {
        return CommandRejection{kRejectResearchBusy,
                                "a current art must be mastered before choosing another"};
    }
    // One failed test has two causes, so mastery is asked afterwards to pick the right message.
    if (!research->isArtSelectable(art)) {
        if (research->hasMastered(art)) {
            return CommandRejection{kRejectArtNotLive, "the selected art is already mastered"};
        }
        return CommandRejection{kRejectArtOutOfReach, "the selected art's prerequisite is not mastered"};
    }
    return std::nullopt;
}

std::optional<CommandRejection> SimulationState::applyChooseResearch(EntityId issuer, std::uint8_t art) {
    if (std::optional<CommandRejection> rejection = validateChooseResearch(issuer, art)) {
        return rejection;
    }
    // Validation found this record through the const view; it is looked up again here for writing.
    ResearchState* research = findResearchState(researchStates(), issuer);
    if (research == nullptr) {
        throw std::logic_error("validated research lost its polity");
    }
    research->currentArt = art;
    research->progress = 0;
    return std::nullopt;
}

} // namespace tavro

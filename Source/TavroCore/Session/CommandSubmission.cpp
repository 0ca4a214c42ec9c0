#include "Commands/CommandStream.h"
#include "Foundation/SerializationError.h"
#include "Play/Visibility/PolitySight.h"
#include "Session/CampaignSession.h"
#include "Session/CampaignSessionState.h"
#include "Session/SessionQueryAccess.h"
#include "Session/WarfareFeedbackBuild.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <limits>
#include <span>
#include <stdexcept>

namespace tavro {
namespace {

struct InjectedPostApplyFailure : std::runtime_error {
    InjectedPostApplyFailure() : std::runtime_error("injected post-apply failure") {}
};

constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();

std::uint64_t advanced(std::uint64_t value, std::uint64_t by) {
    if (by > kMost - value) {
        throw std::overflow_error("session counter limit reached");
    }
    return value + by;
}

// A command that a saved history could not carry never enters the campaign.
bool passesCommandStream(const Command& command) {
    try {
        const std::vector<std::uint8_t> bytes =
            encodeCommandStream(std::span(&command, 1), kCurrentCommandStreamVersion);
        decodeCommandStream(bytes);
        return true;
    } catch (const SerializationError&) {
        return false;
    }
}

// Settlements are recorded for the polity that first held them: a city captured in this very command
// counts for the polity that lost it.
void recordNewSettlements(const SimulationState& applied,
                          std::map<EntityId, RetainedSettlementRecord>& records) {
    for (const Settlement& settlement : applied.settlements()) {
        if (records.contains(settlement.id)) {
            continue;
        }
        EntityId polity = settlement.ownerPolity;
        for (const DomainEvent& event : applied.domainEvents()) {
            const auto* captured = std::get_if<SettlementCapturedEvent>(&event);
            if (captured != nullptr && captured->settlement == settlement.id) {
                polity = captured->previousOwner;
                break;
            }
        }
        std::uint32_t ordinal = 0;
        for (const auto& [id, record] : records) {
            ordinal += record.polity == polity ? 1 : 0;
        }
        records.emplace(settlement.id, RetainedSettlementRecord{settlement.id, polity, ordinal});
    }
}

// How the successor comes by the window: a copy, when the current record stays in use beside it, or the
// window itself, slid in place, when the successor replaces the current record.
enum class WindowHandover : std::uint8_t { Copy, Take };

// Where the window's sequences stand once the command's events are in; it throws on a counter at its limit.
struct WindowSlide {
    std::uint64_t oldest;
    std::uint64_t next;
    std::uint64_t expired;
};

WindowSlide plannedSlide(const CampaignSessionState& current, std::uint64_t added) {
    const std::uint64_t next = advanced(current.nextEventSequence, added);
    const std::uint64_t held = current.retainedEvents().size() + added;
    const std::uint64_t expired = held > current.eventWindowCapacity ? held - current.eventWindowCapacity : 0;
    return WindowSlide{advanced(current.oldestEventSequence, expired), next, expired};
}

// Appends the events and lets the expired ones go. They stay at the front until they outnumber the
// window, then go together: each event is moved about once however long the window slides.
void slideEventWindow(CampaignSessionState& next, const WindowSlide& slide,
                      std::vector<presentation_v9::PresentationEvent>&& added) noexcept {
    for (presentation_v9::PresentationEvent& event : added) {
        next.eventWindow.push_back(std::move(event));
    }
    next.eventWindowStart += static_cast<std::size_t>(slide.expired);
    if (next.eventWindowStart > next.eventWindowCapacity) {
        next.eventWindow.erase(next.eventWindow.begin(),
                               next.eventWindow.begin() + static_cast<std::ptrdiff_t>(next.eventWindowStart));
        next.eventWindowStart = 0;
    }
    next.oldestEventSequence = slide.oldest;
    next.nextEventSequence = slide.next;
}

// Where the state the command is applied to comes from: a copy of the held one, which stays the current
// record's (the surface and the climate, the bulk of a large world, are shared with the copy, not
// copied), or the held one itself, for a record that a failure discards whole.
enum class StateSource : std::uint8_t { Copy, Take };

SimulationState stateToApply(CampaignSessionState& current, StateSource source) {
    const SimulationState& held = decodeSessionState(current);
    if (source == StateSource::Copy) {
        return held;
    }
    SimulationState taken = std::move(current.decoded->state);
    current.decoded.reset();
    return taken;
}

std::unique_ptr<CampaignSessionState> successorOf(CampaignSessionState& current, const Command& command,
                                                  CommandVerdict& verdict, WindowHandover handover,
                                                  StateSource source = StateSource::Copy) {
    auto next = std::make_unique<CampaignSessionState>();
    next->seed = current.seed;
    next->eventWindowCapacity = current.eventWindowCapacity;
    next->playerPolity = current.playerPolity;
    next->spareTiles = std::move(current.spareTiles);
    next->spareBytes = std::move(current.spareBytes);

    SimulationState applied = stateToApply(current, source);
    const CommandOutcome outcome = applied.applyCommand(command);

    next->retainedSettlements = current.retainedSettlements;
    recordNewSettlements(applied, next->retainedSettlements);
    if (next->playerPolity == 0 && !applied.polities().empty()) {
        next->playerPolity = applied.polities().front().id;
    }
    const bool injected = current.injectPostApplyFailure != 0;
    current.injectPostApplyFailure = 0;
    if (injected) {
        throw InjectedPostApplyFailure();
    }

    next->commands = current.commands.with(command);
    next->warfareFeedback = buildWarfareFeedback(applied.domainEvents(), next->playerPolity,
                                                 next->commands.count(), applied.turnCounter());
    next->boundaries = current.boundaries;
    for (const TurnBoundary& boundary : applied.turnBoundaries()) {
        next->boundaries = next->boundaries.with(boundary);
    }
    std::vector<presentation_v9::PresentationEvent> added;
    const PolitySight sight(applied, next->playerPolity);
    if (presentation_v9::buildPresentationEvents(applied, next->playerPolity, sight, applied.domainEvents(),
                                                 added) != PresentationBuildStatus::Built) {
        throw std::runtime_error("presentation event build failed");
    }
    const WindowSlide slide = plannedSlide(current, added.size());
    if (handover == WindowHandover::Copy) {
        const std::span<const presentation_v9::PresentationEvent> retained = current.retainedEvents();
        next->eventWindow.reserve(retained.size() + added.size());
        next->eventWindow.assign(retained.begin(), retained.end());
    } else {
        // Room for the new events now, while the window is still the current record's: nothing after
        // the handover below may throw. The room grows by doubling, as pushing would grow it.
        const std::size_t needed = current.eventWindow.size() + added.size();
        if (needed > current.eventWindow.capacity()) {
            current.eventWindow.reserve(std::max(needed, 2 * current.eventWindow.capacity()));
        }
    }
    // The state is what the successor's bytes stand for: they, the hash and the snapshot are made from it
    // when first asked (a save, a replay check, the view). A decode starts without the history the bytes
    // do not carry.
    applied.domainEvents().clear();
    applied.turnPhaseLog().clear();
    applied.turnBoundaries().clear();
    auto made = std::make_shared<DecodedSessionState>(DecodedSessionState{std::move(applied)});
    verdict = outcome.rejection ? CommandVerdict::refused(*outcome.rejection)
                                : CommandVerdict::accepted(outcome.createdEntity);
    if (handover == WindowHandover::Take) {
        next->eventWindow = std::move(current.eventWindow);
        next->eventWindowStart = current.eventWindowStart;
        current.eventWindow.clear();
        current.eventWindowStart = 0;
    }
    slideEventWindow(*next, slide, std::move(added));
    next->setState(std::move(made));
    return next;
}

} // namespace

std::uint8_t CampaignSession::submitCommand(const Command& command, CampaignSession& successor,
                                            CommandVerdict& verdict) {
    if (!state_) {
        return kSessionNoCampaign;
    }
    if (&successor == this) {
        return kSessionBadArgument;
    }
    try {
        if (!passesCommandStream(command)) {
            return kSessionBadArgument;
        }
        CommandVerdict built;
        std::unique_ptr<CampaignSessionState> next =
            successorOf(*state_, command, built, WindowHandover::Copy);
        successor.state_ = std::move(next);
        verdict = built;
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

std::uint8_t CampaignSession::commitToHistory(const Command& command) {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        if (!passesCommandStream(command)) {
            return kSessionBadArgument;
        }
        CommandVerdict verdict;
        state_ = successorOf(*state_, command, verdict, WindowHandover::Take, StateSource::Take);
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

// The successor replaces this record, so it takes the window over in place of a copy.
std::uint8_t CampaignSession::submitAndCommit(const Command& command, CommandVerdict& verdict) {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        if (!passesCommandStream(command)) {
            return kSessionBadArgument;
        }
        CommandVerdict built;
        std::unique_ptr<CampaignSessionState> next =
            successorOf(*state_, command, built, WindowHandover::Take);
        state_ = std::move(next);
        verdict = built;
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace tavro

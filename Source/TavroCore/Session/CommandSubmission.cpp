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

// The state the command is applied to. The successor takes over from the current record, so the record's
// decode itself is taken when nothing else holds it or reads it, in place of a copy of the whole state; a
// record left without its decode decodes its bytes again if it is asked anything after all.
SimulationState stateToApply(CampaignSessionState& current) {
    const SimulationState& held = decodeSessionState(current);
    if (current.decoded.use_count() != 1 || current.readings != 0) {
        return held;
    }
    SimulationState taken = std::move(current.decoded->state);
    current.decoded.reset();
    current.decodeChecked = false;
    return taken;
}

// What a successor is made with: everything, or only what the next command and the history need.
enum class SuccessorParts : std::uint8_t { Whole, HistoryOnly };

std::unique_ptr<CampaignSessionState> successorOf(CampaignSessionState& current, const Command& command,
                                                  CommandVerdict& verdict, SuccessorParts parts,
                                                  WindowHandover handover) {
    auto next = std::make_unique<CampaignSessionState>();
    next->seed = current.seed;
    next->eventWindowCapacity = current.eventWindowCapacity;
    next->playerPolity = current.playerPolity;
    next->spareTiles = std::move(current.spareTiles);

    SimulationState applied = stateToApply(current);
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

    // The hash and the snapshot wait until they are asked for (a save, a replay check, the view).
    if (parts == SuccessorParts::Whole) {
        next->stateBytes = std::move(current.spareBytes);
        applied.writeCanonical(next->stateBytes);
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
    // The session wrote these bytes from this very state: kept as their decode, it spares the next query
    // and submission a decode. A decode starts without the history the bytes do not carry. A successor
    // made for the history alone has no bytes yet, and its state stands for that empty encoding until
    // the next whole submission writes it.
    applied.domainEvents().clear();
    applied.turnPhaseLog().clear();
    applied.turnBoundaries().clear();
    next->decoded =
        std::make_shared<DecodedSessionState>(DecodedSessionState{next->stateBytes, std::move(applied)});
    verdict = outcome.rejection ? CommandVerdict::refused(*outcome.rejection)
                                : CommandVerdict::accepted(outcome.createdEntity);
    if (handover == WindowHandover::Take) {
        next->eventWindow = std::move(current.eventWindow);
        next->eventWindowStart = current.eventWindowStart;
        current.eventWindow.clear();
        current.eventWindowStart = 0;
    }
    slideEventWindow(*next, slide, std::move(added));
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
            successorOf(*state_, command, built, SuccessorParts::Whole, WindowHandover::Copy);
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
        state_ = successorOf(*state_, command, verdict, SuccessorParts::HistoryOnly, WindowHandover::Take);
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
            successorOf(*state_, command, built, SuccessorParts::Whole, WindowHandover::Take);
        state_ = std::move(next);
        verdict = built;
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace tavro

#include "ScriptedPlayer.h"

#include "ScriptedPace.h"

#include "Platform/UI/Button.h"
#include "Rules/Arts.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include <algorithm>
#include <cstdio>

// The scripted player's supply caravan: trained once Weaving is mastered, then given a route to a forward
// camp.
namespace tavro::game::scripted {
namespace {

using platform::Key;

// The letter of the city decisions screen that queues a Supply Caravan.
constexpr Key kSupplyCaravanKey = Key::V;
constexpr std::uint8_t kSupplyCaravanProject = 15;
// City keys pressed in search of a town that can train the caravan.
constexpr int kMostCityKeys = 12;
// Turns given to the town to train the caravan it queued.
constexpr std::uint64_t kTurnsToTrainTheCaravan = 40;
// Among the caravan's order buttons on the command card, in reading order: skip, then the supply route's
// source city.
constexpr std::size_t kSupplyRouteButton = 1;

bool hasMasteredWeaving(const saga::FTavroCampaignSession& holder) {
    return ((holder.GetResearchState().masteredArts >> (tavro::kWeavingArt - 1)) & 1u) != 0;
}

} // namespace

std::vector<platform::Vector2> ScriptedPlayer::buttonsWithin(platform::UiRect area) const {
    // The buttons under a grid of points, each once, at its centre, in reading order.
    constexpr float kStep = 6.0f;
    // Hit tests and laid-out rectangles are both in window pixels, whatever the interface's scale.
    std::vector<std::pair<const platform::Widget*, platform::Vector2>> found;
    for (float y = area.top; y < area.top + area.height; y += kStep) {
        for (float x = area.left; x < area.left + area.width; x += kStep) {
            for (const auto& entry : game_.interface().hitTest({x, y})) {
                // Disabled ones too: the layout places them all.
                if (dynamic_cast<const platform::Button*>(entry.widget.get()) == nullptr) {
                    continue;
                }
                const platform::UiRect rect = entry.geometry.windowRect();
                const platform::Vector2 centre{rect.left + rect.width * 0.5, rect.top + rect.height * 0.5};
                if (std::none_of(found.begin(), found.end(),
                                 [&](const auto& seen) { return seen.first == entry.widget.get(); })) {
                    found.emplace_back(entry.widget.get(), centre);
                }
            }
        }
    }
    std::vector<platform::Vector2> centres;
    for (const auto& [widget, centre] : found) {
        centres.push_back(centre);
    }
    std::stable_sort(centres.begin(), centres.end(), [](platform::Vector2 a, platform::Vector2 b) {
        return std::lround(a.y) != std::lround(b.y) ? a.y < b.y : a.x < b.x;
    });
    return centres;
}

std::optional<platform::UiRect> ScriptedPlayer::windowRectOf(const platform::Widget* widget) const {
    if (widget == nullptr) {
        return std::nullopt;
    }
    const std::vector<platform::WidgetHost::PathEntry> path = game_.interface().pathTo(*widget);
    if (path.empty()) {
        return std::nullopt;
    }
    return path.back().geometry.windowRect();
}

IntentStep ScriptedPlayer::queueSupplyCaravan() {
    saga::ATavroPlayerController& owner = *controller();
    saga::STavroGameShell& host = *shell();
    saga::FTavroCampaignSession& holder = *session();
    if (phase_ == 0) {
        // The caravan waits for Weaving; the rival's meeting ends the wait, as it ends the exploring, and
        // a run without the rival waits no longer than its save.
        const bool ready = hasMasteredWeaving(holder) || holder.CanOpenDiplomacy();
        const std::uint64_t lastTurn =
            options_.diplomacy ? kLastTurnToMeetTheRival : options_.turnsBeforeSave;
        const IntentStep step = playTurnsUntil(ready, lastTurn);
        if (step != IntentStep::Done) {
            return step;
        }
        if (!hasMasteredWeaving(holder)) {
            return skip("Weaving was not mastered by turn " + std::to_string(holder.GetTurn()) +
                        ": no supply caravan");
        }
        phase_ = 1;
        tries_ = 0;
    }
    if (phase_ == 1) {
        if (tries_ == 0 && clearPrompts()) {
            return IntentStep::Continue;
        }
        if (tries_++ > kMostCityKeys) {
            std::string notes;
            for (const auto& town : holder.GetPresentation().settlements) {
                if (town.owned != 0) {
                    notes += " " + holder.GetCityName(town.id) + ": " +
                             owner.GetProductionQueueNote(town.id) + ".";
                }
            }
            return skip("no town's decisions could queue a supply caravan:" + notes);
        }
        // A town whose queue waits on a project it cannot start would never reach the caravan.
        const tavro::EntityId shown = host.HasInspectedCity()      ? host.GetInspectedCity()
                                      : host.IsCityDashboardOpen() ? host.GetSelectedCity()
                                                                   : owner.GetSelectedSettlement();
        const auto& towns = holder.GetPresentation().settlements;
        const bool waits = std::any_of(towns.begin(), towns.end(), [&](const auto& town) {
            return town.id == shown && town.project == 0 && !owner.GetProductionQueue(shown).empty();
        });
        if (host.HasInspectedCity()) {
            return waits ? pressThen(Key::Escape, 1, kReactFrames) : goOn(2, kSettleFrames);
        }
        // The city key opens a town's dashboard, whose O opens its decisions.
        if (host.IsCityDashboardOpen()) {
            return pressThen(waits ? Key::Escape : Key::O, 1, kReactFrames);
        }
        return pressThen(Key::C, 1, kReactFrames);
    }
    const tavro::EntityId city = host.GetInspectedCity();
    // An idle town starts the caravan at once; a busy one plans it.
    const auto queued = [&] {
        const auto queue = owner.GetProductionQueue(city);
        const auto& towns = holder.GetPresentation().settlements;
        return std::find(queue.begin(), queue.end(), kSupplyCaravanProject) != queue.end() ||
               std::any_of(towns.begin(), towns.end(), [&](const auto& town) {
                   return town.id == city && town.project == kSupplyCaravanProject;
               });
    };
    if (phase_ == 2) {
        input_.press(kSupplyCaravanKey);
        return goOn(3, kReactFrames);
    }
    if (!queued()) {
        return fail("V did not queue a supply caravan: " + owner.GetProductionQueueNote(city));
    }
    caravanTown_ = city;
    caravanQueuedTurn_ = holder.GetTurn();
    input_.press(Key::Escape);
    wait(kReactFrames);
    return IntentStep::Done;
}

IntentStep ScriptedPlayer::routeSupplyCaravan() {
    saga::ATavroPlayerController& owner = *controller();
    saga::STavroGameShell& host = *shell();
    saga::FTavroCampaignSession& holder = *session();
    if (caravanTown_ == 0) {
        return IntentStep::Done;
    }
    tavro::EntityId caravan = 0;
    for (const tavro::EntityId party : holder.GetSettlerPartyIds()) {
        caravan = caravan == 0 && holder.IsSupplyCaravan(party) ? party : caravan;
    }
    if (phase_ == 0) {
        const IntentStep step = playTurnsUntil(
            caravan != 0, std::max(caravanQueuedTurn_ + kTurnsToTrainTheCaravan, holder.GetTurn()));
        if (step != IntentStep::Done) {
            return step;
        }
        if (caravan == 0) {
            return skip("the town trained no supply caravan by turn " + std::to_string(holder.GetTurn()));
        }
        phase_ = 1;
        tries_ = 0;
    }
    if (caravan == 0) {
        return fail("the supply caravan was lost before its route");
    }
    switch (phase_) {
    case 1:
        if (clearPrompts()) {
            return IntentStep::Continue;
        }
        if (owner.GetSelectedPartyId() == caravan && owner.IsSupplyCaravanSelected()) {
            tries_ = 0;
            return goOn(2, kSettleFrames);
        }
        if (tries_++ > 40) {
            return fail("the supply caravan could not be selected");
        }
        // The next-unit key goes through the parties and units in a fixed order.
        return pressThen(Key::Period, 1, kReactFrames);
    case 2: {
        const std::optional<platform::UiRect> card = windowRectOf(host.GetCommandCardBox().get());
        if (!card) {
            return fail("the caravan's command card is not laid out");
        }
        const std::vector<platform::Vector2> buttons = buttonsWithin(*card);
        if (buttons.size() <= kSupplyRouteButton) {
            return fail("the caravan's card shows " + std::to_string(buttons.size()) + " order buttons");
        }
        input_.click(buttons[kSupplyRouteButton]);
        return goOn(3, kSettleFrames);
    }
    case 3: {
        if (!host.IsSupplyRouteMenuOpen() || !host.GetSupplyRouteMenuBox()) {
            return fail("the card's supply route button opened no menu of source cities");
        }
        // The menu's first button loads from the first of the player's towns.
        const std::optional<platform::UiRect> menu = windowRectOf(host.GetSupplyRouteMenuBox().get());
        if (!menu) {
            return fail("the menu of source cities is not laid out");
        }
        const std::vector<platform::Vector2> sources = buttonsWithin(*menu);
        if (sources.empty()) {
            return fail("the menu of source cities holds no button");
        }
        input_.click(sources.front());
        return goOn(4, kSettleFrames);
    }
    case 4: {
        if (!owner.SupplyRouteTargeting || owner.SupplyRouteSource == 0) {
            return fail("choosing a source city did not ask for the camp");
        }
        // The camp: open land a few steps from the source that the route may reach, as the window shows it.
        const tavro::HexCoord source = [&] {
            for (const auto& town : holder.GetPresentation().settlements) {
                if (town.id == owner.SupplyRouteSource) {
                    return town.location;
                }
            }
            return tavro::HexCoord{};
        }();
        for (int reach = 2; reach <= 4; ++reach) {
            for (std::int32_t dq = -reach; dq <= reach; ++dq) {
                for (std::int32_t dr = -reach; dr <= reach; ++dr) {
                    const tavro::HexCoord camp{source.q + dq, source.r + dr};
                    if (tavro::hexDistance(source, camp) != static_cast<std::uint32_t>(reach) ||
                        !isOpenKnownLand(camp) ||
                        !holder.ValidateSupplyRoute(caravan, owner.SupplyRouteSource, camp.q, camp.r)
                             .empty()) {
                        continue;
                    }
                    if (const std::optional<platform::Vector2> point = screenPointOf(camp)) {
                        revisionBefore_ = holder.GetRevision();
                        input_.click(*point);
                        return goOn(5, kSettleFrames);
                    }
                }
            }
        }
        return skip("no camp for the supply caravan on the open map");
    }
    default: {
        const auto status = holder.FindSupplyCaravanStatus(caravan);
        if (holder.GetRevision() == revisionBefore_ || status.Found == 0 ||
            status.Value.caravan.sourceSettlement == 0) {
            return fail("the click on the camp gave the caravan no route: " + owner.StatusText);
        }
        std::fprintf(stderr, "Scripted game: the supply caravan runs from %s to a camp at (%d, %d).\n",
                     holder.GetCityName(status.Value.caravan.sourceSettlement).c_str(),
                     status.Value.caravan.destination.q, status.Value.caravan.destination.r);
        return IntentStep::Done;
    }
    }
}

} // namespace tavro::game::scripted

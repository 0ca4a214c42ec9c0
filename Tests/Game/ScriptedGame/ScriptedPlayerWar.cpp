#include "ScriptedPlayer.h"

#include "ScriptedPace.h"

#include "Session/DiplomacyQueryRecords.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include <algorithm>
#include <cstdio>

// The scripted player's dealings with the rival: the envoy, the war, its strikes and the peace.
namespace tavro::game::scripted {
namespace {

using platform::Key;

// Turns the war gives the player's units to come within reach of an enemy.
constexpr std::uint64_t kTurnsToFindAnEnemy = 15;
// The intents skipped with the envoy when there is no one to talk to: the war, the attack, the assault, the
// peace and its answer.
constexpr std::size_t kIntentsAfterTheEnvoy = 5;
// Turns the rival is given to make the peace that was offered.
constexpr std::uint64_t kTurnsForThePeace = 6;

} // namespace

IntentStep ScriptedPlayer::attackNearestEnemy() {
    return strikeNearestEnemy(false);
}

IntentStep ScriptedPlayer::assaultNearestEnemy() {
    return strikeNearestEnemy(true);
}

IntentStep ScriptedPlayer::strikeNearestEnemy(bool planned) {
    saga::ATavroPlayerController& owner = *controller();
    saga::FTavroCampaignSession& holder = *session();
    const char* what = planned ? "coordinated assault" : "attack";
    if (!holder.IsAtWar()) {
        return skip(std::string("no war: no ") + what);
    }
    if (phase_ == 0) {
        strikeUntilTurn_ = holder.GetTurn() + kTurnsToFindAnEnemy;
        phase_ = 1;
    }
    if (phase_ == 1) {
        // Turns go by until one of the player's units has a hostile within its reach.
        noteEnemySeen();
        attackerId_ = 0;
        for (const auto& unit : holder.GetPresentation().units) {
            if (unit.owned != 0 && unit.movement > 0 && owner.IsEnemyInReach(2, unit.id)) {
                attackerId_ = unit.id;
                break;
            }
        }
        if (attackerId_ == 0) {
            if (marchTowardEnemy()) {
                return IntentStep::Continue;
            }
            if (playTurnsUntil(false, strikeUntilTurn_) == IntentStep::Done) {
                return skip(std::string("no enemy came within reach: no ") + what);
            }
            return failed_ ? IntentStep::Failed : IntentStep::Continue;
        }
        phase_ = 2;
        tries_ = 0;
    }
    const presentation_v9::PresentationUnit* attacker = nullptr;
    for (const auto& unit : holder.GetPresentation().units) {
        attacker = unit.id == attackerId_ ? &unit : attacker;
    }
    if (phase_ == 3) {
        if (holder.GetRevision() != revisionBefore_ && !shell()->IsAssaultPlannerOpen()) {
            return IntentStep::Done;
        }
        if (planned && shell()->IsAssaultPlannerOpen()) {
            if (!plannerPictured_) {
                plannerPictured_ = true;
                picture("13-assault-planner");
                return IntentStep::Continue;
            }
            // Enter confirms the plan the planner proposes.
            input_.press(Key::Enter);
            wait(kSettleFrames);
            return tries_++ > 4 ? fail("the planner did not send its assault") : IntentStep::Continue;
        }
        return fail(std::string("the ") + what + " was not given");
    }
    if (attacker == nullptr) {
        phase_ = 1;
        return IntentStep::Continue;
    }
    if (owner.GetSelectedUnitId() != attackerId_) {
        if (tries_++ > 24) {
            return fail("the striking unit could not be selected");
        }
        clickOrNextUnit(attacker->location, tries_);
        return IntentStep::Continue;
    }
    // The nearest hostile hex, by hex distance.
    std::optional<tavro::HexCoord> target;
    int nearest = 0;
    for (const tavro::HexCoord hex : holder.GetHostileHexes()) {
        const int dq = hex.q - attacker->location.q;
        const int dr = hex.r - attacker->location.r;
        const int distance = (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
        if (!target || distance < nearest) {
            target = hex;
            nearest = distance;
        }
    }
    const std::optional<platform::Vector2> point = target ? screenPointOf(*target) : std::nullopt;
    if (!point) {
        return skip(std::string("the enemy in reach is not on the open map: no ") + what);
    }
    if (planned && !owner.CanPlanAssaultWithSelectedUnit()) {
        return skip("the striking unit cannot plan an assault");
    }
    revisionBefore_ = holder.GetRevision();
    // X aims an attack, Shift+X the planner's; the click on the enemy gives it.
    if (planned) {
        input_.chord(Key::LeftShift, Key::X);
    } else {
        input_.press(Key::X);
    }
    input_.click(*point);
    phase_ = 3;
    tries_ = 0;
    wait(kSettleFrames);
    return IntentStep::Continue;
}

void ScriptedPlayer::noteEnemySeen() {
    const saga::FTavroCampaignSession& holder = *session();
    // The hostile nearest to any of the player's units; the last one seen stays the goal once out of sight.
    std::optional<tavro::HexCoord> nearest;
    std::uint32_t nearestDistance = 0;
    for (const tavro::HexCoord hostile : holder.GetHostileHexes()) {
        for (const auto& unit : holder.GetPresentation().units) {
            if (unit.owned != 0 &&
                (!nearest || tavro::hexDistance(unit.location, hostile) < nearestDistance)) {
                nearest = hostile;
                nearestDistance = tavro::hexDistance(unit.location, hostile);
            }
        }
    }
    if (nearest) {
        enemySeenAt_ = nearest;
    }
}

bool ScriptedPlayer::marchTowardEnemy() {
    saga::ATavroPlayerController& owner = *controller();
    saga::FTavroCampaignSession& holder = *session();
    if (!enemySeenAt_) {
        return false;
    }
    if (holder.GetTurn() != marchTurn_) {
        marchTurn_ = holder.GetTurn();
        marchedThisTurn_.clear();
    }
    const auto& snapshot = holder.GetPresentation();
    // Each town keeps the first of the units that stand in it.
    const auto keptHome = [&snapshot](const presentation_v9::PresentationUnit& unit) {
        const bool inTown =
            std::any_of(snapshot.settlements.begin(), snapshot.settlements.end(),
                        [&](const auto& town) { return town.owned != 0 && town.location == unit.location; });
        return inTown && std::none_of(snapshot.units.begin(), snapshot.units.end(), [&](const auto& other) {
                   return other.owned != 0 && other.location == unit.location && other.id < unit.id;
               });
    };
    // The group: every land unit on no journey and not exploring, one after the other.
    const presentation_v9::PresentationUnit* marcher = nullptr;
    for (const auto& unit : snapshot.units) {
        if (unit.owned != 0 && unit.movement > 0 && holder.GetUnitDomain(unit.id) == 1 &&
            !owner.IsAutoExploring(unit.id) && !owner.StandingOrders.contains(unit.id) &&
            !marchedThisTurn_.contains(unit.id) && !keptHome(unit) &&
            tavro::hexDistance(unit.location, *enemySeenAt_) > 1) {
            marcher = &unit;
            break;
        }
    }
    if (marcher == nullptr) {
        return false;
    }
    if (owner.GetSelectedUnitId() != marcher->id) {
        // The next-unit key goes through the player's parties and units in a fixed order.
        if (++marchSelectTries_ > 40) {
            marchedThisTurn_.insert(marcher->id);
            marchSelectTries_ = 0;
        }
        input_.press(Key::Period);
        wait(kReactFrames);
        return true;
    }
    marchSelectTries_ = 0;
    marchedThisTurn_.insert(marcher->id);
    // The furthest open land on the way to the enemy that the window shows.
    const int steps = static_cast<int>(tavro::hexDistance(marcher->location, *enemySeenAt_));
    const saga::MapPlaneVector from = saga::HexCentreOnPlane(marcher->location);
    const saga::MapPlaneVector to = saga::HexCentreOnPlane(*enemySeenAt_);
    for (int step = steps; step > 0; --step) {
        const double part = static_cast<double>(step) / steps;
        const tavro::HexCoord on =
            saga::WorldToHex(from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part,
                             static_cast<float>(saga::kMapHexSize));
        if (const std::optional<platform::Vector2> point = screenPointOf(on); point && isOpenKnownLand(on)) {
            trace("a unit marches toward the enemy");
            input_.press(Key::M);
            input_.click(*point);
            wait(kSettleFrames);
            return true;
        }
    }
    return true;
}

IntentStep ScriptedPlayer::talkToRival() {
    saga::ATavroPlayerController& owner = *controller();
    switch (phase_) {
    case 0:
        if (!options_.diplomacy) {
            next_ += kIntentsAfterTheEnvoy;
            return skip("the run leaves diplomacy and war out");
        }
        if (!session()->CanOpenDiplomacy()) {
            // Nothing to talk about with a rival not met yet: the run says so and plays on.
            // The war, its strikes and the peace are skipped with it.
            next_ += kIntentsAfterTheEnvoy;
            return skip("the rival was not met by turn " + std::to_string(session()->GetTurn()) +
                        ": no envoy, no war");
        }
        if (clearPrompts()) {
            return IntentStep::Continue;
        }
        return pressThen(Key::F3, 1, kSettleFrames);
    case 1:
        if (!owner.IsDiplomacyOpen()) {
            return fail("F3 did not open the diplomacy screen");
        }
        picture("07-diplomacy");
        // At peace W declares war, so only that button may name it; the greyed peace button shows no key.
        if (const std::vector<std::string> named = drawnTextsHolding("[W]");
            named.size() != 1 || !named.front().starts_with("DECLARE WAR")) {
            std::string seen;
            for (const std::string& text : named) {
                seen += " '" + text + "'";
            }
            return fail("at peace the council names W on" +
                        (seen.empty() ? std::string(" no button") : seen));
        }
        phase_ = 2;
        return IntentStep::Continue;
    case 2:
        revisionBefore_ = session()->GetRevision();
        return pressThen(Key::E, 3, kReactFrames);
    case 3:
        envoySent_ = session()->GetRevision() != revisionBefore_;
        if (!envoySent_) {
            const auto slot = static_cast<std::size_t>(tavro::DiplomaticActionSlot::SendEnvoy);
            const tavro::CommandVerdict& verdict = session()->GetDiplomaticEvidence().actionVerdicts[slot];
            skip("no envoy could be sent: " + std::string(verdict.message.data(), verdict.length));
        }
        return pressThen(Key::Escape, 4, kReactFrames);
    default:
        if (owner.IsDiplomacyOpen()) {
            input_.press(Key::Escape);
            wait(kReactFrames);
            return IntentStep::Continue;
        }
        return IntentStep::Done;
    }
}

IntentStep ScriptedPlayer::declareWar() {
    saga::ATavroPlayerController& owner = *controller();
    switch (phase_) {
    case 0:
        if (clearPrompts()) {
            return IntentStep::Continue;
        }
        return pressThen(Key::F3, 1, kSettleFrames);
    case 1:
        // W asks, Enter confirms.
        input_.press(Key::W);
        return pressThen(Key::Enter, 2, kSettleFrames);
    default:
        if (!session()->IsAtWar()) {
            return fail("the war was not declared");
        }
        if (owner.IsDiplomacyOpen()) {
            input_.press(Key::Escape);
            wait(kReactFrames);
            return IntentStep::Continue;
        }
        return IntentStep::Done;
    }
}

IntentStep ScriptedPlayer::offerPeace() {
    saga::ATavroPlayerController& owner = *controller();
    switch (phase_) {
    case 0:
        if (!session()->IsAtWar()) {
            return skip("no war to end: no peace offered");
        }
        if (clearPrompts()) {
            return IntentStep::Continue;
        }
        return pressThen(Key::F3, 1, kSettleFrames);
    case 1:
        if (!owner.IsDiplomacyOpen()) {
            return fail("F3 did not open the diplomacy screen in the war");
        }
        revisionBefore_ = session()->GetRevision();
        // At war, W offers peace.
        return pressThen(Key::W, 2, kSettleFrames);
    default:
        if (owner.IsDiplomacyOpen()) {
            input_.press(Key::Escape);
            wait(kReactFrames);
            return IntentStep::Continue;
        }
        if (session()->GetRevision() == revisionBefore_) {
            return skip("the council took no peace offer");
        }
        peaceOffered_ = true;
        return IntentStep::Done;
    }
}

IntentStep ScriptedPlayer::hearAnswerToPeace() {
    saga::ATavroPlayerController& owner = *controller();
    saga::FTavroCampaignSession& holder = *session();
    if (!peaceOffered_) {
        return IntentStep::Done;
    }
    switch (phase_) {
    case 0:
        peaceOfferTurn_ = holder.GetTurn();
        phase_ = 1;
        [[fallthrough]];
    case 1: {
        if (!holder.IsAtWar()) {
            std::fprintf(stderr, "Scripted game: the peace holds from turn %llu.\n",
                         static_cast<unsigned long long>(holder.GetTurn()));
            return IntentStep::Done;
        }
        // The rival answers in its turn; an offer of its own is accepted on the diplomacy screen.
        const tavro::RelationSummary& relation = holder.GetRivalRelation();
        if (relation.peaceOfferPending != 0 &&
            relation.peaceOfferFrom != holder.GetPlayerCivilization().Polity) {
            if (clearPrompts()) {
                return IntentStep::Continue;
            }
            return pressThen(Key::F3, 2, kSettleFrames);
        }
        const IntentStep step = playTurnsUntil(false, peaceOfferTurn_ + kTurnsForThePeace);
        if (step == IntentStep::Done) {
            return skip("the rival kept the war in the " + std::to_string(kTurnsForThePeace) +
                        " turns after the peace offer");
        }
        return step;
    }
    case 2:
        if (!owner.IsDiplomacyOpen()) {
            return fail("F3 did not open the diplomacy screen for the rival's peace");
        }
        // A accepts what the rival offers.
        return pressThen(Key::A, 3, kSettleFrames);
    default:
        if (owner.IsDiplomacyOpen()) {
            input_.press(Key::Escape);
            wait(kReactFrames);
            return IntentStep::Continue;
        }
        return holder.IsAtWar() ? fail("A did not accept the rival's peace") : goOn(1, 0);
    }
}

} // namespace tavro::game::scripted

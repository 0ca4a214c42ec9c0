/*
 * Tests how the supply step of an upkeep changes ammunition, health and the isolation count. A
 * case builds a board for one gameplay revision, places a unit at a distance that yields the
 * wanted supply status, calls applySupplyEffects and then reads the unit, the isolation records
 * and the domain events back from the same state. State carries over between calls, so the
 * multi-upkeep tests clear the events before the next step and let the isolation count build up.
 */
#include "Play/Supply/SupplyBoard.h"

#include "Play/Supply/SupplyRules.h"
#include "Rules/Arts.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace tavro::test {
namespace {

// Supply records and test parameters hold the status as a raw byte, so the enum values are cast
// once here and compared as numbers.
constexpr auto kSupplied = static_cast<std::uint8_t>(SupplyStatus::Supplied);
constexpr auto kStrained = static_cast<std::uint8_t>(SupplyStatus::Strained);
constexpr auto kCutOff = static_cast<std::uint8_t>(SupplyStatus::CutOff);

// Where a unit stands for each supply status, seen from the capital at (0, 0).
HexCoord standingFor(std::uint8_t status) {
    // Land supply is full up to 4 steps and strained at 5 and 6, so 2, 5 and 8 steps fall inside
    // the three bands and not on their edges.
    return status == kSupplied ? HexCoord{2, 0} : status == kStrained ? HexCoord{5, 0} : HexCoord{8, 0};
}

// The id must belong to a unit on the board. The result refers to the unit held by the state, so a
// value needed after the next upkeep has to be copied out first.
const Unit& unitOf(const SimulationState& state, EntityId id) {
    const Unit* unit = findUnit(state.units(), id);
    EXPECT_NE(unit, nullptr);
    return *unit;
}

// Picks the attrition events out of the variant list and skips other kinds, so the counts in the
// tests do not depend on what else an upkeep reports. The events are copied, so they outlive a
// later clear of the state's list.
std::vector<IsolationAttritionEvent> attritionEvents(const SimulationState& state) {
    std::vector<IsolationAttritionEvent> events;
    for (const DomainEvent& event : state.domainEvents()) {
        if (const auto* attrition = std::get_if<IsolationAttritionEvent>(&event)) {
            events.push_back(*attrition);
        }
    }
    return events;
}

// The status does double duty: it chooses where the unit stands, and it is the value the board
// must then report for that place.
struct AmmunitionCase {
    const char* name;
    std::uint8_t status;
    std::uint8_t posture;
    std::uint8_t ammunitionAfter;
};

class AmmunitionResupply : public ::testing::TestWithParam<AmmunitionCase> {};

TEST_P(AmmunitionResupply, RefillsARestingArcherBySupply) {
    const AmmunitionCase& c = GetParam();
    SimulationState state = supplyBoard(22);
    const EntityId archer = placeUnit(state, kPlayer, UnitKind::Archer, standingFor(c.status), c.posture);
    // Starting from zero makes the final ammunition equal to the amount the step handed out.
    findUnit(state.units(), archer)->ammunition = 0;
    // Confirms that the chosen hex really gives the wanted status; otherwise a wrong refill could
    // come from the board and not from the resupply rule.
    ASSERT_EQ(state.unitSupplyRecord(archer).status, c.status);

    state.applySupplyEffects();

    EXPECT_EQ(unitOf(state, archer).ammunition, c.ammunitionAfter);
}

// An archer's full load is 3. Supplied and resting gives all 3, strained gives half rounded up, (3
// + 1) / 2 = 2, and cut off gives 0. The fortified case shows that good supply alone is not
// enough: the unit must be resting.
INSTANTIATE_TEST_SUITE_P(SupplyEffects, AmmunitionResupply,
                         ::testing::Values(AmmunitionCase{"Supplied", kSupplied, kPostureResting, 3},
                                           AmmunitionCase{"Strained", kStrained, kPostureResting, 2},
                                           AmmunitionCase{"CutOff", kCutOff, kPostureResting, 0},
                                           AmmunitionCase{"SuppliedButNotResting", kSupplied,
                                                          kPostureFortified, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A strained refill is worth 2, so an archer holding 2 would reach 4; the step has to stop at the
// full load of 3.
TEST(SupplyEffects, ResupplyNeverFillsBeyondTheFullLoad) {
    SimulationState state = supplyBoard(22);
    const EntityId archer =
        placeUnit(state, kPlayer, UnitKind::Archer, standingFor(kStrained), kPostureResting);
    findUnit(state.units(), archer)->ammunition = 2;

    state.applySupplyEffects();

    EXPECT_EQ(unitOf(state, archer).ammunition, 3);
}

struct HealingCase {
    const char* name;
    // Healing rules depend on the revision: Herbal Lore adds to healing at 17 but not yet at 16.
    GameplayRevision revision;
    std::uint8_t status;
    std::uint8_t posture;
    bool herbalLore;
    std::int32_t healthBefore;
    std::int32_t healthAfter;
};

class UpkeepHealing : public ::testing::TestWithParam<HealingCase> {};

TEST_P(UpkeepHealing, DependsOnSupplyPostureAndHerbalLore) {
    const HealingCase& c = GetParam();
    SimulationState state = supplyBoard(c.revision);
    if (c.herbalLore) {
        masterArt(state, kPlayer, kHerbalLoreArt);
    }
    const EntityId unit =
        placeUnit(state, kPlayer, UnitKind::Warband, standingFor(c.status), c.posture, c.healthBefore);

    // The preview takes status and posture but no health, so it knows nothing of the cap. It is
    // read before the step runs, to compare the forecast with the healing that follows.
    const std::uint32_t preview = state.restHealing(kPlayer, c.status, c.posture);
    state.applySupplyEffects();

    EXPECT_EQ(unitOf(state, unit).health, c.healthAfter);
    // At the cap the gain is smaller than the forecast: 97 plus 25 would be 122, yet the unit
    // stops at 100 and gains 3. The comparison is therefore left out for a unit that ends at full
    // health.
    if (c.healthAfter < kMaxUnitHealth) {
        EXPECT_EQ(static_cast<std::int32_t>(preview), c.healthAfter - c.healthBefore);
    }
}

// Resting heals 15 when supplied and 10 when strained, while an awake or fortified unit gets 5.
// Herbal Lore adds 10 to resting only, giving 25 and 20. A cut-off unit heals nothing even with
// the art, and its health stays at 50 because attrition does not begin on the first upkeep.
INSTANTIATE_TEST_SUITE_P(
    SupplyEffects, UpkeepHealing,
    ::testing::Values(HealingCase{"SuppliedResting", 22, kSupplied, kPostureResting, false, 50, 65},
                      HealingCase{"SuppliedFortified", 22, kSupplied, kPostureFortified, false, 50, 55},
                      HealingCase{"StrainedResting", 22, kStrained, kPostureResting, false, 50, 60},
                      HealingCase{"StrainedAwake", 22, kStrained, kPostureNone, false, 50, 55},
                      HealingCase{"CutOffResting", 22, kCutOff, kPostureResting, true, 50, 50},
                      HealingCase{"HerbalLoreResting", 17, kSupplied, kPostureResting, true, 50, 75},
                      HealingCase{"HerbalLoreStrained", 22, kStrained, kPostureResting, true, 50, 70},
                      HealingCase{"HerbalLoreAwake", 22, kSupplied, kPostureNone, true, 50, 55},
                      HealingCase{"HerbalLoreBeforeItsRevision", 16, kSupplied, kPostureResting, true, 50,
                                  65},
                      HealingCase{"CappedAtFull", 17, kSupplied, kPostureResting, true, 97, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SupplyEffects, AttritionStartsAtTheThirdCutOffUpkeepAndNeverKills) {
    SimulationState state = supplyBoard(22);
    const EntityId unit =
        placeUnit(state, kPlayer, UnitKind::Warband, standingFor(kCutOff), kPostureNone, 25);
    const HexCoord at = standingFor(kCutOff);

    // Two upkeeps pass without loss, then 10 is taken each time: 25, 15, 5. The next loss would go
    // below zero, so health stops at 1 and stays there.
    const std::int32_t expectedHealth[] = {25, 25, 15, 5, 1, 1};
    for (std::size_t upkeep = 0; upkeep < std::size(expectedHealth); ++upkeep) {
        // Copied before the step, because the event must report the health from before the loss.
        const std::int32_t before = unitOf(state, unit).health;
        // Taken before the step, so the attrition event has to carry the very next sequence
        // number.
        const std::uint64_t sequence = state.nextDomainEventSequence();
        state.domainEvents().clear();
        state.applySupplyEffects();

        const auto turns = static_cast<std::uint8_t>(upkeep + 1);
        EXPECT_EQ(unitOf(state, unit).health, expectedHealth[upkeep]) << "upkeep " << turns;
        ASSERT_EQ(state.isolations().size(), 1u);
        EXPECT_EQ(state.isolations().front(), (IsolationRecord{unit, turns}));
        const std::vector<IsolationAttritionEvent> events = attritionEvents(state);
        if (turns < 3) {
            EXPECT_TRUE(events.empty()) << "upkeep " << turns;
            continue;
        }
        ASSERT_EQ(events.size(), 1u) << "upkeep " << turns;
        // The loss field holds the nominal 10 even when less is taken: the fifth upkeep goes from
        // 5 to 1, and the sixth still raises an event with 1 before and 1 after. The range of 6 is
        // the land limit.
        EXPECT_EQ(events.front(),
                  (IsolationAttritionEvent{.sequence = sequence,
                                           .ownerPolity = kPlayer,
                                           .unit = unit,
                                           .location = at,
                                           .healthBefore = static_cast<std::uint32_t>(before),
                                           .healthAfter = static_cast<std::uint32_t>(expectedHealth[upkeep]),
                                           .turnsIsolated = turns,
                                           .supplyStatus = kCutOff,
                                           .maximumSupplyRange = 6,
                                           .loss = 10}));
    }
}

TEST(SupplyEffects, TheIsolationCountStopsAtSixtyAndAttritionGoesOn) {
    SimulationState state = supplyBoard(22);
    const EntityId galley = placeUnit(state, kPlayer, UnitKind::WarGalley, {11, 0});
    for (int upkeep = 1; upkeep <= 70; ++upkeep) {
        // Health is restored before each step so that the loss stays visible. Left alone, the
        // galley would sink to the floor of 1 by the twelfth upkeep and the check for 90 would
        // fail.
        findUnit(state.units(), galley)->health = 100;
        state.domainEvents().clear();
        state.applySupplyEffects();
        const std::vector<IsolationAttritionEvent> events = attritionEvents(state);
        ASSERT_EQ(state.isolations().size(), 1u);
        // The count follows the upkeep number up to 60 and then holds, so upkeeps 61 to 70 still
        // read 60 while the attrition event keeps coming.
        EXPECT_EQ(state.isolations().front().turnsIsolated, std::min(upkeep, 60)) << "upkeep " << upkeep;
        EXPECT_EQ(events.size(), upkeep >= 3 ? 1u : 0u) << "upkeep " << upkeep;
        if (!events.empty()) {
            // Naval units report their own limit of 9, against 6 on land.
            EXPECT_EQ(events.front().maximumSupplyRange, 9);
            EXPECT_EQ(unitOf(state, galley).health, 90);
        }
    }
}

TEST(SupplyEffects, OneSuppliedUpkeepClearsTheCount) {
    SimulationState state = supplyBoard(22);
    const EntityId unit = placeUnit(state, kPlayer, UnitKind::Warband, standingFor(kCutOff));
    state.applySupplyEffects();
    state.applySupplyEffects();
    ASSERT_EQ(state.isolations().size(), 1u);

    // Strained supply is enough to end isolation. The record with its count of 2 is removed
    // outright, not set to zero, so a later cut-off starts counting afresh.
    findUnit(state.units(), unit)->location = standingFor(kStrained);
    state.applySupplyEffects();

    EXPECT_TRUE(state.isolations().empty());
}

TEST(SupplyEffects, DoNothingBeforeSupplyAndOccupation) {
    SimulationState state = supplyBoard(10);
    const EntityId unit =
        placeUnit(state, kPlayer, UnitKind::Archer, standingFor(kCutOff), kPostureResting, 40);
    findUnit(state.units(), unit)->ammunition = 0;
    // Copied after the ammunition is emptied, so comparing the units shows any refill, healing or
    // loss.
    const SimulationState before = state;

    state.applySupplyEffects();

    EXPECT_EQ(state.units(), before.units());
    // At revision 22 a cut-off unit gets an isolation record on its first upkeep, so an empty list
    // here shows that the step did not run at revision 10.
    EXPECT_TRUE(state.isolations().empty());
    EXPECT_TRUE(state.domainEvents().empty());
}

// The second argument is the full load. Strained supply gives half of it rounded up, so loads of 4
// and 3 both yield 2.
TEST(SupplyEffects, AmmunitionResupplyRule) {
    EXPECT_EQ(ammunitionResupply(kSupplied, 4), 4);
    EXPECT_EQ(ammunitionResupply(kStrained, 4), 2);
    EXPECT_EQ(ammunitionResupply(kStrained, 3), 2);
    EXPECT_EQ(ammunitionResupply(kCutOff, 3), 0);
}

} // namespace
} // namespace tavro::test

/*
 * Checks the text that FormatChronicleEntry writes for presentation events. Small builders make
 * the events that several cases share, chronicleCases pairs each event with its full expected
 * line, and one test formats them all. A line starts with the event's sequence number and a
 * headline; a reason follows after "\nWhy: ", except when a farm order stops. The numbers come
 * straight from the event's fields, so wording, signs and fallback names are what the cases pin
 * down.
 */
#include "TavroSaga/Session/TavroEventChronicle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga {
namespace {

namespace v9 = presentation_v9;

// restUnderSupply is passed to the formatter next to the event, because the event does not carry
// it. It is true in a single case, the one for resting under supply.
struct ChronicleCase {
    const char* name;
    v9::PresentationEvent event;
    bool restUnderSupply;
    std::string expected;
};

// Builds a fixed-point number from its stored integer. The chronicle prints that raw integer, so a
// case can state the same number in the event and in the text.
Fixed raw(std::int64_t value) {
    return Fixed::fromRaw(value);
}

// The source settlement decides the wording: a real id reads as an expansion with its threshold,
// and 0 reads as seeded. The other fields are the same for both, which shows that elevation
// appears just in the seeded line and the threshold just in the expansion line.
v9::PresentationPopulationPlaced placed(EntityId source) {
    v9::PresentationPopulationPlaced e;
    e.sequence = 4;
    e.populationGroup = 12;
    e.location = {3, -2};
    e.size = 5;
    e.terrainClass = 2;
    e.elevation = raw(-7);
    e.fertility = raw(9);
    e.selectionWeight = 11;
    e.sourceSettlement = source;
    e.sourceFocus = 2;
    e.thresholdTurns = 6;
    return e;
}

// The outcome is the one thing that varies. The line prints netFood as given and does not work it
// out from income and consumption, so -2 appears beside 7 and 5; it does agree with the store
// going from 10 to 8. Of the worked tiles the line uses the count, so three empty entries are
// enough.
v9::PresentationFoodResolved food(std::uint8_t outcome) {
    v9::PresentationFoodResolved e;
    e.sequence = 6;
    e.settlement = 20;
    e.outcome = outcome;
    e.foodIncome = 7;
    e.consumption = 5;
    e.netFood = -2;
    e.storedBefore = 10;
    e.storedAfter = 8;
    e.storageCapacity = 30;
    e.workedTiles.resize(3);
    e.sustenanceBonus = 1;
    e.populationBefore = 4;
    e.populationAfter = 4;
    return e;
}

// A trainedUnit of 0 means that no unit was made, and the line then leaves out the unit and its
// location.
v9::PresentationProjectCompleted completed(std::uint8_t project, EntityId unit) {
    return {.sequence = 9,
            .settlement = 20,
            .project = project,
            .trainedUnit = unit,
            .unitLocation = {1, 2},
            .cost = 12,
            .productionPerTurn = 3};
}

// The winner stays 2 for both outcomes, yet outcome 1 is expected to read VICTORY, so the heading
// follows the outcome and not the winner's id.
v9::PresentationMatchResolved match(std::uint8_t outcome, std::uint8_t condition) {
    return {.sequence = 14,
            .outcome = outcome,
            .playerPolity = 1,
            .winner = 2,
            .playerSettlements = 2,
            .playerSettlerParties = 1,
            .rivalSettlements = 3,
            .winningCondition = condition,
            .winnerScore = 900,
            .otherScore = 450};
}

// Kind 1 reads as resting and 2 as fortifying. The healing and the bonus are filled in for both,
// since both lines quote them in their reason.
v9::PresentationUnitPostureChanged posture(std::uint8_t kind) {
    return {.sequence = 15,
            .owner = 1,
            .unit = 40,
            .location = {-1, 1},
            .posture = kind,
            .previousPosture = 0,
            .movementLeft = 0,
            .restHealing = 15,
            .fortifyBonus = 25};
}

std::vector<ChronicleCase> chronicleCases() {
    std::vector<ChronicleCase> cases;
    cases.push_back(
        {"founded",
         v9::PresentationSettlementFounded{.sequence = 1,
                                           .settlement = 20,
                                           .location = {2, -1},
                                           .population = 3,
                                           .settledGroup = 12,
                                           .foundingGroup = 12,
                                           .founders = 3,
                                           .settlerParty = 8},
         false,
         "#1 Settlement 20 founded at (2, -1), population 3.\nWhy: population group 12 supplied 3 "
         "founders."});
    cases.push_back(
        {"focus",
         v9::PresentationFocusChanged{
             .sequence = 2, .settlement = 20, .newFocus = 4, .previousFocus = 1, .requestedFocus = 4},
         false,
         "#2 Settlement 20 chose Craft.\nWhy: focus changed from Sustenance to Craft; the selected "
         "effort now drives its authoritative turn effect."});
    // Focus 9 lies past the named values and must read as Unknown instead of indexing outside the
    // names. Focus 0 has a name of its own, Unassigned.
    cases.push_back(
        {"focus beyond the table",
         v9::PresentationFocusChanged{
             .sequence = 2, .settlement = 20, .newFocus = 9, .previousFocus = 0, .requestedFocus = 9},
         false,
         "#2 Settlement 20 chose Unknown.\nWhy: focus changed from Unassigned to Unknown; the "
         "selected effort now drives its authoritative turn effect."});
    // The river threshold is larger than 32 bits can hold, so it would come out wrong if it were
    // narrowed anywhere on the way into the text.
    v9::PresentationWorldGenerated world{.sequence = 0,
                                         .radius = 14,
                                         .seed = 909,
                                         .climateAlgorithmVersion = 3,
                                         .windDirection = 4,
                                         .rainfallReach = 6,
                                         .riverThreshold = 1234567890123};
    // The observer's climate counts go into a third line of their own, after the reason.
    world.knownClimate.knownTiles = 19;
    world.knownClimate.riverTiles = 2;
    cases.push_back({"world", world, false,
                     "#0 World generated — radius 14.\nWhy: campaign world seed 909 and requested radius 14; "
                     "climate algorithm v3, wind direction 4, rainfall reach 6, river threshold "
                     "1234567890123.\nObserver-known climate: 19 tiles and 2 rivers."});
    // The two cases that follow differ just in the source settlement, 20 and then 0.
    cases.push_back(
        {"expansion", placed(20), false,
         "#4 Population 12 expanded from settlement 20 to (3, -2), size 5.\nWhy: Expansion reached "
         "its 6-turn threshold; terrain 2, fertility raw 9, selection weight 11."});
    cases.push_back(
        {"seeded", placed(0), false,
         "#4 Population 12 seeded at (3, -2), size 5.\nWhy: terrain 2, elevation raw -7, fertility "
         "raw 9, selection weight 11."});
    // The change is printed with its sign between the sizes, giving 5 -2 → 3. The raw fertility is
    // -4294967296, which is minus 2 to the 32nd, so it checks that a negative number wider than 32
    // bits survives formatting.
    cases.push_back(
        {"population change",
         v9::PresentationPopulationChanged{.sequence = 5,
                                           .populationGroup = 12,
                                           .location = {0, 1},
                                           .sizeBefore = 5,
                                           .change = -2,
                                           .sizeAfter = 3,
                                           .fertility = raw(-4294967296),
                                           .carryingCapacity = 8,
                                           .responseRate = raw(5)},
         false,
         "#5 Population 12 at (0, 1): 5 -2 → 3.\nWhy: fertility raw -4294967296, carrying capacity 8, "
         "response rate raw 5."});
    cases.push_back(
        {"food", food(2), false,
         "#6 Settlement 20 resolved food: 7 income, 5 consumption, net -2; stored 10 → 8/30.\nWhy: 3 "
         "worked tile(s), Sustenance +1; population 4 → 4 (drew from storage)."});
    // The same meal with an outcome past the known ones: the figures stay and just the closing
    // words fall back to unknown outcome.
    cases.push_back(
        {"food outcome 9", food(9), false,
         "#6 Settlement 20 resolved food: 7 income, 5 consumption, net -2; stored 10 → 8/30.\nWhy: 3 "
         "worked tile(s), Sustenance +1; population 4 → 4 (unknown outcome)."});
    // Two blank route steps are enough because the line quotes their number. The cost of 3 differs
    // from the 2 steps, so mixing up the two would show.
    v9::PresentationExplorerMoved explorer{.sequence = 7,
                                           .issuer = 1,
                                           .explorer = 8,
                                           .from = {0, 0},
                                           .to = {2, -1},
                                           .owner = 1,
                                           .path = std::vector<PresentationRouteStep>(2),
                                           .routeCost = 3,
                                           .movementLeft = 1,
                                           .tilesDiscovered = 4};
    cases.push_back(
        {"explorer", explorer, false,
         "#7 Explorer 8 moved from (0, 0) to (2, -1).\nWhy: polity 1 followed 2 movement steps costing "
         "3; 1 movement remains and 4 new tiles were discovered."});
    // The turns are given to match the costs, 12 at 3 per turn making 4.
    cases.push_back(
        {"project begun",
         v9::PresentationProjectBegun{.sequence = 8,
                                      .settlement = 20,
                                      .project = 1,
                                      .previousProject = 0,
                                      .cost = 12,
                                      .productionPerTurn = 3,
                                      .turns = 4},
         false,
         "#8 Settlement 20 began a new project.\nWhy: it costs 12 production; 3 per turn from the "
         "population puts completion about 4 turn(s) out."});
    // Project 0 after project 4 is not a new start but the end of a farm order, so the line
    // changes wholly and gives no reason. Fields left out here take their defaults and do not
    // appear in it.
    cases.push_back(
        {"farm order stopped",
         v9::PresentationProjectBegun{.sequence = 8, .settlement = 20, .project = 0, .previousProject = 4},
         false,
         "#8 Settlement 20: farm order stopped because no eligible tile remains. Invested work was "
         "retained within the production-reserve limit."});
    // Project 12 supplies the unit's name, Slingers, while the id 41 comes from trainedUnit.
    cases.push_back({"trained Slingers", completed(12, 41), false,
                     "#9 Settlement 20 completed training: Slingers 41 stands at (1, 2).\nWhy: accumulated "
                     "production reached the cost of 12 at 3 per turn."});
    cases.push_back(
        {"trained caravan", completed(15, 41), false,
         "#9 Settlement 20 completed training: Supply Caravan 41 stands at (1, 2).\nWhy: accumulated "
         "production reached the cost of 12 at 3 per turn."});
    // Project 2 has no unit name, but a unit was made, so the line falls back to the plain word
    // Unit. The same project without a unit reads as a finished building in the next case.
    cases.push_back(
        {"trained by a building project", completed(2, 41), false,
         "#9 Settlement 20 completed training: Unit 41 stands at (1, 2).\nWhy: accumulated production "
         "reached the cost of 12 at 3 per turn."});
    cases.push_back(
        {"completed building", completed(2, 0), false,
         "#9 Settlement 20 completed its project.\nWhy: accumulated production reached the cost of 12 "
         "at 3 per turn."});
    // A single step still reads as "step(s)", and a count of 0 discovered tiles is printed rather
    // than dropped.
    v9::PresentationUnitMoved moved{.sequence = 10,
                                    .issuer = 1,
                                    .unit = 40,
                                    .from = {1, 1},
                                    .to = {2, 1},
                                    .owner = 1,
                                    .path = std::vector<PresentationRouteStep>(1),
                                    .routeCost = 1,
                                    .movementLeft = 3,
                                    .tilesDiscovered = 0};
    cases.push_back(
        {"unit moved", moved, false,
         "#10 Unit 40 moved from (1, 1) to (2, 1).\nWhy: 1 route step(s) cost 1 movement; 3 remains and "
         "0 new tiles were discovered."});
    // The target settlement is left at its default, which selects the wording for a fight between
    // units. That line has no figure for what the target has left.
    cases.push_back(
        {"attack on a unit",
         v9::PresentationAttackResolved{.sequence = 11,
                                        .attackerUnit = 40,
                                        .targetUnit = 50,
                                        .targetHex = {3, 0},
                                        .attackerStrength = 10,
                                        .defenderStrength = 8,
                                        .damageDealt = 30,
                                        .damageTaken = 12},
         false,
         "#11 Unit 40 struck unit 50 at (3, 0) for 30, taking 12.\nWhy: effective strength 10 against "
         "8; wounded units fight at reduced power."});
    // Here the unit is left out and the settlement set, so the damage counts against its defenses
    // and the 14 that remain are quoted.
    cases.push_back(
        {"attack on a settlement",
         v9::PresentationAttackResolved{.sequence = 11,
                                        .attackerUnit = 40,
                                        .targetSettlement = 60,
                                        .targetHex = {3, 0},
                                        .targetRemaining = 14,
                                        .attackerStrength = 10,
                                        .defenderStrength = 6,
                                        .damageDealt = 6,
                                        .damageTaken = 2},
         false,
         "#11 Unit 40 attacked settlement 60 at (3, 0): 6 to its defenses (14 remain), 2 taken.\nWhy: "
         "effective strength 10 against garrison strength 6; walls retaliate gently."});
    // The loss is worked out from the two populations, 6 - 4 = 2. The walls' 10 is the value after
    // the capture, and the previous owner does not appear.
    cases.push_back(
        {"capture",
         v9::PresentationSettlementCaptured{.sequence = 12,
                                            .settlement = 60,
                                            .previousOwner = 2,
                                            .newOwner = 1,
                                            .location = {3, 0},
                                            .populationBefore = 6,
                                            .populationAfter = 4,
                                            .defenseAfter = 10},
         false,
         "#12 Settlement 60 at (3, 0) fell to polity 1.\nWhy: its defenses reached zero; the sack cost "
         "2 people and the walls were rebuilt at 10 for the new ruler."});
    // The winner's score comes first whoever wins: 900 is the player's here, and the rival's in
    // the defeats below.
    cases.push_back(
        {"victory by score", match(1, 2), false,
         "#14 VICTORY — Score result. Score 900 to 450.\nWhy: you hold 2 settlement(s) and 1 settler "
         "party(s); the rival holds 3 settlement(s)."});
    cases.push_back(
        {"defeat by wealth", match(2, 8), false,
         "#14 DEFEAT — Wealth result. Score 900 to 450.\nWhy: you hold 2 settlement(s) and 1 settler "
         "party(s); the rival holds 3 settlement(s)."});
    // Condition 0 names no result of its own and reads as Conquest, so that is the fallback.
    cases.push_back(
        {"defeat by an unknown condition", match(2, 0), false,
         "#14 DEFEAT — Conquest result. Score 900 to 450.\nWhy: you hold 2 settlement(s) and 1 settler "
         "party(s); the rival holds 3 settlement(s)."});
    // The supply flag replaces the fixed healing figure with the supply rule; the next case is the
    // same event without it and quotes 15 per Upkeep.
    cases.push_back(
        {"rest under supply", posture(1), true,
         "#15 Unit 40 began resting at (-1, 1).\nWhy: Rest recovery depends on supply; isolation "
         "prevents health and ammunition recovery; Fortify grants +25% defender strength and ends on "
         "movement or attack."});
    cases.push_back(
        {"rest without supply", posture(1), false,
         "#15 Unit 40 began resting at (-1, 1).\nWhy: Rest heals 15 per Upkeep; Fortify grants +25% "
         "defender strength and ends on movement or attack."});
    cases.push_back({"fortified", posture(2), false,
                     "#15 Unit 40 fortified at (-1, 1).\nWhy: Rest heals 15 per Upkeep; Fortify grants +25% "
                     "defender strength and ends on movement or attack."});
    // Effects carry a sign even at zero, as in storehouse +0, while the baseline has none. The
    // listed parts add up to 45 and the target is 50, so the line reports the fields and does not
    // sum them. The target is 10 below the old value, but the change is -5, in keeping with the
    // limit the line states.
    cases.push_back(
        {"happiness",
         v9::PresentationHappinessChanged{.sequence = 16,
                                          .settlement = 20,
                                          .happinessBefore = 60,
                                          .target = 50,
                                          .change = -5,
                                          .happinessAfter = 55,
                                          .baseline = 55,
                                          .foodSecurity = 3,
                                          .storehouseEffect = 0,
                                          .monumentEffect = 4,
                                          .crowding = -5,
                                          .damagedDefenses = -12},
         false,
         "#16 Settlement 20 happiness: 60 -5 → 55 (target 50).\nWhy: baseline 55, food +3, storehouse "
         "+0, monument +4, crowding -5, damaged defenses -12; morale moves by no more than 5 each "
         "turn."});
    return cases;
}

TEST(Chronicle, EveryEventReadsAsItsLine) {
    for (const ChronicleCase& c : chronicleCases()) {
        // Starts with old text in the string, so a formatter that appended instead of replacing
        // would fail.
        std::string line = "previous";
        FormatChronicleEntry(line, c.event, c.restUnderSupply);
        EXPECT_EQ(line, c.expected) << c.name;
    }
}

// Looks for the separator itself, so this holds even if the wording of the headline changes. The
// settlement is left at its default because it does not matter here.
TEST(Chronicle, TheFarmOrderLineGivesNoReason) {
    std::string line;
    FormatChronicleEntry(
        line, v9::PresentationProjectBegun{.sequence = 3, .project = 0, .previousProject = 4}, false);
    EXPECT_EQ(line.find("\nWhy: "), std::string::npos);
}

} // namespace
} // namespace tavro::saga

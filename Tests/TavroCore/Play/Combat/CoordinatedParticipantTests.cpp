/*
 * Tests the building blocks of a coordinated attack on plain lists, without a simulation state. A
 * table puts single formations to the place check, which weighs owner, kind, distance to the
 * target and who has been listed before. Further tests cover the order of strikes, the count of
 * distinct approach hexes and what that count earns.
 */
#include "Play/Combat/CoordinatedParticipants.h"
#include "Rules/UnitKinds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavro {
namespace {

constexpr EntityId kIssuer = 1;
// With the target at the origin, a unit's coordinates are its offset from it: (1, 0) is adjacent
// and (2, 0) is two hexes off.
constexpr HexCoord kTarget{0, 0};

// Sets the members the place check is tested on; the others keep their defaults.
Unit formation(EntityId id, EntityId owner, UnitKind kind, HexCoord at) {
    return Unit{.id = id, .ownerPolity = owner, .location = at, .kind = static_cast<std::uint8_t>(kind)};
}

// Around the target at (0, 0); ids ascending as the state keeps them.
const std::vector<Unit> kUnits{
    formation(3, kIssuer, UnitKind::Warband, {1, 0}),
    formation(4, kIssuer, UnitKind::Warband, {2, 0}),
    formation(5, kIssuer, UnitKind::Archer, {3, 0}),
    formation(6, 2, UnitKind::Warband, {0, 1}),
    formation(7, kIssuer, UnitKind::JavelinHunters, {0, 1}),
    formation(8, kIssuer, UnitKind::WarGalley, {0, -1}),
    formation(9, kIssuer, UnitKind::Archer, {9, -9}),
    Unit{.id = 10, .ownerPolity = kIssuer, .location = {-1, 0}, .kind = 11},
};

// This text and the next both go with reason 69, so a row tells the two rules apart by the
// message.
const std::string kOnce = "a formation may participate only once";
const std::string kSlots = "choose adjacent frontline formations and ranged support in their proper slots";

// Here earlier holds the formations already placed in the same order, and expected is empty when
// the place is accepted.
struct Placement {
    const char* name;
    std::vector<EntityId> earlier;
    EntityId formation;
    AssaultList list;
    std::optional<CommandRejection> expected;
};

class FormationPlacements : public ::testing::TestWithParam<Placement> {};

TEST_P(FormationPlacements, AnswerTheirSentence) {
    const Placement& c = GetParam();
    EXPECT_EQ(formationPlaceRejection(kUnits, kIssuer, kTarget, c.earlier, c.formation, c.list), c.expected);
}

using enum AssaultList;

// Unit 3 is a valid frontline choice until it also appears in earlier. Unit 7 is adjacent and
// belongs to the issuer, so it is its kind that bars it from support. Unit 10 at (-1, 0) is
// adjacent too, and its kind 11 keeps it out of both lists.
INSTANTIATE_TEST_SUITE_P(
    CoordinatedAttack, FormationPlacements,
    ::testing::Values(
        Placement{"AdjacentWarbandInFrontline", {}, 3, Frontline, std::nullopt},
        Placement{"AdjacentGalleyInFrontline", {}, 8, Frontline, std::nullopt},
        Placement{"ArcherInSupport", {}, 5, Support, std::nullopt},
        // How far a support formation may stand is its attack's question, not its place's.
        Placement{"FarArcherInSupport", {}, 9, Support, std::nullopt},
        Placement{"ListedTwiceAsFrontline", {3}, 3, Frontline, CommandRejection{69, kOnce}},
        Placement{"ListedAsFrontlineAndSupport", {5}, 5, Support, CommandRejection{69, kOnce}},
        Placement{
            "NoSuchUnit", {}, 99, Frontline, CommandRejection{26, "a selected formation no longer exists"}},
        Placement{"AnotherPolitysUnit",
                  {},
                  6,
                  Frontline,
                  CommandRejection{27, "every selected formation must belong to the issuer"}},
        Placement{"ArcherInFrontline", {}, 5, Frontline, CommandRejection{69, kSlots}},
        Placement{"WarbandInSupport", {}, 3, Support, CommandRejection{69, kSlots}},
        Placement{"FrontlineTwoHexesAway", {}, 4, Frontline, CommandRejection{69, kSlots}},
        Placement{"SupportWithoutRange", {}, 7, Support, CommandRejection{69, kSlots}},
        Placement{"NoKindInFrontline", {}, 10, Frontline, CommandRejection{69, kSlots}},
        Placement{"NoKindInSupport", {}, 10, Support, CommandRejection{69, kSlots}}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

TEST(CoordinatedAttack, SupportStrikesFirstThenLowerIdsFirst) {
    // 9 goes first although its id is the highest, because it is support; 3 and 5 follow by id.
    std::vector<CoordinatedParticipant> participants{{5, Frontline}, {3, Frontline}, {9, Support}};
    sortIntoStrikeOrder(participants);
    std::vector<EntityId> order;
    for (const CoordinatedParticipant& p : participants) {
        order.push_back(p.unit);
    }
    EXPECT_EQ(order, (std::vector<EntityId>{9, 3, 5}));

    std::vector<CoordinatedParticipant> twoSupports{{8, Frontline}, {7, Support}, {2, Support}};
    sortIntoStrikeOrder(twoSupports);
    // With 2 in front and 8 at the back, 7 must be in the middle, so the support formations are
    // ordered by id among themselves.
    EXPECT_EQ(twoSupports.front().unit, 2u);
    EXPECT_EQ(twoSupports.back().unit, 8u);
}

TEST(CoordinatedAttack, ApproachSectorsAreCountedPerHex) {
    // An assault by support formations alone has no frontline hex, which counts as no sector.
    EXPECT_EQ(countApproachSectors({}), 0);
    const std::vector<HexCoord> sameHex{{1, 0}, {1, 0}};
    EXPECT_EQ(countApproachSectors(sameHex), 1);
    // The second (1, 0) does not directly follow the first, so duplicates have to be recognised
    // anywhere in the list: four entries, three hexes.
    const std::vector<HexCoord> threeSides{{1, 0}, {0, 1}, {1, 0}, {-1, 1}};
    EXPECT_EQ(countApproachSectors(threeSides), 3);
}

struct Approach {
    std::uint8_t sectors;
    std::uint8_t bonus;
    bool flanks;
};

class ApproachThresholds : public ::testing::TestWithParam<Approach> {};

TEST_P(ApproachThresholds, EarnTheBonusFromThreeSectorsAndFlankFromTwo) {
    EXPECT_EQ(approachAttackBonus(GetParam().sectors), GetParam().bonus);
    EXPECT_EQ(approachFlanks(GetParam().sectors), GetParam().flanks);
}

// Two sectors flank without earning a bonus, three earn 15, and a fourth adds nothing. An order
// has three frontline slots, so the row with 4 goes past what an assault can supply.
INSTANTIATE_TEST_SUITE_P(CoordinatedAttack, ApproachThresholds,
                         ::testing::Values(Approach{0, 0, false}, Approach{1, 0, false}, Approach{2, 0, true},
                                           Approach{3, 15, true}, Approach{4, 15, true}));

} // namespace
} // namespace tavro

/*
 * Guards the unit catalog, a table of 136 rows found by code or by unit kind. A hand-written list
 * fixes order, names and eras, two rows are read closely, and the lookups are tried with near
 * misses. The ten playable rows must agree with UnitKindTable, since the same units are described
 * in both. The last tests state rules across columns, so that a new or changed row that
 * contradicts itself is caught even when no test names it.
 */
#include "Rules/UnitCatalog.h"
#include "Rules/UnitKinds.h"
#include "Support/ContentIds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tavro::test {
namespace {

struct CatalogEntry {
    const char* name;
    std::uint8_t era;
};

// The catalog's names and eras in table order, written out from the design list; row i is "U%03u" of i + 1.
constexpr CatalogEntry kCatalogEntries[] = {
    {"Warband", 1},
    {"Javelin Hunters", 1},
    {"Slingers", 1},
    {"Archers", 1},
    {"Spearline", 2},
    {"Shield Guard", 2},
    {"Composite Bowmen", 2},
    {"Chariot", 2},
    {"War Galley", 2},
    {"Swordband", 3},
    {"Mounted Scouts", 3},
    {"Horse Archers", 3},
    {"Battering Ram", 3},
    {"Boarding Galley", 3},
    {"Siege Ship", 3},
    {"Phalanx", 4},
    {"Peltast Skirmishers", 4},
    {"Drilled Infantry", 4},
    {"Light Cavalry", 4},
    {"Shock Cavalry", 4},
    {"Catapult", 4},
    {"Trireme", 4},
    {"War Elephants", 4},
    {"Steel Levies", 5},
    {"Horse Raiders", 5},
    {"Armored Lancers", 5},
    {"Crossbow Guard", 5},
    {"Traction Trebuchet", 5},
    {"Longship", 5},
    {"Men-at-Arms", 6},
    {"Pike Formation", 6},
    {"Crossbowmen", 6},
    {"Armored Knights", 6},
    {"Counterweight Trebuchet", 6},
    {"Longbow Companies", 6},
    {"Bombard", 6},
    {"War Galleass", 6},
    {"Musket Levies", 7},
    {"Pike-and-Shot Regiment", 7},
    {"Cuirassiers", 7},
    {"Dragoons", 7},
    {"War Carrack", 7},
    {"Culverin Battery", 7},
    {"Galleon", 7},
    {"Fireship", 7},
    {"Line Infantry", 8},
    {"Grenadiers", 8},
    {"Hussars", 8},
    {"Light Infantry", 8},
    {"Field Guns", 8},
    {"Ship of the Line", 8},
    {"Frigate", 8},
    {"Naval Marines", 8},
    {"Rifle Infantry", 9},
    {"Mounted Rifles", 9},
    {"Rifled Artillery", 9},
    {"Siege Artillery", 9},
    {"Ironclad", 9},
    {"Steam Cruiser", 9},
    {"Coastal Gunboat", 9},
    {"Combat Pioneers", 9},
    {"Assault Infantry", 10},
    {"Machine-Gun Section", 10},
    {"Mortar Section", 10},
    {"Armored Car", 10},
    {"Early Tank", 10},
    {"Howitzer Battery", 10},
    {"Railway Gun", 10},
    {"Anti-Aircraft Gun", 10},
    {"Biplane Fighter", 10},
    {"Light Bomber", 10},
    {"Torpedo Boat", 10},
    {"Destroyer", 10},
    {"Dreadnought", 10},
    {"Coastal Submarine", 10},
    {"Motorized Infantry", 11},
    {"Mechanized Infantry", 11},
    {"Assault Engineers", 11},
    {"Marines", 11},
    {"Paratroopers", 11},
    {"Medium Tank Battalion", 11},
    {"Heavy Tank Battalion", 11},
    {"Tank Destroyer", 11},
    {"Anti-Tank Team", 11},
    {"Self-Propelled Artillery", 11},
    {"Rocket Artillery", 11},
    {"Mobile Anti-Aircraft", 11},
    {"Monoplane Fighter", 11},
    {"Tactical Bomber", 11},
    {"Strategic Bomber", 11},
    {"Torpedo Bomber", 11},
    {"Fleet Carrier", 11},
    {"Escort Destroyer", 11},
    {"Fleet Submarine", 11},
    {"Jet Fighter", 11},
    {"Nuclear Strike Bomber", 11},
    {"Ballistic Missile Battery", 11},
    {"Modern Infantry", 12},
    {"Special Operations Team", 12},
    {"Main Battle Tank", 12},
    {"Infantry Fighting Vehicle", 12},
    {"Mobile Anti-Tank Missiles", 12},
    {"Guided Rocket Artillery", 12},
    {"Air-Defense Battery", 12},
    {"Missile-Defense Battery", 12},
    {"Attack Helicopter", 12},
    {"Air-Assault Infantry", 12},
    {"Multirole Fighter", 12},
    {"Air-Superiority Fighter", 12},
    {"Stealth Strike Wing", 12},
    {"Stealth Bomber", 12},
    {"Armed Drone", 12},
    {"Electronic-Warfare Aircraft", 12},
    {"Missile Destroyer", 12},
    {"Attack Submarine", 12},
    {"Ballistic-Missile Submarine", 12},
    {"Supercarrier", 12},
    {"Cruise-Missile Battery", 12},
    {"Cyber Corps", 12},
    {"Powered Infantry", 13},
    {"Combat Robotics Company", 13},
    {"Autonomous Armor", 13},
    {"Recon-Strike Swarm", 13},
    {"Interceptor Drone Screen", 13},
    {"Directed-Energy Defense", 13},
    {"Electromagnetic Artillery", 13},
    {"Hypersonic Strike Battery", 13},
    {"Adaptive Stealth Wing", 13},
    {"Drone Carrier", 13},
    {"Autonomous Undersea Hunter", 13},
    {"Electronic Shield Company", 13},
    {"Orbital Sensor Platform", 13},
    {"Orbital Service Guard", 13},
    {"Orbital Interceptor", 13},
    {"Planetary Defense Array", 13},
    {"Expeditionary Combat Walker", 13},
};

// Turns a zero-based row index into its code by padding to three digits: index 0 gives "U001" and
// index 20 gives "U021". The index must stay below 999, because a four-digit number would make the
// unsigned 3 - size() wrap around.
std::string codeOfRow(std::size_t index) {
    const std::string number = std::to_string(index + 1);
    return "U" + std::string(3 - number.size(), '0') + number;
}

TEST(UnitCatalog, HoldsEveryRowInTableOrderWithItsNameEraAndContentId) {
    const auto catalog = unitCatalog();
    // Must hold before the loop, which reads kCatalogEntries at the catalog's indexes. A row added
    // to the catalog needs an entry in the list and a new kUnitCatalogSize.
    ASSERT_EQ(catalog.size(), std::size(kCatalogEntries));
    ASSERT_EQ(catalog.size(), kUnitCatalogSize);
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const UnitDefinition& row = catalog[i];
        SCOPED_TRACE(codeOfRow(i));
        EXPECT_EQ(row.code, codeOfRow(i));
        EXPECT_EQ(row.name, kCatalogEntries[i].name);
        EXPECT_EQ(row.catalogEra, kCatalogEntries[i].era);
        // The id comes from the name, so a spelling change in a name also changes the id.
        EXPECT_EQ(row.contentId, contentIdOf("tavro_saga.unit.", row.name));
    }
}

TEST(UnitCatalog, WarbandRowReadsInFull) {
    const UnitDefinition* row = findUnitDefinition("U001");
    ASSERT_NE(row, nullptr);
    // The lookup hands out the catalog's own row, not a copy.
    EXPECT_EQ(row, &unitCatalog()[0]);
    EXPECT_EQ(row->contentId, "tavro_saga.unit.warband");
    EXPECT_EQ(row->name, "Warband");
    EXPECT_EQ(row->catalogEra, 1);
    EXPECT_EQ(row->unitClass, 1);
    EXPECT_EQ(row->domain, 1);
    EXPECT_EQ(row->classLabel, 1);
    EXPECT_EQ(row->movementMode, 1);
    EXPECT_EQ(row->movement, 4);
    EXPECT_EQ(row->engagementMode, 1);
    EXPECT_EQ(row->range, 1);
    EXPECT_EQ(row->prerequisite, "The Hearth / none");
    EXPECT_EQ(row->trait, "Hearthguard: +10% defense beside own town");
    EXPECT_EQ(row->weakness, "Missile fire; no armor penetration");
    // A counter is given as another row's code; U010 is the Swordband.
    EXPECT_EQ(row->counter, "U010");
    EXPECT_EQ(row->rulesTextRevision, 1u);
    EXPECT_EQ(row->quotation, "A few stand together so that many may sleep.");
    EXPECT_EQ(row->marker, 1);
    EXPECT_EQ(row->presentationMarker, 1);
    EXPECT_EQ(row->rulesStatus, 1);
    EXPECT_EQ(row->unitKind, 1);
    EXPECT_EQ(row->present, 1);
    // Both rules texts are empty at text revision 1; revision 2 marks the rows that have them.
    EXPECT_TRUE(row->currentRulesText.empty());
    EXPECT_TRUE(row->proposedRulesText.empty());
}

TEST(UnitCatalog, JavelinHuntersCarryTheirRulesTexts) {
    const UnitDefinition* row = findUnitDefinition("U002");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rulesTextRevision, 2u);
    EXPECT_EQ(row->currentRulesText,
              "A throw made with at least two movement remaining preserves one point for an "
              "ordinary withdrawal move.");
    EXPECT_EQ(row->proposedRulesText, "Zone-of-control disengagement and cavalry pursuit remain proposed.");
}

// A code must match exactly: lower case, missing or extra zeros and trailing characters find
// nothing, and neither do the numbers just outside the table, U000 and U137. S03 is a code of the
// support catalog, which this lookup doesn't search.
TEST(UnitCatalog, FindsACodeOnlyByteForByte) {
    // The four-character view cut from this text has an x right after it instead of a terminating
    // zero. A lookup that ignored the view's length would read "U021x" and miss the row.
    constexpr std::string_view longer = "U021x";
    const struct {
        std::string_view code;
        const char* expectedName; // nullptr: no row
    } cases[] = {
        {"U021", "Catapult"},
        {"U001", "Warband"},
        {"U136", "Expeditionary Combat Walker"},
        {longer.substr(0, 4), "Catapult"},
        {"u021", nullptr},
        {"U21", nullptr},
        {"", nullptr},
        {longer, nullptr},
        {"U0021", nullptr},
        {"U000", nullptr},
        {"U137", nullptr},
        {"S03", nullptr},
    };
    for (const auto& c : cases) {
        // Copied into a string because the trace message needs an owned text, not a view.
        SCOPED_TRACE(std::string(c.code));
        const UnitDefinition* row = findUnitDefinition(c.code);
        if (c.expectedName == nullptr) {
            EXPECT_EQ(row, nullptr);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->name, c.expectedName);
            EXPECT_EQ(row->code, c.code);
        }
    }
}

// Kind numbers don't follow table order: kind 2 is U004 and kind 7 is U002. The lookup has to
// search by kind and can't use the number as an index.
TEST(UnitCatalog, FindsThePresentRowOfEachKind) {
    const struct {
        std::uint8_t kind;
        const char* expectedCode; // nullptr: no row
    } cases[] = {
        {0, nullptr}, {1, "U001"}, {2, "U004"}, {3, "U009"},  {4, "U015"},   {5, "U005"},    {6, "U010"},
        {7, "U002"},  {8, "U003"}, {9, "U007"}, {10, "U021"}, {11, nullptr}, {255, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        const UnitDefinition* row = findUnitDefinitionByKind(c.kind);
        if (c.expectedCode == nullptr) {
            EXPECT_EQ(row, nullptr);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->code, c.expectedCode);
            EXPECT_EQ(row->unitKind, c.kind);
            EXPECT_EQ(row->present, 1);
        }
    }
}

TEST(UnitCatalog, PlayableRowsAgreeWithTheUnitKindTable) {
    int presentRows = 0;
    for (const UnitDefinition& row : unitCatalog()) {
        // The present column holds 0 or 1, which the last test checks, so the sum is the number of
        // playable rows.
        presentRows += row.present;
    }
    // The loop below shows that every kind has its row; this count adds that no further row is
    // marked present.
    EXPECT_EQ(presentRows, static_cast<int>(UnitKindTable.size()));
    for (const UnitKindRow& kind : UnitKindTable) {
        const auto kindByte = static_cast<std::uint8_t>(kind.kind);
        SCOPED_TRACE("kind " + std::to_string(kindByte));
        const UnitDefinition* row = findUnitDefinitionByKind(kindByte);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->code, kind.code);
        // The catalog writes the domain as a number while UnitKindTable uses an enum: Naval is 2,
        // and other playable units count as 1.
        EXPECT_EQ(row->domain, kind.movementDomain == MovementDomain::Naval ? 2 : 1);
        EXPECT_EQ(row->movementMode, static_cast<std::uint8_t>(CatalogMovementMode::Points));
        // Movement and range are stored in both tables, so a balance change has to reach both.
        EXPECT_EQ(row->movement, kind.movement);
        EXPECT_EQ(row->engagementMode, static_cast<std::uint8_t>(EngagementMode::RangeInHexes));
        EXPECT_EQ(row->range, kind.maxRange);
        EXPECT_EQ(row->rulesStatus, static_cast<std::uint8_t>(CatalogRulesStatus::Current));
    }
}

// Collects the codes of the rows that pass a test. The lambdas given to it capture nothing, as
// only such lambdas convert to a function pointer. The result is a set, so callers can compare
// codes without minding row order.
std::set<std::string> codesWhere(bool (*test)(const UnitDefinition&)) {
    std::set<std::string> codes;
    for (const UnitDefinition& row : unitCatalog()) {
        if (test(row)) {
            codes.emplace(row.code);
        }
    }
    return codes;
}

TEST(UnitCatalog, SpecialEngagementsAndRulesTextsSitOnTheirRows) {
    using Codes = std::set<std::string>;
    // The lists for modes 2 to 5 hold 3, 5, 2 and 1 codes. With the 125 rows of mode 1 they add up
    // to 136, so every row is accounted for.
    EXPECT_EQ(codesWhere([](const UnitDefinition& r) { return r.engagementMode == 2; }),
              (Codes{"U092", "U117", "U129"}));
    EXPECT_EQ(codesWhere([](const UnitDefinition& r) { return r.engagementMode == 3; }),
              (Codes{"U097", "U116", "U118", "U127", "U135"}));
    EXPECT_EQ(codesWhere([](const UnitDefinition& r) { return r.engagementMode == 4; }),
              (Codes{"U113", "U131"}));
    EXPECT_EQ(codesWhere([](const UnitDefinition& r) { return r.engagementMode == 5; }), (Codes{"U132"}));
    EXPECT_EQ(codesWhere([](const UnitDefinition& r) { return r.engagementMode == 1; }).size(), 125u);
    // Only six of the ten playable rows carry rules texts.
    EXPECT_EQ(codesWhere([](const UnitDefinition& r) { return r.rulesTextRevision == 2; }),
              (Codes{"U002", "U003", "U005", "U007", "U010", "U021"}));
    // Marker 4 sits on 16 rows and marker 2 on the 17 from U120 on, which leaves 103 with marker
    // 1.
    EXPECT_EQ(codesWhere([](const UnitDefinition& r) { return r.presentationMarker == 4; }).size(), 16u);
}

// The domain each class fights in; specialists serve in several.
bool classFitsDomain(std::uint8_t unitClass, std::uint8_t domain) {
    // The limits build on each other, so the order matters: classes up to 9 are domain 1, 10 to 13
    // domain 2, and 14 and 15 domain 3. Class 0 would land in the first group and classes above 18
    // in the last, so the caller checks the class range itself.
    if (unitClass <= 9) {
        return domain == 1;
    }
    if (unitClass <= 13) {
        return domain == 2;
    }
    if (unitClass <= 15) {
        return domain == 3;
    }
    if (unitClass == 16) {
        return domain >= 1 && domain <= 3;
    }
    return domain == (unitClass == 17 ? 4 : 5);
}

TEST(UnitCatalog, EveryRowsNumericColumnsFollowTheCatalogRules) {
    // Filled in a pass of its own, because a counter may point to a row further down, as U001 does
    // with U010.
    std::set<std::string_view> codes;
    for (const UnitDefinition& row : unitCatalog()) {
        codes.insert(row.code);
    }
    for (const UnitDefinition& row : unitCatalog()) {
        SCOPED_TRACE(std::string(row.code));
        EXPECT_GE(row.catalogEra, 1);
        EXPECT_LE(row.catalogEra, kCatalogEraCount);
        EXPECT_GE(row.unitClass, 1);
        EXPECT_LE(row.unitClass, kUnitClassCount);
        EXPECT_EQ(row.classLabel, row.unitClass);
        EXPECT_TRUE(classFitsDomain(row.unitClass, row.domain)) << int{row.domain};

        EXPECT_GE(row.movementMode, 1);
        EXPECT_LE(row.movementMode, 5);
        // Holds in both directions: a domain 3 row must use mode 2, and no other row may.
        EXPECT_EQ(row.movementMode == 2, row.domain == 3) << "aircraft fly sorties";
        EXPECT_EQ(row.movementMode == 5, row.domain == 5) << "orbital assets keep an orbit";
        // Holds in one direction only; domain 1 rows may use other modes, as the Warband does with
        // mode 1.
        if (row.movementMode == 3) {
            EXPECT_EQ(row.domain, 1) << "rails run on the ground";
        }
        // In other modes the movement number must be 0, so code that reads it has to look at the
        // mode first.
        EXPECT_EQ(row.movement > 0, row.movementMode == 1) << "points count only for the points mode";

        EXPECT_GE(row.engagementMode, 1);
        EXPECT_LE(row.engagementMode, 5);
        EXPECT_EQ(row.range > 0, row.engagementMode == 1) << "hexes count only for a plain range";
        // One direction again: mode 2 requires the carrier class, but this does not demand mode 2
        // of every carrier.
        if (row.engagementMode == 2) {
            EXPECT_EQ(row.unitClass, static_cast<std::uint8_t>(UnitClass::Carrier));
        }

        // Together with the next check this means both texts or neither; a row with only one of
        // them fails.
        const bool hasRulesTexts = !row.currentRulesText.empty() && !row.proposedRulesText.empty();
        EXPECT_EQ(row.currentRulesText.empty(), row.proposedRulesText.empty());
        EXPECT_EQ(row.rulesTextRevision, hasRulesTexts ? kRulesTextsRevision : kPlainRulesTextRevision);
        if (hasRulesTexts) {
            EXPECT_EQ(row.present, 1) << "only playable rows describe their rules";
        }

        EXPECT_EQ(row.marker, 1);
        // Comparing codes as text gives number order only because they are zero-padded to the same
        // width: "U099" sorts before "U120". U120 is also the first row of era 13.
        const bool speculative = row.code >= "U120";
        EXPECT_EQ(row.presentationMarker == 2, speculative);
        EXPECT_TRUE(row.presentationMarker == 1 || row.presentationMarker == 2 ||
                    row.presentationMarker == 4);

        EXPECT_TRUE(row.present == 0 || row.present == 1);
        // Playable rows have status 1 and the rest 2. The next check adds that a row has a unit
        // kind exactly when it is playable.
        EXPECT_EQ(row.rulesStatus, row.present == 1 ? 1 : 2);
        EXPECT_EQ(row.unitKind != 0, row.present == 1);

        // The counter must be a code from this catalog, and the next check keeps a unit from being
        // its own counter.
        EXPECT_TRUE(codes.contains(row.counter)) << row.counter;
        EXPECT_NE(row.counter, row.code);
        const auto slash = row.prerequisite.find(" / ");
        // Has to be fatal: npos is the largest size value, so adding 3 would wrap to 2 and the two
        // checks below could pass on a text without a separator.
        ASSERT_NE(slash, std::string_view::npos) << row.prerequisite;
        EXPECT_GT(slash, 0u);
        // Text is required on both sides of the separator. In "The Hearth / none" it starts at 10,
        // and 13 is below the length of 17.
        EXPECT_LT(slash + 3, row.prerequisite.size());
        EXPECT_FALSE(row.trait.empty());
        EXPECT_FALSE(row.weakness.empty());
        EXPECT_FALSE(row.quotation.empty());
    }
}

} // namespace
} // namespace tavro::test

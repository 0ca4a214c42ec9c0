/*
 * Compares the support formation catalog with a hand-written list of codes and names, in order.
 * Columns that are the same for the whole catalog are checked against fixed values, while the
 * texts only need to be present and well formed. One row, the supply caravan, is then read more
 * closely because its prerequisite text names a rules number.
 */
#include "Rules/SupportFormationCatalog.h"
#include "Support/ContentIds.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::test {
namespace {

struct ExpectedSupport {
    const char* code;
    const char* name;
};

// Written out from the design list, independent of the table in the code.
constexpr ExpectedSupport kExpected[] = {
    {"S01", "Recon Scout"},
    {"S02", "Military Engineer"},
    {"S03", "Supply Caravan"},
    {"S04", "Field Medical Service"},
    {"S05", "Naval Transport"},
    {"S06", "Fleet Replenishment Ship"},
    {"S07", "Reconnaissance Aircraft"},
    {"S08", "Airborne Early Warning"},
    {"S09", "Tanker Aircraft"},
    {"S10", "Air Transport / Transport Helicopter"},
    {"S11", "Recovery and Decontamination Team"},
    {"S12", "Combat Search and Rescue"},
};

TEST(SupportFormationCatalog, HoldsTheTwelveRowsInOrderWithTheirFixedColumns) {
    const auto catalog = supportFormationCatalog();
    // Fatal on a mismatch, since the loop reads kExpected at the catalog's indexes.
    ASSERT_EQ(catalog.size(), std::size(kExpected));
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const SupportFormationDefinition& row = catalog[i];
        SCOPED_TRACE(kExpected[i].code);
        EXPECT_EQ(row.code, kExpected[i].code);
        EXPECT_EQ(row.name, kExpected[i].name);
        // The id is derived from the name: "Supply Caravan" becomes "supply-caravan" after the
        // prefix. Renaming a row therefore changes its id too.
        EXPECT_EQ(row.contentId, contentIdOf("tavro_saga.support.", row.name));
        EXPECT_GE(row.domain, 1);
        EXPECT_LE(row.domain, 3);
        // Class 16 is the one that the unit catalog tests allow in domains 1 to 3, which fits the
        // domain range above.
        EXPECT_EQ(row.unitClass, 16);
        EXPECT_EQ(row.marker, 3);
        EXPECT_EQ(row.presentationMarker, 2);
        EXPECT_NE(row.prerequisite.find(" / "), std::string_view::npos) << row.prerequisite;
        EXPECT_FALSE(row.trait.empty());
        EXPECT_FALSE(row.weakness.empty());
    }
}

TEST(SupportFormationCatalog, SupplyCaravanNamesItsRulesGate) {
    // Relies on table order: S03 is the third row, at index 2.
    const SupportFormationDefinition& caravan = supportFormationCatalog()[2];
    EXPECT_EQ(caravan.code, "S03");
    EXPECT_EQ(caravan.contentId, "tavro_saga.support.supply-caravan");
    EXPECT_EQ(caravan.domain, 1);
    EXPECT_EQ(caravan.prerequisite, "Era One / Weaving / rules20");
}

} // namespace
} // namespace tavro::test

/*
 * Pins the conversions from content ids, art ids and leader names to Atlas record ids.
 */
#include "TavroSaga/Atlas/TavroAtlasBaseIds.h"

#include <gtest/gtest.h>

namespace tavro::saga::test {
namespace {

TEST(AtlasBaseIds, AUnitsAtlasIdDropsTheProductPrefixOfAUnitContentIdOnly) {
    const struct {
        const char* ContentId;
        const char* AtlasId;
    } Cases[] = {
        {"tavro_saga.unit.slingers", "unit.slingers"},
        {"tavro_saga.unit.", "unit."},
        {"tavro_saga.support.supply-caravan", ""},
        {"Tavro_Saga.unit.slingers", ""},
        {"tavro_saga.Unit.slingers", ""},
        {"unit.slingers", ""},
        {"", ""},
    };
    // An empty result marks an id that is not a unit's. The prefix match is case-sensitive, and a
    // bare prefix still converts, giving "unit.".
    for (const auto& Case : Cases) {
        EXPECT_EQ(UnitAtlasId(Case.ContentId), Case.AtlasId) << Case.ContentId;
    }
}

TEST(AtlasBaseIds, ResearchAndLeaderIdsTakeTheirPrefixes) {
    EXPECT_EQ(ResearchAtlasId("grain-cultivation"), "research.grain-cultivation");
    // The leader's name is lowered as well as prefixed.
    EXPECT_EQ(RivalLeaderAtlasId("Pericles"), "person.pericles");
    EXPECT_EQ(RivalLeaderAtlasId("DARIUS"), "person.darius");
}

} // namespace
} // namespace tavro::saga::test

/*
 * Checks the one line of text a controller reports about the Atlas base pack after play begins. A
 * single pack folder grows through the test, and after each addition a new world and a new pack
 * object read it from disk. The content folder is a process-wide override, so it is set around
 * each spawn and cleared again.
 */
#include "Atlas/AtlasTestRecords.h"
#include "Controller/ControllerFakes.h"
#include "Support/AtlasPackFolder.h"

#include "Platform/Base/ContentFolder.h"
#include "TavroSaga/Framework/TavroAtlasBasePack.h"

#include <gtest/gtest.h>

namespace tavro::saga::testing {
namespace {

using saga::test::FAtlasPackFolder;

// The override is cleared before the status is read, so the text has to come from what was loaded
// while the controller was spawned.
std::string StatusAfterBeginPlay(const std::string& ContentFolder) {
    platform::setContentFolderForTesting(ContentFolder);
    FControllerWorld Play;
    FTavroControllerServices Services;
    Services.Atlas = std::make_shared<FTavroAtlasBasePack>();
    ATavroPlayerController& Controller =
        Play.World.spawnActor<ATavroPlayerController>(platform::Transform::identity(), Services);
    platform::setContentFolderForTesting(std::nullopt);
    return Controller.GetAtlasStatusText();
}

TEST(AtlasBasePack, TheStatusLineCountsTheRecordsOrNamesTheFirstProblem) {
    FAtlasPackFolder Pack;
    Pack.WriteEntry("a.json", saga::test::TextOf(saga::test::ValidHistoricalEntryJson()));
    platform::Json Other = saga::test::ValidHistoricalEntryJson();
    Other["id"] = "history.other";
    Pack.WriteEntry("b.json", saga::test::TextOf(Other));
    // Two valid entries without a concept still count as no base pack, and the message names the
    // concept folder.
    EXPECT_EQ(StatusAfterBeginPlay(Pack.ContentFolder()),
              "Atlas unavailable: Atlas found no base-pack entries in " + Pack.ConceptFolder());

    Pack.WriteConcept("c.json", saga::test::TextOf(saga::test::ValidGameplayConceptJson()));
    // Two entries and one concept make 3.
    EXPECT_EQ(StatusAfterBeginPlay(Pack.ContentFolder()), "3 Atlas records loaded from the base pack.");

    Pack.WriteConcept("d.json", "{\"schema_version\": 1, \"id\": 4}");
    // The id is a number here, not a string. One bad file replaces the count, although the three
    // earlier records are still valid.
    EXPECT_EQ(StatusAfterBeginPlay(Pack.ContentFolder()),
              "Atlas unavailable: Atlas rejected d.json: missing or invalid string field 'id'");
}

} // namespace
} // namespace tavro::saga::testing

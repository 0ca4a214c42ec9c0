/*
 * Checks what the player sees when the Atlas base pack cannot be loaded, and that a good pack adds
 * no message. A test writes a content folder, starts a controller and shell over it, and takes the
 * status sentence from the controller. It then looks for that sentence in the painted shell, with
 * Atlas toggled open and through the map layer's guide. The pack must be written before the play
 * is built, because the controller receives the folder in the constructor.
 */
#include "Atlas/AtlasTestRecords.h"
#include "Controller/ControllerFakes.h"
#include "ControllerOverPack.h"
#include "Support/AtlasPackFolder.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Atlas/TavroAtlasWorkspace.h"
#include "TavroSaga/Framework/TavroAtlasBasePack.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "Platform/Base/ContentFolder.h"
#include "Platform/UI/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace tavro::saga::testing {
namespace {

using saga::test::FAtlasPackFolder;

// One play begun over a content folder as the game begins it, with the real shell over the controller.
class FPlayOverPack {
public:
    explicit FPlayOverPack(const std::string& ContentFolder) {
        Controller = &SpawnControllerOverPack(Play, ContentFolder);
        // The controller has to exist first, since the shell takes it as its owner; it is then
        // handed the shell so that each can reach the other.
        Shell = STavroGameShell::Create(
            STavroGameShell::FArguments().OwnerController(Controller).bShowMenu(false));
        Controller->Shell = Shell;
    }
    // This body runs before the members are destroyed, so the loader is emptied while the shell
    // and controller still exist.
    ~FPlayOverPack() { SetInterfaceTextureLoader({}); }

    // Whether the painted shell shows the sentence, however its lines were wrapped.
    bool Shows(const std::string& Sentence) {
        PaintFixture Paint(Shell, {1280, 720});
        std::string Painted;
        for (const platform::TextShape& Shape : shapesOf<platform::TextShape>(Paint.paint())) {
            Painted += Shape.text;
        }
        // Shapes are joined without a separator, so a wrap at a space would lose that space.
        // Stripping spaces from both sides evens this out: "Atlas found" and "no base-pack" become
        // "Atlasfoundnobase-pack".
        return WithoutBlanks(Painted).find(WithoutBlanks(Sentence)) != std::string::npos;
    }

    static std::string WithoutBlanks(std::string Text) {
        std::erase(Text, ' ');
        return Text;
    }

    UserFolderFixture Folders;
    // Members are destroyed in reverse order, so this class's shell handle goes before the world
    // that owns the play, and the user folders go last.
    FControllerWorld Play{false};
    ATavroPlayerController* Controller = nullptr;
    std::shared_ptr<STavroGameShell> Shell;
};

void WriteGoodEntries(const FAtlasPackFolder& Pack) {
    Pack.WriteEntry("a.json", saga::test::TextOf(saga::test::ValidHistoricalEntryJson()));
}

// Damage prepares the folder before the play starts; Reason is asked afterwards with the same
// pack, because two of the sentences contain its concept folder path.
struct FDamage {
    const char* Name;
    std::function<void(const FAtlasPackFolder&)> Damage;
    std::function<std::string(const FAtlasPackFolder&)> Reason;
};

TEST(AtlasPackFailure, EachDamageShowsItsSentenceOnTheOpenedAtlasAndTheMapGuide) {
    const FDamage Damages[] = {
        {"bad JSON",
         [](const FAtlasPackFolder& Pack) {
             WriteGoodEntries(Pack);
             // The object breaks off after a comma and is never closed, so it cannot parse.
             Pack.WriteConcept("world.climate.json", "{ \"schema_version\": 1, ");
         },
         [](const FAtlasPackFolder&) { return std::string("Atlas rejected world.climate.json: "); }},
        {"missing folder",
         [](const FAtlasPackFolder& Pack) {
             WriteGoodEntries(Pack);
             std::filesystem::remove_all(Pack.ConceptFolder());
         },
         [](const FAtlasPackFolder& Pack) {
             return "Atlas found no base-pack entries in " + Pack.ConceptFolder();
         }},
        {"empty folder", [](const FAtlasPackFolder& Pack) { WriteGoodEntries(Pack); },
         [](const FAtlasPackFolder& Pack) {
             return "Atlas found no base-pack entries in " + Pack.ConceptFolder();
         }},
    };
    for (const FDamage& Case : Damages) {
        SCOPED_TRACE(Case.Name);
        FAtlasPackFolder Pack;
        Case.Damage(Pack);
        FPlayOverPack Play(Pack.ContentFolder());
        const std::string Sentence = Play.Controller->GetAtlasStatusText();
        // Only the start is compared, because the bad JSON reason ends at the colon and the
        // parser's own words may follow.
        ASSERT_TRUE(Sentence.starts_with("Atlas unavailable: " + Case.Reason(Pack))) << Sentence;
        EXPECT_EQ(AtlasPackFailureText(Play.Shell->GetOwnerController()), Sentence);

        // The opened Atlas shows it where the results would be.
        EXPECT_FALSE(Play.Shows(Sentence));
        Play.Shell->ToggleAtlas();
        ASSERT_TRUE(Play.Controller->IsAtlasOpen());
        EXPECT_EQ(Play.Shell->GetAtlasWorkspaceVisibility(), platform::Visibility::Visible);
        EXPECT_TRUE(Play.Shows(Sentence));
        // Closes Atlas again, so that finding it open below is the guide's doing.
        Play.Shell->ToggleAtlas();

        // The map layer's guide has no record to open: the inspector opens and says why.
        Play.Shell->OpenMapLayerAtlasGuide();
        EXPECT_TRUE(Play.Controller->IsAtlasOpen());
        EXPECT_EQ(Play.Shell->GetEvidencePanelVisibility(), platform::Visibility::Visible);
        EXPECT_TRUE(Play.Shows(Sentence));
    }
}

TEST(AtlasPackFailure, AGoodPackChangesNothing) {
    FAtlasPackFolder Pack;
    WriteGoodEntries(Pack);
    Pack.WriteConcept("c.json", saga::test::TextOf(saga::test::ValidGameplayConceptJson()));
    FPlayOverPack Play(Pack.ContentFolder());
    // Two records: the historical entry and the gameplay concept written above.
    ASSERT_EQ(Play.Controller->GetAtlasStatusText(), "2 Atlas records loaded from the base pack.");
    EXPECT_EQ(AtlasPackFailureText(Play.Shell->GetOwnerController()), "");
    Play.Shell->ToggleAtlas();
    EXPECT_FALSE(Play.Shows("Atlas unavailable"));
    EXPECT_FALSE(Play.Shows("2 Atlas records loaded"));
    // A guide record the pack does not hold still changes nothing.
    Play.Shell->ToggleAtlas();
    // Atlas was toggled shut just before, so it would be open below only if the guide had opened
    // it, as it does for a failed pack.
    Play.Shell->OpenMapLayerAtlasGuide();
    EXPECT_FALSE(Play.Controller->IsAtlasOpen());
}

} // namespace
} // namespace tavro::saga::testing

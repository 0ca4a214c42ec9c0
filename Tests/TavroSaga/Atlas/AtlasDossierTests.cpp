/*
 * Compares the composed unit, support, research and comparison texts byte for byte with golden
 * files, and checks what the small lookup functions answer outside their tables. Each golden case
 * pairs a file name with a function that composes the text; the loop runs it, saves the result in
 * the test output folder and then compares it. A deliberate change of wording therefore needs the
 * matching golden file updated too.
 */
#include "Support/TestOutputFolder.h"

#include "TavroSaga/Atlas/TavroAtlasDossiers.h"
#include "TavroSaga/Research/TavroArtContent.h"

#include "Rules/SupportFormationCatalog.h"
#include "Rules/UnitCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

// Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
// empty string, so a missing golden shows up as a mismatch with the whole text.
std::string ReadFile(const std::filesystem::path& Path) {
    std::ifstream File(Path, std::ios::binary);
    std::ostringstream Text;
    Text << File.rdbuf();
    return Text.str();
}

// Goldens stand beside this test; the text each test composed is left in the build folder to compare.
std::filesystem::path GoldenPath(const std::string& Name) {
    // The repository root is taken as the parent of the content folder. The macro must not end in
    // a slash, since parent_path would then drop only the slash.
    return std::filesystem::path(TAVRO_REPOSITORY_CONTENT_DIR).parent_path() / "Tests" / "TavroSaga" /
           "Atlas" / "DossierGoldens" / (Name + ".txt");
}

const tavro::SupportFormationDefinition& Support(std::string_view Code) {
    for (const auto& Row : tavro::supportFormationCatalog()) {
        if (Row.code == Code) {
            return Row;
        }
    }
    // Records the failure without leaving the function, which must still return a valid reference,
    // so the first row stands in.
    ADD_FAILURE() << Code;
    return tavro::supportFormationCatalog().front();
}

const tavro::UnitDefinition& Unit(std::string_view Code) {
    const tavro::UnitDefinition* Found = tavro::findUnitDefinition(Code);
    EXPECT_NE(Found, nullptr) << Code;
    return Found != nullptr ? *Found : tavro::unitCatalog().front();
}

TEST(AtlasDossiers, MatchTheirGoldens) {
    const FTavroArtContent& Era2Art = ArtContentTable()[12];
    // The golden was composed for an era 2 piece, so a reordered table should stop here and not at
    // the text comparison.
    ASSERT_EQ(Era2Art.Era, 2);
    // The texts are composed inside the loop and not while this list is built. The comparison case
    // includes U999, a code the catalogue tests expect to be absent, so its golden also fixes how
    // an unknown code is treated.
    const std::vector<std::pair<std::string, std::function<std::string()>>> Cases{
        {"U001-warband", [] { return ComposeUnitDossier(Unit("U001")); }},
        {"U004-archers", [] { return ComposeUnitDossier(Unit("U004")); }},
        {"U009-war-galley", [] { return ComposeUnitDossier(Unit("U009")); }},
        {"U021-catapult", [] { return ComposeUnitDossier(Unit("U021")); }},
        {"U006-planned", [] { return ComposeUnitDossier(Unit("U006")); }},
        {"S01", [] { return ComposeSupportDossier(Support("S01"), "Escape"); }},
        {"S03", [] { return ComposeSupportDossier(Support("S03"), "Escape"); }},
        {"era-2-art", [&] { return ComposeResearchPageText(Era2Art, tavro::kLatestGameplayRevision); }},
        {"comparison",
         [] {
             return ComposeComparisonLines({"U001", "U004", "U999", "U006"});
         }},
    };
    for (const auto& [Name, Compose] : Cases) {
        const std::string Actual = Compose();
        // Written before the comparison, so the text is there to inspect when the check fails. The
        // temporary stream closes at the end of this statement, which flushes the file.
        std::ofstream(tavro::test::testOutputPath("dossier-" + Name + ".txt"), std::ios::binary) << Actual;
        EXPECT_EQ(Actual, ReadFile(GoldenPath(Name))) << Name;
    }
}

TEST(AtlasDossiers, ByteTablesAnswerTheirFallbacks) {
    EXPECT_EQ(PenetrationClassName(2), "Hull weapon");
    // 2 is the last value with a name here; 3 and the largest byte value both give an empty
    // string.
    EXPECT_EQ(PenetrationClassName(3), "");
    EXPECT_EQ(PenetrationClassName(255), "");
    EXPECT_EQ(SourceStatusSentence(0), SourceStatusSentence(3));
    // The literal is split because a hex escape takes in every hex digit that follows, and 01
    // would otherwise become part of \xA9. The code holds a two-byte letter, matches no unit and
    // leaves the comparison empty, without even a heading.
    EXPECT_EQ(ComposeComparisonLines({"U\xC3\xA9"
                                      "01"}),
              "");
}

} // namespace
} // namespace tavro::saga::test

/*
 * Fixes the exact wording and layout of atlas records as text: one-line summaries, the full
 * record, the guide, history and sources views, and the text that is read out. Two fixtures, a
 * historical entry and a gameplay concept, feed most tests, which copy them and clear or replace
 * fields to reach the edge cases. The full view shows fields as stored, while the reading views
 * drop empty fields, unapproved links and game paragraphs. Blank lines and trailing spaces in the
 * expected texts count, so an editor that strips them breaks the tests.
 */
#include "TavroSaga/Atlas/TavroAtlasEntryText.h"
#include "TavroSaga/Atlas/TavroAtlasReadingViews.h"
#include "TavroSaga/Atlas/TavroAtlasTextPieces.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace tavro::saga::test {
namespace {

// An entry with two of everything that lists, one citation link that passes the check and one that
// does not, and a claim that cites in the wrong letter case.
FTavroAtlasEntry IonianRevolt() {
    // Nearly every value set here appears literally in an expected text below, so a change to this
    // fixture has to be carried into all of them.
    FTavroAtlasEntry Entry;
    Entry.Kind = ETavroAtlasRecordKind::HistoricalEntry;
    Entry.SchemaVersion = 1;
    Entry.Id = "history.ionian-revolt";
    Entry.Title = "Ionian Revolt";
    Entry.EntryType = "event";
    Entry.Summary = "Greek cities of Ionia rose against Persian rule.";
    Entry.Aliases = {"Revolt of Ionia", "Ionian War"};
    // Years count through zero, so -498 is printed as 499 BCE and -492 as 493 BCE.
    Entry.StartYear = -498;
    Entry.EndYear = -492;
    Entry.PeriodLabel = "Late Archaic";
    Entry.Regions = {"Ionia", "Caria"};
    Entry.Claims = {
        {"revolt-start", "Miletus led the rising.", "literary_source", {"herodotus", "coins"}},
        {"sardis", "Sardis burned.", "archaeology", {"Herodotus", "missing", "herodotus"}},
    };
    // The second citation leaves contributors, publisher, year and locator empty to show how each
    // view treats gaps. Its link is printed as plain text in the full view and left out of the
    // sources view.
    Entry.Citations = {
        {"herodotus",
         "book",
         "Histories",
         {"Herodotus", "T. Holland"},
         "Penguin Classics",
         2003,
         "5.28-5.38",
         "url",
         "https://example.org/histories"},
        {"coins", "catalogue", "Coins of Ionia", {}, "", 0, "", "URL", "javascript:alert(1)"},
    };
    Entry.Relationships = {{"civilization.persia", "opposed"}};
    Entry.MechanicLinks = {"knowledge.diplomacy", "knowledge.war"};
    // The closing flag marks synthetic test data and is printed as yes in the full text.
    Entry.Authorship = {"editorial", {{"ed-1", "A. Editor", "writer"}}, true};
    // The reviewer's id, rv-1, is stored but appears in none of the texts; only the name does.
    Entry.Review = {"approved", "rv-1", "B. Reviewer", "2026-01-05", "Checked against the sources."};
    Entry.License = {"CC-BY-4.0", "Tavro Saga", "Tavro Saga authors"};
    Entry.Media = {{"map-1", "map", "media/ionia.png", "Map of Ionia", {"CC0-1.0", "Tavro Saga", "none"}}};
    return Entry;
}

// A concept carries no review, claims or citations, so the views must cope without them. It also
// has no historical links, which the full text prints as none.
FTavroAtlasEntry SupplyConcept() {
    FTavroAtlasEntry Concept;
    Concept.Kind = ETavroAtlasRecordKind::GameplayConcept;
    Concept.SchemaVersion = 1;
    Concept.Id = "knowledge.supply";
    Concept.Title = "Supply";
    Concept.Category = "logistics";
    Concept.Status = "current_rules";
    Concept.Summary = "Armies far from home need caravans.";
    Concept.Rules = {"A unit beyond its supply loses strength.", "Caravans carry supply."};
    Concept.Controls = {"Right-click a caravan."};
    Concept.Tags = {"supply", "war"};
    Concept.RelatedConceptIds = {"knowledge.caravans"};
    Concept.Authorship = {"design", {{"ds-1", "C. Designer", "rules"}}, false};
    Concept.License = {"CC-BY-4.0", "Tavro Saga", "Tavro Saga authors"};
    return Concept;
}

TEST(AtlasEntryTexts, DateRanges) {
    struct FCase {
        std::optional<std::int32_t> Start, End;
        std::string Text;
    };
    // A year of zero or below is shown as 1 minus the year, so 0 is 1 BCE and -480 is 481 BCE.
    // Equal ends collapse into one date, and a reversed range is printed as given. The smallest
    // 32-bit value gives 1 + 2147483648 = 2147483649, which no longer fits in 32 bits, so the sum
    // needs a wider type.
    const std::vector<FCase> Cases{
        {-480, -479, "481 BCE – 480 BCE"},
        {0, std::nullopt, "1 BCE – OPEN END"},
        {1, 1, "1 CE"},
        {std::nullopt, std::nullopt, "DATE UNKNOWN"},
        {std::nullopt, -499, "OPEN START – 500 BCE"},
        {10, 5, "10 CE – 5 CE"},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
         "2147483649 BCE – 2147483647 CE"},
    };
    for (const FCase& Case : Cases) {
        FTavroAtlasEntry Entry;
        Entry.StartYear = Case.Start;
        Entry.EndYear = Case.End;
        EXPECT_EQ(Entry.FormatDateRange(), Case.Text);
    }
}

FTavroAtlasCitation CitationOfKind(std::string Kind) {
    FTavroAtlasCitation Citation;
    Citation.Kind = std::move(Kind);
    return Citation;
}

FTavroAtlasClaim ClaimOfKind(std::string EvidenceKind) {
    FTavroAtlasClaim Claim;
    Claim.EvidenceKind = std::move(EvidenceKind);
    return Claim;
}

TEST(AtlasEntryTexts, OneLineSummaries) {
    FTavroAtlasEntry Entry;
    EXPECT_EQ(Entry.DescribeSources(), "NO SOURCES");
    EXPECT_EQ(Entry.DescribeClaims(), "NO CLAIMS");
    EXPECT_EQ(Entry.DescribeRegions(), "NO REGIONS");

    // All three citations are counted, but kinds that differ only in letter case are named once.
    // Underscores turn into spaces and the words into capitals.
    Entry.Citations = {CitationOfKind("book"), CitationOfKind("Book"), CitationOfKind("journal_article")};
    EXPECT_EQ(Entry.DescribeSources(), "3 SOURCES · BOOK + JOURNAL ARTICLE");
    Entry.Citations.resize(1);
    EXPECT_EQ(Entry.DescribeSources(), "1 SOURCE · BOOK");

    // Regions differ from sources in that the count itself leaves out repeats: three stored names,
    // two of them the same apart from case, make 2 REGIONS.
    Entry.Regions = {"Ionia", "ionia", "Lydia"};
    EXPECT_EQ(Entry.DescribeRegions(), "2 REGIONS · IONIA + LYDIA");
    Entry.Regions = {"Ionia", "IONIA"};
    EXPECT_EQ(Entry.DescribeRegions(), "1 REGION · IONIA");

    Entry.Claims = {ClaimOfKind("literary_source")};
    EXPECT_EQ(Entry.DescribeClaims(), "1 CLAIM · LITERARY SOURCE");
    // The words sort as stored, so an underscore comes before a letter.
    Entry.Claims = {ClaimOfKind("ab"), ClaimOfKind("a_c"), ClaimOfKind("é"), ClaimOfKind("Z")};
    // Z comes after AB, so sorting ignores letter case; by raw bytes it would come first. The
    // accented letter sorts last and stays in lower case, because only ASCII letters are
    // converted.
    EXPECT_EQ(Entry.DescribeClaims(), "4 CLAIMS · A C + AB + Z + é");
}

TEST(AtlasEntryTexts, CitationSupportCountsExactIdsOnly) {
    const FTavroAtlasEntry Entry = IonianRevolt();
    // The second claim names this id twice and still counts once, so the total is two claims. The
    // kinds are sorted, which puts archaeology first although its claim comes second.
    EXPECT_EQ(Entry.DescribeCitationSupport(Entry.Citations[0]),
              "SUPPORTS 2 CLAIMS · ARCHAEOLOGY + LITERARY SOURCE");
    EXPECT_EQ(Entry.DescribeCitationSupport(Entry.Citations[1]), "SUPPORTS 1 CLAIM · LITERARY SOURCE");
    FTavroAtlasCitation Capitalised = Entry.Citations[0];
    Capitalised.Id = "HERODOTUS";
    EXPECT_EQ(Entry.DescribeCitationSupport(Capitalised), "SUPPORTS NO CLAIMS");
}

TEST(AtlasEntryTexts, FullTextOfAHistoricalEntry) {
    // Empty fields keep their labels here, so the second citation shows an empty contributor line
    // and a year of 0. Unlike the summary, the supported claims are listed in claim order.
    EXPECT_EQ(FormatAtlasEntryText(IonianRevolt()), R"(REVIEW STATUS: approved

Ionian Revolt
Greek cities of Ionia rose against Persian rule.

ID: history.ionian-revolt
Type: event
Schema: 1
Aliases: Revolt of Ionia, Ionian War

SCOPE
Late Archaic
Chronology: 499 BCE – 493 BCE
Regions: Ionia, Caria

CLAIMS AND EVIDENCE
• revolt-start [literary_source]
  Miletus led the rising.
  Citations: herodotus, coins
• sardis [archaeology]
  Sardis burned.
  Citations: Herodotus, missing, herodotus

CITATIONS
• herodotus [book]
  Histories
  Contributors: Herodotus, T. Holland
  Penguin Classics (2003)
  Locator: 5.28-5.38
  url: https://example.org/histories
  Supports claims: revolt-start [LITERARY SOURCE], sardis [ARCHAEOLOGY]
• coins [catalogue]
  Coins of Ionia
  Contributors: 
   (0)
  Locator: 
  URL: javascript:alert(1)
  Supports claims: revolt-start [LITERARY SOURCE]

RELATIONSHIPS
• opposed — civilization.persia

MECHANIC LINKS
knowledge.diplomacy
knowledge.war

AUTHORSHIP
Method: editorial
Synthetic test data: yes
• A. Editor (ed-1, writer)

REVIEW
State: approved
Reviewer: B. Reviewer
Reviewed on: 2026-01-05
Notes: Checked against the sources.

ENTRY LICENSE
CC-BY-4.0
Rights holder: Tavro Saga
Attribution: Tavro Saga authors

MEDIA
• map-1 [map]
  Map of Ionia
  media/ionia.png
  License: CC0-1.0; Tavro Saga; none
)");
}

TEST(AtlasEntryTexts, FullTextOfAnEmptyUnreviewedEntry) {
    FTavroAtlasEntry Entry;
    // The percent signs and the tag must come out unchanged, which would fail if the title were
    // used as a format string or treated as markup.
    Entry.Title = "%s %d <b>";
    Entry.Review.State = "pending";
    // Gaps are not all shown alike: relationships, mechanic links and media say none, while claims
    // and citations leave just their heading. A missing review date reads "not reviewed".
    EXPECT_EQ(FormatAtlasEntryText(Entry), R"(REVIEW STATUS: pending

%s %d <b>


ID: 
Type: 
Schema: 0
Aliases: none

SCOPE

Chronology: DATE UNKNOWN
Regions: none

CLAIMS AND EVIDENCE

CITATIONS

RELATIONSHIPS
none

MECHANIC LINKS
none

AUTHORSHIP
Method: 
Synthetic test data: no

REVIEW
State: pending
Reviewer: none
Reviewed on: not reviewed
Notes: 

ENTRY LICENSE

Rights holder: 
Attribution: 

MEDIA
none
)");
}

TEST(AtlasEntryTexts, FullTextOfAConcept) {
    EXPECT_EQ(FormatAtlasEntryText(SupplyConcept()), R"(GAMEPLAY CONCEPT — logistics
STATUS: current_rules

Supply
Armies far from home need caravans.

ID: knowledge.supply
Schema: 1

RULES
• A unit beyond its supply loses strength.
• Caravans carry supply.

CONTROLS
• Right-click a caravan.

Tags: supply, war
Related concepts: knowledge.caravans
Historical context: none

AUTHORSHIP
Method: design
• C. Designer (ds-1, rules)

CONTENT LICENSE
CC-BY-4.0
Rights holder: Tavro Saga
Attribution: Tavro Saga authors
)");

    // Without rules the heading stands alone, while missing controls are written as none.
    FTavroAtlasEntry Bare = SupplyConcept();
    Bare.Rules.clear();
    Bare.Controls.clear();
    const std::string Text = FormatAtlasEntryText(Bare);
    EXPECT_NE(Text.find("Schema: 1\n\nRULES\n\nCONTROLS\nnone\n\nTags: supply, war\n"), std::string::npos)
        << Text;
}

TEST(AtlasEntryTexts, GuideView) {
    // The status goes into capitals but keeps its underscore, unlike evidence kinds in the other
    // views. Rules are set apart by blank lines, which the full view does not do.
    EXPECT_EQ(FormatAtlasGuideText(SupplyConcept()), R"(CURRENT_RULES GUIDE

Armies far from home need caravans.

HOW IT WORKS
• A unit beyond its supply loses strength.

• Caravans carry supply.

CONTROLS
• Right-click a caravan.

Advanced Sources retains this guide's identifiers, links and provenance.)");

    // In the guide the controls section disappears with its heading when there are none, but the
    // heading for the rules stays.
    FTavroAtlasEntry Bare = SupplyConcept();
    Bare.Rules.clear();
    Bare.Controls.clear();
    EXPECT_EQ(FormatAtlasGuideText(Bare),
              "CURRENT_RULES GUIDE\n\nArmies far from home need caravans.\n\nHOW IT "
              "WORKS\nAdvanced Sources retains this guide's identifiers, links and "
              "provenance.");
}

TEST(AtlasEntryTexts, HistoryView) {
    // Source numbers follow the first citation whose id matches in any letter case; unknown ids add none.
    EXPECT_EQ(FormatAtlasHistoryText(IonianRevolt()), R"(Late Archaic
Ionia · Caria

Greek cities of Ionia rose against Persian rule.

HISTORY AND EVIDENCE

Miletus led the rising.
LITERARY SOURCE · Sources 1, 2

Sardis burned.
ARCHAEOLOGY · Sources 1, 1

)");

    // The trailing blank alone makes the entry unapproved, since the state must match as a whole.
    // With the citations gone no source number can be found, so the evidence line ends after its
    // kind.
    FTavroAtlasEntry Unapproved = IonianRevolt();
    Unapproved.Review.State = "approved ";
    Unapproved.PeriodLabel.clear();
    Unapproved.Regions.clear();
    Unapproved.Citations.clear();
    EXPECT_EQ(FormatAtlasHistoryText(Unapproved), R"(UNAPPROVED CONTENT — not part of the release


Greek cities of Ionia rose against Persian rule.

HISTORY AND EVIDENCE

Miletus led the rising.
LITERARY SOURCE

Sardis burned.
ARCHAEOLOGY

)");

    // A concept has no review state and still gets no warning line, because concepts count as
    // approved.
    EXPECT_EQ(FormatAtlasHistoryText(SupplyConcept()),
              "\nArmies far from home need caravans.\n\nHISTORY AND EVIDENCE\n\n");
}

TEST(AtlasEntryTexts, SourcesView) {
    // The failing link shows nothing; a non-link identifier shows with its type.
    FTavroAtlasEntry Entry = IonianRevolt();
    // Its identifier type is not a link, so it is printed with a readable label, isbn_13 becoming
    // ISBN 13.
    Entry.Citations.push_back(
        {"isbn-1", "book", "Persian Wars", {}, "", 1998, "", "isbn_13", "978-0-00-000000-0"});
    // Empty fields take up no line and a year of 0 is left out, so the second source shrinks to
    // its title.
    EXPECT_EQ(FormatAtlasSourcesText(Entry), R"(SOURCES

1. Histories
Herodotus, T. Holland
Penguin Classics
2003
5.28-5.38
https://example.org/histories

2. Coins of Ionia

3. Persian Wars
1998
ISBN 13: 978-0-00-000000-0

EDITORIAL NOTE
Checked against the sources.
Reviewer: B. Reviewer

AUTHORSHIP & RIGHTS
editorial
Tavro Saga authors
CC-BY-4.0

Advanced Sources retains the stable identifiers and full provenance.)");

    FTavroAtlasEntry Unreviewed = IonianRevolt();
    Unreviewed.Citations.clear();
    // With no reviewer name the reviewer line is dropped, while the note is still shown.
    Unreviewed.Review = {"pending", "", "", "", "Awaiting review."};
    EXPECT_EQ(FormatAtlasSourcesText(Unreviewed), R"(UNAPPROVED CONTENT — not part of the release

SOURCES

No citations are attached to this record.

EDITORIAL NOTE
Awaiting review.

AUTHORSHIP & RIGHTS
editorial
Tavro Saga authors
CC-BY-4.0

Advanced Sources retains the stable identifiers and full provenance.)");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(FormatAtlasEntryText(Unreviewed).rfind("REVIEW STATUS: pending\n\n", 0), 0u);

    // A concept has no separate sources view and falls back to its full text.
    EXPECT_EQ(FormatAtlasSourcesText(SupplyConcept()), FormatAtlasEntryText(SupplyConcept()));
}

TEST(AtlasEntryTexts, UnitArticlesAreReadWithoutTheirGameParagraphs) {
    FTavroAtlasEntry Hoplite;
    // The capital letter is deliberate: the unit prefix is recognised in any letter case, and so
    // is the ending of the game claim below.
    Hoplite.Id = "Unit.hoplite";
    Hoplite.Title = "Hoplite";
    Hoplite.Summary = "Citizen spearmen.";
    Hoplite.Review.State = "approved";
    Hoplite.Claims = {{"hoplite-history", "They fought in a phalanx.", "literary", {}},
                      {"hoplite-GAME", "In the game they brace.", "design", {}},
                      {"hoplite-abstraction", "The game folds ranks into one unit.", "design", {}}};
    // Both game paragraphs are left out and only the historical one remains. Each paragraph ends
    // with a blank line, the last included.
    EXPECT_EQ(ComposeAtlasEntryText(Hoplite), "Hoplite. Citizen spearmen.\n\nThey fought in a phalanx.\n\n");
    EXPECT_EQ(FormatAtlasHistoryText(Hoplite),
              "\nCitizen spearmen.\n\nHISTORY AND EVIDENCE\n\nThey fought in a phalanx.\nLITERARY\n\n");
    // The full record still lists the claims that the reading views hide.
    const std::string Full = FormatAtlasEntryText(Hoplite);
    EXPECT_NE(Full.find("• hoplite-GAME [design]"), std::string::npos);
    EXPECT_NE(Full.find("• hoplite-abstraction [design]"), std::string::npos);

    // Outside unit articles every paragraph is read.
    Hoplite.Id = "history.hoplite";
    EXPECT_EQ(ComposeAtlasEntryText(Hoplite),
              "Hoplite. Citizen spearmen.\n\nThey fought in a phalanx.\n\nIn the game "
              "they brace.\n\nThe game folds ranks into one unit.\n\n");
    EXPECT_EQ(ComposeAtlasEntryText(SupplyConcept()), "Supply. Armies far from home need caravans.\n\n");
}

} // namespace
} // namespace tavro::saga::test

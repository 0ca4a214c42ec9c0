/*
 * Feeds JSON text to the historical-entry and gameplay-concept readers and checks the record or
 * the error message that comes back. Most cases sit in tables: each takes a fresh valid document,
 * changes it through a small function, turns it back into text and passes it to the reader for its
 * kind. Both readers fill the same record type, so one helper can call either. A failed read must
 * leave the record as it was, and a successful one must clear the error. The remaining tests cover
 * text that is no JSON object, byte order marks and characters that must survive unchanged.
 */
#include "AtlasTestRecords.h"

#include "TavroSaga/Atlas/TavroAtlasRecordReaders.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tavro::saga::test {
namespace {

using platform::Json;

// Chooses both the valid starting document and the reader, so that one table can mix the two
// kinds.
enum class EFileKind { Entry, Concept };

// One fault and the complete message it must cause. Break edits the parsed document in place,
// before it is turned into text.
struct FBadFileCase {
    const char* Name;
    EFileKind Kind;
    std::function<void(Json&)> Break;
    std::string Message;
};

// The two readers share a signature and an output type, so a case needs to carry only its kind.
bool Read(EFileKind Kind, std::string_view Text, FTavroAtlasEntry& Out, std::string& Error) {
    return Kind == EFileKind::Entry ? ReadHistoricalEntry(Text, Out, Error)
                                    : ReadGameplayConcept(Text, Out, Error);
}

Json ValidOf(EFileKind Kind) {
    return Kind == EFileKind::Entry ? ValidHistoricalEntryJson() : ValidGameplayConceptJson();
}

// Each document is valid before its change, so a message can be traced to that change alone. Cases
// with two faults are there to fix which one is reported.
TEST(AtlasRecordReaders, EachBadFileGetsItsOwnMessageAndLeavesTheRecordAlone) {
    using E = EFileKind;
    // Wrong type and absence mostly share one message, but scope years, the reviewer and the
    // review date have separate ones for a missing key and a wrong type. The citation year
    // 2147483648 is one above the largest signed 32-bit value and is refused as if it were no
    // integer. A media license that is missing or null gets a message about the media item, while
    // one that is an object but lacks a field gets the ordinary message for that field.
    const std::vector<FBadFileCase> Cases{
        {"version missing", E::Entry, [](Json& J) { J.erase("schema_version"); },
         "missing or invalid integer field 'schema_version'"},
        {"version as text", E::Entry, [](Json& J) { J["schema_version"] = "1"; },
         "missing or invalid integer field 'schema_version'"},
        {"version 1.5", E::Entry, [](Json& J) { J["schema_version"] = 1.5; },
         "missing or invalid integer field 'schema_version'"},
        {"version 2", E::Entry, [](Json& J) { J["schema_version"] = 2; },
         "unsupported historical-entry schema version"},
        {"concept version 2", E::Concept, [](Json& J) { J["schema_version"] = 2; },
         "unsupported gameplay-concept schema version"},
        {"version before id", E::Entry,
         [](Json& J) {
             // Two faults at once: the version must be judged before any other field, so the
             // missing id is not mentioned. A file of another version may be laid out differently,
             // and complaints about its fields would mislead.
             J["schema_version"] = 3;
             J.erase("id");
         },
         "unsupported historical-entry schema version"},
        {"id missing", E::Entry, [](Json& J) { J.erase("id"); }, "missing or invalid string field 'id'"},
        {"title a number", E::Entry, [](Json& J) { J["title"] = 7; },
         "missing or invalid string field 'title'"},
        {"entry type a boolean", E::Entry, [](Json& J) { J["entry_type"] = true; },
         "missing or invalid string field 'entry_type'"},
        {"aliases missing", E::Entry, [](Json& J) { J.erase("aliases"); },
         "missing or invalid array field 'aliases'"},
        {"aliases an object", E::Entry, [](Json& J) { J["aliases"] = Json::object(); },
         "missing or invalid array field 'aliases'"},
        {"alias a number", E::Entry,
         [](Json& J) {
             // The first element is a proper string, so the check has to go past it to find the
             // number.
             J["aliases"] = {"a", 1};
         },
         "array field 'aliases' contains a non-string value"},
        {"scope missing", E::Entry, [](Json& J) { J.erase("scope"); },
         "missing or invalid object field 'scope'"},
        {"scope null", E::Entry, [](Json& J) { J["scope"] = nullptr; },
         "missing or invalid object field 'scope'"},
        {"scope without end year", E::Entry, [](Json& J) { J["scope"].erase("end_year"); },
         "scope must contain start_year and end_year"},
        {"scope without start year, bad end", E::Entry,
         [](Json& J) {
             // The end year has a wrong type as well, but the message is about the absent key:
             // both keys must be present before either value is examined.
             J["scope"].erase("start_year");
             J["scope"]["end_year"] = "x";
         },
         "scope must contain start_year and end_year"},
        {"start year 12.5", E::Entry, [](Json& J) { J["scope"]["start_year"] = 12.5; },
         "scope.start_year must be an integer or null"},
        {"start year as text", E::Entry, [](Json& J) { J["scope"]["start_year"] = "12"; },
         "scope.start_year must be an integer or null"},
        {"end year a boolean", E::Entry, [](Json& J) { J["scope"]["end_year"] = false; },
         "scope.end_year must be an integer or null"},
        {"period label missing", E::Entry, [](Json& J) { J["scope"].erase("period_label"); },
         "missing or invalid string field 'period_label'"},
        {"region a number", E::Entry, [](Json& J) { J["scope"]["regions"] = {3}; },
         "array field 'regions' contains a non-string value"},
        {"non-object claim after a bad one", E::Entry,
         [](Json& J) {
             // The first claim lacks nearly all its fields, yet the error is about the number
             // after it. The types of all elements are therefore checked before the fields of any
             // claim are read.
             J["claims"] = Json::array({Json{{"id", "a"}}, 5});
         },
         "array field 'claims' contains a non-object value"},
        {"claim without evidence kind", E::Entry, [](Json& J) { J["claims"][0].erase("evidence_kind"); },
         "missing or invalid string field 'evidence_kind'"},
        {"claim citation ids missing", E::Entry, [](Json& J) { J["claims"][0].erase("citation_ids"); },
         "missing or invalid array field 'citation_ids'"},
        {"citations missing", E::Entry, [](Json& J) { J.erase("citations"); },
         "missing or invalid array field 'citations'"},
        {"citation year too large", E::Entry, [](Json& J) { J["citations"][0]["year"] = 2147483648LL; },
         "missing or invalid integer field 'year'"},
        {"citation identifier missing", E::Entry, [](Json& J) { J["citations"][0].erase("identifier"); },
         "missing or invalid string field 'identifier'"},
        {"relationship a string", E::Entry, [](Json& J) { J["relationships"] = {"x"}; },
         "array field 'relationships' contains a non-object value"},
        {"relation missing", E::Entry, [](Json& J) { J["relationships"][0].erase("relation"); },
         "missing or invalid string field 'relation'"},
        {"mechanic link null", E::Entry, [](Json& J) { J["mechanic_links"] = {nullptr}; },
         "array field 'mechanic_links' contains a non-string value"},
        {"authorship missing", E::Entry, [](Json& J) { J.erase("authorship"); },
         "missing or invalid object field 'authorship'"},
        {"authorship without method", E::Entry, [](Json& J) { J["authorship"].erase("method"); },
         "missing or invalid string field 'method'"},
        {"synthetic flag as text", E::Entry, [](Json& J) { J["authorship"]["synthetic_test_data"] = "no"; },
         "missing or invalid boolean field 'synthetic_test_data'"},
        {"contributor a number", E::Entry, [](Json& J) { J["authorship"]["contributors"] = {1}; },
         "array field 'contributors' contains a non-object value"},
        {"contributor without role", E::Entry,
         [](Json& J) { J["authorship"]["contributors"][0].erase("role"); },
         "missing or invalid string field 'role'"},
        {"review missing", E::Entry, [](Json& J) { J.erase("review"); },
         "missing or invalid object field 'review'"},
        {"review notes missing", E::Entry, [](Json& J) { J["review"].erase("notes"); },
         "missing or invalid string field 'notes'"},
        {"review without reviewed_on", E::Entry, [](Json& J) { J["review"].erase("reviewed_on"); },
         "review must contain reviewer and reviewed_on"},
        {"reviewer a string", E::Entry, [](Json& J) { J["review"]["reviewer"] = "B. Reviewer"; },
         "review.reviewer must be an object or null"},
        {"reviewer without name", E::Entry, [](Json& J) { J["review"]["reviewer"].erase("name"); },
         "missing or invalid string field 'name'"},
        {"reviewed_on a number", E::Entry, [](Json& J) { J["review"]["reviewed_on"] = 2026; },
         "review.reviewed_on must be a string or null"},
        {"license missing", E::Entry, [](Json& J) { J.erase("license"); },
         "missing or invalid object field 'license'"},
        {"license without rights holder", E::Entry, [](Json& J) { J["license"].erase("rights_holder"); },
         "missing or invalid string field 'rights_holder'"},
        {"media item a number", E::Entry, [](Json& J) { J["media"] = {2}; },
         "array field 'media' contains a non-object value"},
        {"media item without alt text", E::Entry, [](Json& J) { J["media"][0].erase("alt_text"); },
         "missing or invalid string field 'alt_text'"},
        {"media item without license", E::Entry, [](Json& J) { J["media"][0].erase("license"); },
         "media item has an invalid license"},
        {"media license null", E::Entry, [](Json& J) { J["media"][0]["license"] = nullptr; },
         "media item has an invalid license"},
        {"media license without rights holder", E::Entry,
         [](Json& J) { J["media"][0]["license"].erase("rights_holder"); },
         "missing or invalid string field 'rights_holder'"},
        {"concept id missing", E::Concept, [](Json& J) { J.erase("id"); },
         "missing or invalid string field 'id'"},
        {"concept category missing", E::Concept, [](Json& J) { J.erase("category"); },
         "missing or invalid string field 'category'"},
        {"concept rule a number", E::Concept, [](Json& J) { J["rules"] = {1}; },
         "array field 'rules' contains a non-string value"},
        {"concept historical ids missing", E::Concept, [](Json& J) { J.erase("historical_entry_ids"); },
         "missing or invalid array field 'historical_entry_ids'"},
        {"concept authorship null", E::Concept, [](Json& J) { J["authorship"] = nullptr; },
         "missing or invalid object field 'authorship'"},
        {"concept contributors missing", E::Concept, [](Json& J) { J["authorship"].erase("contributors"); },
         "missing or invalid array field 'contributors'"},
        {"concept license an array", E::Concept, [](Json& J) { J["license"] = Json::array(); },
         "missing or invalid object field 'license'"},
    };
    for (const FBadFileCase& Case : Cases) {
        // Built anew for each case, since the change would otherwise carry over into the next one.
        Json Document = ValidOf(Case.Kind);
        Case.Break(Document);
        FTavroAtlasEntry Out;
        // Marks the record so that a reader writing to it before failing would be noticed. Only
        // the id is compared.
        Out.Id = "kept";
        // The old text must be replaced by the new message, not added to.
        std::string Error = "stale";
        EXPECT_FALSE(Read(Case.Kind, TextOf(Document), Out, Error)) << Case.Name;
        // The case name is printed with a failure because the line number is the same for the
        // whole table.
        EXPECT_EQ(Error, Case.Message) << Case.Name;
        EXPECT_EQ(Out.Id, "kept") << Case.Name;
    }
}

// Broken syntax, bad encoding and a valid document of the wrong shape all end in one message for
// each reader, which names the kind of record expected.
TEST(AtlasRecordReaders, TextThatIsNoObjectIsNotValidJson) {
    // In the sixth text the byte C3 opens a two-byte UTF-8 sequence, but 28 cannot continue one.
    // FF in the seventh occurs nowhere in valid UTF-8. The fifth holds a complete object, which is
    // still refused because of the word after it. The last is three bytes long: a two-byte mark
    // and then one byte where UTF-16 needs two.
    const std::vector<std::string> Texts{
        "",
        "{",
        "[1, 2]",
        "\"entry\"",
        "{\"id\": \"a\"} trailing",
        "{\"id\": \"\xC3\x28\"}",
        "{\"id\": \"\xFF\"}",
        // UTF-16 with a mark that stops half-way through a character
        std::string("\xFF\xFE{\0", 3),
    };
    for (const std::string& Text : Texts) {
        FTavroAtlasEntry Out;
        std::string Error;
        EXPECT_FALSE(ReadHistoricalEntry(Text, Out, Error));
        // If this fails, the text printed may itself hold invalid bytes, since it is the raw
        // input.
        EXPECT_EQ(Error, "historical entry is not valid JSON") << Text;
        EXPECT_FALSE(ReadGameplayConcept(Text, Out, Error));
        EXPECT_EQ(Error, "gameplay concept is not valid JSON") << Text;
    }
}

// Compares one or more values from each nested part of an entry, so a part that is parsed but
// never copied into the record shows up.
TEST(AtlasRecordReaders, AFullEntryReadsEveryField) {
    FTavroAtlasEntry Entry;
    std::string Error = "stale";
    ASSERT_TRUE(ReadHistoricalEntry(TextOf(ValidHistoricalEntryJson()), Entry, Error)) << Error;
    EXPECT_EQ(Error, "");
    EXPECT_EQ(Entry.Kind, ETavroAtlasRecordKind::HistoricalEntry);
    EXPECT_EQ(Entry.SchemaVersion, 1);
    EXPECT_EQ(Entry.Id, "history.ionian-revolt");
    EXPECT_EQ(Entry.StartYear, -498);
    EXPECT_EQ(Entry.EndYear, -492);
    EXPECT_EQ(Entry.Regions, std::vector<std::string>{"Ionia"});
    // The size is asserted first because the next line would otherwise index an empty vector.
    ASSERT_EQ(Entry.Claims.size(), 1u);
    EXPECT_EQ(Entry.Claims[0].CitationIds, std::vector<std::string>{"herodotus"});
    ASSERT_EQ(Entry.Citations.size(), 1u);
    EXPECT_EQ(Entry.Citations[0].Year, 2003);
    EXPECT_EQ(Entry.Citations[0].Identifier, "https://example.org/histories");
    EXPECT_EQ(Entry.Relationships[0].Relation, "opposed");
    EXPECT_EQ(Entry.Authorship.Contributors[0].Name, "A. Editor");
    EXPECT_EQ(Entry.Review.ReviewerName, "B. Reviewer");
    EXPECT_EQ(Entry.Review.ReviewedOn, "2026-01-05");
    EXPECT_EQ(Entry.Media[0].License.SpdxId, "CC0-1.0");
    // The record type also has room for what a concept holds. Category, for one, reads "logistics"
    // from the sample concept but must stay empty for an entry.
    EXPECT_TRUE(Entry.Category.empty());
    EXPECT_TRUE(Entry.Tags.empty());
}

// The counterpart to the table of bad files: these documents depart from the sample in ways that
// must still load, and each case then checks what the reader made of them.
TEST(AtlasRecordReaders, TheLooserFormsTheSchemaAllows) {
    struct FGoodCase {
        const char* Name;
        EFileKind Kind;
        // Change edits the valid document before the read, and Check looks at the record after it.
        std::function<void(Json&)> Change;
        std::function<void(const FTavroAtlasEntry&)> Check;
    };
    using E = EFileKind;
    // A number with a zero fraction counts as an integer, so 12.0 reads as 12 and 1.0 as version
    // 1, whereas 12.5 and 1.5 are refused in the table of bad files. The year -2147483648 is the
    // lowest signed 32-bit value and must fit. Its expected value is written as -2147483647 - 1
    // because 2147483648 alone does not fit a 32-bit int, and the minus sign is applied only after
    // the literal.
    const std::vector<FGoodCase> Cases{
        {"null years and empty scope", E::Entry,
         [](Json& J) {
             // Null is accepted for a year as long as its key is there; dropping the key is an
             // error. The label may be empty and the list of regions may have no elements.
             J["scope"] = {{"start_year", nullptr},
                           {"end_year", nullptr},
                           {"period_label", ""},
                           {"regions", Json::array()}};
         },
         [](const FTavroAtlasEntry& R) {
             EXPECT_FALSE(R.StartYear);
             EXPECT_FALSE(R.EndYear);
         }},
        {"start year 12.0", E::Entry, [](Json& J) { J["scope"]["start_year"] = 12.0; },
         [](const FTavroAtlasEntry& R) { EXPECT_EQ(R.StartYear, 12); }},
        {"end before start", E::Entry,
         [](Json& J) {
             // The reader does not compare the two years: a scope from 10 to 5 loads with both
             // values as given.
             J["scope"]["start_year"] = 10;
             J["scope"]["end_year"] = 5;
         },
         [](const FTavroAtlasEntry& R) { EXPECT_EQ(R.EndYear, 5); }},
        {"version 1.0", E::Entry, [](Json& J) { J["schema_version"] = 1.0; },
         [](const FTavroAtlasEntry& R) { EXPECT_EQ(R.SchemaVersion, 1); }},
        {"lowest citation year", E::Entry, [](Json& J) { J["citations"][0]["year"] = -2147483648LL; },
         [](const FTavroAtlasEntry& R) { EXPECT_EQ(R.Citations[0].Year, -2147483647 - 1); }},
        {"null reviewer and date", E::Entry,
         [](Json& J) {
             // A null reviewer leaves both the id and the name empty, so the record itself does
             // not tell null from empty strings.
             J["review"]["reviewer"] = nullptr;
             J["review"]["reviewed_on"] = nullptr;
         },
         [](const FTavroAtlasEntry& R) {
             EXPECT_EQ(R.Review.ReviewerId, "");
             EXPECT_EQ(R.Review.ReviewerName, "");
             EXPECT_EQ(R.Review.ReviewedOn, "");
         }},
        {"empty strings and arrays", E::Entry,
         [](Json& J) {
             // Presence and type are what the reader checks here, not content, so even an empty id
             // passes.
             J["id"] = "";
             // The assignments run from right to left and give all five keys an empty array.
             J["aliases"] = J["claims"] = J["citations"] = J["relationships"] = J["media"] = Json::array();
         },
         [](const FTavroAtlasEntry& R) {
             EXPECT_EQ(R.Id, "");
             EXPECT_TRUE(R.Claims.empty());
         }},
        {"capitalised keys", E::Entry,
         [](Json& J) {
             // The value is copied to the new key before the old one is erased, as it would be
             // lost the other way round.
             J["Summary"] = J["summary"];
             J.erase("summary");
             J["SCOPE"] = J["scope"];
             J.erase("scope");
             // Keys inside a nested object are matched without regard to case too. The new year,
             // 5, differs from the sample's, so the check cannot pass on an old value.
             J["SCOPE"]["Start_Year"] = 5;
             J["SCOPE"].erase("start_year");
         },
         [](const FTavroAtlasEntry& R) {
             EXPECT_EQ(R.Summary, "Greek cities of Ionia rose against Persian rule.");
             EXPECT_EQ(R.StartYear, 5);
         }},
        {"the lower-case spelling wins", E::Entry,
         [](Json& J) {
             // The sample's own "title" is still present, and the exact spelling beats the other
             // two whatever their order.
             J["Title"] = "Capital";
             J["TITLE"] = "Upper";
         },
         [](const FTavroAtlasEntry& R) { EXPECT_EQ(R.Title, "Ionian Revolt"); }},
        {"else the first in key order", E::Entry,
         [](Json& J) {
             // With the exact spelling gone, the sorted key order decides. "TITLE" comes before
             // "Title" because upper-case I (73) has a lower code than lower-case i (105), so the
             // value is "Upper".
             J.erase("title");
             J["Title"] = "Capital";
             J["TITLE"] = "Upper";
         },
         [](const FTavroAtlasEntry& R) { EXPECT_EQ(R.Title, "Upper"); }},
        {"a concept with an entry's keys", E::Concept,
         [](Json& J) {
             // A number for review and a string for scope would each fail an entry. A concept does
             // not use these keys, so their types do not matter and nothing from them may reach
             // the record.
             J["review"] = 5;
             J["scope"] = "anything";
             J["claims"] = {{{"id", "x"}}};
             J["synthetic_test_data"] = "no";
         },
         [](const FTavroAtlasEntry& R) {
             EXPECT_EQ(R.Kind, ETavroAtlasRecordKind::GameplayConcept);
             EXPECT_TRUE(R.Claims.empty());
             EXPECT_EQ(R.Review.State, "");
             EXPECT_EQ(R.Category, "logistics");
         }},
    };
    for (const FGoodCase& Case : Cases) {
        Json Document = ValidOf(Case.Kind);
        Case.Change(Document);
        FTavroAtlasEntry Out;
        std::string Error;
        // Stops the whole test when a read fails, because the checks that follow would look at a
        // record that was never filled.
        ASSERT_TRUE(Read(Case.Kind, TextOf(Document), Out, Error)) << Case.Name << ": " << Error;
        // The checks inside the table print no case name of their own; the trace adds it to
        // whatever they report.
        SCOPED_TRACE(Case.Name);
        Case.Check(Out);
    }
}

// Works for ASCII only: each character becomes one two-byte unit by adding a zero byte. The letter
// A (41) turns into 00 41 in big-endian order and 41 00 in little-endian order, after the matching
// mark.
std::string Utf16(const std::string& Ascii, bool bBigEndian) {
    std::string Bytes = bBigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char C : Ascii) {
        // The braces matter: they make a string of exactly these two characters. With parentheses
        // the first argument would be a length and the second the character to repeat.
        Bytes += bBigEndian ? std::string{'\0', C} : std::string{C, '\0'};
    }
    return Bytes;
}

TEST(AtlasRecordReaders, ByteOrderMarksAreReadThrough) {
    const std::string Plain = TextOf(ValidGameplayConceptJson());
    // One concept in three encodings: UTF-8 with a mark, then UTF-16 in little-endian and
    // big-endian order. All three must give the same id.
    for (const std::string& Text : {"\xEF\xBB\xBF" + Plain, Utf16(Plain, false), Utf16(Plain, true)}) {
        FTavroAtlasEntry Out;
        std::string Error;
        EXPECT_TRUE(ReadGameplayConcept(Text, Out, Error)) << Error;
        EXPECT_EQ(Out.Id, "knowledge.supply");
    }
}

TEST(AtlasRecordReaders, TextInTheFileIsKeptAsWritten) {
    Json Document = ValidGameplayConceptJson();
    // Format specifiers and markup must not be interpreted or escaped. The last two characters
    // take two and four bytes in UTF-8, so both a short and a long sequence must survive being
    // written as JSON and read back.
    Document["title"] = "%s %d <b> \u00e9\U0001F3DB";
    FTavroAtlasEntry Out;
    std::string Error;
    ASSERT_TRUE(ReadGameplayConcept(TextOf(Document), Out, Error)) << Error;
    EXPECT_EQ(Out.Title, "%s %d <b> \u00e9\U0001F3DB");
}

} // namespace
} // namespace tavro::saga::test

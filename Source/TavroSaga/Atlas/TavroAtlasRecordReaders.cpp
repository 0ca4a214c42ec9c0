/*
 * Turns the JSON text of one record into an FTavroAtlasEntry, stopping at the first problem. Each
 * public reader clears Error, has ReadSchemaHeader parse the text and check the version, then runs
 * a chain of field reads into a local entry and moves it to the caller only when all have
 * succeeded. The small readers for claims, citations and the like fill parts of that local entry,
 * so a half-read record stays inside. They work on pointers into the parsed document, which the
 * public reader must keep alive until the chain ends.
 */
#include "TavroSaga/Atlas/TavroAtlasRecordReaders.h"

#include "TavroSaga/Atlas/TavroAtlasFieldReaders.h"
#include "TavroSaga/Atlas/TavroAtlasJson.h"

namespace tavro::saga {
namespace {

using platform::Json;

// Reads each element object of an array field into a new array, which replaces Out on success.
template <typename Item, typename ReadItem>
bool ReadAtlasItems(const Json* Object, std::string_view Key, std::vector<Item>& Out, std::string& Error,
                    ReadItem Read) {
    // The pointers refer to elements inside the document that Object belongs to, so they are good
    // only while that document lives.
    std::vector<const Json*> Elements;
    if (!ReadAtlasObjectArrayField(Object, Key, Elements, Error)) {
        return false;
    }
    std::vector<Item> Items;
    Items.reserve(Elements.size());
    for (const Json* Element : Elements) {
        // A fresh item for each element keeps values of one element from showing up in the next.
        Item Next;
        if (!Read(Element, Next, Error)) {
            return false;
        }
        Items.push_back(std::move(Next));
    }
    // Reached only when every element was read, so a failure at the third of five elements leaves
    // Out untouched.
    Out = std::move(Items);
    return true;
}

// Passed by name to ReadAtlasItems, so the parameters must stay in the order object, item, error.
// The citation ids are taken as written and not compared with the record's citations; the history
// view later skips an id that names none.
bool ReadClaim(const Json* Object, FTavroAtlasClaim& Claim, std::string& Error) {
    return ReadAtlasStringField(Object, "id", Claim.Id, Error) &&
           ReadAtlasStringField(Object, "text", Claim.Text, Error) &&
           ReadAtlasStringField(Object, "evidence_kind", Claim.EvidenceKind, Error) &&
           ReadAtlasStringArrayField(Object, "citation_ids", Claim.CitationIds, Error);
}

// The && chain runs from left to right and stops at the first failure, so the order of the lines
// decides which of several bad fields is reported.
bool ReadCitation(const Json* Object, FTavroAtlasCitation& Citation, std::string& Error) {
    return ReadAtlasStringField(Object, "id", Citation.Id, Error) &&
           ReadAtlasStringField(Object, "kind", Citation.Kind, Error) &&
           ReadAtlasStringField(Object, "title", Citation.Title, Error) &&
           ReadAtlasStringArrayField(Object, "contributors", Citation.Contributors, Error) &&
           ReadAtlasStringField(Object, "publication", Citation.Publication, Error) &&
           ReadAtlasIntegerField(Object, "year", Citation.Year, Error) &&
           ReadAtlasStringField(Object, "locator", Citation.Locator, Error) &&
           ReadAtlasStringField(Object, "identifier_type", Citation.IdentifierType, Error) &&
           ReadAtlasStringField(Object, "identifier", Citation.Identifier, Error);
}

bool ReadRelationship(const Json* Object, FTavroAtlasRelationship& Relationship, std::string& Error) {
    return ReadAtlasStringField(Object, "entry_id", Relationship.EntryId, Error) &&
           ReadAtlasStringField(Object, "relation", Relationship.Relation, Error);
}

bool ReadContributor(const Json* Object, FTavroAtlasContributor& Contributor, std::string& Error) {
    return ReadAtlasStringField(Object, "id", Contributor.Id, Error) &&
           ReadAtlasStringField(Object, "name", Contributor.Name, Error) &&
           ReadAtlasStringField(Object, "role", Contributor.Role, Error);
}

// A media item carries a licence of its own, apart from the record's top-level one.
bool ReadMedia(const Json* Object, FTavroAtlasMedia& Media, std::string& Error) {
    if (!ReadAtlasStringField(Object, "id", Media.Id, Error) ||
        !ReadAtlasStringField(Object, "kind", Media.Kind, Error) ||
        !ReadAtlasStringField(Object, "source_uri", Media.SourceUri, Error) ||
        !ReadAtlasStringField(Object, "alt_text", Media.AltText, Error)) {
        return false;
    }
    // The object is looked up here rather than through ReadLicense, so that the message can say
    // the fault lies in a media item and not in the record's own licence. Both paths end in
    // ReadAtlasLicense.
    const Json* License = FindAtlasObjectField(Object, "license");
    if (License == nullptr) {
        WriteAtlasErrorOnce(Error, "media item has an invalid license");
        return false;
    }
    return ReadAtlasLicense(License, Media.License, Error);
}

// A year of the scope: null leaves it unset.
bool ReadScopeYear(const Json& Value, std::optional<std::int32_t>& Year) {
    // Year is empty both after null and after a value that yields no integer, so only the return
    // value tells the two apart.
    if (Value.is_null()) {
        Year.reset();
        return true;
    }
    Year = AtlasIntegerValue(Value);
    return Year.has_value();
}

// The scope has no struct of its own: its years, period label and regions go straight into the
// entry.
bool ReadScope(const Json* Document, FTavroAtlasEntry& Entry, std::string& Error) {
    const Json* Scope = FindAtlasObjectField(Document, "scope");
    if (Scope == nullptr) {
        Error = "missing or invalid object field 'scope'";
        return false;
    }
    const Json* Start = FindAtlasMember(Scope, "start_year");
    const Json* End = FindAtlasMember(Scope, "end_year");
    // Both keys must be present even when a year is not known. A missing key fails here, while a
    // key holding null passes on to ReadScopeYear and leaves the year unset.
    if (Start == nullptr || End == nullptr) {
        Error = "scope must contain start_year and end_year";
        return false;
    }
    if (!ReadScopeYear(*Start, Entry.StartYear)) {
        Error = "scope.start_year must be an integer or null";
        return false;
    }
    if (!ReadScopeYear(*End, Entry.EndYear)) {
        Error = "scope.end_year must be an integer or null";
        return false;
    }
    return ReadAtlasStringField(Scope, "period_label", Entry.PeriodLabel, Error) &&
           ReadAtlasStringArrayField(Scope, "regions", Entry.Regions, Error);
}

// Shared by both record kinds. Historical entries pass true and must get through the
// synthetic_test_data read; concepts pass false, the key is not looked at, and the flag keeps its
// default of false.
bool ReadAuthorship(const Json* Document, bool bWithSyntheticFlag, FTavroAtlasAuthorship& Authorship,
                    std::string& Error) {
    const Json* Object = FindAtlasObjectField(Document, "authorship");
    if (Object == nullptr) {
        WriteAtlasErrorOnce(Error, "missing or invalid object field 'authorship'");
        return false;
    }
    return ReadAtlasStringField(Object, "method", Authorship.Method, Error) &&
           (!bWithSyntheticFlag ||
            ReadAtlasBooleanField(Object, "synthetic_test_data", Authorship.bSyntheticTestData, Error)) &&
           ReadAtlasItems(Object, "contributors", Authorship.Contributors, Error, ReadContributor);
}

// Called for historical entries only, so a concept's Review keeps its empty strings.
bool ReadReview(const Json* Document, FTavroAtlasReview& Review, std::string& Error) {
    const Json* Object = FindAtlasObjectField(Document, "review");
    if (Object == nullptr) {
        WriteAtlasErrorOnce(Error, "missing or invalid object field 'review'");
        return false;
    }
    if (!ReadAtlasStringField(Object, "state", Review.State, Error) ||
        !ReadAtlasStringField(Object, "notes", Review.Notes, Error)) {
        return false;
    }
    const Json* Reviewer = FindAtlasMember(Object, "reviewer");
    const Json* ReviewedOn = FindAtlasMember(Object, "reviewed_on");
    // As with the scope years, the keys themselves are required but either may hold null.
    if (Reviewer == nullptr || ReviewedOn == nullptr) {
        Error = "review must contain reviewer and reviewed_on";
        return false;
    }
    // An object must supply both id and name. Null leaves both empty, and FormatAtlasSourcesText
    // then prints no reviewer line. Anything else, such as a bare name string, is refused.
    if (Reviewer->is_object()) {
        if (!ReadAtlasStringField(Reviewer, "id", Review.ReviewerId, Error) ||
            !ReadAtlasStringField(Reviewer, "name", Review.ReviewerName, Error)) {
            return false;
        }
    } else if (!Reviewer->is_null()) {
        Error = "review.reviewer must be an object or null";
        return false;
    }
    // The string is stored as it stands, without a check of its date format.
    if (ReviewedOn->is_string()) {
        Review.ReviewedOn = ReviewedOn->get<std::string>();
    } else if (!ReviewedOn->is_null()) {
        Error = "review.reviewed_on must be a string or null";
        return false;
    }
    return true;
}

// Finds the record's top-level licence for either kind and leaves the fields to ReadAtlasLicense,
// which media items use too.
bool ReadLicense(const Json* Document, FTavroAtlasLicense& License, std::string& Error) {
    const Json* Object = FindAtlasObjectField(Document, "license");
    if (Object == nullptr) {
        WriteAtlasErrorOnce(Error, "missing or invalid object field 'license'");
        return false;
    }
    return ReadAtlasLicense(Object, License, Error);
}

// The first of every file: a top-level object of schema version 1.
std::optional<Json> ReadSchemaHeader(std::string_view FileText, std::string_view NotJsonMessage,
                                     std::string_view UnsupportedMessage, FTavroAtlasEntry& Entry,
                                     std::string& Error) {
    std::optional<Json> Document = ParseAtlasJson(FileText);
    // Text that parses but is not an object, such as [1, 2], gets the same message as text that
    // does not parse.
    if (!Document || !Document->is_object()) {
        Error = std::string(NotJsonMessage);
        return std::nullopt;
    }
    // The version is checked before any other field, so a file of another schema is reported as
    // unsupported rather than by whichever field happens to differ.
    if (!ReadAtlasIntegerField(&*Document, "schema_version", Entry.SchemaVersion, Error)) {
        return std::nullopt;
    }
    if (Entry.SchemaVersion != 1) {
        WriteAtlasErrorOnce(Error, UnsupportedMessage);
        return std::nullopt;
    }
    // The document is handed back because the caller goes on reading from it; an empty optional
    // means Error has the reason.
    return Document;
}

} // namespace

bool ReadHistoricalEntry(std::string_view FileText, FTavroAtlasEntry& Out, std::string& Error) {
    Error.clear();
    // All reading goes into this local entry, which is simply dropped on failure.
    FTavroAtlasEntry Entry;
    Entry.Kind = ETavroAtlasRecordKind::HistoricalEntry;
    const std::optional<Json> Document =
        ReadSchemaHeader(FileText, "historical entry is not valid JSON",
                         "unsupported historical-entry schema version", Entry, Error);
    if (!Document) {
        return false;
    }
    // Root points into Document, so Document has to stay in scope for the whole chain below.
    const Json* Root = &*Document;
    // The first failing read ends the chain. With both a bad "title" and a bad "scope", Error is
    // about the title.
    const bool bRead = ReadAtlasStringField(Root, "id", Entry.Id, Error) &&
                       ReadAtlasStringField(Root, "title", Entry.Title, Error) &&
                       ReadAtlasStringField(Root, "entry_type", Entry.EntryType, Error) &&
                       ReadAtlasStringField(Root, "summary", Entry.Summary, Error) &&
                       ReadAtlasStringArrayField(Root, "aliases", Entry.Aliases, Error) &&
                       ReadScope(Root, Entry, Error) &&
                       ReadAtlasItems(Root, "claims", Entry.Claims, Error, ReadClaim) &&
                       ReadAtlasItems(Root, "citations", Entry.Citations, Error, ReadCitation) &&
                       ReadAtlasItems(Root, "relationships", Entry.Relationships, Error, ReadRelationship) &&
                       ReadAtlasStringArrayField(Root, "mechanic_links", Entry.MechanicLinks, Error) &&
                       ReadAuthorship(Root, true, Entry.Authorship, Error) &&
                       ReadReview(Root, Entry.Review, Error) && ReadLicense(Root, Entry.License, Error) &&
                       ReadAtlasItems(Root, "media", Entry.Media, Error, ReadMedia);
    if (!bRead) {
        return false;
    }
    // The only write to Out, which is what keeps the caller's record intact after a failure.
    Out = std::move(Entry);
    return true;
}

// Follows the same steps as ReadHistoricalEntry with another set of fields. Scope, claims,
// citations, relationships, media and review are not read for a concept, so those members keep
// their defaults.
bool ReadGameplayConcept(std::string_view FileText, FTavroAtlasEntry& Out, std::string& Error) {
    Error.clear();
    FTavroAtlasEntry Entry;
    Entry.Kind = ETavroAtlasRecordKind::GameplayConcept;
    const std::optional<Json> Document =
        ReadSchemaHeader(FileText, "gameplay concept is not valid JSON",
                         "unsupported gameplay-concept schema version", Entry, Error);
    if (!Document) {
        return false;
    }
    const Json* Root = &*Document;
    // The related concept and historical entry ids are stored as text; nothing here checks that
    // records with those ids exist.
    const bool bRead =
        ReadAtlasStringField(Root, "id", Entry.Id, Error) &&
        ReadAtlasStringField(Root, "title", Entry.Title, Error) &&
        ReadAtlasStringField(Root, "category", Entry.Category, Error) &&
        ReadAtlasStringField(Root, "status", Entry.Status, Error) &&
        ReadAtlasStringField(Root, "summary", Entry.Summary, Error) &&
        ReadAtlasStringArrayField(Root, "rules", Entry.Rules, Error) &&
        ReadAtlasStringArrayField(Root, "controls", Entry.Controls, Error) &&
        ReadAtlasStringArrayField(Root, "tags", Entry.Tags, Error) &&
        ReadAtlasStringArrayField(Root, "related_concept_ids", Entry.RelatedConceptIds, Error) &&
        ReadAtlasStringArrayField(Root, "historical_entry_ids", Entry.HistoricalEntryIds, Error) &&
        ReadAuthorship(Root, false, Entry.Authorship, Error) && ReadLicense(Root, Entry.License, Error);
    if (!bRead) {
        return false;
    }
    Out = std::move(Entry);
    return true;
}

} // namespace tavro::saga

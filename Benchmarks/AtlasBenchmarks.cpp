/*
 * Times the loading of an Atlas content pack from disk and the formatting of one entry as text.
 * Generated JSON records are written once to a temporary folder, and every iteration then loads
 * that folder into a fresh index. A second benchmark points the same loader at the repository's
 * content directory. The formatting benchmark touches no files: it parses one generated record
 * before its loop and formats that record repeatedly. A load or parse that fails stops its
 * benchmark with the error text.
 */
#include "Platform/Base/FileSystem.h"
#include "Platform/Base/JsonDocument.h"
#include "TavroSaga/Atlas/TavroAtlasEntryText.h"
#include "TavroSaga/Atlas/TavroAtlasPackLoader.h"
#include "TavroSaga/Atlas/TavroAtlasRecordReaders.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using tavro::platform::Json;

// Appends whole sentences until the text holds at least 240 characters, so it is never cut inside
// a word and ends in a space. With seed 7 a sentence has 57 characters: four make 228, so a fifth
// is added and the result is 285 long.
std::string Paragraph(int Seed) {
    std::string Text;
    while (Text.size() < 240) {
        Text += "The Ionian cities rose against the satrap in the year " + std::to_string(Seed) + ". ";
    }
    return Text;
}

// A historical entry of about three kilobytes: four claims, three citations and the rest of the keys.
Json GeneratedEntry(int Number) {
    Json Claims = Json::array();
    // Citation numbers wrap at three, so claims 0 to 3 cite cite-0, cite-1, cite-2 and cite-0
    // again. Each reference matches a citation built below; adding claims keeps that true,
    // removing citations does not.
    for (int I = 0; I < 4; ++I) {
        Claims.push_back({{"id", "claim-" + std::to_string(I)},
                          {"text", Paragraph(Number + I)},
                          {"evidence_kind", I % 2 == 0 ? "literary_source" : "archaeology"},
                          {"citation_ids", {"cite-" + std::to_string(I % 3)}}});
    }
    Json Citations = Json::array();
    for (int I = 0; I < 3; ++I) {
        Citations.push_back({{"id", "cite-" + std::to_string(I)},
                             {"kind", "book"},
                             {"title", "Histories, book " + std::to_string(I + 1)},
                             {"contributors", {"Herodotus", "A. Translator"}},
                             {"publication", "Penguin Classics"},
                             {"year", 2003},
                             {"locator", "5.28-5.38"},
                             {"identifier_type", "url"},
                             {"identifier", "https://example.org/histories/" + std::to_string(I)}});
    }
    // The id carries the whole number and stays unique, while titles repeat every 97 numbers:
    // entries 0, 97 and 194 are all titled "Generated entry 0".
    return {
        {"schema_version", 1},
        {"id", "history.generated-" + std::to_string(Number)},
        {"title", "Generated entry " + std::to_string(Number % 97)},
        {"entry_type", "event"},
        {"summary", "Greek cities of Ionia rose against Persian rule."},
        {"aliases", {"Revolt of Ionia"}},
        {"scope",
         {{"start_year", -498},
          {"end_year", -492},
          {"period_label", "Late Archaic"},
          {"regions", {"Ionia", "Caria"}}}},
        {"claims", Claims},
        {"citations", Citations},
        {"relationships", {{{"entry_id", "civilization.persia"}, {"relation", "opposed"}}}},
        {"mechanic_links", {"knowledge.diplomacy"}},
        {"authorship",
         {{"method", "editorial"},
          {"synthetic_test_data", true},
          {"contributors", {{{"id", "ed-1"}, {"name", "A. Editor"}, {"role", "writer"}}}}}},
        {"review",
         {{"state", "approved"},
          {"notes", "Checked."},
          {"reviewer", {{"id", "rv"}, {"name", "B. R."}}},
          {"reviewed_on", "2026-01-05"}}},
        {"license", {{"spdx_id", "CC-BY-4.0"}, {"rights_holder", "Tavro Saga"}, {"attribution", "Authors"}}},
        {"media",
         {{{"id", "map"},
           {"kind", "map"},
           {"source_uri", "media/ionia.png"},
           {"alt_text", "Ionia"},
           {"license", {{"spdx_id", "CC0-1.0"}, {"rights_holder", "T"}, {"attribution", "none"}}}}}}};
}

// A gameplay concept whose bulk is six paragraphs: one summary, three rules and two controls.
// Their seeds run from Number to Number + 5, so no two paragraphs of a concept are the same;
// concept 0 carries six of 285 characters, 1710 in all.
Json GeneratedConcept(int Number) {
    return {
        {"schema_version", 1},
        {"id", "knowledge.generated-" + std::to_string(Number)},
        {"title", "Generated concept " + std::to_string(Number)},
        {"category", "logistics"},
        {"status", "current"},
        {"summary", Paragraph(Number)},
        {"rules", {Paragraph(Number + 1), Paragraph(Number + 2), Paragraph(Number + 3)}},
        {"controls", {Paragraph(Number + 4), Paragraph(Number + 5)}},
        {"tags", {"supply"}},
        {"related_concept_ids", {"knowledge.caravans"}},
        {"historical_entry_ids", {"history.royal-road"}},
        {"authorship",
         {{"method", "design"}, {"contributors", {{{"id", "d"}, {"name", "D"}, {"role", "r"}}}}}},
        {"license", {{"spdx_id", "CC-BY-4.0"}, {"rights_holder", "Tavro Saga"}, {"attribution", "Authors"}}}};
}

// The stream is a temporary that closes at the end of the statement, so the text has left its
// buffer before the loader opens the file. Binary mode keeps the bytes as dumped.
void WriteFile(const std::filesystem::path& Path, const std::string& Text) {
    std::ofstream(Path, std::ios::binary) << Text;
}

// 900 entries and 100 concepts in a temporary content folder, removed when the program ends.
struct FGeneratedPack {
    FGeneratedPack() {
        // mkdtemp overwrites the six trailing X characters in place, which is why the path is a
        // mutable string; afterwards the same string names the new directory. The unique name
        // keeps two runs from sharing a folder.
        std::string Pattern = (std::filesystem::temp_directory_path() / "tavro-atlas-bench-XXXXXX").string();
        Folder = ::mkdtemp(Pattern.data()) != nullptr ? Pattern : std::string();
        const std::filesystem::path Entries =
            std::filesystem::path(Folder) / tavro::saga::kAtlasHistoricalEntryFolder;
        const std::filesystem::path Concepts =
            std::filesystem::path(Folder) / tavro::saga::kAtlasGameplayConceptFolder;
        // Opening a file for writing does not create its parent folders, so both must exist before
        // the loops below.
        std::filesystem::create_directories(Entries);
        std::filesystem::create_directories(Concepts);
        // These 900 entries and the 100 concepts below add up to the 1000 records that the load
        // benchmark insists on; change the counts together.
        for (int I = 0; I < 900; ++I) {
            WriteFile(Entries / ("entry-" + std::to_string(I) + ".json"), GeneratedEntry(I).dump());
        }
        for (int I = 0; I < 100; ++I) {
            WriteFile(Concepts / ("concept-" + std::to_string(I) + ".json"), GeneratedConcept(I).dump());
        }
    }
    ~FGeneratedPack() {
        // The overload with an error code reports a failed removal without throwing; an exception
        // leaving a destructor would end the program.
        std::error_code Ignored;
        std::filesystem::remove_all(Folder, Ignored);
    }
    // Root of the pack, as handed to the loader; the record files lie in its entry and concept
    // subfolders.
    std::string Folder;
};

void LoadAtlasBasePackOfAThousandRecords(benchmark::State& State) {
    // The library may call this function several times while it settles on an iteration count. The
    // static writes the thousand files on the first call only, before the timed loop, and its
    // destructor runs at program exit.
    static const FGeneratedPack Pack;
    tavro::platform::LocalFileSystem Files;
    for (auto _ : State) {
        // A new index for each pass keeps records from piling up across iterations; building and
        // freeing it is part of the measured time.
        tavro::saga::FTavroAtlasIndex Index;
        std::string Error;
        if (!tavro::saga::LoadAtlasBasePack(Files, Pack.Folder, Index, Error) ||
            Index.GetRecordCount() != 1000) {
            State.SkipWithError(Error.c_str());
            break;
        }
        benchmark::DoNotOptimize(Index.Entries.data());
    }
    // Measured on entry 0 alone, in the same compact form that the pack's files hold; concepts are
    // not counted in this figure.
    State.counters["bytes per record"] = static_cast<double>(GeneratedEntry(0).dump().size());
}
BENCHMARK(LoadAtlasBasePackOfAThousandRecords)->Unit(benchmark::kMillisecond);

// What the game reads at the start of play.
void LoadShippedAtlasBasePack(benchmark::State& State) {
    tavro::platform::LocalFileSystem Files;
    for (auto _ : State) {
        tavro::saga::FTavroAtlasIndex Index;
        std::string Error;
        // Only the loader's own verdict is checked here, not a record count, so the content can
        // grow without a change to this benchmark.
        if (!tavro::saga::LoadAtlasBasePack(Files, TAVRO_REPOSITORY_CONTENT_DIR, Index, Error)) {
            State.SkipWithError(Error.c_str());
            break;
        }
        benchmark::DoNotOptimize(Index.Entries.data());
    }
}
BENCHMARK(LoadShippedAtlasBasePack)->Unit(benchmark::kMillisecond);

void FormatAtlasEntryTextOfAFullRecord(benchmark::State& State) {
    tavro::saga::FTavroAtlasEntry Entry;
    std::string Error;
    // Parsing happens once, ahead of the loop, so the timing covers formatting alone, including
    // the allocation and release of the returned string.
    if (!tavro::saga::ReadHistoricalEntry(GeneratedEntry(7).dump(), Entry, Error)) {
        State.SkipWithError(Error.c_str());
        return;
    }
    for (auto _ : State) {
        std::string Text = tavro::saga::FormatAtlasEntryText(Entry);
        benchmark::DoNotOptimize(Text.data());
    }
}
BENCHMARK(FormatAtlasEntryTextOfAFullRecord)->Unit(benchmark::kMicrosecond);

} // namespace

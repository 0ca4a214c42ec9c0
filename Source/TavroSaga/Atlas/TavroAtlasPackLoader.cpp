#include "TavroSaga/Atlas/TavroAtlasPackLoader.h"

#include "Platform/Base/FileOperations.h"
#include "Platform/Base/UserFolders.h"
#include "TavroSaga/Atlas/TavroAtlasIgnoringCase.h"
#include "TavroSaga/Atlas/TavroAtlasRecordReaders.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>

namespace tavro::saga {
namespace {

// Far above any record; a larger file is reported as unreadable rather than read into memory.
constexpr std::uint64_t kMostRecordFileBytes = 64ull * 1024 * 1024;

} // namespace

bool LoadAtlasBasePack(platform::FileSystem& Files, std::string_view ContentFolder, FTavroAtlasIndex& Index,
                       std::string& Error) {
    const std::string EntryFolder = platform::joinPath(ContentFolder, kAtlasHistoricalEntryFolder);
    const std::string ConceptFolder = platform::joinPath(ContentFolder, kAtlasGameplayConceptFolder);
    std::vector<FTavroAtlasEntry> Records;
    if (!ScanAtlasPackFolder(Files, EntryFolder, ETavroAtlasRecordKind::HistoricalEntry, Records, Error) ||
        !ScanAtlasPackFolder(Files, ConceptFolder, ETavroAtlasRecordKind::GameplayConcept, Records, Error)) {
        return false;
    }
    // Stable over the load order, so records equal in title and id keep their place from build to build.
    std::stable_sort(Records.begin(), Records.end(), AtlasEntryLess);
    Index.Entries = std::move(Records);
    return true;
}

bool ScanAtlasPackFolder(platform::FileSystem& Files, const std::string& Folder, ETavroAtlasRecordKind Kind,
                         std::vector<FTavroAtlasEntry>& Records, std::string& Error) {
    Error.clear();
    // Plain files only: folders, links and devices are no records, and nothing below is searched.
    platform::Outcome<std::vector<std::string>> Listed = platform::listMatchingFiles(Files, Folder, "*.json");
    std::vector<std::string> Names = Listed.ok() ? std::move(Listed).value() : std::vector<std::string>();
    // Names equal ignoring case keep a fixed order by their bytes.
    std::sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) {
        const int Order = AtlasCompareIgnoringCase(A, B);
        return Order != 0 ? Order < 0 : A < B;
    });
    if (Names.empty()) {
        Error = FormatLine("Atlas found no base-pack entries in %s", {Folder});
        return false;
    }
    return LoadAtlasPackFile(Files, Folder, Names, Kind, Records, Error);
}

bool LoadAtlasPackFile(platform::FileSystem& Files, const std::string& Folder,
                       const std::vector<std::string>& Names, ETavroAtlasRecordKind Kind,
                       std::vector<FTavroAtlasEntry>& Records, std::string& Error) {
    Error.clear();
    Records.reserve(Records.size() + Names.size());
    for (const std::string& Name : Names) {
        const std::string Path = platform::joinPath(Folder, Name);
        platform::Outcome<std::string> Text = platform::readTextFile(Files, Path, kMostRecordFileBytes);
        if (!Text.ok()) {
            Error = FormatLine("Atlas could not read %s", {Path});
            return false;
        }
        FTavroAtlasEntry Record;
        std::string ReaderError;
        const bool bRead = Kind == ETavroAtlasRecordKind::GameplayConcept
                               ? ReadGameplayConcept(Text.value(), Record, ReaderError)
                               : ReadHistoricalEntry(Text.value(), Record, ReaderError);
        if (!bRead) {
            Error = FormatLine("Atlas rejected %s: %s", {Name, ReaderError});
            return false;
        }
        Records.push_back(std::move(Record));
    }
    return true;
}

} // namespace tavro::saga

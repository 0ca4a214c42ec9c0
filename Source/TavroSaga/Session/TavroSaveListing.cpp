/*
 * Builds the saved-games rows from a folder. Each matching file name is reduced to an identifier,
 * then the file's time and its header bytes are read, and the header is probed and held against
 * the supported rules. A file that fails one of the reading, probing or rules steps stays in the
 * list with its reason in Problem, so the player sees it and why it cannot be loaded. The finished
 * rows are sorted once at the end.
 */
#include "TavroSaga/Session/TavroSaveListing.h"

#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Storage/TavroSaveFileReading.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"
#include "TavroSaga/Storage/TavroSaveWriter.h"

#include "Platform/Base/FileOperations.h"
#include "Platform/Base/Utf8Text.h"
#include "Session/SaveOperations.h"

#include <algorithm>

namespace tavro::saga {

// Rows whose header cannot be read or probed keep this record, so its values must be fit to show.
tavro::SaveMetadata FTavroSaveListEntry::DefaultMetadata() {
    tavro::SaveMetadata Metadata;
    Metadata.difficulty = 2;
    return Metadata;
}

std::vector<FTavroSaveListEntry> ListCampaignSaves(const std::string& Folder) {
    std::vector<FTavroSaveListEntry> Entries;
    if (Folder.empty()) {
        return Entries;
    }
    // Never a rotation half done.
    SaveWriter().WaitUntilIdle();
    platform::FileSystem& Files = platform::fileSystem();
    const platform::Outcome<std::vector<std::string>> Names =
        platform::listMatchingFiles(Files, Folder, kSaveFilePattern);
    // A folder that cannot be listed looks the same to the caller as one without saves.
    if (!Names) {
        return Entries;
    }
    for (const std::string& Name : Names.value()) {
        // The search ignores case; only a name that leads back to its own file is a save of the folder.
        if (!Name.ends_with(kSaveFileExtension)) {
            continue;
        }
        FTavroSaveListEntry Entry;
        Entry.Identifier = Name.substr(0, Name.size() - kSaveFileExtension.size());
        // Unlike an unreadable save, a file with an invalid identifier gets no row at all.
        if (!IsValidSaveIdentifier(Entry.Identifier)) {
            continue;
        }
        const std::string Path = SaveFilePath(Folder, Entry.Identifier);
        // A failed read or a tick count of zero or less leaves ModifiedTime at 0, which sorts the
        // row behind those with a known time. The check also keeps a negative count from becoming
        // a huge unsigned one.
        if (const platform::Outcome<std::int64_t> Ticks = platform::lastWriteTicks(Files, Path);
            Ticks && Ticks.value() > 0) {
            Entry.ModifiedTime = static_cast<std::uint64_t>(Ticks.value());
        }
        // A row shows the header alone: only its bytes are read, whatever the file's size.
        std::vector<std::uint8_t> Head;
        std::uint64_t FileSize = 0;
        if (!ReadSaveFileHead(Path, tavro::kLargestSaveHeadBytes, Head, FileSize, Entry.Problem)) {
            Entries.push_back(std::move(Entry));
            continue;
        }
        tavro::SaveMetadata Probed;
        // The probe gets the full file size beside the head, since the head may be only a part of
        // the file.
        const tavro::SessionStatus Status = tavro::probeSaveHead(Head, FileSize, Probed);
        if (Status.code != 0) {
            Entry.Problem = std::string(Status.text());
        } else {
            // Metadata is kept even when the rules are refused, so such a row still shows its
            // campaign's details.
            Entry.Metadata = std::move(Probed);
            Entry.bLoadable = IsSupportedCampaignRules(Entry.Metadata.rules);
            if (!Entry.bLoadable) {
                Entry.Problem = MakeEditionRefusalMessage();
            }
        }
        Entries.push_back(std::move(Entry));
    }
    SortSaveListEntries(Entries);
    return Entries;
}

void SortSaveListEntries(std::vector<FTavroSaveListEntry>& Entries) {
    std::sort(Entries.begin(), Entries.end(), [](const FTavroSaveListEntry& A, const FTavroSaveListEntry& B) {
        if (A.ModifiedTime != B.ModifiedTime) {
            return A.ModifiedTime > B.ModifiedTime;
        }
        if (A.Metadata.creationTime != B.Metadata.creationTime) {
            return A.Metadata.creationTime > B.Metadata.creationTime;
        }
        return platform::toAsciiLower(A.Identifier) < platform::toAsciiLower(B.Identifier);
    });
}

} // namespace tavro::saga

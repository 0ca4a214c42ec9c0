/*
 * Writes a save so that its final name is given only to a complete file that has been checked.
 * WriteCampaignSave probes the image, writes it to a temporary file beside the target, flushes and
 * closes that, reads it back and only then renames it; a failure once the temporary file is open
 * also tries to remove it. WriteAutosave takes this path up to twice, first to keep the former
 * autosave under a second name. CountNamedSaves lets the save writer finish before it lists the
 * folder.
 */
#include "TavroSaga/Storage/TavroSaveFileWriting.h"

#include "TavroSaga/Storage/TavroSaveFileReading.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"
#include "TavroSaga/Storage/TavroSaveSentences.h"
#include "TavroSaga/Storage/TavroSaveWriter.h"

#include "Platform/Base/FileOperations.h"
#include "Platform/Base/Guid.h"
#include "Session/SaveOperations.h"

#include <algorithm>
#include <optional>

namespace tavro::saga {
namespace {

bool ProbesClean(std::span<const std::uint8_t> Image, std::string* OutMessage) {
    tavro::SaveMetadata Metadata;
    const tavro::SessionStatus Probed = tavro::probeSave(Image, Metadata);
    if (Probed.code != 0 && OutMessage != nullptr) {
        *OutMessage = std::string(Probed.text());
    }
    return Probed.code == 0;
}

// Beside the target, under a name no other write uses and the listing never matches.
std::optional<std::string> TemporaryPathFor(const std::string& Target) {
    const platform::Outcome<platform::Guid> Guid = platform::newGuid();
    if (!Guid) {
        return std::nullopt;
    }
    return Target + "." + Guid.value().toLowerHex() + ".tmp";
}

bool WriteFlushAndClose(platform::FileSystem& Files, const platform::FileHandle& File,
                        std::span<const std::uint8_t> Bytes) {
    // A write may take fewer bytes than offered: of 10 bytes with 4 taken, the other 6 go into the
    // next round. Taking 0 counts as a failure, or the loop might never end.
    bool bWritten = true;
    while (bWritten && !Bytes.empty()) {
        const platform::Outcome<std::size_t> Put = Files.writeSome(File, Bytes);
        bWritten = Put && Put.value() > 0;
        if (bWritten) {
            Bytes = Bytes.subspan(std::min(Put.value(), Bytes.size()));
        }
    }
    bWritten = bWritten && Files.flushToDisk(File).ok();
    // Closed even after a failed write or flush, so the handle is not left open; a failed close
    // fails the save too.
    const bool bClosed = Files.close(File).ok();
    return bWritten && bClosed;
}

bool Refuse(std::string& OutError, std::string_view Sentence) {
    OutError = Sentence;
    return false;
}

} // namespace

bool WriteCampaignSave(const std::string& Identifier, std::span<const std::uint8_t> Image, bool bOverwrite,
                       std::string& OutError, const std::string& Folder) {
    if (!IsValidSaveIdentifier(Identifier)) {
        return Refuse(OutError, kInvalidSaveIdentifierSentence);
    }
    if (std::string CoreMessage; !ProbesClean(Image, &CoreMessage)) {
        return Refuse(OutError, CoreMessage);
    }
    // Without a save folder nothing falls back to the working directory.
    if (Folder.empty()) {
        return Refuse(OutError, kSaveFolderSentence);
    }
    platform::FileSystem& Files = platform::fileSystem();
    const std::string Target = SaveFilePath(Folder, Identifier);
    // An early answer that spares the write. The rename below gets the same flag, as a file can
    // appear under Target in between.
    if (!bOverwrite && platform::fileExists(Files, Target)) {
        return Refuse(OutError, kSaveExistsSentence);
    }
    if (!platform::makeFolderTree(Files, Folder)) {
        return Refuse(OutError, kSaveFolderSentence);
    }
    const std::optional<std::string> Temporary = TemporaryPathFor(Target);
    if (!Temporary) {
        return Refuse(OutError, kTemporarySaveSentence);
    }
    // Exclusive: never written through a file or link that already stands under the name.
    const platform::Outcome<platform::FileHandle> Opened = Files.openForWriting(*Temporary, true);
    if (!Opened) {
        return Refuse(OutError, kTemporarySaveSentence);
    }
    const auto Discard = [&](std::string_view Sentence) {
        Files.remove(*Temporary);
        return Refuse(OutError, Sentence);
    };
    if (!WriteFlushAndClose(Files, Opened.value(), Image)) {
        return Discard(kSaveWriteSentence);
    }
    std::vector<std::uint8_t> ReadBack;
    // The four-iterator form of equal compares lengths as well as bytes, so a shorter or longer
    // file fails. The reader's own size limits apply here too, so an image it would refuse to load
    // is never renamed into place.
    if (std::string ReadError; !ReadSaveFileBytes(*Temporary, ReadBack, ReadError) ||
                               !std::equal(ReadBack.begin(), ReadBack.end(), Image.begin(), Image.end())) {
        return Discard(kSaveVerificationSentence);
    }
    if (!Files.rename(*Temporary, Target, bOverwrite)) {
        return Discard(kSaveCommitSentence);
    }
    // The move is done and the file itself is on disk: a folder flush that fails now can only leave the
    // old whole file or the new one after a power cut, so the save stands as written.
    Files.flushFolder(Folder);
    OutError.clear();
    return true;
}

bool WriteAutosave(const std::vector<std::uint8_t>& Image, std::string& OutError, const std::string& Folder) {
    if (!Folder.empty() && platform::fileExists(platform::fileSystem(), SaveFilePath(Folder, kAutosaveId))) {
        std::vector<std::uint8_t> Previous;
        // A former autosave that cannot be read ends the call with the reader's sentence, before
        // anything is written.
        if (!ReadCampaignSaveFile(std::string(kAutosaveId), Previous, OutError, Folder)) {
            return false;
        }
        // A former autosave that fails the probe is not copied, so the second copy stays as it was
        // and the new image is still written. If the copy itself fails, the current autosave is
        // left alone.
        if (ProbesClean(Previous, nullptr) &&
            !WriteCampaignSave(std::string(kPreviousAutosaveId), Previous, true, OutError, Folder)) {
            return false;
        }
    }
    return WriteCampaignSave(std::string(kAutosaveId), Image, true, OutError, Folder);
}

std::int32_t CountNamedSaves(const std::string& Folder) {
    if (Folder.empty()) {
        return 0;
    }
    // A write still under way could add a file after the listing, so the count waits for it.
    SaveWriter().WaitUntilIdle();
    const platform::Outcome<std::vector<std::string>> Names =
        platform::listMatchingFiles(platform::fileSystem(), Folder, kNamedSavePattern);
    return Names ? static_cast<std::int32_t>(Names.value().size()) : 0;
}

} // namespace tavro::saga

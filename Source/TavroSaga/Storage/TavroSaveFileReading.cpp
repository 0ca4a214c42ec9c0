/*
 * Reads save files whole or only their start, and reports failures as sentences in OutError.
 * ReadCampaignSaveFile turns an identifier and a folder into a path for ReadSaveFileBytes, which
 * calls ReadSaveFileHead with the largest permitted size as its limit, so the size checks and the
 * reading itself live in that one place. The bytes and the size are handed out only after the last
 * wanted byte has arrived.
 */
#include "TavroSaga/Storage/TavroSaveFileReading.h"

#include "TavroSaga/Storage/TavroSaveFolder.h"
#include "TavroSaga/Storage/TavroSaveSentences.h"

#include "Platform/Base/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <span>

namespace tavro::saga {

bool ReadSaveFileHead(const std::string& Path, std::uint64_t MostBytes, std::vector<std::uint8_t>& OutHead,
                      std::uint64_t& OutFileSize, std::string& OutError) {
    platform::FileSystem& Files = platform::fileSystem();
    const platform::Outcome<platform::FileHandle> Opened = Files.openForReading(Path);
    if (!Opened) {
        OutError = Opened.failure().systemError == ENOENT ? kSaveSizeSentence : kSaveOpenSentence;
        return false;
    }
    const platform::FileHandle& File = Opened.value();
    // A failure after the open must leave through this, since it closes the handle; OutHead and
    // OutFileSize are not touched yet.
    const auto Fail = [&](std::string_view Sentence) {
        Files.close(File);
        OutError = Sentence;
        return false;
    };
    // The open file's size, asked before anything is read, so a huge file costs nothing.
    const platform::Outcome<platform::FileInfo> Info = Files.statusOf(File);
    if (!Info) {
        return Fail(kSaveOpenSentence);
    }
    const std::uint64_t Size = Info.value().size;
    if (Size < 1 || Size > kMostSaveFileBytes) {
        return Fail(kSaveSizeSentence);
    }
    // An accepted file of 5000 bytes with MostBytes 4096 gives a 4096 byte buffer, yet OutFileSize
    // becomes 5000. A MostBytes of 0 skips the loop and yields an empty head.
    std::vector<std::uint8_t> Bytes(static_cast<std::size_t>(std::min(Size, MostBytes)));
    std::size_t Filled = 0;
    while (Filled < Bytes.size()) {
        const platform::Outcome<std::size_t> Got = Files.readSome(File, std::span(Bytes).subspan(Filled));
        // A file that shrank meanwhile ends early.
        if (!Got || Got.value() == 0) {
            return Fail(kSaveShortReadSentence);
        }
        Filled += Got.value();
    }
    Files.close(File);
    OutHead = std::move(Bytes);
    OutFileSize = Size;
    return true;
}

bool ReadSaveFileBytes(const std::string& Path, std::vector<std::uint8_t>& OutBytes, std::string& OutError) {
    std::uint64_t Size = 0;
    // An accepted file is no larger than this limit, so the limit never cuts it short.
    return ReadSaveFileHead(Path, kMostSaveFileBytes, OutBytes, Size, OutError);
}

bool ReadCampaignSaveFile(const std::string& Identifier, std::vector<std::uint8_t>& OutBytes,
                          std::string& OutError, const std::string& Folder) {
    if (!IsValidSaveIdentifier(Identifier)) {
        OutError = kInvalidSaveIdentifierSentence;
        return false;
    }
    if (Folder.empty()) {
        OutError = kSaveSizeSentence;
        return false;
    }
    return ReadSaveFileBytes(SaveFilePath(Folder, Identifier), OutBytes, OutError);
}

} // namespace tavro::saga

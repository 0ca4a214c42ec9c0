/*
 * Reads settings files leniently and collects one sentence for each file that was not read in
 * full. The readers add to a shared record under a mutex, and the take call empties its waiting
 * list.
 */
#include "TavroSaga/Storage/TavroSettingsFile.h"

#include "Platform/Base/FileSystem.h"

#include <mutex>
#include <set>
#include <utility>

namespace tavro::saga {
namespace {

struct FSettingsFileNotices {
    std::mutex Guard;
    std::set<std::string> Told;
    std::vector<std::string> Waiting;
};

FSettingsFileNotices& Notices() {
    static FSettingsFileNotices Each;
    return Each;
}

void NoteUnreadFile(const std::string& Path) {
    FSettingsFileNotices& State = Notices();
    const std::lock_guard Lock(State.Guard);
    // Told is not cleared when notices are taken, so rereading the same broken file stays silent.
    if (State.Told.insert(Path).second) {
        State.Waiting.push_back(UnreadSettingsFileSentence(Path));
    }
}

} // namespace

platform::IniDocument ReadTavroSettingsFile(const std::string& Path) {
    platform::Outcome<platform::IniDocument> Read = platform::readIniFile(platform::fileSystem(), Path);
    if (!Read) {
        NoteUnreadFile(Path);
        return platform::IniDocument{};
    }
    // Zero means that no line was left unread; otherwise the readable rest is still returned.
    if (Read.value().firstUnreadLine() != 0) {
        NoteUnreadFile(Path);
    }
    return std::move(Read).value();
}

std::string UnreadSettingsFileSentence(std::string_view Path) {
    // "Config/TavroAudio.ini" gives "TavroAudio.ini"; a path without a slash is used whole.
    const std::size_t Slash = Path.find_last_of('/');
    const std::string_view Name = Slash == std::string_view::npos ? Path : Path.substr(Slash + 1);
    return "Part of the settings file " + std::string(Name) +
           " could not be read, so those settings keep their defaults.";
}

std::vector<std::string> TakeSettingsFileNotices() {
    FSettingsFileNotices& State = Notices();
    const std::lock_guard Lock(State.Guard);
    return std::exchange(State.Waiting, {});
}

} // namespace tavro::saga

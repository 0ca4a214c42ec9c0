// Records the game's narrations: every text of the game's narration list becomes "<name>.wav" in the
// output folder, spoken by the espeak-ng program. espeak-ng runs as a separate process with an argument
// vector (never a shell) and reads the text on its standard input, so no text can act as an option. A
// recording whose text has not changed is kept. Without espeak-ng nothing is recorded and the game finds
// those narrations missing.
//
// The Atlas pages come from the content folder's base pack; a pack that does not load is reported and its
// pages are not recorded.
//
//   NarrationTool <output folder> <content folder> [espeak-ng program]

#include "TavroSaga/Atlas/TavroAtlasIndex.h"
#include "TavroSaga/Atlas/TavroAtlasPackLoader.h"
#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Framework/TavroNarrationScripts.h"

#include "Platform/Base/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kVoice = "en";
constexpr const char* kWordsPerMinute = "150";

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

enum class Spoken { Recorded, Failed, NoProgram };

// Runs espeak-ng with the text on its standard input; Recorded when it wrote the file and exited with 0.
Spoken speak(const std::string& program, const std::string& text, const fs::path& wav, std::string& why) {
    int input[2];
    if (pipe(input) != 0) {
        why = std::strerror(errno);
        return Spoken::NoProgram;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, input[0]);
    const std::string wavPath = wav.string();
    std::vector<std::string> words{program, "-v", kVoice, "-s", kWordsPerMinute, "-w", wavPath, "--stdin"};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    if (spawned != 0) {
        close(input[1]);
        why = std::strerror(spawned);
        return Spoken::NoProgram;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = write(input[1], text.data() + written, text.size() - written);
        if (put <= 0) {
            break;
        }
        written += static_cast<std::size_t>(put);
    }
    close(input[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "espeak-ng did not finish cleanly";
        return Spoken::Failed;
    }
    return Spoken::Recorded;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fputs("Usage: NarrationTool <output folder> <content folder> [espeak-ng program]\n", stderr);
        return 2;
    }
    const fs::path folder = argv[1];
    const std::string program = argc == 4 ? argv[3] : "espeak-ng";
    tavro::saga::FTavroAtlasIndex atlas;
    std::string atlasError;
    tavro::platform::LocalFileSystem files;
    if (!tavro::saga::LoadAtlasBasePack(files, argv[2], atlas, atlasError)) {
        std::fprintf(stderr, "The Atlas pages are not recorded: %s\n", atlasError.c_str());
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "The narration folder %s could not be made: %s\n", folder.c_str(),
                     error.message().c_str());
        return 1;
    }
    std::size_t recorded = 0;
    std::size_t kept = 0;
    std::size_t failed = 0;
    for (const tavro::saga::FTavroNarrationScript& script : tavro::saga::ListNarrationScripts(atlas)) {
        if (!tavro::saga::IsNarrationAssetName(script.AssetName)) {
            std::fprintf(stderr, "The narration name \"%s\" is not a plain name; it is not recorded.\n",
                         script.AssetName.c_str());
            continue;
        }
        const fs::path wav = folder / (script.AssetName + ".wav");
        const fs::path said = folder / (script.AssetName + ".txt");
        if (fs::exists(wav) && readText(said) == script.Text) {
            ++kept;
            continue;
        }
        const fs::path partial = folder / (script.AssetName + ".wav.partial");
        // An old recording of another text goes first, so a failure leaves the name missing, not wrong.
        fs::remove(wav, error);
        fs::remove(said, error);
        std::string why;
        const Spoken spoken = speak(program, script.Text, partial, why);
        if (spoken != Spoken::Recorded) {
            fs::remove(partial, error);
        }
        if (spoken == Spoken::NoProgram) {
            std::fprintf(stderr, "No narrations were recorded (%s); the game finds them missing.\n",
                         why.c_str());
            return 0;
        }
        if (spoken == Spoken::Failed) {
            std::fprintf(stderr, "The narration %s was not recorded (%s).\n", script.AssetName.c_str(),
                         why.c_str());
            ++failed;
            continue;
        }
        fs::rename(partial, wav, error);
        if (error || !writeText(said, script.Text)) {
            std::fprintf(stderr, "The narration %s could not be kept.\n", wav.c_str());
            return 1;
        }
        ++recorded;
    }
    std::printf("Narrations: %zu recorded, %zu unchanged, %zu failed.\n", recorded, kept, failed);
    return 0;
}

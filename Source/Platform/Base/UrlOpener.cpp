/*
 * Checks a link and hands it to the desktop's opener as a child process. openUrl runs
 * isOpenableUrl first, so a refused link never reaches the launcher, and an accepted one travels
 * as a single argument with no shell to interpret it. The result tells only whether the spawn
 * worked: the child's exit status is collected on a detached thread and dropped.
 */
#include "Platform/Base/UrlOpener.h"

#include "Platform/Base/Utf8Text.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace tavro::platform {

bool isOpenableUrl(std::string_view url) {
    constexpr std::size_t kMostUrlBytes = 2048;
    if (url.size() > kMostUrlBytes) {
        return false;
    }
    std::string_view rest;
    if (startsWithIgnoringAsciiCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithIgnoringAsciiCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == '@' || host.front() == ':') {
        return false;
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) {
            return false;
        }
    }
    return true;
}

Status SystemProgramLauncher::launch(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return Failure{EINVAL, "starting a program failed: no program named"};
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers borrow the strings' buffers, so the arguments must stay unchanged until the
    // spawn returns.
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (error != 0) {
        return systemFailure(error, "starting", arguments.front());
    }
    // Reaped in the background so the game never waits for the browser.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait; without the retry the finished child would stay a
        // zombie.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
}

Status openUrl(ProgramLauncher& launcher, std::string_view url) {
    if (!isOpenableUrl(url)) {
        return Failure{EINVAL, "only http and https links can be opened"};
    }
    return launcher.launch({"xdg-open", std::string(url)});
}

} // namespace tavro::platform

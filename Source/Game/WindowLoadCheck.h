#pragma once

#include "Platform/World/World.h"

#include <cstdint>
#include <string>

namespace tavro::game {

// Test-only ("TavroLoadCheck"): in the real window, a campaign is started and saved, played on a turn,
// then loaded back through the saved-games page's Continue key and the prompt's D; a second load is
// cancelled with Escape. Each frame the check feeds the next key and looks at the result.
class WindowLoadCheck {
public:
    // Called after every frame's tick.
    void step(platform::World& world);
    bool done() const { return step_ == Step::Done; }
    // 0 when every check held; the failed check is on stderr.
    int exitCode() const { return failure_.empty() ? 0 : 1; }

private:
    enum class Step : std::uint8_t { Start, LoadBack, AnswerPrompt, AwaitLoad, LoadAgain, AwaitCancel, Done };
    void fail(std::string why);

    Step step_ = Step::Start;
    std::uint64_t frames_ = 0;
    std::uint64_t waited_ = 0;
    std::uint64_t savedRevision_ = 0;
    std::string failure_;
};

} // namespace tavro::game

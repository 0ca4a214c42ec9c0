/*
 * Formats a replay check as one line. A non-zero mismatch selects the divergence form, whose two
 * hashes are padded to 16 hex digits so they can be compared by eye.
 */
#include "TavroSaga/Session/TavroReplayStatus.h"

#include "TavroSaga/Text/FormattedLine.h"

namespace tavro::saga {

std::string FormatReplayStatus(const tavro::SessionReplayCheck& Check) {
    if (Check.mismatch != 0) {
        return FormatLine("Replay: DIVERGED at boundary %llu · expected %016llX · actual %016llX",
                          {Check.divergenceIndex, Check.expectedHash, Check.actualHash});
    }
    return FormatLine("Replay: MATCH · %llu commands · %llu turn boundaries",
                      {Check.commandCount, Check.boundaryCount});
}

} // namespace tavro::saga

/*
 * Registers the animation rate variable and the hex commands, and reads the two whole numbers a
 * hex command takes.
 */
#include "TavroSaga/Framework/TavroConsoleEntries.h"

#include <charconv>

namespace tavro::saga {
namespace {

// The whole text must be one number in range: "12x" stops early and fails, as do an empty text, a
// leading plus sign and a value too large for 32 bits.
bool ReadInt32(const std::string& Text, std::int32_t& Out) {
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Out);
    return Error == std::errc{} && End == Text.data() + Text.size();
}

// The shared dispatch of the hex commands: it reads the hex and returns.
void DispatchHexCommand(std::span<const std::string> Arguments) {
    (void)ReadHexArguments(Arguments);
}

} // namespace

std::optional<FTavroHexArguments> ReadHexArguments(std::span<const std::string> Arguments) {
    FTavroHexArguments Hex;
    // Exactly two arguments are accepted, so extra ones are refused, not ignored.
    if (Arguments.size() != 2 || !ReadInt32(Arguments[0], Hex.Q) || !ReadInt32(Arguments[1], Hex.R)) {
        return std::nullopt;
    }
    return Hex;
}

bool RegisterTavroConsoleEntries(platform::ConsoleRegistry& Registry) {
    bool bAll = Registry.addVariable(UnitAnimationRateName, UnitAnimationRateDefault, UnitAnimationRateHelp,
                                     platform::ConsoleFlags::Cheat);
    for (const char* Name : HexCommandNames) {
        // The call stands before bAll so that one failure does not keep the remaining names from
        // being registered.
        bAll = Registry.addCommand(Name, "", DispatchHexCommand) && bAll;
    }
    return bAll;
}

} // namespace tavro::saga

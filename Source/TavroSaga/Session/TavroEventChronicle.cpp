#include "TavroSaga/Session/TavroEventChronicle.h"

#include <variant>

namespace tavro::saga {

// Pending: the chronicle's own line table replaces this; until then a line names only the event's number.
void FormatChronicleEntry(std::string& OutLine, const presentation_v9::PresentationEvent& Event, bool) {
    const std::uint64_t Sequence = std::visit([](const auto& Each) { return Each.sequence; }, Event);
    OutLine = "#" + std::to_string(Sequence);
}

} // namespace tavro::saga

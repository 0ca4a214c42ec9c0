/*
 * Returns the formatted line, or the failure's message in its place, so callers need no error path
 * of their own.
 */
#include "TavroSaga/Text/FormattedLine.h"

namespace tavro::saga {

std::string FormatLine(platform::FormatPattern Pattern,
                       std::initializer_list<platform::FormatArgument> Arguments) {
    platform::Outcome<std::string> Line = platform::formatText(Pattern, Arguments);
    if (!Line.ok()) {
        return Line.failure().message;
    }
    return std::move(Line).value();
}

} // namespace tavro::saga

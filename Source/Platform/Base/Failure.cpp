/*
 * Joins the operation, the quoted path and strerror's text into one message, keeping the error
 * number.
 */
#include "Platform/Base/Failure.h"

#include <cstring>

namespace tavro::platform {

Failure systemFailure(int error, const std::string& operation, const std::string& path) {
    return Failure{error, operation + " failed for \"" + path + "\": " + std::strerror(error)};
}

} // namespace tavro::platform

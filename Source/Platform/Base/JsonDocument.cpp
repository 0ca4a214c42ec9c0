/*
 * Wraps the JSON library so that parsing reports an Outcome instead of throwing, for text in
 * memory and for size-limited files, and turns values back into text.
 */
#include "Platform/Base/JsonDocument.h"

#include "Platform/Base/FileOperations.h"

namespace tavro::platform {

Outcome<Json> parseJson(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        // This handler must stand before the general one, since parse_error derives from
        // std::exception and alone carries the byte position.
        return Failure{0, "not valid JSON at byte " + std::to_string(error.byte) + ": " + error.what()};
    } catch (const std::exception& error) {
        return Failure{0, std::string("not valid JSON: ") + error.what()};
    }
}

Outcome<Json> readJsonFile(FileSystem& files, const std::string& path, std::uint64_t maxBytes) {
    Outcome<std::string> text = readTextFile(files, path, maxBytes);
    if (!text) {
        return text.failure();
    }
    Outcome<Json> parsed = parseJson(text.value());
    if (!parsed) {
        return Failure{0, "\"" + path + "\" is " + parsed.failure().message};
    }
    return parsed;
}

std::string jsonText(const Json& value) {
    return value.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace tavro::platform

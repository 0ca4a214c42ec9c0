/*
 * Reads typed fields out of JSON objects and words the message when one is missing or of the wrong
 * type. The single-field readers look the member up with FindAtlasMember, check its type, and
 * write Out only on success, so a failed read leaves the earlier value in place. Error is written
 * only on failure and is not cleared on success, so the result to test is the returned bool.
 */
#include "TavroSaga/Atlas/TavroAtlasFieldReaders.h"

#include "TavroSaga/Atlas/TavroAtlasJson.h"
#include "TavroSaga/Text/FormattedLine.h"

namespace tavro::saga {

bool ReadAtlasStringField(const platform::Json* Object, std::string_view Key, std::string& Out,
                          std::string& Error) {
    const platform::Json* Member = FindAtlasMember(Object, Key);
    // The type is checked before the conversion, so a number or a JSON null is refused rather than
    // turned into text. An empty string counts as present.
    if (Member == nullptr || !Member->is_string()) {
        Error = FormatLine("missing or invalid string field '%s'", {Key});
        return false;
    }
    Out = Member->get<std::string>();
    return true;
}

bool ReadAtlasIntegerField(const platform::Json* Object, std::string_view Key, std::int32_t& Out,
                           std::string& Error) {
    const platform::Json* Member = FindAtlasMember(Object, Key);
    // A missing member and an unusable number end in the same message. Values such as 12.5 or
    // 3000000000 are refused, not rounded or clamped.
    const std::optional<std::int32_t> Value = Member != nullptr ? AtlasIntegerValue(*Member) : std::nullopt;
    if (!Value) {
        Error = FormatLine("missing or invalid integer field '%s'", {Key});
        return false;
    }
    Out = *Value;
    return true;
}

bool ReadAtlasBooleanField(const platform::Json* Object, std::string_view Key, bool& Out,
                           std::string& Error) {
    const platform::Json* Member = FindAtlasMember(Object, Key);
    if (Member == nullptr || !Member->is_boolean()) {
        Error = FormatLine("missing or invalid boolean field '%s'", {Key});
        return false;
    }
    Out = Member->get<bool>();
    return true;
}

bool ReadAtlasStringArrayField(const platform::Json* Object, std::string_view Key,
                               std::vector<std::string>& Out, std::string& Error) {
    const platform::Json* Member = FindAtlasMember(Object, Key);
    if (Member == nullptr || !Member->is_array()) {
        Error = FormatLine("missing or invalid array field '%s'", {Key});
        return false;
    }
    // Gathered aside and moved over only after the last element has passed, so a bad third element
    // does not leave Out with the first two. An empty array succeeds and empties Out.
    std::vector<std::string> Strings;
    Strings.reserve(Member->size());
    for (const platform::Json& Element : *Member) {
        if (!Element.is_string()) {
            Error = FormatLine("array field '%s' contains a non-string value", {Key});
            return false;
        }
        Strings.push_back(Element.get<std::string>());
    }
    Out = std::move(Strings);
    return true;
}

bool ReadAtlasObjectArrayField(const platform::Json* Object, std::string_view Key,
                               std::vector<const platform::Json*>& Out, std::string& Error) {
    const platform::Json* Member = FindAtlasMember(Object, Key);
    if (Member == nullptr || !Member->is_array()) {
        Error = FormatLine("missing or invalid array field '%s'", {Key});
        return false;
    }
    std::vector<const platform::Json*> Elements;
    Elements.reserve(Member->size());
    for (const platform::Json& Element : *Member) {
        if (!Element.is_object()) {
            Error = FormatLine("array field '%s' contains a non-object value", {Key});
            return false;
        }
        // These pointers lead into the caller's JSON value, which must stay alive and unchanged
        // while they are used.
        Elements.push_back(&Element);
    }
    Out = std::move(Elements);
    return true;
}

bool ReadAtlasLicense(const platform::Json* Object, FTavroAtlasLicense& Out, std::string& Error) {
    return ReadAtlasStringField(Object, "spdx_id", Out.SpdxId, Error) &&
           ReadAtlasStringField(Object, "rights_holder", Out.RightsHolder, Error) &&
           ReadAtlasStringField(Object, "attribution", Out.Attribution, Error);
}

const platform::Json* FindAtlasObjectField(const platform::Json* Object, std::string_view Key) {
    const platform::Json* Member = FindAtlasMember(Object, Key);
    // Null covers both an absent member and one of another type. It can be passed straight to the
    // readers above, which then report their own key as missing.
    return Member != nullptr && Member->is_object() ? Member : nullptr;
}

void WriteAtlasErrorOnce(std::string& Error, std::string_view Message) {
    // Error has to be empty before the read begins, since text left from an earlier one would keep
    // this message out.
    if (Error.empty()) {
        Error = std::string(Message);
    }
}

} // namespace tavro::saga

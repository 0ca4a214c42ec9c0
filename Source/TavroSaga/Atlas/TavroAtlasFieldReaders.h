#pragma once

#include "Platform/Base/JsonDocument.h"
#include "TavroSaga/Atlas/TavroAtlasRecordParts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// The readers both content schemas share. Each takes an object (null counts as a missing key) and a key
// matched ignoring case, and either stores the value or writes its one-line message and answers false.

bool ReadAtlasStringField(const platform::Json* Object, std::string_view Key, std::string& Out,
                          std::string& Error);
bool ReadAtlasIntegerField(const platform::Json* Object, std::string_view Key, std::int32_t& Out,
                           std::string& Error);
bool ReadAtlasBooleanField(const platform::Json* Object, std::string_view Key, bool& Out, std::string& Error);
// Out is replaced only when every element is a string.
bool ReadAtlasStringArrayField(const platform::Json* Object, std::string_view Key,
                               std::vector<std::string>& Out, std::string& Error);
// Every element is tested for being an object before the caller reads any.
bool ReadAtlasObjectArrayField(const platform::Json* Object, std::string_view Key,
                               std::vector<const platform::Json*>& Out, std::string& Error);
// spdx_id, rights_holder and attribution, in this order.
bool ReadAtlasLicense(const platform::Json* Object, FTavroAtlasLicense& Out, std::string& Error);

// The member when it is an object; null otherwise.
const platform::Json* FindAtlasObjectField(const platform::Json* Object, std::string_view Key);
// The messages that only stand when nothing more particular was said first.
void WriteAtlasErrorOnce(std::string& Error, std::string_view Message);

} // namespace tavro::saga

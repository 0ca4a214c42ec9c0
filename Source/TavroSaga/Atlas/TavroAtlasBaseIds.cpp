/*
 * Builds Atlas record ids from game ids and names by text alone, without checking that a record
 * exists.
 */
#include "TavroSaga/Atlas/TavroAtlasBaseIds.h"

#include "Platform/Base/Utf8Text.h"

namespace tavro::saga {
namespace {

constexpr std::string_view kProductPrefix = "tavro_saga.";
constexpr std::string_view kUnitPrefix = "unit.";

} // namespace

std::string ResearchAtlasId(std::string_view ArtId) {
    return "research." + std::string(ArtId);
}

std::string UnitAtlasId(std::string_view ContentId) {
    if (!ContentId.starts_with(kProductPrefix)) {
        return {};
    }
    // "tavro_saga.unit.scout" leaves "unit.scout", which is returned whole; "tavro_saga.art.scout"
    // leaves "art.scout" and gives an empty string.
    const std::string_view Rest = ContentId.substr(kProductPrefix.size());
    return Rest.starts_with(kUnitPrefix) ? std::string(Rest) : std::string();
}

std::string RivalLeaderAtlasId(std::string_view LeaderName) {
    return "person." + platform::toAsciiLower(LeaderName);
}

} // namespace tavro::saga

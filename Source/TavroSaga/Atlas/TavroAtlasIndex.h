#pragma once

#include "TavroSaga/Atlas/TavroAtlasEntry.h"

#include <cstdint>
#include <vector>

namespace tavro::saga {

// The loaded Atlas records. Pending: the Atlas's content-pack reader gives the index its entries and
// concepts.
struct FTavroAtlasIndex {
    std::vector<FTavroAtlasEntry> Entries;

    std::int32_t GetRecordCount() const { return static_cast<std::int32_t>(Entries.size()); }
};

} // namespace tavro::saga

#pragma once

#include "TavroSaga/Atlas/TavroAtlasIndex.h"

#include <string>

namespace tavro::saga {

// What the controller asks of the Atlas's reader.
class ITavroAtlasServices {
public:
    virtual ~ITavroAtlasServices() = default;

    // Replaces the index only when the whole base pack loads; otherwise Error names the first problem and
    // the index keeps its records.
    virtual bool LoadAtlasBasePack(FTavroAtlasIndex& Index, std::string& Error) = 0;
};

} // namespace tavro::saga

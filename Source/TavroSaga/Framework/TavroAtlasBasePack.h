#pragma once

#include "TavroSaga/Controller/Services/TavroAtlasServices.h"

namespace tavro::saga {

// The Atlas the game starts with: the base pack of the game's content folder, read from the machine's
// files.
class FTavroAtlasBasePack final : public ITavroAtlasServices {
public:
    bool LoadAtlasBasePack(FTavroAtlasIndex& Index, std::string& Error) override;
};

} // namespace tavro::saga

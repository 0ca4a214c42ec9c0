#pragma once

#include "Platform/Base/FileSystem.h"
#include "TavroSaga/Atlas/TavroAtlasIndex.h"
#include "TavroSaga/Atlas/TavroAtlasPackLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::saga::test {

// The pack the game ships, read through the game's own loader once per test program.
inline const FTavroAtlasIndex& ShippedAtlasIndex() {
    static const FTavroAtlasIndex Index = [] {
        FTavroAtlasIndex Loaded;
        std::string Error;
        EXPECT_TRUE(LoadAtlasBasePack(platform::fileSystem(), TAVRO_REPOSITORY_CONTENT_DIR, Loaded, Error))
            << Error;
        return Loaded;
    }();
    return Index;
}

} // namespace tavro::saga::test

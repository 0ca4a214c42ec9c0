#pragma once

#include "TavroSaga/Menus/TavroFrontEndHost.h"
#include "TavroSaga/Menus/TavroMenuLook.h"

namespace tavro::saga {

// What every front-end page is built with: the shell's face and the menus' look.
struct FTavroFrontEndPageArguments {
    FTavroFrontEndPageArguments& Host(ITavroFrontEndHost* Value) {
        Host_ = Value;
        return *this;
    }
    FTavroFrontEndPageArguments& Look(FTavroMenuLook Value) {
        Look_ = Value;
        return *this;
    }
    ITavroFrontEndHost* Host_ = nullptr;
    FTavroMenuLook Look_;
};

} // namespace tavro::saga

#pragma once

#include "Foundation/EntityId.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Widget.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// One of the player's cities a supply caravan can load from.
struct FTavroSupplySource {
    tavro::EntityId Settlement = 0;
    std::string CityName;
};

// What the menu says when the player holds no city to load from.
inline constexpr std::string_view kNoSupplySourceText =
    "Found or recover a city before assigning a supply route.";

// The supply caravan's source menu, 330 wide: a "Load from" button per city in the given order, each
// handing its city to OnChosen, or the one sentence above when there is none.
std::shared_ptr<platform::Widget> MakeSupplyCaravanMenu(const std::vector<FTavroSupplySource>& Sources,
                                                        const platform::ButtonStyle& ButtonStyle,
                                                        std::function<void(tavro::EntityId)> OnChosen);

} // namespace tavro::saga

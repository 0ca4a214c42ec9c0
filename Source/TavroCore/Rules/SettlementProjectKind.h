#pragma once

#include <cstdint>

namespace tavro {

// Records hold the project as a raw byte so that a value read from a stream can be held and then judged.
enum class SettlementProject : std::uint8_t {
    None = 0,
    Warband = 1,
    Storehouse = 2,
    Monument = 3,
    Farm = 4,
    Archer = 5,
    WarGalley = 6,
    SiegeShip = 7,
    Market = 8,
    Spearline = 9,
    Swordband = 10,
    JavelinHunters = 11,
    Slingers = 12,
    CompositeBowmen = 13,
    Catapult = 14,
    SupplyCaravan = 15,
};

} // namespace tavro

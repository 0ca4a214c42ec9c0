#pragma once

#include <cstdint>

namespace tavro::saga {

// The drawings of the interface icon, by number; the numbers are what screens store and bind.
enum class ETavroInterfaceIconKind : std::uint8_t {
    MountainRange = 0,
    TwoWaves = 1,
    Thermometer = 2,
    Raindrop = 3,
    LetterZ = 4,
    BattlementedTower = 5,
    ArrowRight = 6,
    AttackArrow = 7,
    FourPointStar = 8,
    DoubleChevronRight = 9,
    FlagOnBase = 10,
    RisingZigzag = 11,
    CitySkyline = 12,
    GrainSheaf = 13,
    Anvil = 14,
    CrossedBlades = 15,
    SailingShip = 16,
    WrittenPage = 17,
    StarOverHorizon = 18,
    Octagon = 19,
    PackAnimal = 20,
    MarketStall = 21,
    Book = 22,
    WarningTriangle = 23,
    DoubleChevronLeft = 24,
    ArcOverPost = 25,
    ThreeArrowsRight = 26,
    ArrowTurningBack = 27,
    HeartOverLine = 28,
    Cross = 29,
    CrossedOutSheet = 30,
    LeafyBranch = 31,
    CrossedSwords = 32,
};

inline constexpr std::uint8_t kInterfaceIconKindCount = 33;

// The icon of a research art category: Sustenance, Craft, Warfare, Seafaring, Governance & Letters, and
// Mysteries for 5 and any other value.
ETavroInterfaceIconKind ArtCategoryIconKind(std::uint8_t Category);

} // namespace tavro::saga

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tavro {

// The catalogs are read-only text and attributes for the unit cards, production lists and encyclopedia;
// the rules take their numbers from the unit kind table alone.

inline constexpr std::size_t kUnitCatalogSize = 136;
inline constexpr std::uint8_t kCatalogEraCount = 13;
inline constexpr std::uint8_t kUnitClassCount = 18;

// Unit classes the presentation labels (INF .. ORB).
enum class UnitClass : std::uint8_t {
    LineInfantry = 1,
    HeavyInfantry = 2,
    MissileInfantry = 3,
    Mounted = 4,
    Siege = 5,
    LightVehicle = 6,
    Armor = 7,
    AntiArmor = 8,
    AirDefense = 9,
    SurfaceEscort = 10,
    CapitalShip = 11,
    Submarine = 12,
    Carrier = 13,
    Fighter = 14,
    StrikeWing = 15,
    Specialist = 16,
    StrategicLauncher = 17,
    OrbitalAsset = 18,
};

enum class CatalogDomain : std::uint8_t {
    Ground = 1,
    Naval = 2,
    Air = 3,
    Strategic = 4,
    Orbital = 5,
};

enum class CatalogMovementMode : std::uint8_t {
    Points = 1,
    Sortie = 2,
    Rail = 3,
    Fixed = 4,
    Orbit = 5,
};

// Only a plain range is counted in hexes; the other kinds are labelled by the presentation.
enum class EngagementMode : std::uint8_t {
    RangeInHexes = 1,
    CarrierAirWing = 2,
    StrategicLaunch = 3,
    Electronic = 4,
    OrbitalSensor = 5,
};

enum class CatalogRulesStatus : std::uint8_t {
    Current = 1,
    Planned = 2,
};

// A row with current and proposed rules texts carries this revision; every other row the first.
inline constexpr std::uint64_t kPlainRulesTextRevision = 1;
inline constexpr std::uint64_t kRulesTextsRevision = 2;

inline constexpr std::uint8_t kCatalogMarker = 1;
inline constexpr std::uint8_t kStandardPresentationMarker = 1;
inline constexpr std::uint8_t kSpeculativePresentationMarker = 2;
inline constexpr std::uint8_t kFeaturedPresentationMarker = 4;

struct UnitDefinition {
    std::string_view code;
    std::string_view contentId;
    std::string_view name;
    std::uint8_t catalogEra;
    std::uint8_t unitClass;
    std::uint8_t domain;
    std::uint8_t classLabel; // the copy of the class the presentation labels
    std::uint8_t movementMode;
    std::uint16_t movement; // points, for the points mode only
    std::uint8_t engagementMode;
    std::uint16_t range; // hexes, for a plain range only
    std::string_view prerequisite;
    std::string_view trait;
    std::string_view weakness;
    std::string_view counter;
    std::uint64_t rulesTextRevision;
    std::string_view quotation;
    std::uint8_t marker;
    std::uint8_t presentationMarker;
    std::uint8_t rulesStatus;
    std::uint8_t unitKind; // 0 unless the row is a playable kind
    std::uint8_t present;
    std::string_view currentRulesText;
    std::string_view proposedRulesText;
};

// The whole catalog in table order (U001 .. U136).
std::span<const UnitDefinition> unitCatalog();
// Codes compare byte for byte; nullptr when no row has the code.
const UnitDefinition* findUnitDefinition(std::string_view code);
// The first present row of the kind; nullptr for a byte that is not a playable kind.
const UnitDefinition* findUnitDefinitionByKind(std::uint8_t unitKind);

} // namespace tavro

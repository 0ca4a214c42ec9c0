/*
 * Answers what a given state version may contain: whether it can be read, which gameplay revision
 * it can hold, its limits and its record sizes. The functions keep no state and mostly compare the
 * version with the named first versions. Where several thresholds apply, the newest is tested
 * first, since a newer version also passes the older ones.
 */
#include "Codec/StateVersions.h"

#include "Rules/Arts.h"
#include "Rules/SettlementLimits.h"

namespace tavro {
namespace {

constexpr auto focus(SettlementFocus f) {
    return static_cast<std::uint8_t>(f);
}

} // namespace

bool isReadableStateVersion(std::uint32_t version) {
    return version >= kOldestReadableStateVersion && version <= kNewestStateVersion &&
           version != kUnreleasedStateVersion;
}

std::string unsupportedStateVersionMessage(std::uint32_t version) {
    std::string message =
        "unsupported serialization version " + std::to_string(version) + "; supported versions are ";
    // For version 18 the list runs 13, 14, 15, 16, 17, 19 and so on, with the word "and" before
    // the newest. The flag keeps a separator from preceding the first number.
    bool first = true;
    for (std::uint32_t v = kOldestReadableStateVersion; v <= kNewestStateVersion; ++v) {
        if (!isReadableStateVersion(v)) {
            continue;
        }
        if (!first) {
            message += v == kNewestStateVersion ? ", and " : ", ";
        }
        message += std::to_string(v);
        first = false;
    }
    return message;
}

std::optional<GameplayRevision> maxGameplayRevisionForTarget(std::uint32_t target) {
    for (const RetainedTarget& row : kRetainedTargets) {
        if (row.target == target) {
            return row.maxRevision;
        }
    }
    // Versions 13 to 28 can be read but have no row, so they end here and cannot be written.
    return std::nullopt;
}

SettlementFormatLimits settlementFormatLimits(std::uint32_t version) {
    const std::uint8_t highestFocus = version >= kFirstVersionWithCitySpecialization
                                          ? focus(SettlementFocus::Learning)
                                          : focus(SettlementFocus::Wayfaring);
    if (version >= kFirstVersionWithFarmReach) {
        return {highestFocus, kMostFarmsWithFarmReach, kFarthestFarmWithFarmReach, kPottersKilnStorageBonus};
    }
    // Before farm reach a farm lies at most one hex away and there is no extra storage.
    return {highestFocus, kMostFarmsInFirstRing, 1, 0};
}

std::uint8_t highestStorableArt(std::uint32_t version) {
    if (version >= kFirstVersionWithMarkets) {
        return kLastArt;
    }
    // Versions 22 to 24 stop at the second era, older ones at the first.
    return lastArtOfEra(version >= kFirstVersionWithEnvoysAndTrade ? 2 : 1);
}

std::uint64_t highestResearchMask(std::uint32_t version) {
    return artsThrough(highestStorableArt(version));
}

std::uint8_t highestLedgerKind(std::uint32_t version) {
    if (version >= kFirstVersionWithSupplyCaravans) {
        return static_cast<std::uint8_t>(TreasuryLedgerKind::ForwardProvisions);
    }
    if (version >= kFirstVersionWithCitySpecialization) {
        return static_cast<std::uint8_t>(TreasuryLedgerKind::CityPriority);
    }
    if (version >= kFirstVersionWithLocalCommerce) {
        return static_cast<std::uint8_t>(TreasuryLedgerKind::LocalCommerce);
    }
    return static_cast<std::uint8_t>(TreasuryLedgerKind::MarketBuilt);
}

std::uint64_t settlementMinimumRecordSize(std::uint32_t version) {
    if (version >= kFirstVersionWithMarkets) {
        // A settlement without farms: 49 bytes, one more for happiness, one more for the market
        // marker.
        return 51;
    }
    return version >= kFirstVersionWithHappiness ? 50 : 49;
}

std::uint64_t unitRecordSize(std::uint32_t version) {
    // The four extra bytes are ammunition, reactions, attacks and the moved marker.
    return version >= kFirstVersionWithUnitBudgets ? 42 : 38;
}

std::uint64_t relationMinimumRecordSize(std::uint32_t version) {
    if (version >= kFirstVersionWithTradeClosure) {
        // Six 8-byte trade closure and peace fields on top of 65, which is itself four such fields
        // more than 33.
        return 113;
    }
    return version >= kFirstVersionWithEnvoysAndTrade ? 65 : 33;
}

std::uint64_t researchMinimumRecordSize(std::uint32_t version) {
    return version >= kFirstVersionWithMarkets ? 21 : 17;
}

std::uint64_t treasuryAccountRecordSize(std::uint32_t version) {
    if (version >= kFirstVersionWithLocalCommerce) {
        return 40;
    }
    return version >= kFirstVersionWithMarkets ? 32 : 24;
}

} // namespace tavro

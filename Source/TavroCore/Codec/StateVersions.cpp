#include "Codec/StateVersions.h"

namespace tavro {

bool isReadableStateVersion(std::uint32_t version) {
    return version >= kOldestReadableStateVersion && version <= kNewestStateVersion && version != 18;
}

std::string unsupportedStateVersionMessage(std::uint32_t version) {
    std::string message =
        "unsupported serialization version " + std::to_string(version) + "; supported versions are ";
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

std::optional<std::uint8_t> maxGameplayRevisionForTarget(std::uint32_t target) {
    if (target < kOldestRetainedTarget || target > kNewestStateVersion) {
        return std::nullopt;
    }
    if (target == 43) {
        return 22;
    }
    if (target == 42) {
        return 18;
    }
    // 29 holds revision 2; each later target one more, up to 41 for revision 14.
    return static_cast<std::uint8_t>(target - 27);
}

SettlementFormatLimits settlementFormatLimits(std::uint32_t version) {
    if (version >= 42) {
        return {5, 8, 2, 40};
    }
    if (version >= 36) {
        return {5, 6, 1, 0};
    }
    return {3, 6, 1, 0};
}

std::uint64_t settlementMinimumRecordSize(std::uint32_t version) {
    if (version >= 25) {
        return 51;
    }
    return version >= 14 ? 50 : 49;
}

std::uint64_t unitRecordSize(std::uint32_t version) {
    return version >= 34 ? 42 : 38;
}

std::uint64_t relationMinimumRecordSize(std::uint32_t version) {
    if (version >= 23) {
        return 113;
    }
    return version == 22 ? 65 : 33;
}

std::uint64_t researchMinimumRecordSize(std::uint32_t version) {
    return version >= 25 ? 21 : 17;
}

std::uint64_t treasuryAccountRecordSize(std::uint32_t version) {
    if (version >= 29) {
        return 40;
    }
    return version >= 25 ? 32 : 24;
}

std::uint64_t highestResearchMask(std::uint32_t version) {
    if (version >= 25) {
        return 0x1FFFFFFFFFull;
    }
    return version >= 22 ? 0x1FFFFFFull : 0x1FFFull;
}

std::uint8_t highestLedgerKind(std::uint32_t version) {
    if (version >= 43) {
        return 9;
    }
    if (version >= 36) {
        return 8;
    }
    return version >= 29 ? 7 : 6;
}

} // namespace tavro

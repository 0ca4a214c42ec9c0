#pragma once

#include "Support/StateFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tavro::test {

// One broken field of a valid state and the message that must name it.
struct Refusal {
    const char* name;
    std::function<void(RawState&)> mutate;
    std::string message;
    std::uint32_t version = 43;
};

inline std::string refusalName(const ::testing::TestParamInfo<Refusal>& info) {
    return info.param.name;
}

} // namespace tavro::test

/*
 * Checks that an attribute made from a value keeps it, while one made from a callable calls it
 * again at each get and reports itself as bound.
 */
#include "Platform/UI/Attribute.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::platform {
namespace {

TEST(AttributeTest, AValueStaysAndAGetterIsAskedAtEveryRead) {
    const Attribute<std::string> fixed = std::string("READY");
    int calls = 0;
    const Attribute<int> bound = [&calls] { return ++calls; };
    EXPECT_EQ(fixed.get(), "READY");
    EXPECT_FALSE(fixed.isBound());
    EXPECT_EQ(bound.get(), 1);
    EXPECT_EQ(bound.get(), 2);
    EXPECT_TRUE(bound.isBound());
}

TEST(AttributeTest, AGetterOfBoolIsBoundRatherThanConvertedToAValue) {
    bool shown = false;
    const Attribute<bool> visible = [&shown] { return shown; };
    EXPECT_FALSE(visible.get());
    // The variable changes after the attribute was made, so a value taken once at construction
    // would still read false.
    shown = true;
    EXPECT_TRUE(visible.get());
}

} // namespace
} // namespace tavro::platform

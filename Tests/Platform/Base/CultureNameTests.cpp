/*
 * Checks how POSIX locale names become language tags and which environment variable decides the
 * culture. The culture is read once and then kept, so a test that changes the environment must
 * call setCultureNameForTesting with no value before it asks again. The fixture saves the locale
 * variables and restores them after each test.
 */
#include "Platform/Base/CultureName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace tavro::platform {
namespace {

TEST(CultureName, LocaleNamesBecomeLanguageTags) {
    // The encoding after the dot and the modifier after the @ are dropped, and the underscore
    // becomes a hyphen. C and POSIX name no language and give an empty tag.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "en-US"}, {"de_DE@euro", "de-DE"}, {"fr_FR", "fr-FR"}, {"pt", "pt"}, {"C", ""},
        {"C.UTF-8", ""},          {"POSIX", ""},           {"", ""},
    };
    for (const auto& [locale, tag] : cases) {
        EXPECT_EQ(cultureNameFromLocale(locale), tag) << locale;
    }
}

// Restores the locale variables the test changed and the read culture.
class LocaleEnvironment : public ::testing::Test {
protected:
    LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(kNames[i]);
            // The text is copied because a later setenv may invalidate the pointer from getenv. An
            // unset variable is kept apart from an empty one, so that it can be unset again.
            saved[i] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    ~LocaleEnvironment() override {
        for (int i = 0; i < 3; ++i) {
            if (saved[i]) {
                setenv(kNames[i], saved[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
        setCultureNameForTesting(std::nullopt);
    }
    // A null value unsets the variable, which an empty string does not.
    static void set(const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Shares its indices with saved.
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved[3];
};

TEST_F(LocaleEnvironment, TheStrongestSetVariableNamesTheCultureOnce) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* culture;
    };
    // The second case shows that an empty LC_ALL counts as unset: LC_MESSAGES decides instead.
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR", "en_US.UTF-8", "de-DE"},
        {"", "fr_FR", "en_US.UTF-8", "fr-FR"},
        {nullptr, nullptr, "en_US.UTF-8", "en-US"},
        {nullptr, nullptr, "C", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        set("LC_ALL", c.all);
        set("LC_MESSAGES", c.messages);
        set("LANG", c.lang);
        setCultureNameForTesting(std::nullopt);
        EXPECT_EQ(currentCultureName(), c.culture) << (c.lang ? c.lang : "(unset)");
    }
    // Once read, a later change of the environment does not move it.
    set("LANG", "en_US.UTF-8");
    setCultureNameForTesting(std::nullopt);
    ASSERT_EQ(currentCultureName(), "en-US");
    set("LANG", "it_IT");
    EXPECT_EQ(currentCultureName(), "en-US");
    setCultureNameForTesting("pt-BR");
    EXPECT_EQ(currentCultureName(), "pt-BR");
}

} // namespace
} // namespace tavro::platform

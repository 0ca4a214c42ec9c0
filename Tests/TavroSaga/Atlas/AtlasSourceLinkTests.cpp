#include "TavroSaga/Atlas/TavroAtlasSourceLink.h"
#include "TavroSaga/Atlas/TavroAtlasWebSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro::saga::test {
namespace {

FTavroAtlasCitation WebCitation(std::string Link, std::string Type = "url") {
    FTavroAtlasCitation Citation;
    Citation.IdentifierType = std::move(Type);
    Citation.Identifier = std::move(Link);
    return Citation;
}

TEST(AtlasSourceLink, OnlyPlainWebAddressesPass) {
    struct FCase {
        std::string Type;
        std::string Link;
        bool bOpens;
    };
    const std::vector<FCase> Cases{
        {"url", "https://example.org/histories?page=5#top", true},
        {"URL", "http://example.org", true},
        {"isbn", "https://example.org", false},
        {"", "https://example.org", false},
        {"url", "", false},
        // Schemes
        {"url", "HTTPS://EXAMPLE.ORG/", true},
        {"url", "HtTp://example.org", true},
        {"url", "file:///etc/passwd", false},
        {"url", "mailto:someone@example.org", false},
        {"url", "javascript:alert(1)", false},
        {"url", "ftp://example.org", false},
        {"url", "https:/example.org", false},
        {"url", "//example.org", false},
        // User information
        {"url", "https://user@example.org", false},
        {"url", "https://user:secret@example.org/", false},
        {"url", "https://example.org/people/@someone", true},
        {"url", "https://example.org?mail=a@b", true},
        // Hosts and brackets
        {"url", "https://", false},
        {"url", "https:///path", false},
        {"url", "https://?q", false},
        {"url", "https://:443", false},
        {"url", "https://[::1]", true},
        {"url", "https://[2001:db8::1]:8443/path", true},
        {"url", "https://[]", false},
        {"url", "https://[]:80", false},
        {"url", "https://[::1", false},
        {"url", "https://[::1]x", false},
        {"url", "https://[::1]:", false},
        {"url", "https://2001:db8::1/", false},
        // Ports
        {"url", "https://example.org:1", true},
        {"url", "https://example.org:65535/", true},
        {"url", "https://example.org:0", false},
        {"url", "https://example.org:65536", false},
        {"url", "https://example.org:99999999999999999999", false},
        {"url", "https://example.org:", false},
        {"url", "https://example.org:/path", false},
        {"url", "https://example.org:8o", false},
        {"url", "https://example.org:+80", false},
        {"url", "https://[::1]:65536", false},
        // Characters
        {"url", "https://example.org/a%20b", true},
        {"url", "https://example.org/%7e%7E", true},
        {"url", "https://example.org/100%", false},
        {"url", "https://example.org/%2", false},
        {"url", "https://example.org/%zz", false},
        {"url", "https://example.org/a b", false},
        {"url", " https://example.org", false},
        {"url", "https://example.org/\"quoted\"", false},
        {"url", "https://example.org/<b>", false},
        {"url", "https://example.org\\evil", false},
        {"url", "https://example.org/tab\there", false},
        {"url", "https://example.org/\xC3\xA9", false},
        {"url", "https://ex\xC3\xA4mple.org", false},
        {"url", std::string("https://example.org/\0x", 21), false},
        {"url", "https://example.org/!$&'()*+,;=:[]_~-.", true},
    };
    for (const FCase& Case : Cases) {
        const std::string Opened = OpenAtlasSourceLink(WebCitation(Case.Link, Case.Type));
        EXPECT_EQ(Opened, Case.bOpens ? Case.Link : std::string()) << Case.Type << " " << Case.Link;
    }
}

TEST(AtlasSourceLink, TheAuthorityCheckStartsWhereItIsTold) {
    EXPECT_TRUE(ValidateSourceLinkAuthority("https://example.org", 8));
    EXPECT_FALSE(ValidateSourceLinkAuthority("https://example.org", 19));
    EXPECT_FALSE(ValidateSourceLinkAuthority("https://example.org", 40));
}

class FRecordingLauncher final : public platform::ProgramLauncher {
public:
    platform::Status launch(const std::vector<std::string>& Arguments) override {
        Launches.push_back(Arguments);
        if (bFails) {
            return platform::Failure{2, "no browser"};
        }
        return {};
    }

    std::vector<std::vector<std::string>> Launches;
    bool bFails = false;
};

TEST(AtlasWebSource, AClickOpensOnlyACheckedLinkWithoutAShell) {
    FRecordingLauncher Launcher;
    EXPECT_EQ(OpenAtlasWebSource("https://example.org/a?b=c", Launcher),
              "SOURCE OPEN REQUESTED IN YOUR DEFAULT BROWSER.");
    ASSERT_EQ(Launcher.Launches.size(), 1u);
    EXPECT_EQ(Launcher.Launches[0], (std::vector<std::string>{"xdg-open", "https://example.org/a?b=c"}));

    for (const char* Refused : {"https://user@example.org", "https://example.org/$(reboot)x y", "file:///etc",
                                "-https://example.org", ""}) {
        EXPECT_EQ(OpenAtlasWebSource(Refused, Launcher), "SOURCE LINK BLOCKED — unsafe or unsupported URL.")
            << Refused;
    }
    EXPECT_EQ(Launcher.Launches.size(), 1u);

    Launcher.bFails = true;
    const std::string Status = OpenAtlasWebSource("https://example.org", Launcher);
    EXPECT_EQ(Status.rfind("SOURCE COULD NOT OPEN — ", 0), 0u) << Status;
    EXPECT_NE(Status.find("no browser"), std::string::npos) << Status;
}

} // namespace
} // namespace tavro::saga::test

/*
 * Checks how text is decoded, wrapped, shortened, measured and laid out into glyphs. Tables of
 * cases drive wrapping and ellipsis over the fixed-metrics font, where a width converts directly
 * into a number of characters, and two text blocks go through a host to a DrawList to show the
 * same rules at work in a widget. The FontLibrary suite opens real font files once and shares
 * them, so it compares measurements with one another or within a tolerance.
 */
#include "UiTestSupport.h"

#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/TextLayout.h"
#include "Platform/UI/Utf8Codepoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tavro::platform {
namespace {

// 12 points in the fixed-metrics font: 8 units a character.
const FontSetting kTwelve{FontFace::Regular, 12};

std::vector<std::string> texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const TextLine& line : lines) {
        out.push_back(line.text);
    }
    return out;
}

struct WrapCase {
    // Becomes the suffix of the test's name, which GoogleTest needs to be unique in the table and
    // made of letters, digits and underscores.
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksWhereExpected) {
    const FixedMetricsFont font;
    EXPECT_EQ(texts(wrapText(GetParam().text, kTwelve, font, GetParam().width)), GetParam().lines);
}

// At 8 units a character, 80 holds ten: "the quick" takes 72, and " brown" would pass the limit.
// The sixteen letters have no space to break at and split into 10 and 6. At 40, five characters
// fit, and the four spaces at the break go to neither line. As a float, 72 - 1e-5f is still below
// 72, so that case needs the tiny shortfall to be tolerated, while 71 breaks the same text.
const WrapCase kWrapCases[] = {
    {"AtTheLastSpaceThatFits", "the quick brown fox", 80, {"the quick", "brown fox"}},
    {"NotWhereItFits", "short", 80, {"short"}},
    {"AWordWiderThanTheLineBetweenCharacters", "abcdefghijklmnop", 80, {"abcdefghij", "klmnop"}},
    {"AtEveryLineBreak", "one\ntwo three", 80, {"one", "two three"}},
    {"DroppingTheSpacesAtABreak", "aaaa    bbbb", 40, {"aaaa", "bbbb"}},
    {"KeepingAnEmptyLine", "a\n\nb", 80, {"a", "", "b"}},
    {"NotWhereARoundingErrorShortOfTheText", "the quick", 72 - 1e-5f, {"the quick"}},
    {"WhereAWholeUnitShortOfTheText", "the quick", 71, {"the", "quick"}},
};

INSTANTIATE_TEST_SUITE_P(Text, WrapTest, ::testing::ValuesIn(kWrapCases),
                         [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

struct EllipsisCase {
    const char* name;
    const char* text;
    float width;
    const char* shown;
    float shownWidth;
};

class EllipsisTest : public ::testing::TestWithParam<EllipsisCase> {};

TEST_P(EllipsisTest, ShortensWithAnEllipsisOnlyWhenTooWide) {
    const FixedMetricsFont font;
    const TextLine line = ellipsize(GetParam().text, kTwelve, font, GetParam().width);
    EXPECT_EQ(line.text, GetParam().shown);
    EXPECT_EQ(line.width, GetParam().shownWidth);
}

// The ellipsis takes 8 units like any character. In 64, eight characters fit, so twelve become
// seven and the ellipsis. In 32, "AB " would fit before it, but the trailing space is dropped and
// the width falls to 3 * 8 = 24. In 10 there is room for the ellipsis alone.
const EllipsisCase kEllipsisCases[] = {
    {"FitsUnchanged", "SELECTED", 64, "SELECTED", 64},
    {"FitsARoundingErrorShortOfTheText", "SELECTED", 64 - 1e-5f, "SELECTED", 64},
    {"KeepsWhatFitsBeforeTheEllipsis", "SELECTED HEX", 64, "SELECTE\u2026", 64},
    {"DropsASpaceBeforeTheEllipsis", "AB CDEFGH", 32, "AB\u2026", 24},
    {"OnlyTheEllipsisInATinyRoom", "ABCDEF", 10, "\u2026", 8},
};

INSTANTIATE_TEST_SUITE_P(Text, EllipsisTest, ::testing::ValuesIn(kEllipsisCases),
                         [](const ::testing::TestParamInfo<EllipsisCase>& info) { return info.param.name; });

TEST(TextTest, MalformedUtf8ShowsOneReplacementCharacterPerBadSequence) {
    // The literal is split because a hex escape takes in every hex digit after it, so a B or C
    // right behind would join the number. The bad sequences are a byte that cannot start a
    // character, a three-byte form cut short, an overlong form and an encoded surrogate; the last
    // two span two and three bytes but give one replacement each.
    EXPECT_EQ(decodeUtf8("A\xFF"
                         "B\xE2\x82"
                         "C\xC0\xAF\xED\xA0\x80"),
              (std::u32string{U'A', kReplacementCharacter, U'B', kReplacementCharacter, U'C',
                              kReplacementCharacter, kReplacementCharacter}));
    EXPECT_EQ(decodeUtf8("\xC3\xA9\xF0\x9F\x8F\x9B"), (std::u32string{U'\u00E9', U'\U0001F3DB'}));
}

TEST(TextTest, AnEllipsisTextBlockDrawsTheShortenedLineInItsWidth) {
    testing::HostFixture fixture({64, 40});
    fixture.host.addLayer(
        makeWidget<TextBlock>(TextBlock::Arguments().text(std::string("SELECTED HEX")).ellipsis(true)), 0);
    DrawList list;
    fixture.host.paint(list);
    ASSERT_EQ(list.elements().size(), 1u);
    EXPECT_EQ(std::get<TextShape>(list.elements()[0].shape).text, "SELECTE\u2026");
}

TEST(TextTest, ALineHeightFactorSpacesTheLinesItsTimesApart) {
    testing::HostFixture fixture({200, 100});
    auto block = makeWidget<TextBlock>(
        TextBlock::Arguments().text(std::string("one\ntwo\nthree")).font(kTwelve).lineHeightFactor(1.5f));
    fixture.host.addLayer(block, 0);
    DrawList list;
    fixture.host.paint(list);
    ASSERT_EQ(list.elements().size(), 3u);
    const float first = std::get<TextShape>(list.elements()[0].shape).origin.y;
    const float third = std::get<TextShape>(list.elements()[2].shape).origin.y;
    // Three lines have two gaps of 1.5 * 20 = 30 units, 60 in all. Taking the difference leaves
    // out where the block itself starts.
    EXPECT_FLOAT_EQ(third - first, 2 * 1.5f * fixture.font.lineHeight(kTwelve));
}

class FontLibraryTest : public ::testing::Test {
protected:
    // Runs once for the suite. Ownership leaves the result through release() and stays with the
    // raw pointer until TearDownTestSuite deletes it; when opening fails the pointer stays null.
    static void SetUpTestSuite() {
        auto opened = FontLibrary::open();
        ASSERT_TRUE(opened.ok()) << opened.failure().message;
        fonts_ = std::move(opened).value().release();
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    static FontLibrary* fonts_;
};
FontLibrary* FontLibraryTest::fonts_ = nullptr;

TEST_F(FontLibraryTest, MeasuresDejaVuInProportionToItsSize) {
    const FontSetting regular{FontFace::Regular, 12};
    const FontSetting bold{FontFace::Bold, 12};
    const FontSetting large{FontFace::Regular, 24};
    EXPECT_GT(fonts_->advance(U'M', regular), fonts_->advance(U'i', regular));
    EXPECT_GT(fonts_->advance(U'M', bold), fonts_->advance(U'M', regular));
    EXPECT_FLOAT_EQ(fonts_->advance(U'M', large), 2 * fonts_->advance(U'M', regular));
    // DejaVu Sans's line is about 1.16 em; 12 points are 16 units.
    EXPECT_NEAR(fonts_->lineHeight(regular), 18.6f, 0.2f);
    EXPECT_LT(fonts_->ascent(regular), fonts_->lineHeight(regular));
}

TEST_F(FontLibraryTest, ARunPutsItsGlyphsInTheAtlasOnceAndAdvancesAsMeasured) {
    TextShape run;
    run.text = "Tavro Tavro";
    run.font = {FontFace::Bold, 14};
    run.scale = 2;
    // The atlas is shared with the suite's other tests, so only changes of its revision are
    // checked, not its value.
    const std::uint64_t before = fonts_->atlas().revision();
    const std::vector<GlyphQuad> quads = fonts_->layoutRun(run);
    ASSERT_EQ(quads.size(), 10u); // the space draws nothing
    const std::uint64_t afterFirst = fonts_->atlas().revision();
    EXPECT_GT(afterFirst, before);
    fonts_->layoutRun(run);
    EXPECT_EQ(fonts_->atlas().revision(), afterFirst);
    // The second word starts where the measured first word and space end, at twice the layout width.
    const float measured = measureLineWidth("Tavro ", run.font, *fonts_) * run.scale;
    // Quad 5 is the second T, because the five letters before it have quads 0 to 4 and the space
    // has none.
    EXPECT_NEAR(quads[5].screen.left - quads[0].screen.left, measured, 1.0f);
    EXPECT_EQ(quads[5].atlas, quads[0].atlas);
    const std::vector<std::uint8_t>& coverage = fonts_->atlas().coverage();
    EXPECT_TRUE(
        std::any_of(coverage.begin(), coverage.end(), [](std::uint8_t value) { return value > 200; }));
}

TEST_F(FontLibraryTest, TheItalicFaceLeansItsUprightStrokes) {
    TextShape upright;
    upright.text = "l";
    upright.font = {FontFace::Regular, 30};
    // Copying the run leaves the face as the only difference, so the wider box can come from
    // nothing else.
    TextShape leaning = upright;
    leaning.font.face = FontFace::Italic;
    const std::vector<GlyphQuad> regular = fonts_->layoutRun(upright);
    const std::vector<GlyphQuad> italic = fonts_->layoutRun(leaning);
    ASSERT_EQ(regular.size(), 1u);
    ASSERT_EQ(italic.size(), 1u);
    // An upright l is one narrow stroke; leaned, the same stroke covers a wider box.
    EXPECT_GT(italic[0].screen.width, regular[0].screen.width + 3);
    EXPECT_NE(italic[0].atlas, regular[0].atlas);
}

TEST(FixedMetricsFontTest, TheItalicFaceMeasuresAsTheOthers) {
    const FixedMetricsFont font;
    for (FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::Italic}) {
        EXPECT_FLOAT_EQ(font.advance(U'M', {face, 12}), 8);
        EXPECT_FLOAT_EQ(font.lineHeight({face, 12}), 20);
    }
}

TEST(FontLibraryOpenTest, AMissingFontIsAFailureThatNamesIt) {
    auto opened = FontLibrary::open("/nonexistent/Font.ttf");
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.failure().message.find("/nonexistent/Font.ttf"), std::string::npos);
    // The regular and bold paths are the library's own here, so that the italic path is the one to
    // fail and to be named.
    auto noItalic = FontLibrary::open(FontLibrary::kRegularFontPath, FontLibrary::kBoldFontPath,
                                      "/nonexistent/Italic.ttf");
    ASSERT_FALSE(noItalic.ok());
    EXPECT_NE(noItalic.failure().message.find("/nonexistent/Italic.ttf"), std::string::npos);
}

} // namespace
} // namespace tavro::platform

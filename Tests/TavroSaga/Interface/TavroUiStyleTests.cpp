/*
 * Checks how a typeface name picks a font face and how a box type picks its corner rounding. The
 * helpers are called directly and their results compared, with no window or shared state.
 */
#include "TavroSaga/Interface/TavroUiStyle.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tavro::saga {
namespace {

using platform::FontFace;

TEST(TavroUiStyle, EachTypefaceNameGivesItsFaceAtTheSizeAsGiven) {
    struct Case {
        std::string_view Typeface;
        std::int32_t Size;
        FontFace Face;
    };
    // An unknown name falls back to Regular. So does "italic", because the match is
    // case-sensitive.
    for (const Case& C : {Case{"Regular", 13, FontFace::Regular}, Case{"Bold", 20, FontFace::Bold},
                          Case{"Italic", 9, FontFace::Italic}, Case{"Condensed", 30, FontFace::Regular},
                          Case{"italic", 16, FontFace::Regular}}) {
        const platform::FontSetting Font = MakeUiFont(C.Size, C.Typeface);
        EXPECT_EQ(Font.face, C.Face) << C.Typeface;
        EXPECT_FLOAT_EQ(Font.points, static_cast<float>(C.Size)) << C.Typeface;
    }
}

TEST(TavroUiStyle, TheRoundedBoxIsWhiteAndRoundsToHalfItsHeightOnlyForTypeOne) {
    const platform::Brush Fixed = MakeRoundedBoxBrush(0, 6);
    EXPECT_EQ(Fixed.kind, platform::Brush::Kind::RoundedBox);
    EXPECT_EQ(Fixed.tint, platform::UiColour::white());
    EXPECT_FLOAT_EQ(Fixed.cornerRadius, 6);
    EXPECT_FALSE(Fixed.roundToHalfHeight);
    // Type 1 takes its rounding from the height, so the radius passed is 0 and the flag is what
    // counts.
    const platform::Brush Pill = MakeRoundedBoxBrush(1, 0);
    EXPECT_TRUE(Pill.roundToHalfHeight);
    EXPECT_EQ(Pill.outlineWidth, 0);
}

} // namespace
} // namespace tavro::saga

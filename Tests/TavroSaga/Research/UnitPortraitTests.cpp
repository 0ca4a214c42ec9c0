/*
 * Checks the unit portrait widget: its size, the lookup of unit codes, the texture paths it asks
 * for, and its collapse when there is no picture. Making a portrait already loads its texture, so
 * a test that wants to watch or refuse the request must install the loader spy first. Later
 * changes take two calls, SetCode and then LoadPortraitTexture.
 */
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroUnitPortraitArt.h"
#include "TavroSaga/Research/TavroUnitPortrait.h"

#include "Support/InterfaceTestSupport.h"

#include "Platform/UI/FixedMetricsFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

using testing::PaintFixture;
using testing::shapesOf;

std::shared_ptr<STavroUnitPortrait> MakePortrait(std::string Code, float Size = 208) {
    return platform::makeWidget<STavroUnitPortrait>(
        STavroUnitPortrait::FArguments().Code(std::move(Code)).Size(Size));
}

// Measures with a fixed metrics font, so the result does not depend on fonts installed on the
// machine.
platform::UiVec2 DesiredSize(const platform::Widget& Widget) {
    platform::FixedMetricsFont Font;
    return Widget.desiredSize(platform::LayoutContext{Font});
}

// Records the paths asked for, answering a stand-in for each unless told to answer none.
struct FLoaderSpy {
    // Installs a loader shared by all portraits and captures this in it, so the spy must not be
    // copied or moved, and two spies should not overlap.
    explicit FLoaderSpy(bool bAnswer) {
        SetInterfaceTextureLoader(
            [this, bAnswer](std::string_view Path) -> std::shared_ptr<const platform::UiImage> {
                Paths.emplace_back(Path);
                return bAnswer ? MakeStandInUnitPortrait(Path) : nullptr;
            });
    }
    // Takes the loader away again, since it would otherwise point at a destroyed spy when a later
    // test makes a portrait.
    ~FLoaderSpy() { SetInterfaceTextureLoader({}); }
    std::vector<std::string> Paths;
};

TEST(UnitPortrait, SizeIsRaisedToTheMinimumAndKeepsFourByFive) {
    struct FCase {
        float Size;
        platform::UiVec2 Box;
    };
    // Height is width * 5 / 4: 168 gives 210 and 208 gives 260. A request of 30 is first raised to
    // 64, which gives 80.
    for (const FCase& Case : {FCase{30, {64, 80}}, FCase{168, {168, 210}}, FCase{208, {208, 260}}}) {
        const auto Portrait = MakePortrait("U001", Case.Size);
        const platform::UiVec2 Size = DesiredSize(*Portrait);
        EXPECT_FLOAT_EQ(Size.x, Case.Box.x) << Case.Size;
        EXPECT_FLOAT_EQ(Size.y, Case.Box.y) << Case.Size;
    }
}

TEST(UnitPortrait, CodesMatchTheTableIgnoringCaseAndBuildTheTexturePath) {
    FLoaderSpy Spy(true);
    const auto Portrait = MakePortrait("u003");
    EXPECT_TRUE(Portrait->HasPortrait());
    ASSERT_EQ(Spy.Paths.size(), 1u);
    EXPECT_EQ(Spy.Paths[0],
              "/Game/Licensed/LivingUnits/Portraits/T_TavroUnitPortrait_U003.T_TavroUnitPortrait_U003");
    // U0030 and U03 resemble a valid code but must fail, so the whole code has to match, not a
    // prefix or a number. The path count below stays at one because these codes never reach the
    // loader.
    for (const char* Code : {"S03", "U006", "", "U0030", "U03"}) {
        EXPECT_FALSE(MakePortrait(Code)->HasPortrait()) << Code;
    }
    EXPECT_EQ(Spy.Paths.size(), 1u) << "codes outside the table build no path";
}

TEST(UnitPortrait, ReloadingLetsGoOfTheTextureAndCollapses) {
    const auto Portrait = MakePortrait("U003");
    ASSERT_TRUE(Portrait->HasPortrait());
    PaintFixture Paint(Portrait, {400, 400});
    EXPECT_FALSE(shapesOf<platform::BoxShape>(Paint.paint()).empty());

    // The same widget is switched to a code without a portrait and back again, showing that a
    // collapse is not final and that the old texture is not kept.
    Portrait->SetCode("U006");
    Portrait->LoadPortraitTexture();
    EXPECT_FALSE(Portrait->HasPortrait());
    EXPECT_TRUE(shapesOf<platform::BoxShape>(Paint.paint()).empty()) << "collapsed, nothing drawn";
    EXPECT_EQ(DesiredSize(*Portrait).x, 0) << "a collapsed portrait takes no room";

    Portrait->SetCode("U003");
    Portrait->LoadPortraitTexture();
    ASSERT_TRUE(Portrait->HasPortrait());
    bool bImageDrawn = false;
    for (const platform::BoxShape& Box : shapesOf<platform::BoxShape>(Paint.paint()))
        bImageDrawn = bImageDrawn || Box.brush.image == Portrait->GetTexture();
    EXPECT_TRUE(bImageDrawn);
}

// A known code does reach the loader, exactly once; the null answer then leaves the widget without
// a portrait and without another attempt.
TEST(UnitPortrait, AMissingTextureGivesNoPortrait) {
    FLoaderSpy Spy(false);
    EXPECT_FALSE(MakePortrait("U001")->HasPortrait());
    EXPECT_EQ(Spy.Paths.size(), 1u);
}

TEST(UnitPortrait, EveryTableCodeHasAStandInOfThePortraitSize) {
    for (const std::string_view Code : kUnitPortraitCodes) {
        const auto Image = MakeStandInUnitPortrait(UnitPortraitTexturePath(Code));
        ASSERT_TRUE(Image) << Code;
        EXPECT_EQ(Image->width, 512u);
        EXPECT_EQ(Image->height, 640u);
    }
    EXPECT_FALSE(MakeStandInUnitPortrait(UnitPortraitTexturePath("U006")));
}

} // namespace
} // namespace tavro::saga::test

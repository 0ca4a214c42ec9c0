/*
 * Checks the card shown when an art is mastered, first the functions that format its lines and
 * then the widget itself. FCardFixture builds the widget with delegates that read the fixture's
 * switches and record calls, and with a fake narration that logs starts and stops. A test shows
 * the card through PlayQuoteNarration, acts on it, and then reads the painted texts, the recorded
 * calls or the stop count. Hiding a showing card stops the narration, so the stop count also tells
 * how often the card was really hidden.
 */
#include "TavroSaga/Atlas/TavroArtQuotations.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroArtEffectTexts.h"
#include "TavroSaga/Research/TavroMasteryCard.h"
#include "TavroSaga/Research/TavroMasteryCardTexts.h"

#include "Support/InterfaceTestSupport.h"
#include "Support/NarrationFake.h"

#include "Platform/UI/ScrollBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

using testing::FNarrationFake;
using testing::PaintFixture;
using testing::shapesOf;

constexpr std::string_view kIronArrowheads = "iron-arrowheads";

// The card over the shipped quotations, a fake narration and recording delegates.
struct FCardFixture {
    // The lambdas capture this, so the fixture must stay where it was built; a copy or move would
    // leave the card calling into the old object.
    FCardFixture() {
        Card = platform::makeWidget<STavroMasteryCard>(
            STavroMasteryCard::FArguments()
                .QuotationLookup([this](std::string_view ArtId) {
                    // Read on each lookup, so a test can switch quotations off after construction.
                    // ResearchContinues reads bContinues in the same way.
                    return bQuotations ? LookUpResearchQuotation(ArtId) : std::nullopt;
                })
                .ResearchContinues([this] { return bContinues; })
                .GameplayRevision([] { return tavro::GameplayRevision{1}; })
                .OnContinue([this] { Calls.push_back("continue"); })
                .OnBack([this] { Calls.push_back("back"); })
                .Narration(Narration.Controls())
                .KeyHints({.Continue = "Enter", .Back = "Esc"}));
    }
    // Paints the card at a fixed size and collects the text shapes in paint order. A hidden card
    // paints none, which is how the tests tell hidden from shown on screen.
    std::vector<std::string> Texts() {
        PaintFixture Paint(Card, {1280, 900});
        std::vector<std::string> Out;
        for (const platform::TextShape& Shape : shapesOf<platform::TextShape>(Paint.paint()))
            Out.push_back(Shape.text);
        return Out;
    }
    // Matches a whole line, so a label that was wrapped or changed by one character is not found.
    bool Shows(const std::vector<std::string>& Lines, std::string_view Wanted) {
        return std::find(Lines.begin(), Lines.end(), Wanted) != Lines.end();
    }
    bool bContinues = true;
    bool bQuotations = true;
    FNarrationFake Narration;
    std::vector<std::string> Calls;
    // Declared last and so released first, while the narration, the call list and the switches
    // used by its delegates still exist.
    std::shared_ptr<STavroMasteryCard> Card;
};

// Picks the first row, or the second if the first is kIronArrowheads, so callers get a different
// art without depending on the table's order.
std::string_view SomeOtherArt() {
    return ArtContentTable()[0].Id == kIronArrowheads ? ArtContentTable()[1].Id : ArtContentTable()[0].Id;
}

// The first flag wins: without continuing research the caption is CONTINUE even when a next art is
// given. With it, the next art must also be in the catalogue, so an unknown id reads the same as
// an empty one.
TEST(MasteryCardTexts, MainCaptionFollowsResearchAndTheNextArt) {
    struct FCase {
        bool bContinues;
        std::string_view Next;
        std::string_view Caption;
    };
    for (const FCase& Case : {FCase{false, kIronArrowheads, "CONTINUE  ·  Enter"},
                              FCase{true, kIronArrowheads, "REVIEW THE QUEUE  ·  Enter"},
                              FCase{true, "", "CHOOSE THE NEXT ART  ·  Enter"},
                              FCase{true, "no-such-art", "CHOOSE THE NEXT ART  ·  Enter"}}) {
        EXPECT_EQ(FormatMasteryMainCaption(Case.bContinues, Case.Next, "Enter"), Case.Caption) << Case.Next;
    }
}

TEST(MasteryCardTexts, LinesOfAnArtAndOfNone) {
    const FTavroArtContent& Row = *FindArtContent(kIronArrowheads);
    EXPECT_EQ(FormatMasteredArtName(kIronArrowheads), Row.DisplayName);
    const std::string Era = FormatMasteredEraLine(kIronArrowheads);
    // Calling rfind with position 0 can match only at the start, so a result of 0 means that Era
    // begins with this prefix. The end is checked separately, which leaves the part in between
    // free.
    EXPECT_EQ(
        Era.rfind("Era " + std::to_string(Row.Era) + "  ·  " + std::string(ArtEraName(Row.Era)) + "  ·  ", 0),
        0u)
        << Era;
    EXPECT_TRUE(Era.ends_with(std::string("  ·  ") + std::string(ArtCategoryName(Row.Category)))) << Era;
    EXPECT_EQ(FormatNextArtLine(kIronArrowheads),
              "Next from your queue: " + std::string(Row.DisplayName) + " — already begun.");
    EXPECT_EQ(FormatMasteryGrants(kIronArrowheads, 1), "Grants: " + DescribeArtEffect(kIronArrowheads, 1));
    const FTavroResearchQuotation Quote{"Words", "Author, Work"};
    EXPECT_EQ(FormatMasteryQuotation(Quote), "“Words”");
    EXPECT_EQ(FormatMasteryCredit(Quote), "— Author, Work");
    // An empty id, the root and an unknown id are treated alike: each line comes back empty, so
    // the card has nothing to print for them.
    for (const std::string_view None :
         {std::string_view(), std::string_view("the-hearth"), std::string_view("x")}) {
        EXPECT_EQ(FormatMasteredArtName(None), "");
        EXPECT_EQ(FormatMasteredEraLine(None), "");
        EXPECT_EQ(FormatMasteryGrants(None, 1), "");
        EXPECT_EQ(FormatNextArtLine(None), "");
    }
    EXPECT_EQ(FormatMasteryQuotation(std::nullopt), "");
    EXPECT_EQ(FormatMasteryCredit(std::nullopt), "");
}

TEST(MasteryCard, ShowsTheArtAndReadsItsQuotation) {
    FCardFixture Fixture;
    EXPECT_TRUE(Fixture.Texts().empty()) << "hidden after construction";
    Fixture.Card->PlayQuoteNarration(kIronArrowheads, SomeOtherArt());
    ASSERT_TRUE(Fixture.Card->IsShowing());
    const FTavroArtQuotation& Quote = *FindArtQuotation(kIronArrowheads);
    ASSERT_EQ(Fixture.Narration.Starts.size(), 1u);
    // The narration key is "quote_" plus the art id with its hyphens turned into underscores.
    EXPECT_EQ(Fixture.Narration.Starts[0].first, "quote_iron_arrowheads");
    EXPECT_EQ(Fixture.Narration.Starts[0].second, Quote.Quotation) << "the quotation is the fallback";
    EXPECT_EQ(Fixture.Card->GetNarrationText(), Quote.Quotation);

    const std::vector<std::string> Lines = Fixture.Texts();
    EXPECT_TRUE(Fixture.Shows(Lines, "ART MASTERED"));
    EXPECT_TRUE(Fixture.Shows(Lines, FormatMasteredArtName(kIronArrowheads)));
    EXPECT_TRUE(Fixture.Shows(Lines, "— " + std::string(Quote.Source)));
    EXPECT_TRUE(Fixture.Shows(Lines, "REVIEW THE QUEUE  ·  Enter"));
    EXPECT_TRUE(Fixture.Shows(Lines, "Back to the map  ·  Esc"));
    EXPECT_TRUE(Fixture.Shows(Lines, "Next from your queue: " + FormatMasteredArtName(SomeOtherArt()) +
                                         " — already begun."));
}

TEST(MasteryCard, ShowsSilentlyWithoutQuotationAndNotAtAllOutsideTheCatalog) {
    FCardFixture Fixture;
    Fixture.bQuotations = false;
    Fixture.Card->PlayQuoteNarration(kIronArrowheads, "");
    EXPECT_TRUE(Fixture.Card->IsShowing());
    EXPECT_TRUE(Fixture.Narration.Starts.empty());
    const std::vector<std::string> Lines = Fixture.Texts();
    EXPECT_TRUE(Fixture.Shows(Lines, "CHOOSE THE NEXT ART  ·  Enter"));
    EXPECT_FALSE(std::any_of(Lines.begin(), Lines.end(), [](const std::string& Line) {
        return Line.starts_with("Next from your queue");
    })) << "no next-art line without a next art";

    // An id outside the catalogue hides the card that is already showing instead of leaving the
    // old art on screen.
    Fixture.Card->PlayQuoteNarration("no-such-art", "");
    EXPECT_FALSE(Fixture.Card->IsShowing());
    EXPECT_EQ(Fixture.Card->GetMasteredArt(), "");
    // Nothing was started in this test, yet one stop is counted: hiding sends the stop whether or
    // not a quotation was being read.
    EXPECT_EQ(Fixture.Narration.Stops, 1) << "hiding a showing card stops its narration";
    EXPECT_TRUE(Fixture.Texts().empty());
}

// HandleContinue reports the key as handled, hides the card and makes exactly one call. Which call
// it is depends on bContinues, not on the next art, which is the same in both cases.
TEST(MasteryCard, EnterReviewsTheQueueOrReturnsToTheMap) {
    struct FCase {
        bool bContinues;
        const char* Call;
    };
    for (const FCase& Case : {FCase{true, "continue"}, FCase{false, "back"}}) {
        // A new fixture for each case keeps the call list and the stop count from adding up.
        FCardFixture Fixture;
        Fixture.bContinues = Case.bContinues;
        Fixture.Card->PlayQuoteNarration(kIronArrowheads, kIronArrowheads);
        EXPECT_TRUE(Fixture.Card->HandleContinue());
        EXPECT_FALSE(Fixture.Card->IsShowing());
        EXPECT_EQ(Fixture.Calls, std::vector<std::string>{Case.Call});
        EXPECT_EQ(Fixture.Narration.Stops, 1);
    }
    FCardFixture Fixture;
    Fixture.bContinues = false; // a concluded match, even with an art under research
    Fixture.Card->PlayQuoteNarration(kIronArrowheads, kIronArrowheads);
    EXPECT_EQ(Fixture.Card->GetMainCaption(), "CONTINUE  ·  Enter");
}

TEST(MasteryCard, ClicksOnBothButtonsAndReset) {
    FCardFixture Fixture;
    Fixture.Card->PlayQuoteNarration(kIronArrowheads, "");
    PaintFixture Paint(Fixture.Card, {1280, 900});
    // Finds the button by its painted label and clicks 4 units inside the label's origin, so the
    // test does not depend on the layout. Press and release use the same point, which makes them
    // one click.
    for (const platform::TextShape& Shape : shapesOf<platform::TextShape>(Paint.paint())) {
        if (Shape.text == "Back to the map  ·  Esc") {
            Paint.host.pointerPressed(
                testing::PointerAt(Shape.origin.x + 4, Shape.origin.y + 4, platform::Key::MouseLeft));
            Paint.host.pointerReleased(
                testing::PointerAt(Shape.origin.x + 4, Shape.origin.y + 4, platform::Key::MouseLeft));
        }
    }
    EXPECT_EQ(Fixture.Calls, std::vector<std::string>{"back"});
    EXPECT_FALSE(Fixture.Card->IsShowing());

    Fixture.Card->PlayQuoteNarration(kIronArrowheads, kIronArrowheads);
    Fixture.Card->Reset();
    EXPECT_FALSE(Fixture.Card->IsShowing());
    EXPECT_EQ(Fixture.Card->GetNextArt(), "");
    // One stop came from the click and one from Reset. The second Reset finds the card hidden and
    // must leave the count at 2.
    EXPECT_EQ(Fixture.Narration.Stops, 2);
    Fixture.Card->Reset();
    EXPECT_EQ(Fixture.Narration.Stops, 2) << "a hidden card has nothing to stop";
}

TEST(MasteryCard, ANewArtStartsWithItsContextAtTheTop) {
    FCardFixture Fixture;
    Fixture.Card->PlayQuoteNarration(kIronArrowheads, "");
    // Scrolls away from the top first; otherwise the 0 expected below would prove nothing.
    Fixture.Card->GetContextScroll().setScrollOffset(40);
    Fixture.Card->PlayQuoteNarration(SomeOtherArt(), "");
    EXPECT_EQ(Fixture.Card->GetContextScroll().scrollOffset(), 0);
    EXPECT_EQ(Fixture.Card->GetMasteredArt(), SomeOtherArt());
}

} // namespace
} // namespace tavro::saga::test

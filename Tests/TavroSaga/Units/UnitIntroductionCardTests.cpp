/*
 * The tests cover the card that introduces a newly gained formation, from the functions that
 * compose its texts up to the painted widget. A unit introduction and an atlas go into
 * PresentUnit, which fills the title, quote, history and portrait and may start narration; keys
 * and clicks then come back as calls to the shell. Presenting is the state that matters most: key
 * actions are handled while it holds, and leaving the card ends it. The shared fixture records
 * calls and narration in plain lists, so each test can check what happened and in which order.
 */
#include "TavroSaga/Atlas/TavroAtlasIndex.h"
#include "TavroSaga/Atlas/TavroAtlasReadingViews.h"
#include "TavroSaga/Research/TavroUnitPortrait.h"
#include "TavroSaga/Units/TavroUnitIntroductionCard.h"
#include "TavroSaga/Units/TavroUnitIntroductionTexts.h"

#include "Support/InterfaceTestSupport.h"
#include "Support/NarrationFake.h"

#include "Platform/UI/ScrollBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

using platform::Key;
using testing::FNarrationFake;
using testing::PaintFixture;
using testing::shapesOf;

constexpr std::uint16_t kSlingers = 3;
// This code has no row in the unit catalogue, and yet it has a title, a quote and an atlas entry.
// The tests use it for the path that cannot rely on the catalogue.
constexpr std::uint16_t kCaravan = 1003;

FTavroAtlasEntry MakeEntry(std::string Id, std::string Summary, std::vector<std::string> Claims,
                           std::string Review = "approved") {
    FTavroAtlasEntry Entry;
    Entry.Id = std::move(Id);
    // Copied from the entry, not from the parameter, which has been moved from by now.
    Entry.Title = Entry.Id;
    Entry.Summary = std::move(Summary);
    Entry.StartYear = -800;
    Entry.EndYear = -300;
    Entry.Review.State = std::move(Review);
    for (std::string& Text : Claims) {
        FTavroAtlasClaim Claim;
        Claim.Text = std::move(Text);
        Entry.Claims.push_back(std::move(Claim));
    }
    return Entry;
}

FTavroAtlasIndex MakeAtlas() {
    FTavroAtlasIndex Atlas;
    // The order matters: tests reach the slingers as Entries[0] and the caravan as Entries[1]. The
    // caravan is a draft without claims, which covers the unapproved status and the empty details.
    Atlas.Entries.push_back(
        MakeEntry("unit.slingers", "Slingers threw stones.", {"First claim.", "Second claim."}));
    Atlas.Entries.push_back(MakeEntry("support.supply-caravan", "Caravans fed armies.", {}, "draft"));
    return Atlas;
}

FTavroUnitIntroduction Entry(std::uint16_t Code, std::int32_t Count = 1, std::uint8_t Reason = 1) {
    FTavroUnitIntroduction Made;
    Made.Code = Code;
    Made.Turn = 12;
    Made.Kind = Reason;
    Made.IdCount = Count;
    // Makes ids 100, 101 and so on. A Count of 0 leaves the list empty, which the card refuses to
    // present.
    for (std::int32_t Index = 0; Index < Count; ++Index)
        Made.Ids.push_back(static_cast<tavro::EntityId>(100 + Index));
    return Made;
}

struct FCardFixture {
    // The members are initialised in the order of their declaration before this body runs, so the
    // narration fake is ready when the card takes its controls. The handlers capture this, so a
    // fixture must stay where it was built.
    FCardFixture() {
        Card = platform::makeWidget<STavroUnitIntroductionCard>(
            STavroUnitIntroductionCard::FArguments()
                .OnContinue([this] { Calls.push_back("continue"); })
                .OnViewUnit([this] { Calls.push_back("view"); })
                .OnOpenAtlas([this] { Calls.push_back("atlas"); })
                .Narration(Narration.Controls()));
    }
    void Present(const FTavroUnitIntroduction& Shown, bool bCanView = true, bool bPlay = true) {
        // The atlas is passed by address, so a test that wants other entries has to change
        // Fixture.Atlas before it presents.
        Card->PresentUnit(Shown, &Atlas, 1, bCanView, bPlay);
    }
    // The card's row of the key, run as the shell runs it.
    bool Press(Key Pressed) {
        // False can mean two things: the key has no row in the card's scope, or the card declined
        // the action because it is idle.
        const FTavroKeyBinding* Row = FindKeyBinding(ETavroKeyScope::IntroductionCard, {Pressed, {}});
        return Row != nullptr && Card->RunKeyAction(Row->Action);
    }
    FTavroAtlasIndex Atlas = MakeAtlas();
    FNarrationFake Narration;
    std::vector<std::string> Calls;
    // Declared last and so destroyed first, while the atlas, the fake and the call list it was
    // given still exist.
    std::shared_ptr<STavroUnitIntroductionCard> Card;
};

TEST(UnitIntroductionTexts, CodesTitlesAndSubtitles) {
    // Support codes count from 1000 and print with two digits, so 1003 gives S03; the others are
    // padded to three digits.
    EXPECT_EQ(FormatUnitCode(1003), "S03");
    EXPECT_EQ(FormatUnitCode(3), "U003");
    EXPECT_EQ(FormatUnitCode(21), "U021");
    EXPECT_EQ(FindUnitCatalogRow(1003), nullptr);
    ASSERT_NE(FindUnitCatalogRow(3), nullptr);
    EXPECT_EQ(FindUnitCatalogRow(999), nullptr);

    struct FTitleCase {
        std::uint16_t Code;
        std::uint8_t Reason;
        const char* Title;
    };
    // Reasons 1 and 2 share one heading and 3 has its own. The caravan gets its name although the
    // catalogue lacks it, while 999 is in neither place and falls back to a fixed phrase.
    for (const FTitleCase& Case : {FTitleCase{kCaravan, 1, "FIRST FORMATION · Supply Caravan"},
                                   FTitleCase{kSlingers, 3, "NEW FORMATION ACQUIRED · Slingers"},
                                   FTitleCase{kSlingers, 2, "FIRST FORMATION · Slingers"},
                                   FTitleCase{999, 1, "FIRST FORMATION · Unknown formation"}}) {
        EXPECT_EQ(FormatIntroductionTitle({Case.Code, 12, Case.Reason, 1, 1}), Case.Title);
    }
    struct FSubtitleCase {
        std::uint32_t Units;
        std::int32_t Waiting;
        const char* Subtitle;
    };
    // The singular is for exactly 1; zero takes the plural, like 2 and 3.
    for (const FSubtitleCase& Case :
         {FSubtitleCase{1, 1, "Turn 12 · 1 formation · 1 introduction waiting"},
          FSubtitleCase{3, 2, "Turn 12 · 3 formations · 2 introductions waiting"},
          FSubtitleCase{0, 0, "Turn 12 · 0 formations · 0 introductions waiting"}}) {
        EXPECT_EQ(FormatIntroductionSubtitle({kSlingers, 12, 1, Case.Units, Case.Waiting}), Case.Subtitle);
    }
}

TEST(UnitIntroductionTexts, AtlasIdsAndNarrationStatus) {
    EXPECT_EQ(IntroductionAtlasEntryId(kSlingers), "unit.slingers");
    EXPECT_EQ(IntroductionAtlasEntryId(kCaravan), "support.supply-caravan");
    // An unknown code gives an empty id, not an invented one.
    EXPECT_EQ(IntroductionAtlasEntryId(999), "");
    // The pack prefix is matched without regard to case.
    for (const char* Id :
         {"tavro_saga.unit.slingers", "TAVRO_SAGA.unit.slingers", "Tavro_Saga.unit.slingers"})
        EXPECT_EQ(RemoveContentPackPrefix(Id), "unit.slingers") << Id;
    EXPECT_EQ(RemoveContentPackPrefix("unit.slingers"), "unit.slingers");
    // The prefix counts only at the very start; further in, it is part of the id and must stay.
    EXPECT_EQ(RemoveContentPackPrefix("other.tavro_saga.x"), "other.tavro_saga.x");
    // The first argument says whether narration is switched on, the second whether the platform
    // can speak.
    EXPECT_EQ(FormatNarrationStatus(false, true), "Narration is off. All text remains available.");
    EXPECT_EQ(FormatNarrationStatus(true, false),
              "Spoken narration is unavailable on this platform. Read the captions above.");
    EXPECT_EQ(FormatNarrationStatus(true, true),
              "Narration is on. Continue or Escape stops speech; you can replay it in the Atlas.");
    // The byte FF cannot occur in UTF-8, so it is replaced by U+FFFD, whose encoding is EF BF BD,
    // and the valid text before it is kept.
    EXPECT_EQ(Utf8ToFString("ok\xFF"), "ok\xEF\xBF\xBD");
}

TEST(UnitIntroductionTexts, EntryTexts) {
    const FTavroAtlasIndex Atlas = MakeAtlas();
    const FTavroAtlasEntry& Slingers = Atlas.Entries[0];
    FTavroIntroductionEntryTexts Texts = ComposeIntroductionEntryTexts(&Slingers, true);
    EXPECT_EQ(Texts.About, "Slingers threw stones.");
    EXPECT_EQ(Texts.Full, ComposeAtlasEntryText(Slingers));
    EXPECT_EQ(Texts.SourceStatus, "Sourced history · citations in the Atlas.");
    // Each claim is followed by a blank line, the last one included, so the text ends in two line
    // breaks.
    EXPECT_EQ(Texts.Details, Slingers.FormatDateRange() + "\n\nFirst claim.\n\nSecond claim.\n\n");

    // With false the unit can no longer be viewed, which adds a sentence to the source status and
    // leaves the history as it is.
    Texts = ComposeIntroductionEntryTexts(&Atlas.Entries[1], false);
    EXPECT_EQ(Texts.Details, Atlas.Entries[1].FormatDateRange() + "\n\n")
        << "no claims: the dates and a blank line";
    EXPECT_EQ(Texts.SourceStatus,
              "Unapproved history · not part of the release. This formation is no longer available to view.");

    // A missing entry still gives readable text: About explains the gap and Full repeats it, while
    // Details stays empty because there are no dates or claims to list.
    Texts = ComposeIntroductionEntryTexts(nullptr, true);
    EXPECT_EQ(Texts.About, "The historical About entry is not available in this content pack.");
    EXPECT_EQ(Texts.Full, Texts.About);
    EXPECT_EQ(Texts.Details, "");
    EXPECT_EQ(
        Texts.SourceStatus,
        "Missing historical content. The unit itself is ready; no historical account is being invented.");
}

TEST(UnitIntroductionTexts, PageScrollingStepsAndClamps) {
    struct FCase {
        float Offset, Visible, End, Direction, Expected;
    };
    // A page is 0.8 of the visible height but at least 120, and the result is kept between 0 and
    // the end. A height of 100 gives 80, raised to 120; 400 gives 320; from 450 the step would
    // reach 570 and stops at 500. An end of 0 means there is nothing to scroll.
    for (const FCase& Case :
         {FCase{0, 100, 500, +1, 120}, FCase{0, 400, 500, +1, 320}, FCase{450, 100, 500, +1, 500},
          FCase{500, 100, 500, +1, 500}, FCase{0, 100, 500, -1, 0}, FCase{300, 100, 500, -1, 180},
          FCase{0, 100, 0, +1, 0}}) {
        EXPECT_FLOAT_EQ(PageScrollOffset(Case.Offset, Case.Visible, Case.End, Case.Direction), Case.Expected)
            << Case.Offset << " " << Case.Visible << " " << Case.Direction;
    }
}

TEST(UnitIntroductionCard, TheSupplyCaravan) {
    FCardFixture Fixture;
    Fixture.Present(Entry(kCaravan));
    ASSERT_TRUE(Fixture.Card->IsPresenting());
    EXPECT_EQ(Fixture.Card->GetTitleText(), "FIRST FORMATION · Supply Caravan");
    EXPECT_EQ(Fixture.Card->GetQuoteText(), "A distant line holds because many hands keep the road alive.");
    EXPECT_EQ(Fixture.Card->GetAboutEntryId(), "support.supply-caravan");
    EXPECT_EQ(Fixture.Card->GetPortrait().GetCode(), "S03");
    EXPECT_FALSE(Fixture.Card->GetPortrait().HasPortrait());
    ASSERT_EQ(Fixture.Narration.Starts.size(), 1u);
    // The narration key is the entry id with its dots and hyphens turned into underscores, behind
    // a prefix for the kind of speech.
    EXPECT_EQ(Fixture.Narration.Starts[0].first, "unitintro_support_supply_caravan");
    // The introduction speaks the quote and the About text as one piece, so a single start covers
    // both.
    EXPECT_EQ(Fixture.Narration.Starts[0].second, Fixture.Card->GetQuoteText() + "\n\nCaravans fed armies.");

    // Without a portrait the quote starts at the text column's left edge, the title's.
    PaintFixture Paint(Fixture.Card, {1280, 900});
    // The two starting values differ on purpose: if neither text were painted, equal ones would
    // let the comparison pass.
    float TitleLeft = -1, QuoteLeft = -2;
    for (const platform::TextShape& Shape : shapesOf<platform::TextShape>(Paint.paint())) {
        if (Shape.text.starts_with("FIRST FORMATION"))
            TitleLeft = Shape.origin.x;
        if (Shape.text.starts_with("A distant line"))
            QuoteLeft = Shape.origin.x;
    }
    EXPECT_FLOAT_EQ(QuoteLeft, TitleLeft);
}

TEST(UnitIntroductionCard, TheSlingersWithPortraitAndTheirEntry) {
    FCardFixture Fixture;
    Fixture.Present(Entry(kSlingers, 3, 3));
    EXPECT_EQ(Fixture.Card->GetTitleText(), "NEW FORMATION ACQUIRED · Slingers");
    EXPECT_EQ(Fixture.Card->GetAboutEntryId(), "unit.slingers");
    // The slingers have a portrait and the caravan has none, so the two tests cover both layouts
    // of the quote.
    EXPECT_TRUE(Fixture.Card->GetPortrait().HasPortrait());
    EXPECT_EQ(Fixture.Card->GetAboutText(), "Slingers threw stones.");
    EXPECT_EQ(Fixture.Card->GetUnitIds().size(), 3u);
    EXPECT_EQ(Fixture.Narration.Starts.at(0).first, "unitintro_unit_slingers");

    PaintFixture Paint(Fixture.Card, {1280, 900});
    float TitleLeft = -1, QuoteLeft = -1;
    for (const platform::TextShape& Shape : shapesOf<platform::TextShape>(Paint.paint())) {
        if (Shape.text.starts_with("NEW FORMATION"))
            TitleLeft = Shape.origin.x;
        // The attribution under the quote serves to find the quote column's left edge.
        if (Shape.text == "— Original Tavro Saga reflection")
            QuoteLeft = Shape.origin.x;
    }
    // The portrait and a gap of 24 push the column to the right. Had neither text been found, the
    // difference would be 0 and the check would fail.
    EXPECT_FLOAT_EQ(QuoteLeft - TitleLeft, STavroUnitIntroductionCard::kPortraitSize + 24);
}

TEST(UnitIntroductionCard, NarrationOffStartsNothingUntilNSwitchesItOn) {
    FCardFixture Fixture;
    // Switched off before presenting, because presenting starts the introduction by itself when
    // narration is on.
    Fixture.Narration.bEnabled = false;
    Fixture.Present(Entry(kSlingers));
    EXPECT_EQ(Fixture.Card->GetNarrationStatusText(), "Narration is off. All text remains available.");
    // The keys are still reported as handled, so they do not pass on to whatever lies behind the
    // card.
    for (const Key Pressed : {Key::Q, Key::A, Key::F})
        EXPECT_TRUE(Fixture.Press(Pressed));
    EXPECT_TRUE(Fixture.Narration.Starts.empty());
    EXPECT_TRUE(Fixture.Press(Key::N));
    EXPECT_TRUE(Fixture.Narration.bEnabled);
    EXPECT_EQ(Fixture.Card->GetNarrationStatusText(),
              "Narration is on. Continue or Escape stops speech; you can replay it in the Atlas.");
    Fixture.Press(Key::Q);
    Fixture.Press(Key::A);
    Fixture.Press(Key::F);
    // Exactly three starts, one for each key pressed after N: switching narration on does not
    // itself begin to speak.
    ASSERT_EQ(Fixture.Narration.Starts.size(), 3u);
    EXPECT_EQ(Fixture.Narration.Starts[0].first, "unitquote_unit_slingers");
    EXPECT_EQ(Fixture.Narration.Starts[1],
              std::make_pair(std::string("unitabout_unit_slingers"), std::string("Slingers threw stones.")));
    // The full entry uses the plain "narration_" prefix, unlike the quote and About keys, which
    // begin with "unit".
    EXPECT_EQ(Fixture.Narration.Starts[2].first, "narration_unit_slingers");
}

TEST(UnitIntroductionCard, KeysWhilePresentingAndIdle) {
    FCardFixture Fixture;
    EXPECT_FALSE(Fixture.Press(Key::Escape)) << "idle: every key unhandled";
    // Presented as not viewable, so that V can be tested as a key that is taken but does nothing.
    Fixture.Present(Entry(kSlingers), false);
    EXPECT_TRUE(Fixture.Press(Key::Space));
    EXPECT_FALSE(Fixture.Press(Key::X));
    EXPECT_TRUE(Fixture.Press(Key::V)) << "handled though the unit cannot be viewed";
    EXPECT_TRUE(Fixture.Calls.empty());
    EXPECT_TRUE(Fixture.Press(Key::P));
    // P chooses between pause and resume by the paused state the controls report. The test sets
    // that state by hand, so the second press must resume.
    Fixture.Narration.bPaused = true;
    EXPECT_TRUE(Fixture.Press(Key::P));
    EXPECT_EQ(Fixture.Narration.Pauses, 1);
    EXPECT_EQ(Fixture.Narration.Resumes, 1);
    EXPECT_TRUE(Fixture.Press(Key::S));
    EXPECT_TRUE(Fixture.Card->IsPresenting()) << "stop keeps the card presenting";
    EXPECT_TRUE(Fixture.Press(Key::Escape));
    EXPECT_FALSE(Fixture.Card->IsPresenting());
    // One call in the whole sequence: none of the keys before Escape reached the shell.
    EXPECT_EQ(Fixture.Calls, std::vector<std::string>{"continue"});

    struct FWayOut {
        Key Pressed;
        const char* Call;
    };
    for (const FWayOut& Way :
         {FWayOut{Key::Enter, "continue"}, FWayOut{Key::V, "view"}, FWayOut{Key::T, "atlas"}}) {
        // Each way out ends the presentation, so each needs a card of its own.
        FCardFixture Each;
        Each.Present(Entry(kSlingers));
        // Read after presenting, so that a stop made while the card was being filled does not
        // count towards the one expected from leaving.
        const int StopsBefore = Each.Narration.Stops;
        EXPECT_TRUE(Each.Press(Way.Pressed));
        EXPECT_EQ(Each.Calls, std::vector<std::string>{Way.Call});
        EXPECT_EQ(Each.Narration.Stops, StopsBefore + 1);
        EXPECT_FALSE(Each.Card->IsPresenting());
    }
}

TEST(UnitIntroductionCard, PageKeysScrollTheBody) {
    FCardFixture Fixture;
    FTavroAtlasEntry& Slingers = Fixture.Atlas.Entries[0];
    // Forty more claims make the body taller than the window; without overflow the end offset
    // would be 0 and the page keys would have nothing to move.
    for (int Index = 0; Index < 40; ++Index)
        Slingers.Claims.push_back(
            FTavroAtlasClaim{"", "A long claim about slingers and their stones.", "", {}});
    Fixture.Present(Entry(kSlingers));
    PaintFixture Paint(Fixture.Card, {1280, 720});
    // The scroll range is known once the card has been laid out, and painting does that.
    Paint.paint();
    platform::ScrollBox& Body = Fixture.Card->GetScrollBox();
    ASSERT_GT(Body.endOffset(), 0);
    EXPECT_TRUE(Fixture.Press(Key::PageUp));
    EXPECT_EQ(Body.scrollOffset(), 0);
    EXPECT_TRUE(Fixture.Press(Key::PageDown));
    EXPECT_FLOAT_EQ(Body.scrollOffset(),
                    std::min(std::max(0.8f * Body.visibleHeight(), 120.0f), Body.endOffset()));
    // Far more pages than the text should need, to show that further presses at the bottom do not
    // overshoot.
    for (int Press = 0; Press < 40; ++Press)
        Fixture.Press(Key::PageDown);
    EXPECT_FLOAT_EQ(Body.scrollOffset(), Body.endOffset());
    Fixture.Present(Entry(kSlingers));
    EXPECT_EQ(Body.scrollOffset(), 0) << "a new unit starts at the top";
}

TEST(UnitIntroductionCard, ARefusedEntryShowsNothingOfThePreviousUnit) {
    FCardFixture Fixture;
    Fixture.Present(Entry(kSlingers));
    // There are two grounds for refusal: a code that nothing describes, and a known code with no
    // units.
    for (const FTavroUnitIntroduction& Refused : {Entry(999), Entry(kSlingers, 0)}) {
        // Presented anew before each refusal, so there are texts from another unit that could be
        // left behind.
        Fixture.Present(Entry(kCaravan));
        Fixture.Present(Refused);
        EXPECT_FALSE(Fixture.Card->IsPresenting());
        EXPECT_FALSE(Fixture.Card->GetPortrait().HasPortrait());
        EXPECT_EQ(Fixture.Card->GetAboutText(), "");
        EXPECT_EQ(Fixture.Card->GetDetailsText(), "");
        EXPECT_EQ(Fixture.Card->GetSourceStatusText(), "");
        EXPECT_EQ(Fixture.Card->GetFullEntryText(), "");
        // The refused code is still recorded, so the card can name what it was asked to show.
        EXPECT_EQ(Fixture.Card->GetUnitCode(), Refused.Code);
    }
    EXPECT_EQ(Fixture.Card->GetTitleText().find("Supply Caravan"), std::string::npos);
    Fixture.Present(Entry(999));
    EXPECT_EQ(Fixture.Card->GetTitleText(), "FIRST FORMATION · Unknown formation");
    EXPECT_EQ(Fixture.Card->GetQuoteText(), "");
    Fixture.Calls.clear();
    // Called directly because an idle card does not take keys, and Press would return false here.
    Fixture.Card->Continue();
    EXPECT_EQ(Fixture.Calls, std::vector<std::string>{"continue"}) << "CONTINUE still reaches the shell";
}

TEST(UnitIntroductionCard, ButtonsClick) {
    FCardFixture Fixture;
    Fixture.Present(Entry(kSlingers), false);
    PaintFixture Paint(Fixture.Card, {1280, 900});
    auto ClickCaption = [&](std::string_view Caption) {
        // Painted again for each click, so the position comes from the card's present state and
        // not from before the last click.
        for (const platform::TextShape& Shape : shapesOf<platform::TextShape>(Paint.paint())) {
            if (Shape.text == Caption) {
                // Four units in from the text's origin lies within the caption, and so within the
                // button that carries it.
                const auto At = testing::PointerAt(Shape.origin.x + 4, Shape.origin.y + 4, Key::MouseLeft);
                Paint.host.pointerPressed(At);
                Paint.host.pointerReleased(At);
                return;
            }
        }
        ADD_FAILURE() << "no caption " << Caption;
    };
    ClickCaption("VIEW UNIT  [V]");
    EXPECT_TRUE(Fixture.Calls.empty()) << "disabled while the unit cannot be viewed";
    // Opening the atlas ends the presentation, so the next click tests CONTINUE on a card that is
    // already idle.
    ClickCaption("OPEN ATLAS  [T]");
    ClickCaption("CONTINUE · ENTER / ESC");
    EXPECT_EQ(Fixture.Calls, (std::vector<std::string>{"atlas", "continue"}))
        << "idle clicks still reach the shell";
}

} // namespace
} // namespace tavro::saga::test

#include "EvidenceRecords.h"
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Atlas/TavroEvidencePanel.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/DrawList.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/WrapBox.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavro::saga::test {
namespace {

using saga::testing::PaintFixture;
using saga::testing::PointerAt;
using saga::testing::shapesOf;

// 120 entries of two kinds of citation, every fifth with a web link, and three concepts.
FTavroAtlasIndex ManyRecords() {
    std::vector<FTavroAtlasEntry> Entries;
    for (int Number = 0; Number < 120; ++Number) {
        const std::string Suffix = std::to_string(1000 + Number);
        FTavroAtlasEntry Entry =
            EvidenceEntry("history." + Suffix, "Entry " + Suffix, "trade_route", -500 + Number);
        const std::string Link =
            Number % 5 == 0 ? "https://example.org/" + Suffix : "ftp://example.org/" + Suffix;
        Entry.Citations = {WebCitation("cite-" + Suffix, Number % 2 == 0 ? "journal_article" : "book", Link)};
        Entry.Regions = {Number % 3 == 0 ? "Aegean_Sea" : "Anatolia"};
        if (Number + 1 < 120) {
            Entry.Relationships = {{"history." + std::to_string(1001 + Number), "next"}};
        }
        Entries.push_back(std::move(Entry));
    }
    for (const char* Id : {"knowledge.a", "knowledge.b", "knowledge.c"}) {
        // Titled to follow the entries in title order.
        FTavroAtlasEntry Concept = EvidenceConcept(Id, std::string("Zeta concept ") + Id, "supply_lines");
        Concept.HistoricalEntryIds = {"history.1000"};
        Entries.push_back(std::move(Concept));
    }
    return EvidenceIndex(std::move(Entries));
}

struct PanelFixture {
    PanelFixture() {
        Browser.SetLinkLauncher(Launcher);
        Panel =
            STavroEvidencePanel::Create(STavroEvidencePanel::FArguments()
                                            .Browser(&Browser)
                                            .AtlasIndex([this] { return bIndexAnswers ? &Index : nullptr; })
                                            .StatusText([] { return std::string("123 Atlas records."); })
                                            .CloseKey("Tab"));
        Panel->RebuildEvidenceFilterValues();
        Panel->RebuildEvidenceEntryList();
    }
    const FTavroAtlasEntry& Record(std::string_view Id) const { return *Index.FindEntryById(Id); }
    std::size_t Rows() const { return Panel->GetEntryList()->slotCount(); }
    // The lines a list shows.
    std::vector<std::string> TextsOf(const std::shared_ptr<platform::StackBox>& List) {
        PaintFixture Paint(List, {800, 4000});
        std::vector<std::string> Texts;
        for (const platform::TextShape& Shape : shapesOf<platform::TextShape>(Paint.paint())) {
            Texts.push_back(Shape.text);
        }
        return Texts;
    }
    std::vector<std::string> FilterCaptions() {
        PaintFixture Paint(Panel->GetFilterValueBox(), {4000, 400});
        std::vector<std::string> Texts;
        for (const platform::TextShape& Shape : shapesOf<platform::TextShape>(Paint.paint())) {
            Texts.push_back(Shape.text);
        }
        return Texts;
    }

    FTavroAtlasIndex Index = ManyRecords();
    bool bIndexAnswers = true;
    std::shared_ptr<FRecordingLinkLauncher> Launcher = std::make_shared<FRecordingLinkLauncher>();
    FTavroEvidenceBrowser Browser;
    std::shared_ptr<STavroEvidencePanel> Panel;
};

TEST(EvidencePanel, ShowsAHundredRowsOfMoreResultsAndCountsThemAll) {
    PanelFixture Fixture;
    EXPECT_EQ(Fixture.Rows(), 100u);
    EXPECT_EQ(Fixture.Browser.GetResultCount(), 123);
    EXPECT_EQ(Fixture.Browser.GetBrowseText(), "BROWSING: ALL RECORDS · 123 RESULTS");
    // With no search every record is a result and the first takes the selection.
    EXPECT_EQ(Fixture.Browser.GetSelectedEntry(), Fixture.Browser.GetResults().front());
}

TEST(EvidencePanel, SourcesClaimsAndRegionsListHistoryOnlyAndRetitleAll) {
    PanelFixture Fixture;
    Fixture.Panel->SetEvidenceScope(ETavroEvidenceScope::Gameplay);
    EXPECT_EQ(Fixture.Browser.GetResultCount(), 3);
    EXPECT_EQ(Fixture.FilterCaptions(), (std::vector<std::string>{"ALL TOPICS", "supply lines"}));
    struct Case {
        void (STavroEvidencePanel::*Show)();
        const char* AllCaption;
    };
    const Case Cases[] = {{&STavroEvidencePanel::ShowEvidenceSources, "ALL SOURCES"},
                          {&STavroEvidencePanel::ShowClaimEvidence, "ALL CLAIM EVIDENCE"},
                          {&STavroEvidencePanel::ShowEvidenceRegions, "ALL REGIONS"}};
    for (const Case& C : Cases) {
        ((*Fixture.Panel).*C.Show)();
        EXPECT_EQ(Fixture.Browser.GetResultCount(), 120) << C.AllCaption;
        EXPECT_EQ(Fixture.FilterCaptions().front(), C.AllCaption);
        for (const FTavroAtlasEntry* Result : Fixture.Browser.GetResults()) {
            ASSERT_EQ(Result->Kind, ETavroAtlasRecordKind::HistoricalEntry);
        }
    }
}

TEST(EvidencePanel, AnUnderscoredValueShowsBlanksAndIsQueriedRaw) {
    PanelFixture Fixture;
    Fixture.Panel->ShowEvidenceRegions();
    EXPECT_EQ(Fixture.FilterCaptions(), (std::vector<std::string>{"ALL REGIONS", "Aegean Sea", "Anatolia"}));
    Fixture.Panel->SetEvidenceFilterValue("Aegean_Sea");
    EXPECT_EQ(Fixture.Browser.GetFilterValue(), "Aegean_Sea");
    EXPECT_EQ(Fixture.Browser.GetResultCount(), 40);
    EXPECT_EQ(Fixture.Browser.GetBrowseText(), "BROWSING: REGIONS / Aegean Sea · 40 RESULTS");
    // The value's button stays: only the result list is rebuilt.
    EXPECT_EQ(Fixture.FilterCaptions().size(), 3u);
}

TEST(EvidencePanel, EachKeystrokeReplacesTheSelectionByTheFirstResult) {
    PanelFixture Fixture;
    Fixture.Panel->SelectEvidenceListEntry(Fixture.Record("history.1050"));
    const std::vector<std::string> Values = Fixture.FilterCaptions();
    struct Case {
        const char* Typed;
        const char* First;
    };
    // Entry 1050 matches every one of them, yet the first result takes the selection each time.
    for (const Case& C : {Case{"10", "history.1000"}, Case{"105", "history.1050"},
                          Case{"1050", "history.1050"}, Case{"Entry", "history.1000"}}) {
        Fixture.Panel->SelectEvidenceListEntry(Fixture.Record("history.1050"));
        Fixture.Panel->OnEvidenceSearchChanged(C.Typed);
        ASSERT_NE(Fixture.Browser.GetSelectedEntry(), nullptr) << C.Typed;
        EXPECT_EQ(Fixture.Browser.GetSelectedEntry()->Id, C.First) << C.Typed;
    }
    Fixture.Panel->OnEvidenceSearchChanged("no such words");
    EXPECT_EQ(Fixture.Browser.GetSelectedEntry(), nullptr);
    EXPECT_EQ(Fixture.TextsOf(Fixture.Panel->GetEntryList()),
              (std::vector<std::string>{"No Atlas entries match."}));
    EXPECT_EQ(Fixture.FilterCaptions(), Values);
}

TEST(EvidencePanel, WebSourcesListCheckedLinksOrSayWhyNone) {
    PanelFixture Fixture;
    Fixture.Panel->SelectEvidenceListEntry(Fixture.Record("history.1005"));
    // One row: its caption over the citation's support line.
    EXPECT_EQ(Fixture.TextsOf(Fixture.Panel->GetWebSourcesList()),
              (std::vector<std::string>{"OPEN SOURCE · Histories [cite-1005]", "SUPPORTS NO CLAIMS"}));
    Fixture.Panel->SelectEvidenceListEntry(Fixture.Record("history.1001"));
    EXPECT_EQ(Fixture.TextsOf(Fixture.Panel->GetWebSourcesList()),
              (std::vector<std::string>{"No explicit web source for this entry."}));
    Fixture.Panel->SelectEvidenceListEntry(Fixture.Record("knowledge.a"));
    EXPECT_EQ(Fixture.TextsOf(Fixture.Panel->GetWebSourcesList()),
              (std::vector<std::string>{"No historical web sources on this page."}));
    EXPECT_EQ(Fixture.TextsOf(Fixture.Panel->GetLinkedPagesList()),
              (std::vector<std::string>{"OPEN · Entry 1000"}));
}

TEST(EvidencePanel, ARowClickKeepsTheListAndRefreshesSourcesAndLinks) {
    PanelFixture Fixture;
    PaintFixture Paint(Fixture.Panel, {1280, 800});
    Paint.paint();
    // Click the third row's text.
    const std::vector<platform::TextShape> Texts = shapesOf<platform::TextShape>(Paint.paint());
    const auto Third = std::find_if(Texts.begin(), Texts.end(), [](const platform::TextShape& Shape) {
        return Shape.text == "Entry 1002";
    });
    ASSERT_NE(Third, Texts.end());
    const platform::PointerEvent Click =
        PointerAt(Third->origin.x + 2, Third->origin.y + 4, platform::Key::MouseLeft);
    Paint.host.pointerPressed(Click);
    Paint.host.pointerReleased(Click);
    EXPECT_EQ(Fixture.Browser.GetSelectedEntry(), &Fixture.Record("history.1002"));
    EXPECT_EQ(Fixture.Rows(), 100u);
    EXPECT_EQ(Fixture.TextsOf(Fixture.Panel->GetLinkedPagesList()),
              (std::vector<std::string>{"OPEN · Entry 1003"}));
    EXPECT_EQ(Fixture.Browser.GetHistory(), (std::deque<std::string>{"history.1000"}));
}

TEST(EvidencePanel, HistoryKeepsTheNewest128AndBackPassesGoneIds) {
    PanelFixture Fixture;
    for (int Number = 1; Number <= 119; ++Number) {
        Fixture.Panel->SelectEvidenceListEntry(Fixture.Record("history." + std::to_string(1000 + Number)));
    }
    for (const char* Id :
         {"knowledge.a", "knowledge.b", "knowledge.c", "history.1000", "history.1001", "history.1002",
          "history.1003", "history.1004", "history.1005", "history.1006", "history.1007", "history.1008"}) {
        Fixture.Panel->SelectEvidenceListEntry(Fixture.Record(Id));
    }
    // 131 selections after the first: the three oldest ids (1000, 1001, 1002) dropped.
    ASSERT_EQ(Fixture.Browser.GetHistory().size(), 128u);
    EXPECT_EQ(Fixture.Browser.GetHistory().front(), "history.1003");
    EXPECT_EQ(Fixture.Browser.GetHistory().back(), "history.1007");

    // The previous record's id no longer names a record: BACK passes it and lands on the one before.
    const_cast<FTavroAtlasEntry&>(Fixture.Record("history.1007")).Id = "history.gone";
    Fixture.Panel->OnEvidenceSearchChanged("Entry 11");
    Fixture.Panel->GoBackInEvidenceHistory();
    ASSERT_NE(Fixture.Browser.GetSelectedEntry(), nullptr);
    EXPECT_EQ(Fixture.Browser.GetSelectedEntry()->Id, "history.1006");
    EXPECT_EQ(Fixture.Browser.GetHistory().back(), "history.1005");
    EXPECT_EQ(Fixture.Browser.GetHistory().size(), 126u);
    // BACK shows every record again.
    EXPECT_EQ(Fixture.Browser.GetSearchText(), "");
    EXPECT_EQ(Fixture.Browser.GetResultCount(), 123);
}

TEST(EvidencePanel, LinksAreCheckedAgainAndReselectingClearsTheStatus) {
    PanelFixture Fixture;
    Fixture.Panel->SelectEvidenceListEntry(Fixture.Record("history.1005"));
    Fixture.Panel->OpenWebSource("https://example.org/1005");
    EXPECT_EQ(Fixture.Browser.GetSourceLinkStatus(), "SOURCE OPEN REQUESTED IN YOUR DEFAULT BROWSER.");
    ASSERT_EQ(Fixture.Launcher->Launches.size(), 1u);
    EXPECT_EQ(Fixture.Launcher->Launches[0],
              (std::vector<std::string>{"xdg-open", "https://example.org/1005"}));

    Fixture.Panel->OpenWebSource("https://user@example.org/1005");
    EXPECT_EQ(Fixture.Browser.GetSourceLinkStatus(), "SOURCE LINK BLOCKED — unsafe or unsupported URL.");
    EXPECT_EQ(Fixture.Launcher->Launches.size(), 1u);
    EXPECT_EQ(Fixture.Browser.GetSelectedEntry(), &Fixture.Record("history.1005"));

    Fixture.Panel->SelectEvidenceListEntry(Fixture.Record("history.1010"));
    EXPECT_EQ(Fixture.Browser.GetSourceLinkStatus(), "");
}

TEST(EvidencePanel, WithoutAnIndexTheListsStayEmpty) {
    PanelFixture Fixture;
    Fixture.bIndexAnswers = false;
    Fixture.Panel->SetEvidenceScope(ETavroEvidenceScope::History);
    EXPECT_EQ(Fixture.Rows(), 0u);
    EXPECT_EQ(Fixture.FilterCaptions(), (std::vector<std::string>{"ALL TOPICS"}));
    Fixture.Panel->OpenLinkedAtlasPage("history.1000");
    Fixture.Panel->GoBackInEvidenceHistory();
    EXPECT_EQ(Fixture.Browser.GetSelectedEntry(), nullptr);
}

} // namespace
} // namespace tavro::saga::test

/*
 * Checks the table that gives each art a quotation and a credit: its row order, lookup,
 * punctuation and the grammar of the credit line. A credit is taken apart in stages: SplitCredit
 * separates the translation or a leading "after" from the source, CreditParts cuts the source at
 * its commas, and IsNamePart and IsRomanNumeral judge the pieces. Rows are compared by address as
 * well as by content, so BuildArtQuotationTable must hand out the same storage on each call.
 */
#include "Rules/Arts.h"
#include "TavroSaga/Atlas/TavroArtQuotations.h"
#include "TavroSaga/Research/TavroArtContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

const std::vector<FTavroArtQuotation>& Table() {
    return BuildArtQuotationTable();
}

// Sentences end in a full stop, question or exclamation mark before a blank or the end.
int CountSentences(const std::string& Text) {
    int Count = 0;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        // A dot inside "3.5" adds nothing, and a run such as "..." counts once, for its last dot.
        // An abbreviation followed by a blank does count as the end of a sentence.
        if ((Text[I] == '.' || Text[I] == '!' || Text[I] == '?') &&
            (I + 1 == Text.size() || Text[I + 1] == ' ')) {
            ++Count;
        }
    }
    return Count;
}

TEST(ArtQuotations, HoldOneRowForEveryArtInArtOrder) {
    ASSERT_EQ(Table().size(), ArtTable.size());
    for (std::size_t Row = 0; Row < ArtTable.size(); ++Row) {
        EXPECT_EQ(Table()[Row].ArtId, ArtTable[Row].key) << "row " << Row + 1;
    }
    EXPECT_EQ(Table().size(), 37u);
}

TEST(ArtQuotations, FindTheRowOfTheRootAndOfEveryLiveArtIgnoringCase) {
    EXPECT_EQ(FindArtQuotation(TheHearthArtId), &Table()[0]);
    EXPECT_EQ(FindArtQuotation("The-Hearth"), &Table()[0]);
    for (const FTavroArtContent& Art : ArtContentTable()) {
        if (Art.Era > kLastLiveArtEra) {
            continue; // the later eras' previews carry no quotation
        }
        const FTavroArtQuotation* Row = FindArtQuotation(Art.Id);
        ASSERT_NE(Row, nullptr) << Art.Id;
        EXPECT_EQ(Row->ArtId, Art.Id);
    }
    EXPECT_EQ(FindArtQuotation(""), nullptr);
    // One character too many finds nothing, so the lookup compares whole ids and not prefixes.
    EXPECT_EQ(FindArtQuotation("the-hearth-"), nullptr);
}

TEST(ArtQuotations, AreOneToThreeSentencesWithoutQuotationMarks) {
    for (const FTavroArtQuotation& Row : Table()) {
        SCOPED_TRACE(std::string(Row.ArtId));
        // This must hold before the next line, as building a std::string from a null pointer is
        // undefined.
        ASSERT_NE(Row.Quotation, nullptr);
        const std::string Text = Row.Quotation;
        const int Sentences = CountSentences(Text);
        EXPECT_GE(Sentences, 1);
        EXPECT_LE(Sentences, 3);
        EXPECT_TRUE(Text.ends_with('.') || Text.ends_with('!') || Text.ends_with('?')) << Text;
        EXPECT_EQ(Text.find('"'), std::string::npos) << Text;
    }
}

// The credit's parts between ", ".
std::vector<std::string> CreditParts(const std::string& Credit) {
    std::vector<std::string> Parts;
    std::size_t From = 0;
    // The body moves From past each separator before the next search starts there. "Pliny the
    // Elder, Natural History, Book XXXI" is cut at 15 and 32 into three parts; a text without ", "
    // comes back whole as one part.
    for (std::size_t At = Credit.find(", "); At != std::string::npos; At = Credit.find(", ", From)) {
        Parts.push_back(Credit.substr(From, At - From));
        From = At + 2;
    }
    Parts.push_back(Credit.substr(From));
    return Parts;
}

bool IsNamePart(const std::string& Part) {
    // The emptiness test comes first because front() on an empty string is undefined. A part can
    // still hold a comma if no blank follows it, since CreditParts does not cut there.
    return !Part.empty() && Part.front() >= 'A' && Part.front() <= 'Z' && Part.find(',') == std::string::npos;
}

// A Roman numeral in its canonical form, 1 to 3999.
bool IsRomanNumeral(const std::string& Text) {
    static const std::vector<std::pair<int, std::string>> Digits{
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    // Each value is written out and compared, so only the canonical form matches: 31 gives XXXI,
    // while "IIII" matches nothing because 4 is written IV. The greedy step needs Digits to run
    // from large to small, with pairs such as CM in their place.
    for (int Value = 1; Value < 4000; ++Value) {
        std::string Written;
        for (int Left = Value; const auto& [Amount, Letters] : Digits) {
            for (; Left >= Amount; Left -= Amount) {
                Written += Letters;
            }
        }
        if (Written == Text) {
            return true;
        }
    }
    return false;
}

// A credit names the translation whose exact words it quotes, with its year, or marks the line as the
// game's own rendering; the source itself is what is left.
struct FCredit {
    std::string Source;
    std::string Translation; // empty for a line "after" its source
    bool bAfter = false;
};

FCredit SplitCredit(const std::string& Credit) {
    FCredit Split;
    // This case returns before the markers are looked for, so a translation named in such a credit
    // stays in Source, where the credit test searches for "tr. ".
    if (Credit.starts_with("after ")) {
        Split.Source = Credit.substr(6);
        Split.bAfter = true;
        return Split;
    }
    for (const std::string_view Marker : {", tr. ", ", King James Version"}) {
        if (const std::size_t At = Credit.find(Marker); At != std::string::npos) {
            Split.Source = Credit.substr(0, At);
            // Adding 2 drops the comma and the blank but keeps "tr. " or the version's name for
            // IsNamedTranslation. A credit that fits no form leaves both Translation and bAfter
            // unset, which the credit test refuses.
            Split.Translation = Credit.substr(At + 2);
            return Split;
        }
    }
    Split.Source = Credit;
    return Split;
}

// "tr. Name (1914)" or "King James Version (1611)": a name, then a year in brackets at the end.
bool IsNamedTranslation(const std::string& Translation) {
    const std::size_t Open = Translation.rfind(" (");
    // The ending takes 7 characters: a blank, two brackets and four digits. In "King James Version
    // (1611)" Open is 18 and the size is 25.
    if (Open == std::string::npos || Translation.size() != Open + 7 || !Translation.ends_with(')')) {
        return false;
    }
    const std::string Year = Translation.substr(Open + 2, 4);
    const bool bYear =
        std::all_of(Year.begin(), Year.end(), [](char Digit) { return Digit >= '0' && Digit <= '9'; });
    // For "tr. (1914)" Open is 3, so Open - 4 wraps to the largest count and the name becomes
    // "(1914)", which IsNamePart refuses because it does not start with a capital letter.
    const std::string Name =
        Translation.starts_with("tr. ") ? Translation.substr(4, Open - 4) : Translation.substr(0, Open);
    return bYear && IsNamePart(Name) && Name.find(" (") == std::string::npos;
}

TEST(ArtQuotations, EveryCreditNamesItsTranslationOrMarksTheLineAsAfterItsSource) {
    std::size_t Translated = 0;
    for (const FTavroArtQuotation& Row : Table()) {
        SCOPED_TRACE(std::string(Row.ArtId));
        const std::string Credit = Row.Source;
        const FCredit Split = SplitCredit(Credit);
        EXPECT_NE(Split.bAfter, !Split.Translation.empty()) << Credit;
        EXPECT_EQ(Split.Source.find("after"), std::string::npos) << Credit;
        EXPECT_EQ(Split.Source.find("tr. "), std::string::npos) << Credit;
        if (!Split.Translation.empty()) {
            EXPECT_TRUE(IsNamedTranslation(Split.Translation)) << Credit;
            ++Translated;
        }
    }
    EXPECT_GT(Translated, 0u);
    // A quoted translation keeps its own words; the game's rendering of the same passage would not.
    EXPECT_EQ(
        std::string(FindArtQuotation("grain-cultivation")->Quotation),
        "When the Pleiades, daughters of Atlas, are rising, begin your harvest, and your ploughing when "
        "they are going to set.");
    EXPECT_EQ(std::string(FindArtQuotation("salt-roads")->Source),
              "after Pliny the Elder, Natural History, Book XXXI");
}

// Author and work; a book in Roman numerals where the work has books; the hymn alone; the law with its
// chapter.
TEST(ArtQuotations, CreditTheirSourcesInOneForm) {
    const std::set<std::size_t> RowsWithoutBooks{1, 3, 4, 5, 9, 13, 19, 30};
    for (std::size_t Number = 1; Number <= Table().size(); ++Number) {
        SCOPED_TRACE("row " + std::to_string(Number));
        ASSERT_NE(Table()[Number - 1].Source, nullptr);
        // The translation has to go first, or a book would no longer be the last part. Rows 1 and
        // 9 have forms of their own and are handled before the set is asked; the 29 rows outside
        // the set need a book.
        const std::string Credit = SplitCredit(Table()[Number - 1].Source).Source;
        const std::vector<std::string> Parts = CreditParts(Credit);
        if (Number == 1) {
            EXPECT_EQ(Credit.find(','), std::string::npos) << Credit;
        } else if (Number == 9) {
            EXPECT_TRUE(Credit.ends_with(", chapter 19")) << Credit;
            EXPECT_EQ(Credit.find(','), Credit.rfind(',')) << Credit;
        } else if (RowsWithoutBooks.contains(Number)) {
            EXPECT_TRUE(Parts.size() == 2 && IsNamePart(Parts[0]) && IsNamePart(Parts[1])) << Credit;
        } else {
            const bool bBook =
                Parts.size() == 3 && Parts[2].starts_with("Book ") && IsRomanNumeral(Parts[2].substr(5));
            EXPECT_TRUE(bBook && IsNamePart(Parts[0]) && IsNamePart(Parts[1])) << Credit;
        }
    }
}

TEST(ArtQuotations, RowsOfOneCreditShareOneString) {
    for (const FTavroArtQuotation& A : Table()) {
        for (const FTavroArtQuotation& B : Table()) {
            if (std::strcmp(A.Source, B.Source) == 0) {
                // strcmp compares letters, while EXPECT_EQ on two char pointers compares
                // addresses, so equal text stored twice fails here. The list below is needed as
                // well, because this loop would also pass if no two credits were alike.
                EXPECT_EQ(A.Source, B.Source) << A.ArtId << " and " << B.ArtId;
            }
        }
    }
    // The rows that quote the same book.
    const std::vector<std::vector<std::size_t>> SharedCredits{{2, 14},          {7, 12},          {8, 15},
                                                              {16, 22, 27, 33}, {20, 21, 23, 32}, {24, 26}};
    for (const std::vector<std::size_t>& Rows : SharedCredits) {
        for (const std::size_t Row : Rows) {
            EXPECT_EQ(Table()[Row - 1].Source, Table()[Rows.front() - 1].Source) << "row " << Row;
        }
    }
}

TEST(ArtQuotations, TheQuotationTextIsTheRowsOwnCopy) {
    const FTavroArtQuotation& Row = Table().front();
    const std::string Text = GetQuotationText(Row);
    EXPECT_EQ(Text, Row.Quotation);
    // The casts make this a comparison of addresses: the text must have storage of its own
    // although its letters equal the row's.
    EXPECT_NE(static_cast<const void*>(Text.data()), static_cast<const void*>(Row.Quotation));
    EXPECT_EQ(LookUpResearchQuotation(Row.ArtId)->Quotation, Text);
    EXPECT_EQ(GetQuotationText(FTavroArtQuotation{"none", nullptr, nullptr}), "")
        << "a row without a quotation";
}

} // namespace
} // namespace tavro::saga::test

#include "Rules/Arts.h"
#include "TavroSaga/Atlas/TavroArtQuotations.h"
#include "TavroSaga/Research/TavroArtContent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>

namespace tavro::saga::test {
namespace {

const std::vector<FTavroArtQuotation>& Table() {
    return BuildArtQuotationTable();
}

// Sentences end in a full stop, question or exclamation mark before a blank or the end.
int CountSentences(const std::string& Text) {
    int Count = 0;
    for (std::size_t I = 0; I < Text.size(); ++I) {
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
    EXPECT_EQ(FindArtQuotation("the-hearth-"), nullptr);
}

TEST(ArtQuotations, AreOneToThreeSentencesWithoutQuotationMarks) {
    for (const FTavroArtQuotation& Row : Table()) {
        SCOPED_TRACE(std::string(Row.ArtId));
        ASSERT_NE(Row.Quotation, nullptr);
        const std::string Text = Row.Quotation;
        const int Sentences = CountSentences(Text);
        EXPECT_GE(Sentences, 1);
        EXPECT_LE(Sentences, 3);
        EXPECT_TRUE(Text.ends_with('.') || Text.ends_with('!') || Text.ends_with('?')) << Text;
        EXPECT_EQ(Text.find('"'), std::string::npos) << Text;
    }
}

// Author and work; a book in Roman numerals where the work has books; the hymn alone; the law with its
// chapter.
TEST(ArtQuotations, CreditTheirSourcesInOneForm) {
    const std::regex AuthorAndWork(R"(^[A-Z][^,]+, [A-Z][^,]+$)");
    const std::regex WithBook(
        R"(^[A-Z][^,]+, [A-Z][^,]+, Book (M{0,3})(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})$)");
    const std::set<std::size_t> RowsWithoutBooks{1, 3, 4, 5, 9, 13, 19, 30};
    for (std::size_t Number = 1; Number <= Table().size(); ++Number) {
        SCOPED_TRACE("row " + std::to_string(Number));
        ASSERT_NE(Table()[Number - 1].Source, nullptr);
        const std::string Credit = Table()[Number - 1].Source;
        if (Number == 1) {
            EXPECT_EQ(Credit.find(','), std::string::npos) << Credit;
        } else if (Number == 9) {
            EXPECT_TRUE(Credit.ends_with(", chapter 19")) << Credit;
            EXPECT_EQ(Credit.find(','), Credit.rfind(',')) << Credit;
        } else if (RowsWithoutBooks.contains(Number)) {
            EXPECT_TRUE(std::regex_match(Credit, AuthorAndWork)) << Credit;
        } else {
            EXPECT_TRUE(std::regex_match(Credit, WithBook)) << Credit;
            EXPECT_FALSE(Credit.ends_with("Book ")) << Credit;
        }
    }
}

TEST(ArtQuotations, RowsOfOneCreditShareOneString) {
    for (const FTavroArtQuotation& A : Table()) {
        for (const FTavroArtQuotation& B : Table()) {
            if (std::strcmp(A.Source, B.Source) == 0) {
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

} // namespace
} // namespace tavro::saga::test

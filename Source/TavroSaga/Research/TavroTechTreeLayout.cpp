/*
 * Gives each art a column and a row and turns them into canvas positions. BuildLayout first
 * derives the columns from prerequisites within an era, then walks the eras column by column and
 * picks rows with a minimum-cost assignment. Rows settled earlier pull on later columns, so the
 * order of the era table shapes the result. The public lookups read one shared layout, built by
 * whichever call comes first.
 */
#include "TavroSaga/Research/TavroTechTreeLayout.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroArtIds.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <string>

namespace tavro::saga {
namespace {

using FEraCounts = std::array<std::int32_t, kArtEraCount + 1>;

// ColumnCounts is indexed by the era number itself, so element 0 is spare. RowCount starts at 1 so
// that an empty catalog still has a row.
struct FTechTreeLayout {
    FTavroArtKeyMap<std::int32_t> Columns;
    FEraCounts ColumnCounts{};
    std::int32_t RowCount = 1;
    FTavroArtKeyMap<std::int32_t> Rows;
};

// The column is one more than the furthest same-era prerequisite: an art needing arts in columns 0
// and 2 lands in 3, and one with none lands in 0. Results are stored in Columns only after the
// recursion returns, so prerequisites within an era must form no cycle.
std::int32_t ColumnOf(const FTavroArtContent& Row, FTavroArtKeyMap<std::int32_t>& Columns) {
    if (const auto Found = Columns.find(Row.Id); Found != Columns.end()) {
        return Found->second;
    }
    std::int32_t Column = 0;
    for (const FTavroArtContent* Prerequisite : ArtPrerequisiteRows(Row)) {
        if (Prerequisite->Era == Row.Era) {
            Column = std::max(Column, ColumnOf(*Prerequisite, Columns) + 1);
        }
    }
    Columns.emplace(std::string(Row.Id), Column);
    return Column;
}

// Categories above the known ones sort together after them.
std::uint8_t CategoryRank(ETavroArtCategory Category) {
    return std::min<std::uint8_t>(static_cast<std::uint8_t>(Category), 5);
}

std::int64_t Squared(std::int64_t Value) {
    return Value * Value;
}

std::int32_t SameEraDependents(const FTavroArtContent& Row) {
    std::int32_t Count = 0;
    for (const std::string_view Dependent : ArtDependents(Row.Id)) {
        const FTavroArtContent* DependentRow = FindArtContent(Dependent);
        Count += DependentRow != nullptr && DependentRow->Era == Row.Era ? 1 : 0;
    }
    return Count;
}

// Keeps each art near the rows of what it needs, hardest where many arts of its era build on it.
std::vector<std::vector<std::int64_t>> RowCosts(const std::vector<const FTavroArtContent*>& Arts,
                                                const FTavroArtKeyMap<std::int32_t>& Rows,
                                                std::int32_t RowCount) {
    std::vector<std::vector<std::int64_t>> Cost(Arts.size(), std::vector<std::int64_t>(RowCount, 0));
    for (std::size_t j = 0; j < Arts.size(); ++j) {
        const FTavroArtContent& Art = *Arts[j];
        // The pull grows with the dependents: 8000 with none, 24000 with two.
        const std::int64_t Weight = 8000 * (1 + static_cast<std::int64_t>(SameEraDependents(Art)));
        for (std::int32_t k = 0; k < RowCount; ++k) {
            // The distance from the art's own index in the sorted column is a weak term that
            // mostly breaks ties. For index 0 with one same-era prerequisite in row 2 and no
            // dependents, row 2 costs 4 while row 1 costs 1 + 8000.
            const std::int64_t Base = Squared(k - static_cast<std::int64_t>(j));
            std::int64_t Total = Base;
            bool bAnyPlaced = false;
            for (const FTavroArtContent* Prerequisite : ArtPrerequisiteRows(Art)) {
                const auto Placed = Rows.find(Prerequisite->Id);
                if (Placed == Rows.end()) {
                    continue;
                }
                bAnyPlaced = true;
                const std::int64_t W = Prerequisite->Era == Art.Era ? Weight : 3000;
                Total += W * Squared(k - Placed->second);
            }
            // With no prerequisite placed yet, only the sorted order counts, so index 1 pays 4004
            // for row 3 and nothing for row 1.
            Cost[j][k] = bAnyPlaced ? Total : 1001 * Base;
        }
    }
    return Cost;
}

FTechTreeLayout BuildLayout() {
    FTechTreeLayout Layout;
    Layout.ColumnCounts.fill(1);
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> CellCounts;
    for (const FTavroArtContent& Row : ArtContentTable()) {
        const std::int32_t Column = ColumnOf(Row, Layout.Columns);
        if (Row.Era >= 1 && Row.Era <= kArtEraCount) {
            Layout.ColumnCounts[Row.Era] = std::max(Layout.ColumnCounts[Row.Era], Column + 1);
        }
        // The fullest cell sets the row count, so no column ever holds more arts than there are
        // rows and the assignment below yields a slot for each art.
        Layout.RowCount = std::max(Layout.RowCount, ++CellCounts[{Row.Era, Column}]);
    }
    for (const FTavroArtEra& Era : ArtEraTable()) {
        const std::int32_t Columns =
            Era.Era >= 1 && Era.Era <= kArtEraCount ? Layout.ColumnCounts[Era.Era] : 1;
        for (std::int32_t Column = 0; Column < Columns; ++Column) {
            std::vector<const FTavroArtContent*> Arts;
            for (const FTavroArtContent& Row : ArtContentTable()) {
                // The find cannot miss, because the first loop stored a column for every catalog
                // row.
                if (Row.Era == Era.Era && Layout.Columns.find(Row.Id)->second == Column) {
                    Arts.push_back(&Row);
                }
            }
            // RowCosts uses the position in this list as the preferred row. A stable sort keeps
            // catalog order within a category and so makes the layout repeatable.
            std::stable_sort(Arts.begin(), Arts.end(),
                             [](const FTavroArtContent* A, const FTavroArtContent* B) {
                                 return CategoryRank(A->Category) < CategoryRank(B->Category);
                             });
            const std::vector<std::int32_t> Slots =
                SolveMinCostAssignment(RowCosts(Arts, Layout.Rows, Layout.RowCount));
            for (std::size_t j = 0; j < Arts.size(); ++j) {
                Layout.Rows.emplace(std::string(Arts[j]->Id), Slots[j]);
            }
        }
    }
    return Layout;
}

const FTechTreeLayout& Layout() {
    // A function-local static is initialised once, even when several threads make the first call.
    static const FTechTreeLayout Built = BuildLayout();
    return Built;
}

} // namespace

std::int32_t ArtLayoutColumn(std::string_view ArtId) {
    const auto Found = Layout().Columns.find(ArtId);
    return Found == Layout().Columns.end() ? 0 : Found->second;
}

std::int32_t ArtEraColumnCount(std::int32_t Era) {
    return Era >= 1 && Era <= kArtEraCount ? Layout().ColumnCounts[Era] : 1;
}

std::int32_t ArtLayoutRowCount() {
    return Layout().RowCount;
}

std::int32_t ArtLayoutRow(std::string_view ArtId) {
    const auto Found = Layout().Rows.find(ArtId);
    return Found == Layout().Rows.end() ? -1 : Found->second;
}

// The first pitch is left to the root, so era 1 starts at 272. If it has three columns, era 2
// starts at 272 + 816 + 40 = 1128.
float ArtEraBandX(std::int32_t Era) {
    float X = kArtColumnPitch;
    for (std::int32_t Earlier = 1; Earlier < Era; ++Earlier) {
        X += ArtEraColumnCount(Earlier) * kArtColumnPitch + kArtEraGap;
    }
    return X;
}

float ArtEraBandWidth(std::int32_t Era) {
    return ArtEraColumnCount(Era) * kArtColumnPitch;
}

platform::UiVec2 ArtNodePosition(std::string_view ArtId) {
    if (FTavroArtKeyEqual()(ArtId, TheHearthArtId)) {
        // 43 is half a row pitch, which keeps the root near the middle: with 10 rows its top is
        // 453, between the fifth row's 400 and the sixth's 486.
        return {kArtRootX, ArtLayoutRowCount() * 43.0f + 23};
    }
    const FTavroArtContent* Row = FindArtContent(ArtId);
    if (Row == nullptr) {
        return {};
    }
    // In era 1, column 1 and row 2 give x 544 and y 228.
    return {ArtEraBandX(Row->Era) + ArtLayoutColumn(ArtId) * kArtColumnPitch,
            ArtLayoutRow(ArtId) * kArtRowPitch + kArtFirstRowTop};
}

platform::UiVec2 GetTechTreeCanvasSize() {
    return {ArtEraBandX(kArtEraCount) + ArtEraColumnCount(kArtEraCount) * kArtColumnPitch + 80,
            ArtLayoutRowCount() * kArtRowPitch + 88};
}

float TechTreeFitHeight() {
    // 122 is the top offset of 56 plus one card of 66, so 10 rows give 774 + 122 = 896.
    return (ArtLayoutRowCount() - 1) * kArtRowPitch + 122;
}

// Uses the Hungarian method: items enter one at a time, and each may push earlier ones to other
// slots along the cheapest path to a free slot. Costs {1, 2} and {1, 5} give slots {1, 0}: the
// second item takes slot 0 and moves the first to slot 1. All rows must be as long as the first.
std::vector<std::int32_t> SolveMinCostAssignment(const std::vector<std::vector<std::int64_t>>& Cost) {
    const std::size_t n = Cost.size();
    if (n == 0) {
        return {};
    }
    const std::size_t m = Cost.front().size();
    if (m < n) {
        return {};
    }
    // Reduced costs must stay below this value, otherwise j1 stays 0 and no slot is chosen.
    constexpr std::int64_t kInfinity = (std::int64_t{1} << 61) - 1;
    // Potentials and the matching run over 1-based items and slots; slot 0 holds the item being placed.
    std::vector<std::int64_t> u(n + 1, 0), v(m + 1, 0);
    // p holds the item in each slot, with 0 for a free one, and way holds the previous slot on the
    // path.
    std::vector<std::size_t> p(m + 1, 0), way(m + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        p[0] = i;
        std::size_t j0 = 0;
        std::vector<std::int64_t> minv(m + 1, kInfinity);
        std::vector<bool> used(m + 1, false);
        do {
            used[j0] = true;
            const std::size_t i0 = p[j0];
            std::int64_t delta = kInfinity;
            std::size_t j1 = 0;
            for (std::size_t j = 1; j <= m; ++j) {
                if (used[j]) {
                    continue;
                }
                const std::int64_t Reduced = Cost[i0 - 1][j - 1] - u[i0] - v[j];
                if (Reduced < minv[j]) {
                    minv[j] = Reduced;
                    way[j] = j0;
                }
                // The strict comparison keeps the lowest slot among equals.
                if (minv[j] < delta) {
                    delta = minv[j];
                    j1 = j;
                }
            }
            // Shifting the potentials by delta keeps reduced costs of matched pairs at zero and
            // lets the path grow without rescanning used slots.
            for (std::size_t j = 0; j <= m; ++j) {
                if (used[j]) {
                    u[p[j]] += delta;
                    v[j] -= delta;
                } else {
                    minv[j] -= delta;
                }
            }
            j0 = j1;
        } while (p[j0] != 0);
        // Walks the path backwards, handing each slot the item of the one before it; the last step
        // takes the new item from p[0].
        do {
            const std::size_t j1 = way[j0];
            p[j0] = p[j1];
            j0 = j1;
        } while (j0 != 0);
    }
    std::vector<std::int32_t> Slots(n, 0);
    for (std::size_t j = 1; j <= m; ++j) {
        if (p[j] != 0) {
            Slots[p[j] - 1] = static_cast<std::int32_t>(j - 1);
        }
    }
    return Slots;
}

} // namespace tavro::saga

#pragma once

#include "TavroSaga/Session/TavroLedgerLine.h"

#include "Platform/UI/Brush.h"
#include "Platform/UI/CompoundWidget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tavro::platform {
class VerticalBox;
}

namespace tavro::saga {

// The four running totals at the head of the ledger.
struct FTavroTreasuryTotals {
    std::uint64_t Gold = 0;
    std::uint64_t Earned = 0;
    std::uint64_t Spent = 0;
    std::uint64_t IncomePerTurn = 0;
};

// The account book of the player's treasury: the totals, then every ledger line in an incoming and an
// outgoing list, newest first. It only reads, through the getters it is given; nothing on it is clicked.
class STavroTreasuryLedgerScreen : public platform::CompoundWidget {
public:
    struct FArguments {
        // Zeros without a campaign.
        FArguments& Totals(std::function<FTavroTreasuryTotals()> Value) {
            Totals_ = std::move(Value);
            return *this;
        }
        // Null without a campaign.
        FArguments& Lines(std::function<const std::vector<FTavroLedgerLine>*()> Value) {
            Lines_ = std::move(Value);
            return *this;
        }
        // Changes whenever the lines are replaced by different ones.
        FArguments& Generation(std::function<std::uint64_t()> Value) {
            Generation_ = std::move(Value);
            return *this;
        }
        std::function<FTavroTreasuryTotals()> Totals_;
        std::function<const std::vector<FTavroLedgerLine>*()> Lines_;
        std::function<std::uint64_t()> Generation_;
    };
    using Arguments = FArguments;

    static constexpr std::string_view kEmptyNote =
        "No treasury receipts yet. Found a city and end a turn for local commerce. Markets and caravan roads "
        "add further income.";

    explicit STavroTreasuryLedgerScreen(FArguments Arguments);

    // Rebuilds both lists when the lines' generation differs from the one last built.
    void tick(const platform::WidgetGeometry& Geometry, float DeltaSeconds) override;
    // Both lists again from the current lines.
    void Rebuild();
    // Rows of the last rebuild, both lists together.
    std::int32_t GetRowCount() const { return RowCount; }

    bool takesPointer() const override { return false; }

private:
    std::shared_ptr<platform::Widget> BuildLayout();
    std::shared_ptr<platform::Widget> MakeTotalCard(std::string_view Label,
                                                    std::function<std::string()> Value) const;
    FTavroTreasuryTotals ReadTotals() const;
    std::uint64_t ReadGeneration() const;

    FArguments Getters;
    platform::Brush CardBrush;
    platform::Brush RowBrush;
    std::shared_ptr<platform::VerticalBox> IncomingList;
    std::shared_ptr<platform::VerticalBox> OutgoingList;
    std::int32_t RowCount = 0;
    // None before the first rebuild.
    std::optional<std::uint64_t> BuiltGeneration;
};

} // namespace tavro::saga

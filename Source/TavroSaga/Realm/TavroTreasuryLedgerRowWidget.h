/*
 * Declares the widget that draws one prepared ledger row, together with the cell widths that its
 * column header shares. The row arrives fully worded and coloured, so the widget only measures,
 * places and paints it. It offers no way to change the row afterwards: a changed ledger means new
 * widgets.
 */
#pragma once

#include "TavroSaga/Realm/TavroTreasuryLedgerRows.h"

#include "Platform/UI/Brush.h"
#include "Platform/UI/Widget.h"

#include <memory>

namespace tavro::saga {

// A forward declaration is enough here, since the class only holds a shared pointer to the icon.
class STavroInterfaceIcon;

// One ledger line on its shade: turn, icon, source over description, gold and balance in fixed-width
// cells. It paints its texts itself, so that a ledger of thousands of lines is built again quickly.
class STavroTreasuryLedgerRowWidget : public platform::Widget {
public:
    struct FArguments {
        FArguments& Row(FTavroLedgerRow Value) {
            Row_ = std::move(Value);
            return *this;
        }
        FArguments& Background(platform::Brush Value) {
            Background_ = std::move(Value);
            return *this;
        }
        FTavroLedgerRow Row_;
        platform::Brush Background_ = platform::Brush::solid(platform::UiColour::white());
    };
    using Arguments = FArguments;

    // The ledger screen sizes its header cells from these widths, so a change here moves captions
    // and figures together.
    static constexpr float kTurnWidth = 52;
    static constexpr float kIconWidth = 34;
    // A minimum, unlike the other widths: a longer source or description widens the row's desired
    // size.
    static constexpr float kSourceWidth = 200;
    static constexpr float kGoldWidth = 72;
    static constexpr float kBalanceWidth = 80;
    static constexpr float kIconSize = 20;
    static constexpr float kPaddingX = 10;
    static constexpr float kPaddingY = 5;

    explicit STavroTreasuryLedgerRowWidget(FArguments Arguments);
    const FTavroLedgerRow& GetRow() const { return Row; }

    void arrangeChildren(const platform::LayoutContext& Context, const platform::WidgetGeometry& Geometry,
                         std::vector<platform::ArrangedChild>& Out) const override;
    bool takesPointer() const override { return false; }

protected:
    platform::UiVec2 computeDesiredSize(const platform::LayoutContext& Context,
                                        float WidthLimit) const override;
    int onPaint(platform::PaintContext& Context, const platform::WidgetGeometry& Geometry,
                int Layer) const override;

private:
    float InnerHeight(const platform::TextMeasurer& Text) const;

    // Must stay declared before the icon, whose initialiser reads the icon kind from it.
    FTavroLedgerRow Row;
    platform::Brush Background;
    std::shared_ptr<STavroInterfaceIcon> Icon;
};

} // namespace tavro::saga

#pragma once

#include "TavroSaga/Interface/TavroInterfaceIconKind.h"
#include "TavroSaga/Units/TavroCommandCardBindings.h"

#include "Platform/UI/Attribute.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Brush.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CompoundWidget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavro::saga {

// A square command button: a 50 x 50 box around a parchment button holding a cream icon, with a titled
// tooltip on the parchment; the button is also handed to OutButton when given.
std::shared_ptr<platform::Widget>
MakeCommandIconButton(const platform::ButtonStyle& Style, const platform::Brush& ToolTipBackground,
                      ETavroInterfaceIconKind Kind, platform::Attribute<std::string> ToolTipTitle,
                      platform::Attribute<std::string> ToolTipBody, platform::Attribute<bool> bEnabled,
                      std::function<void()> OnClicked,
                      platform::Attribute<platform::Visibility> ButtonVisibility,
                      std::shared_ptr<platform::Button>* OutButton = nullptr);

// The orders of the selection on a parchment card: its title and health bar over the buttons of a unit, a
// party or a city, with the retreat stepper and the supply caravan's source menu. It reads the selection
// through its getters at every binding and hands every click back; it never gives an order itself.
class STavroCommandCard : public platform::CompoundWidget {
public:
    struct FArguments {
        // Nothing selected without a campaign.
        FArguments& Selection(std::function<FTavroCommandCardSelection()> Value) {
            Selection_ = std::move(Value);
            return *this;
        }
        FArguments& Health(std::function<FTavroCommandCardHealth()> Value) {
            Health_ = std::move(Value);
            return *this;
        }
        FArguments& Title(std::function<std::string()> Value) {
            Title_ = std::move(Value);
            return *this;
        }
        // The card's tooltip, also the body of the orders that explain the selection as a whole.
        FArguments& Description(std::function<std::string()> Value) {
            Description_ = std::move(Value);
            return *this;
        }
        // The attack button's label as the controller words it for the target in view.
        FArguments& AttackLabel(std::function<std::string()> Value) {
            AttackLabel_ = std::move(Value);
            return *this;
        }
        // Whether an order may be given now; the cycle, route and stepper buttons never ask.
        FArguments& CanOrder(std::function<bool(ETavroCardOrder)> Value) {
            CanOrder_ = std::move(Value);
            return *this;
        }
        // The controller's sentence about an order, for the orders that explain themselves; none without a
        // controller, when the card words its own.
        FArguments& Explain(std::function<std::optional<std::string>(ETavroCardOrder)> Value) {
            Explain_ = std::move(Value);
            return *this;
        }
        FArguments& OnOrder(std::function<void(ETavroCardOrder)> Value) {
            OnOrder_ = std::move(Value);
            return *this;
        }
        // A step of the retreat threshold, in hit points.
        FArguments& OnStepThreshold(std::function<void(std::int32_t)> Value) {
            OnStepThreshold_ = std::move(Value);
            return *this;
        }
        std::function<FTavroCommandCardSelection()> Selection_;
        std::function<FTavroCommandCardHealth()> Health_;
        std::function<std::string()> Title_;
        std::function<std::string()> Description_;
        std::function<std::string()> AttackLabel_;
        std::function<bool(ETavroCardOrder)> CanOrder_;
        std::function<std::optional<std::string>(ETavroCardOrder)> Explain_;
        std::function<void(ETavroCardOrder)> OnOrder_;
        std::function<void(std::int32_t)> OnStepThreshold_;
    };
    using Arguments = FArguments;

    static constexpr float kWidth = 356;

    explicit STavroCommandCard(FArguments Arguments);

    // What the getters answer now, each with its fallback when not given.
    FTavroCommandCardSelection ReadSelection() const;
    FTavroCommandCardHealth ReadHealth() const;
    std::string ReadTitle() const;
    std::string ReadDescription() const;
    // The title of an order's button as shown now.
    std::string GetOrderCaption(ETavroCardOrder Order) const;

    // The box the supply caravan's source menu is put in, and the attack button.
    const std::shared_ptr<platform::Box>& GetSupplyRouteMenuBox() const { return SupplyRouteMenuBox; }
    const std::shared_ptr<platform::Button>& GetAttackButton() const { return AttackButton; }

private:
    std::shared_ptr<platform::Widget> BuildCard();
    std::shared_ptr<platform::Widget> BuildHealthBar();
    std::shared_ptr<platform::Widget> BuildUnitOrders();
    std::shared_ptr<platform::Widget> BuildPartyOrders();
    std::shared_ptr<platform::Widget> BuildCityOrders();
    std::shared_ptr<platform::Widget> BuildUnlinkButton();
    std::shared_ptr<platform::Widget> BuildRetreatThresholdButton();
    std::shared_ptr<platform::Widget> BuildRetreatThresholdStepper();
    // The button of one row of the order table.
    std::shared_ptr<platform::Widget> MakeOrderButton(ETavroCardOrder Order);
    std::shared_ptr<platform::ToolTip> MakeToolTip(platform::Attribute<std::string> Title,
                                                   platform::Attribute<std::string> Body) const;
    platform::Attribute<platform::Visibility> ShownBy(bool (*Rule)(const FTavroCommandCardSelection&)) const;
    void Give(ETavroCardOrder Order) const;

    FArguments Getters;
    platform::Brush ParchmentBrush;
    platform::ButtonStyle ParchmentButtonStyle;
    std::shared_ptr<platform::Box> SupplyRouteMenuBox;
    std::shared_ptr<platform::Button> AttackButton;
};

} // namespace tavro::saga

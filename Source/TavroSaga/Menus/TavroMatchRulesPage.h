#pragma once

#include "TavroSaga/Menus/TavroFrontEndHost.h"
#include "TavroSaga/Menus/TavroFrontEndPageArguments.h"
#include "TavroSaga/Menus/TavroMenuLook.h"

#include "Platform/UI/CompoundWidget.h"

namespace tavro::saga {

// The match rules: the victory conditions in force, the turn limit, the research pace and the eras, each
// explained under it, and the rules' summary at the foot, in the danger ink while the rules have a fault.
// It edits the rules of the host's setup and keeps nothing of its own.
class STavroMatchRulesPage : public platform::CompoundWidget {
public:
    using FArguments = FTavroFrontEndPageArguments;
    using Arguments = FArguments;

    static constexpr float kWidth = 548;
    static constexpr float kHeight = 680;

    explicit STavroMatchRulesPage(FArguments Arguments);

    bool takesPointer() const override { return false; }

private:
    std::shared_ptr<platform::Widget> BuildPage();
    std::shared_ptr<platform::Widget> MakeVictoryButton(std::int32_t Index);
    std::shared_ptr<platform::Widget> MakeRuleRow(std::int32_t Row);

    ITavroFrontEndHost& Host;
    FTavroMenuLook Look;
};

} // namespace tavro::saga

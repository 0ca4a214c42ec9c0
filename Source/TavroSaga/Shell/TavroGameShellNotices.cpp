#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroClickBlockingBorder.h"
#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Shell/TavroNoticeStyle.h"

namespace tavro::saga {
namespace {

using platform::UiMargin;
using platform::Visibility;

// The strip shows the first notices only, one button each.
constexpr std::int32_t kNoticeButtonCount = 4;
constexpr float kNoticeIconSize = 24;
constexpr float kNoticeButtonPadding = 9;
constexpr float kGapAfterDismissAll = 8;
constexpr float kGapBetweenNotices = 6;

} // namespace

Visibility STavroGameShell::GetNoticesPanelVisibility() const {
    if (OwnerController == nullptr) {
        return Visibility::Collapsed;
    }
    const ATavroPlayerController& Owner = *OwnerController;
    return ShownWhen(!Owner.IsRightPanelShown() && !Owner.IsAtlasOpen() && !bMenuVisible &&
                     !HasInspectedCity() && Owner.GetCampaignSession()->GetNoticeCount() >= 1);
}

Visibility STavroGameShell::GetNoticeRowVisibility(std::int32_t Row) const {
    return ShownWhen(OwnerController != nullptr && Row >= 0 &&
                     Row < OwnerController->GetCampaignSession()->GetNoticeCount());
}

std::string STavroGameShell::GetNoticeRowText(std::int32_t Row) const {
    return OwnerController != nullptr ? OwnerController->GetCampaignSession()->GetNoticeText(Row)
                                      : std::string();
}

std::uint8_t STavroGameShell::GetNoticeIconKind(std::int32_t Row) const {
    return static_cast<std::uint8_t>(NoticeIconKind(GetNoticeRowText(Row)));
}

platform::UiColour STavroGameShell::GetNoticeColor(std::int32_t Row) const {
    if (HasFixedNoticeColour(GetNoticeRowText(Row))) {
        return TavroUiTheme::Cream;
    }
    if (OwnerController != nullptr) {
        return OwnerController->GetCampaignSession()->GetNoticeCivilizationColor(Row);
    }
    return TavroUiTheme::Ink;
}

platform::Reply STavroGameShell::DismissNotice(std::int32_t Row) {
    if (OwnerController != nullptr) {
        OwnerController->DismissNotice(OwnerController->GetCampaignSession()->GetNoticeId(Row));
    }
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::DismissAllNotices() {
    if (OwnerController != nullptr) {
        OwnerController->DismissAllNotices();
    }
    return platform::Reply::handled();
}

std::string STavroGameShell::GetTurnButtonText() const {
    if (OwnerController != nullptr && OwnerController->IsMatchResultHidden()) {
        return "MATCH RESULT";
    }
    std::string Reminder = OwnerController != nullptr ? OwnerController->GetReminderText() : std::string();
    return Reminder.empty() ? "NEXT TURN  [Space]" : Reminder;
}

std::string STavroGameShell::GetTurnButtonToolTip() const {
    if (OwnerController != nullptr && OwnerController->IsMatchResultHidden()) {
        return "The match is over. Show its result again.";
    }
    if (OwnerController == nullptr || OwnerController->GetReminderText().empty()) {
        return "Every city is producing and every unit has orders. End the turn.";
    }
    return "Something still needs you before the turn ends — click to jump straight to it. Space still "
           "force-ends the turn.";
}

platform::Reply STavroGameShell::OnTurnButtonClicked() {
    if (OwnerController != nullptr) {
        OwnerController->OnReminderButton();
    }
    return platform::Reply::handled();
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildNoticeStack() {
    auto MakeNoticeButton = [this](platform::Attribute<std::uint8_t> Kind,
                                   platform::Attribute<platform::UiColour> Colour,
                                   std::function<void()> OnClicked, platform::Widget::Options Options) {
        return platform::makeWidget<platform::Button>(
            platform::Button::Arguments()
                .content(platform::makeWidget<STavroInterfaceIcon>(STavroInterfaceIcon::FArguments()
                                                                       .Kind(std::move(Kind))
                                                                       .Size(kNoticeIconSize)
                                                                       .Color(std::move(Colour))))
                .style(ParchmentButtonStyle)
                .contentPadding(UiMargin::all(kNoticeButtonPadding))
                .onClicked(std::move(OnClicked)),
            std::move(Options));
    };
    platform::StackBox::Arguments Row;
    Row.slot(platform::StackBox::Slot(
                 MakeNoticeButton(
                     static_cast<std::uint8_t>(ETavroInterfaceIconKind::CrossedOutSheet), TavroUiTheme::Cream,
                     [this] { DismissAllNotices(); },
                     platform::Widget::Options().toolTip(MakeToolTip(
                         std::string("DISMISS ALL"),
                         std::string("Dismiss all notifications. The Why Chronicle keeps their history.")))))
                 .autoSize()
                 .padding(UiMargin{0, 0, kGapAfterDismissAll, 0}));
    for (std::int32_t Index = 0; Index < kNoticeButtonCount; ++Index) {
        const float Gap = Index + 1 < kNoticeButtonCount ? kGapBetweenNotices : 0;
        Row.slot(
            platform::StackBox::Slot(
                MakeNoticeButton([this, Index] { return GetNoticeIconKind(Index); },
                                 [this, Index] { return GetNoticeColor(Index); },
                                 [this, Index] { DismissNotice(Index); },
                                 platform::Widget::Options()
                                     .visibility([this, Index] { return GetNoticeRowVisibility(Index); })
                                     .toolTip(MakeToolTip([this, Index] { return GetNoticeRowText(Index); },
                                                          std::string("Click to dismiss.")))))
                .autoSize()
                .padding(UiMargin{0, 0, Gap, 0}));
    }
    auto Border = platform::makeWidget<STavroClickBlockingBorder>(
        platform::Border::Arguments().content(platform::makeWidget<platform::HorizontalBox>(std::move(Row))));
    NotificationsBorder = Border;
    return platform::makeWidget<platform::Box>(
        platform::Box::Arguments().content(std::move(Border)),
        platform::Widget::Options().visibility([this] { return GetNoticesPanelVisibility(); }));
}

} // namespace tavro::saga

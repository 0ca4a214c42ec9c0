#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroNoticeStrip.h"
#include "TavroSaga/Realm/TavroNoticeStyle.h"

namespace tavro::saga {

using platform::Visibility;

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

platform::Reply STavroGameShell::OnTurnButtonClicked() {
    if (OwnerController != nullptr) {
        OwnerController->OnReminderButton();
    }
    return platform::Reply::handled();
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildNoticeStack() {
    NotificationsBorder = platform::makeWidget<STavroNoticeStrip>(
        STavroNoticeStrip::FArguments()
            .RowShown([this](std::int32_t Row) { return GetNoticeRowVisibility(Row) == Visibility::Visible; })
            .RowText([this](std::int32_t Row) { return GetNoticeRowText(Row); })
            .RowIconKind([this](std::int32_t Row) { return GetNoticeIconKind(Row); })
            .RowColour([this](std::int32_t Row) { return GetNoticeColor(Row); })
            .OnDismiss([this](std::int32_t Row) { DismissNotice(Row); })
            .OnDismissAll([this] { DismissAllNotices(); })
            .ButtonStyle(&ParchmentButtonStyle)
            .ToolTipBrush(&ParchmentScrollBrush));
    return platform::makeWidget<platform::Box>(
        platform::Box::Arguments().content(NotificationsBorder),
        platform::Widget::Options().visibility([this] { return GetNoticesPanelVisibility(); }));
}

} // namespace tavro::saga

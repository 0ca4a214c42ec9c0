#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Realm/TavroNoticeStrip.h"
#include "TavroSaga/Realm/TavroNoticeStyle.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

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
            .RowShown([this](std::int32_t Row) { return IsNoticeRowShown(HolderOf(OwnerController), Row); })
            .RowText([this](std::int32_t Row) { return NoticeRowText(HolderOf(OwnerController), Row); })
            .RowIconKind(
                [this](std::int32_t Row) { return NoticeRowIconKind(HolderOf(OwnerController), Row); })
            .RowColour([this](std::int32_t Row) { return NoticeRowColour(HolderOf(OwnerController), Row); })
            .OnDismiss([this](std::int32_t Row) { DismissNotice(Row); })
            .OnDismissAll([this] { DismissAllNotices(); })
            .ButtonStyle(&ParchmentButtonStyle)
            .ToolTipBrush(&ParchmentScrollBrush));
    return platform::makeWidget<platform::Box>(
        platform::Box::Arguments().content(NotificationsBorder),
        platform::Widget::Options().visibility([this] { return GetNoticesPanelVisibility(); }));
}

} // namespace tavro::saga

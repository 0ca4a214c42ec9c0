/*
 * Builds the stack of notices and handles the clicks that dismiss them, along with the turn
 * button's click. The strip works with row numbers, and its callbacks look each row up in the
 * current session, so the shell stores no notice data. Dismissals go through the shell to the
 * controller. The strip holds addresses of the shell's styles, so the shell must outlive it.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"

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
    // An empty list hides the whole stack, as do the menu, the atlas, the right panel or an
    // inspected city.
    return ShownWhen(!Owner.IsRightPanelShown() && !Owner.IsAtlasOpen() && !bMenuVisible &&
                     !HasInspectedCity() && Owner.GetCampaignSession()->GetNoticeCount() >= 1);
}

platform::Reply STavroGameShell::DismissNotice(std::int32_t Row) {
    if (OwnerController != nullptr) {
        // A row is only a position in the list, so it is turned into the notice's id at the moment
        // of the click, and the controller dismisses by id.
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
        // The shell decides nothing about the turn here; the controller's reminder handler does.
        OwnerController->OnReminderButton();
    }
    return platform::Reply::handled();
}

// Gives back two widgets: the return value is a box that controls visibility, and OutStrip is the
// strip inside it. Place the box in the layout, because the strip alone has no visibility
// callback.
std::shared_ptr<platform::Widget> BuildNoticeStack(STavroGameShell& Shell,
                                                   std::shared_ptr<platform::Widget>& OutStrip) {
    auto Strip = platform::makeWidget<STavroNoticeStrip>(
        STavroNoticeStrip::FArguments()
            .RowShown([&Shell](std::int32_t Row) {
                return IsNoticeRowShown(HolderOf(Shell.GetOwnerController()), Row);
            })
            .RowText([&Shell](std::int32_t Row) {
                return NoticeRowText(HolderOf(Shell.GetOwnerController()), Row);
            })
            .RowIconKind([&Shell](std::int32_t Row) {
                return NoticeRowIconKind(HolderOf(Shell.GetOwnerController()), Row);
            })
            .RowColour([&Shell](std::int32_t Row) {
                return NoticeRowColour(HolderOf(Shell.GetOwnerController()), Row);
            })
            .OnDismiss([&Shell](std::int32_t Row) { Shell.DismissNotice(Row); })
            .OnDismissAll([&Shell] { Shell.DismissAllNotices(); })
            .ButtonStyle(&Shell.ParchmentButtonStyle)
            .ToolTipBrush(&Shell.ParchmentScrollBrush));
    OutStrip = Strip;
    return platform::makeWidget<platform::Box>(
        platform::Box::Arguments().content(Strip),
        platform::Widget::Options().visibility([&Shell] { return Shell.GetNoticesPanelVisibility(); }));
}

} // namespace tavro::saga

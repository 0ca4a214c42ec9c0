#pragma once

#include "TavroSaga/Realm/TavroDiplomacyState.h"

#include "Platform/UI/Brush.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CompoundWidget.h"
#include "Platform/UI/UiEvents.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavro::saga {

// The council of emissaries: the rival leader, the state of the peace, the rival's reasoning, the answers
// to its proposals and the player's own moves. It submits nothing: every choice leaves by a delegate.
class STavroDiplomacyScreen : public platform::CompoundWidget {
public:
    using FDelegate = std::function<void()>;
    struct FArguments {
        FArguments& PlayerCivilization(std::uint8_t Value) {
            PlayerCivilization_ = Value;
            return *this;
        }
        FArguments& RivalCivilization(std::uint8_t Value) {
            RivalCivilization_ = Value;
            return *this;
        }
        FArguments& OnDeclareWar(FDelegate Value) {
            OnDeclareWar_ = std::move(Value);
            return *this;
        }
        FArguments& OnOfferPeace(FDelegate Value) {
            OnOfferPeace_ = std::move(Value);
            return *this;
        }
        FArguments& OnAcceptPeace(FDelegate Value) {
            OnAcceptPeace_ = std::move(Value);
            return *this;
        }
        FArguments& OnAcceptAccord(FDelegate Value) {
            OnAcceptAccord_ = std::move(Value);
            return *this;
        }
        FArguments& OnDeclineAccord(FDelegate Value) {
            OnDeclineAccord_ = std::move(Value);
            return *this;
        }
        FArguments& OnDeclinePeace(FDelegate Value) {
            OnDeclinePeace_ = std::move(Value);
            return *this;
        }
        FArguments& OnClose(FDelegate Value) {
            OnClose_ = std::move(Value);
            return *this;
        }
        FArguments& OnOpenTrade(FDelegate Value) {
            OnOpenTrade_ = std::move(Value);
            return *this;
        }
        FArguments& OnSendEnvoy(FDelegate Value) {
            OnSendEnvoy_ = std::move(Value);
            return *this;
        }
        std::uint8_t PlayerCivilization_ = 1;
        std::uint8_t RivalCivilization_ = 2;
        FDelegate OnDeclareWar_, OnOfferPeace_, OnAcceptPeace_, OnAcceptAccord_, OnDeclineAccord_,
            OnDeclinePeace_, OnClose_, OnOpenTrade_, OnSendEnvoy_;
    };
    using Arguments = FArguments;

    explicit STavroDiplomacyScreen(FArguments Arguments);

    // The screen's whole keyboard; true when the key was consumed.
    bool HandleKey(const platform::KeyEvent& Event);
    // The declaration, once confirmed (Enter in the prompt or CONFIRM WAR). Always handled.
    platform::Reply ConfirmWar();
    // The shell's refresh of a running campaign: copies the holder's answers and the shell's two opening
    // flags, resets the remark and closes the confirmation.
    void Refresh(const FTavroDiplomacyRefresh& Values);

    const FTavroDiplomacyState& GetState() const { return State; }
    bool HasPortrait() const { return static_cast<bool>(LeaderTexture); }
    platform::UiVec2 GetPortraitSize() const;

    // The portrait texture's asset path for a rival civilization.
    static std::string LeaderPortraitPath(std::uint8_t RivalCivilization);

private:
    void LoadLeaderPortrait();
    void Fire(ETavroDiplomacyRequest Request);
    void CloseCouncil();
    // The layout and its sections, top to bottom and left to right.
    std::shared_ptr<platform::Widget> BuildLayout();
    std::shared_ptr<platform::Widget> BuildHeader() const;
    std::shared_ptr<platform::Widget> BuildLeaderRow() const;
    std::shared_ptr<platform::Widget> BuildStatusBadge() const;
    std::shared_ptr<platform::Widget> BuildCouncil() const;
    std::shared_ptr<platform::Widget> BuildResponseRow();
    // One of the player's moves: its icon and caption, the tooltip that explains it, and when it is open.
    std::shared_ptr<platform::Widget>
    BuildActionButton(std::uint8_t Icon, std::string_view Caption,
                      std::string (*Explanation)(const FTavroDiplomacyState&),
                      bool (*Available)(const FTavroDiplomacyState&), std::function<void()> OnClicked) const;
    std::shared_ptr<platform::Widget> BuildActions();
    std::shared_ptr<platform::Widget> BuildWarNotice() const;
    std::shared_ptr<platform::Widget> BuildWarConfirmation();
    std::shared_ptr<platform::Widget> BuildReturnButton();
    std::shared_ptr<platform::Widget> BuildPortraitColumn() const;

    FTavroDiplomacyState State;
    FArguments Delegates;
    std::shared_ptr<const platform::UiImage> LeaderTexture;
    platform::Brush PortraitBrush;
    platform::ButtonStyle ButtonStyle;
};

} // namespace tavro::saga

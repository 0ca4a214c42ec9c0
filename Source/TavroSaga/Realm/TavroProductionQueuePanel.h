#pragma once

#include "TavroSaga/Realm/TavroCityLedgerTexts.h"

#include "Platform/UI/CompoundWidget.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavro::saga {

// What the queue panel shows of one city: the project under way and the planned ones.
struct FTavroProductionQueueView {
    // The own city's record while a project runs in it; null otherwise.
    const FTavroCityEntry* Running = nullptr;
    std::vector<std::uint8_t> Planned;
    // Why the queue last refused an entry; empty for none.
    std::string Note;
    bool bCanCancel = false;
};

// The panel's bindings: the header, a planned row's text and whether it shows, and whether a row can move
// by a step without leaving the queue.
std::string ProductionQueueHeaderText(const FTavroProductionQueueView& Queue);
std::string ProductionQueueLineText(const FTavroProductionQueueView& Queue, std::int32_t Position);
bool IsProductionQueueLineShown(const FTavroProductionQueueView& Queue, std::int32_t Position);
bool CanMoveProductionQueueEntry(const FTavroProductionQueueView& Queue, std::int32_t Position,
                                 std::int32_t Step);

// A city's production queue as both city screens show it: the project under way with its cancel button,
// then a row for each planned project with buttons to move it earlier or later and to remove it.
class STavroProductionQueuePanel : public platform::CompoundWidget {
public:
    struct FArguments {
        // An empty queue without a city.
        FArguments& Queue(std::function<FTavroProductionQueueView()> Value) {
            Queue_ = std::move(Value);
            return *this;
        }
        // Cancels the project under way.
        FArguments& OnCancel(std::function<void()> Value) {
            OnCancel_ = std::move(Value);
            return *this;
        }
        // Moves the planned entry at one 0-based position to another.
        FArguments& OnMove(std::function<void(std::int32_t, std::int32_t)> Value) {
            OnMove_ = std::move(Value);
            return *this;
        }
        // Removes the planned entry at a 0-based position.
        FArguments& OnRemove(std::function<void(std::int32_t)> Value) {
            OnRemove_ = std::move(Value);
            return *this;
        }
        std::function<FTavroProductionQueueView()> Queue_;
        std::function<void()> OnCancel_;
        std::function<void(std::int32_t, std::int32_t)> OnMove_;
        std::function<void(std::int32_t)> OnRemove_;
    };
    using Arguments = FArguments;

    // The panel always holds this many planned rows, as many as a queue may plan.
    static constexpr std::int32_t kPlannedRows = 10;

    explicit STavroProductionQueuePanel(FArguments Arguments);

    bool takesPointer() const override { return false; }

private:
    FTavroProductionQueueView ReadQueue() const;
    std::shared_ptr<platform::Widget> BuildLayout();

    FArguments Getters;
};

} // namespace tavro::saga

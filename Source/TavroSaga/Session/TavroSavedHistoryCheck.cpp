/*
 * Compares the opening of a save's command history with the saved state, without running a
 * command. The image is split into its blocks, the replay record and the state are decoded, and
 * OpeningAgrees compares them. Only a proven disagreement yields a status.
 */
#include "TavroSaga/Session/TavroSavedHistoryCheck.h"

#include "Session/ReplayRecord.h"
#include "Session/SaveFile.h"
#include "Session/SaveStatusTexts.h"
#include "State/SimulationState.h"
#include "State/StateEnums.h"

namespace tavro::saga {
namespace {

bool OpeningAgrees(const tavro::ReplayRecord& Record, const tavro::SimulationState& Saved) {
    // With no commands there is nothing to contradict the saved state.
    if (Record.commands.empty()) {
        return true;
    }
    const tavro::Command& First = Record.commands.front();
    const std::int32_t Radius = Saved.worldMap().radius();
    // A generated world is held to the saved radius, to the seed of the replay record itself and
    // to the saved map kind. An authored world has only radius and kind compared, and a first
    // command of another type skips this step.
    if (const auto* World = std::get_if<tavro::GenerateWorldPayload>(&First.payload())) {
        if (World->radius != Radius || World->seed != Record.seed ||
            Saved.worldMapKind() != static_cast<std::uint8_t>(tavro::WorldMapKind::Generated)) {
            return false;
        }
    } else if (const auto* Authored = std::get_if<tavro::LoadAuthoredWorldPayload>(&First.payload())) {
        if (Authored->world.radius != Radius ||
            Saved.worldMapKind() != static_cast<std::uint8_t>(tavro::WorldMapKind::Authored)) {
            return false;
        }
    }
    // The first match setup decides and later ones are not looked at. A history without one
    // passes.
    for (const tavro::Command& Each : Record.commands) {
        if (const auto* Setup = std::get_if<tavro::SetupMatchPayload>(&Each.payload())) {
            return Setup->rules == Saved.matchRules();
        }
    }
    return true;
}

} // namespace

std::optional<tavro::SessionStatus> CheckSavedHistoryOpening(std::span<const std::uint8_t> Image) {
    try {
        const tavro::SaveContents Contents = tavro::readSaveHeader(Image);
        const tavro::ReplayRecord Record = tavro::readReplayRecord(Contents.replayBlock);
        const tavro::SimulationState Saved = tavro::SimulationState::readCanonical(Contents.stateBlock);
        if (!OpeningAgrees(Record, Saved)) {
            return tavro::SessionStatus::make(tavro::kSaveHistoryDisagrees,
                                              tavro::save_text::kHistoryDoesNotReproduce);
        }
    } catch (...) {
        // A file this reading cannot take is the verified load's to refuse, with its own sentence.
    }
    return std::nullopt;
}

} // namespace tavro::saga

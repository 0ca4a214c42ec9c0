/*
 * Keeps a queue of first-time unit introductions, fed by comparing each snapshot with the unit
 * codes remembered from the one before. RefreshCodes has to seed the record first, since
 * NoteNewUnits does nothing while bPresent is 0. After that, NoteNewUnits passes new or changed
 * units to Queue, which opens an entry for an unmet code or adds the unit to that turn's entry,
 * and then refreshes the remembered codes.
 */
#include "TavroSaga/Controller/Services/TavroUnitIntroductions.h"

#include "TavroSaga/Controller/Services/TavroUnitCatalogCode.h"
#include "TavroSaga/Research/TavroUnitCatalogRow.h"

#include <algorithm>
#include <numeric>

namespace tavro::saga {
namespace {

std::size_t CountQueuedIds(const std::vector<FTavroUnitIntroduction>& Pending) {
    return std::accumulate(
        Pending.begin(), Pending.end(), std::size_t{0},
        [](std::size_t Sum, const FTavroUnitIntroduction& Entry) { return Sum + Entry.Ids.size(); });
}

} // namespace

bool FTavroUnitIntroductions::IsKnown(std::uint16_t Code) const {
    return std::binary_search(KnownCodes.begin(), KnownCodes.end(), Code);
}

void FTavroUnitIntroductions::MarkKnown(std::uint16_t Code) {
    const auto At = std::lower_bound(KnownCodes.begin(), KnownCodes.end(), Code);
    if (At == KnownCodes.end() || *At != Code) {
        KnownCodes.insert(At, Code);
    }
}

bool FTavroUnitIntroductions::Queue(std::uint16_t Code, tavro::EntityId Id, std::uint64_t Turn,
                                    std::uint8_t Kind) {
    // The limit counts ids across all pending entries, so a full queue refuses even a unit whose
    // entry already exists.
    if ((Code != kSupplyCaravanUnitCode && FindUnitCatalogRow(Code) == nullptr) || Id == 0 || Kind < 1 ||
        Kind > static_cast<std::uint8_t>(ETavroIntroductionKind::Mixed) ||
        CountQueuedIds(Pending) >= kMostIntroducedIds) {
        return false;
    }
    // A known code with no entry for this turn has been met before, so it gets no second
    // introduction.
    if (IsKnown(Code)) {
        const auto Entry =
            std::find_if(Pending.begin(), Pending.end(), [&](const FTavroUnitIntroduction& Each) {
                return Each.Code == Code && Each.Turn == Turn;
            });
        if (Entry == Pending.end()) {
            return false;
        }
        const auto At = std::lower_bound(Entry->Ids.begin(), Entry->Ids.end(), Id);
        if (At != Entry->Ids.end() && *At == Id) {
            return false;
        }
        Entry->Ids.insert(At, Id);
        Entry->IdCount = static_cast<std::int32_t>(Entry->Ids.size());
        // Mixed is final: an entry of kind 1 joined by kind 2 becomes 5, and later arrivals leave
        // it at 5.
        if (Kind != Entry->Kind) {
            Entry->Kind = static_cast<std::uint8_t>(ETavroIntroductionKind::Mixed);
        }
        return true;
    }
    bPresent = 1;
    MarkKnown(Code);
    Pending.push_back(FTavroUnitIntroduction{Code, Turn, Kind, 1, {Id}});
    // Entries run by turn, then code: codes 7 and 3 of turn 4 end up as 3, 7, behind anything from
    // turn 3.
    std::stable_sort(Pending.begin(), Pending.end(),
                     [](const FTavroUnitIntroduction& A, const FTavroUnitIntroduction& B) {
                         return A.Turn != B.Turn ? A.Turn < B.Turn : A.Code < B.Code;
                     });
    return true;
}

void FTavroUnitIntroductions::NoteNewUnits(const tavro::presentation_v9::PresentationSnapshot& Snapshot,
                                           std::uint64_t Turn, std::uint8_t Kind) {
    if (bPresent == 0) {
        return;
    }
    for (const auto& Unit : Snapshot.units) {
        const std::uint16_t Code = GetUnitCatalogCode(Unit.kind);
        if (Unit.owned == 0 || Code == 0) {
            continue;
        }
        const auto Known = KnownUnitCodes.find(Unit.id);
        if (Known == KnownUnitCodes.end()) {
            Queue(Code, Unit.id, Turn, Kind);
        } else if (Known->second != Code) {
            Queue(Code, Unit.id, Turn, static_cast<std::uint8_t>(ETavroIntroductionKind::CodeChanged));
        }
    }
    // Has to follow the loop, because it overwrites the codes the loop compares against.
    RefreshCodes(Snapshot);
}

void FTavroUnitIntroductions::RefreshCodes(const tavro::presentation_v9::PresentationSnapshot& Snapshot) {
    // Starting empty drops units that are gone or no longer owned.
    KnownUnitCodes.clear();
    for (const auto& Unit : Snapshot.units) {
        const std::uint16_t Code = GetUnitCatalogCode(Unit.kind);
        if (Unit.owned == 0 || Code == 0) {
            continue;
        }
        KnownUnitCodes[Unit.id] = Code;
        // A kind the catalog cannot name again would make the record unsaveable.
        if (bPresent == 0 && FindUnitCatalogRow(Code) != nullptr) {
            MarkKnown(Code);
        }
    }
    // IsKnown and MarkKnown search by halves, so the list must be ascending whatever filled it
    // earlier.
    std::sort(KnownCodes.begin(), KnownCodes.end());
    KnownCodes.erase(std::unique(KnownCodes.begin(), KnownCodes.end()), KnownCodes.end());
    // Set only after the loop, which seeds KnownCodes while this is still 0.
    bPresent = 1;
}

} // namespace tavro::saga

#include "Play/Rival/RivalForces.h"

#include "Rules/UnitKinds.h"

namespace tavro {

std::uint32_t rivalMilitaryCount(const std::vector<Unit>& units, EntityId polity) {
    std::uint32_t count = 0;
    for (const Unit& unit : units) {
        if (unit.ownerPolity == polity && unitKindCapturesCities(unit.kind)) {
            ++count;
        }
    }
    return count;
}

} // namespace tavro

#include "Rules/SettlementProjects.h"

namespace tavro {

namespace {

struct OtherProject {
    std::uint8_t project;
    std::uint8_t requiredArt;
    std::uint32_t cost;
};

// The buildings and civilian training, which train no unit.
constexpr std::array<OtherProject, 5> kOtherProjects{{
    {2, 0, 18},
    {3, 0, 40},
    {4, 0, 14},
    {8, 32, 24},
    {15, 10, 16},
}};

} // namespace

const UnitProjectRow* findUnitProjectRow(std::uint8_t project) {
    for (const UnitProjectRow& row : UnitProjectTable) {
        if (row.project == project) {
            return &row;
        }
    }
    return nullptr;
}

std::optional<SettlementProjectDescriptor> findSettlementProject(std::uint8_t project) {
    if (const UnitProjectRow* row = findUnitProjectRow(project)) {
        return SettlementProjectDescriptor{row->project, row->requiredArt, row->cost, row};
    }
    for (const OtherProject& other : kOtherProjects) {
        if (other.project == project) {
            return SettlementProjectDescriptor{other.project, other.requiredArt, other.cost, nullptr};
        }
    }
    return std::nullopt;
}

} // namespace tavro

// The markers that follow each unit and the health its bar shows, which waits for the blows that change it.
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "TavroSaga/Units/TavroUnitMotionMath.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga {
namespace {

// A direction whose normalised form has no component above 1e-4 is replaced by plus Y, so a bar
// given a zero direction still has an axis to grow along instead of shrinking onto its start.
platform::Vector3 barDirectionOf(const platform::Vector3& given) {
    const platform::Vector3 unit = NormalizedOrZero(given);
    const bool meaningful = std::abs(unit.x) > 1e-4 || std::abs(unit.y) > 1e-4 || std::abs(unit.z) > 1e-4;
    return meaningful ? unit : platform::Vector3{0.0, 1.0, 0.0};
}

} // namespace

// Shown health is kept at 0 or more, so -1 can't be mistaken for an emptied bar: it means the unit
// has no record.
std::int32_t UTavroUnitPresentationComponent::GetDisplayedHealth(std::uint64_t unitId) const {
    const FTavroHealthDisplay* display = FindHealthDisplay(unitId);
    return display != nullptr ? display->ShownHealth : -1;
}

// Health records outlive the markers. They are only flagged unseen here, SetHealthDisplay flags
// them again as bars are attached, and SettleHealthDisplays drops those still unseen that have
// neither a visual nor a blow pending.
void UTavroUnitPresentationComponent::BeginMarkerRefresh() {
    Markers.clear();
    for (auto& [unitId, display] : HealthDisplays) {
        display.bSeen = 0;
    }
}

void UTavroUnitPresentationComponent::AttachMarker(
    std::uint64_t unitId, platform::InstancedMeshComponent* component, std::int32_t instanceIndex,
    const platform::Transform& baseTransform, const platform::Vector3& basePosition, bool bHealthBar,
    std::int32_t health, std::int32_t maximumHealth, const platform::Vector3& barDirection,
    float minimumShownFraction, bool bFollowMeshTop, std::uint8_t aboardMode) {
    FTavroUnitMarker marker;
    marker.UnitId = unitId;
    marker.Component = component;
    marker.InstanceIndex = instanceIndex;
    marker.BaseTransform = baseTransform;
    marker.BasePosition = basePosition;
    marker.bHealthBar = bHealthBar ? 1 : 0;
    marker.bFollowMeshTop = bFollowMeshTop ? 1 : 0;
    marker.AboardMode = aboardMode;
    if (bHealthBar) {
        SetHealthDisplay(unitId, health, maximumHealth);
        marker.BarDirection = barDirectionOf(barDirection);
        const double fraction =
            maximumHealth > 0
                ? std::clamp(static_cast<double>(health) / static_cast<double>(maximumHealth), 0.0, 1.0)
                : 0.0;
        marker.MinimumShownFraction = std::max(minimumShownFraction, 0.0f);
        // The bar was built at its fraction, never below the minimum: dividing gives the full length.
        const double shown = std::max({static_cast<double>(minimumShownFraction), 1e-8, fraction});
        marker.BarLength = static_cast<float>(baseTransform.scale.x / shown);
        // The bar is centred on its location and 100 units long at scale 1, so its fixed end lies
        // 50 units per unit of scale behind the centre. With a scale of 0.6 that is 30 units back
        // along the bar direction.
        marker.BarStart = baseTransform.location - marker.BarDirection * (baseTransform.scale.x * 50.0);
    }
    // A marker without a usable instance is dropped, but the health record set above stays
    // updated.
    if (component != nullptr && instanceIndex >= 0) {
        Markers.push_back(marker);
    }
}

// Moves the target, not the shown value, so a bar already on screen keeps its old health until
// SettleHealthDisplays or a landed blow changes it. Only the first call for a record copies the
// target straight into the shown health.
void UTavroUnitPresentationComponent::SetHealthDisplay(std::uint64_t unitId, std::int32_t health,
                                                       std::int32_t maximumHealth) {
    if (unitId == 0 || maximumHealth < 1) {
        return;
    }
    FTavroHealthDisplay& display = HealthDisplays[unitId];
    display.MaximumHealth = maximumHealth;
    display.bSeen = 1;
    display.TargetHealth = std::clamp(health, 0, maximumHealth);
    if (display.bInitialised == 0) {
        display.ShownHealth = display.TargetHealth;
        display.bInitialised = 1;
    }
}

const FTavroHealthDisplay* UTavroUnitPresentationComponent::FindHealthDisplay(std::uint64_t unitId) const {
    const auto display = HealthDisplays.find(unitId);
    return display != HealthDisplays.end() ? &display->second : nullptr;
}

// Queues the health a unit will show once the given attack lands. Zero ids are ignored, and so are
// units without an initialised record, since there is no bar to hold back and no maximum to clamp
// against.
void UTavroUnitPresentationComponent::AddPendingHealth(std::uint64_t attackId, std::uint64_t unitId,
                                                       std::int32_t health) {
    if (attackId == 0 || unitId == 0) {
        return;
    }
    const auto display = HealthDisplays.find(unitId);
    if (display == HealthDisplays.end() || display->second.bInitialised == 0) {
        return;
    }
    std::vector<FTavroPendingHealth>& changes = PendingHealthChanges[attackId];
    // The first change for a unit within one attack wins. A repeat must not raise PendingImpacts
    // again, because ProcessImpacts would find one entry to count down and the bar would wait for
    // a second blow.
    if (std::any_of(changes.begin(), changes.end(),
                    [unitId](const FTavroPendingHealth& change) { return change.UnitId == unitId; })) {
        return;
    }
    changes.push_back({unitId, std::clamp(health, 0, display->second.MaximumHealth), 0});
    ++display->second.PendingImpacts;
}

} // namespace tavro::saga

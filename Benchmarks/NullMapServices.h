/*
 * Stands in for the map behind the controller's interface and answers at once with fixed, empty
 * results. Calls that hand over data store it and the remaining commands do nothing, so the
 * controller runs its usual paths without any drawing. Nothing stored is read back, so no answer
 * depends on earlier calls.
 */
#pragma once

#include "TavroSaga/Controller/Services/TavroMapServices.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavro::bench {

// A map that takes everything and draws nothing, so that only the controller's own work is measured.
class NullMap : public tavro::saga::ITavroMapServices {
public:
    // The tile pointer is marked as used, so the compiler cannot treat the snapshot's tiles as
    // unneeded.
    void RefreshFromSnapshot(const tavro::presentation_v9::PresentationSnapshot& snapshot, bool, std::uint8_t,
                             const std::vector<tavro::presentation_v9::PresentationEvent>&) override {
        benchmark::DoNotOptimize(snapshot.tiles.data());
    }
    void ResetPresentation() override {}
    // Always idle, so a caller that asks is never told to wait for an animation.
    bool IsPresentationAnimating() const override { return false; }
    void SetCivilizations(std::uint8_t, std::uint8_t) override {}
    void SetCivilizationColors(const tavro::platform::LinearRgba&,
                               const tavro::platform::LinearRgba&) override {}
    // The callbacks are held but not called from here: no map event ever reaches the controller.
    void BindCallbacks(tavro::saga::FTavroMapCallbacks callbacks) override { kept = std::move(callbacks); }
    void SetLinkedGroups(std::unordered_map<std::uint64_t, std::uint64_t>&& groups) override {
        links = std::move(groups);
    }
    // This copies the whole table, unlike the linked groups, which are moved in; the copy is part
    // of any time measured around the call.
    void SetCityNames(const std::unordered_map<std::uint64_t, std::string>& names) override {
        cityNames = names;
    }
    void SetSupplyOverview(const tavro::CaravanOverview& overview) override { supply = overview; }
    void SetSelectionMarker(tavro::HexCoord, bool) override {}
    void SetHoverHex(tavro::HexCoord, bool) override {}
    void ClearBannerHoverMarks() override {}
    void SetFocusGlow(tavro::HexCoord, std::uint8_t) override {}
    void HideFocusGlow() override {}
    void ShowPathPreview(const std::vector<tavro::HexCoord>&, tavro::HexCoord, bool) override {}
    void ShowJourneyBadge(tavro::HexCoord, const std::string&, bool) override {}
    void ShowStandingOrderPreview(const std::vector<tavro::HexCoord>&,
                                  const std::vector<std::string>&) override {}
    // The queries from here on answer "nothing found": owner 0, an empty cue, no health and no
    // marching units.
    std::uint64_t FindTerritoryOwner(tavro::HexCoord) const override { return 0; }
    std::string SelectCueForUnitKind(std::uint8_t) const override { return {}; }
    std::optional<std::int32_t> FindPresentedHealth(std::uint64_t) const override { return std::nullopt; }
    std::vector<tavro::saga::FTavroMarchingUnit> ListMarchingUnits() const override { return {}; }

private:
    tavro::saga::FTavroMapCallbacks kept;
    std::unordered_map<std::uint64_t, std::uint64_t> links;
    std::unordered_map<std::uint64_t, std::string> cityNames;
    tavro::CaravanOverview supply;
};

} // namespace tavro::bench

#pragma once

#include "TavroSaga/Research/TavroArtIds.h"
#include "TavroSaga/Research/TavroResearchView.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::saga {

inline constexpr std::string_view kTechTreeTitle = "THE CHRONICLE OF DISCOVERY";
inline constexpr std::string_view kCompletedLegend = "■ Completed";
inline constexpr std::string_view kAvailableLegend = "□ Available";

// The keys the screen's hint line names, as the game's key table spells them; the shell hands them over.
struct FTavroTechTreeKeyHints {
    std::string Research;
    std::string Close;
};
// "Arrows browse · Enter researches · Esc closes"; a clause whose key is empty is left out.
std::string FormatTechTreeHint(const FTavroTechTreeKeyHints& Keys);

// What the research screen's controls show and allow, as functions of its view.
// The art's 1-based place in the plan, 0 when it is not planned.
std::int32_t GetPlanPosition(const FTavroResearchView& View, std::string_view ArtId);
// The selection and all its prerequisites, mastered or not; empty for the root.
FTavroArtIdSet BuildSelectionPathSet(const FTavroResearchView& View);

bool CanResearchSelected(const FTavroResearchView& View);
bool IsResearchButtonShown(const FTavroResearchView& View);
std::string GetResearchButtonText(const FTavroResearchView& View);
bool ArePlanControlsShown(const FTavroResearchView& View);
// Whether the planned selection can move by Delta places; never without a way to reorder.
bool CanMoveSelectedInPlan(const FTavroResearchView& View, std::int32_t Delta, bool bCanReorder);
std::string GetLockedLegendText(const FTavroResearchView& View);

// How a browsing step moves the selection: to the root, to the catalog's last row, or one row on or back
// in table order without wrapping.
enum class ETavroArtBrowse : std::uint8_t { First, Last, Next, Previous };
// The art a browsing step selects from the current one.
std::string BrowseArt(std::string_view SelectedArt, ETavroArtBrowse Step);

// The era the era arrows move to, 1..13, and the horizontal canvas position they bring into view.
std::int32_t StepEraIndex(std::int32_t EraIndex, std::int32_t Delta);
float EraStepCanvasX(std::int32_t EraIndex);

} // namespace tavro::saga

#pragma once

#include "TavroSaga/Research/TavroArtIcons.h"
#include "TavroSaga/Research/TavroArtIds.h"
#include "TavroSaga/Research/TavroResearchView.h"

#include "Platform/UI/UiColour.h"

#include <string>
#include <string_view>

namespace tavro::saga {

// The colours and second line of a tech tree card, read each paint so that cards follow the research
// state and the theme without a rebuild.
platform::UiColour GetNodeGlowColor(const FTavroResearchView& View, const FTavroArtIdSet& SelectionPathSet,
                                    float PulsePhase, std::string_view ArtId);
platform::UiColour GetNodeBorderColor(const FTavroResearchView& View, std::string_view ArtId);
platform::UiColour GetNodeInnerBorderColor(const FTavroResearchView& View, std::string_view ArtId);
platform::UiColour GetNodeFillColor(const FTavroResearchView& View, std::string_view ArtId);
platform::UiColour GetNodeTextColor(const FTavroResearchView& View, std::string_view ArtId);
// "free root" for the root; category and display cost, then the plan place when planned.
std::string GetNodeSubtitleText(const FTavroResearchView& View, std::string_view ArtId);
// The card's name: the row's, or the root's for an id naming no row.
std::string_view GetNodeTitleText(std::string_view ArtId);
// A card shows its picture only when both textures of its pair exist; the category glyph otherwise.
bool ShowsNodeIconImage(const FTavroArtIconBrushes& Icons, std::string_view ArtId);
// Mastered cards are dark and take the light picture.
const platform::Brush& GetNodeIconBrush(const FTavroResearchView& View, const FTavroArtIconBrushes& Icons,
                                        std::string_view ArtId);
std::uint8_t GetNodeIconKind(std::string_view ArtId);

} // namespace tavro::saga

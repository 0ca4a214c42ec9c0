#pragma once

#include "TavroSaga/Research/TavroArtContent.h"

#include "Rules/MatchRules.h"
#include "Rules/SupportFormationCatalog.h"
#include "Rules/UnitCatalog.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// What a unit's page says: its status, its current rules when this build plays it, and its proposal.
std::string ComposeUnitDossier(const tavro::UnitDefinition& Unit);
// The caravan's fixed rules text, naming the map's cancel key by its long name ("Escape"; no sentence for
// none), or a planned formation's ledger row.
std::string ComposeSupportDossier(const tavro::SupportFormationDefinition& Support,
                                  std::string_view CancelKey);
// An art's page: its status, cost, prerequisite and effects under the campaign's rules revision.
std::string ComposeResearchPageText(const FTavroArtContent& Art, tavro::GameplayRevision Revision);
// One line per comparable unit code, in list order; a code naming no unit gives no line.
std::string ComposeComparisonLines(const std::vector<std::string>& UnitCodes);

// "4 / 1", "sortie / self-defense" and the like.
std::string FormatMovementReach(const tavro::UnitDefinition& Unit);
// How far a unit or formation's history is written.
std::string_view SourceStatusSentence(std::uint8_t SourceStatus);
// The three weapon classes; empty for any other byte.
std::string_view PenetrationClassName(std::uint8_t PenetrationClass);

} // namespace tavro::saga

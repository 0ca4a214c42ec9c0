#pragma once

#include "TavroSaga/Interface/TavroInterfaceIconKind.h"

#include "Rules/MatchRules.h"
#include "Session/SessionRecords.h"
#include "Session/SettlementQueryRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::saga {

// One priority button of the city decisions screen.
struct FTavroPriorityRow {
    std::uint8_t Focus;
    std::string_view Label;
    ETavroInterfaceIconKind Icon;
};

// One production choice of the city decisions screen.
struct FTavroProductionChoice {
    std::string_view Label;
    std::uint8_t Project;
    ETavroInterfaceIconKind Icon;
    std::string_view Description;
};

extern const std::array<FTavroPriorityRow, 5> kCityPriorityRows;
extern const std::array<FTavroProductionChoice, 15> kProductionChoices;

// The button captions, with the key that works on the screen: "Sustenance  [1]", "Warband  [W]".
std::string PriorityCaption(const FTavroPriorityRow& Row);
std::string ProductionChoiceCaption(const FTavroProductionChoice& Choice);

// Whether a campaign offers a project: it exists at the campaign's revision, its final era admits it and its
// unlocking art, if any, is mastered.
bool IsProductionChoiceOffered(std::uint8_t Project, const tavro::MatchRules& Rules,
                               std::uint64_t MasteredArts);

// A verdict's message by its stored length (never past its buffer), a trailing NUL dropped and invalid
// UTF-8 replaced.
std::string VerdictMessageText(const tavro::CommandVerdict& Verdict);

// A priority's effect line, with its change cost unless it is the active one.
std::string FormatPriorityEffect(const tavro::FocusOption& Option);
std::string FormatPriorityToolTip(const tavro::FocusOption& Option);
// The status under CITY PRIORITY for the city's focus; Craft is the city's Craft option when it has one.
std::string FormatPriorityStatus(std::uint8_t Focus, const tavro::FocusOption* Craft);

} // namespace tavro::saga

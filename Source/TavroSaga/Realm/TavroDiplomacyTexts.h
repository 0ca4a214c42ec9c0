#pragma once

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Realm/TavroDiplomacyState.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::saga {

// The interface icons of the three action rows; the PEACE and ENVOY rows' captions depend on them.
inline constexpr std::uint8_t kDiplomacyPeaceIcon = 5;
inline constexpr std::uint8_t kDiplomacyEnvoyIcon = 17;
inline constexpr std::uint8_t kDiplomacyTradeIcon = 20;
inline constexpr std::string_view kDiplomacyTradeCaption = "TRADE";
inline constexpr std::string_view kDiplomacyEnvoyCaption = "ENVOY";
inline constexpr std::string_view kDiplomacyPeaceCaption = "PEACE";

// A council button's caption with the key that runs its action there: "DECLINE  [N]".
std::string CouncilCaption(std::string_view Label, ETavroKeyAction Action);
// The label of a rival decision in the decision list.
std::string DiplomaticActionLabel(std::uint8_t Action);
std::string DiplomacyReasonText(std::uint8_t Reason, const tavro::DiplomaticAssessment& Assessment);
// "Turn %llu · %s\n%s" of the recorded decision at Index (newest first).
std::string DiplomacyDecisionLine(const FTavroDiplomacyState& State, std::size_t Index);
std::string FormatFrontierAssessment(const tavro::DiplomaticAssessment& Assessment);
std::string DiplomacyLeaderSpeech(const FTavroDiplomacyState& State);
std::string DiplomacyActionLabel(const FTavroDiplomacyState& State, std::uint8_t IconKind,
                                 std::string_view DefaultCaption);
std::string DiplomacyTradeText(const FTavroDiplomacyState& State);
std::string DiplomacyAccordText(const FTavroDiplomacyState& State);
std::string DiplomacyPeaceText(const FTavroDiplomacyState& State);
std::string DiplomacyStatusText(const FTavroDiplomacyState& State);
std::string DiplomacyLeaderName(const FTavroDiplomacyState& State);
std::string DiplomacyLeaderTitle(const FTavroDiplomacyState& State);
// A verdict's sentence: no longer than its buffer, whatever length it claims, and decoded leniently.
std::string DiplomacyVerdictMessage(const tavro::CommandVerdict& Verdict);

} // namespace tavro::saga

/*
 * Turns a settlement's ordinal into a display name, from a fixed list while that lasts and by
 * number afterwards.
 */
#include "TavroSaga/Session/TavroCityNames.h"

#include "TavroSaga/Text/FormattedLine.h"

#include <array>
#include <string_view>

namespace tavro::saga {
namespace {

constexpr std::uint8_t kPersian = 2;

constexpr std::array<std::string_view, 8> kGreekCities{"Athens", "Corinth", "Sparta", "Thebes",
                                                       "Argos",  "Mycenae", "Delphi", "Rhodes"};
constexpr std::array<std::string_view, 8> kPersianCities{"Pasargadae", "Susa",   "Persepolis", "Ecbatana",
                                                         "Sardis",     "Bactra", "Babylon",    "Anshan"};

} // namespace

std::string MakeCityName(std::uint8_t Civilization, std::int64_t Ordinal) {
    const std::int64_t Index = Ordinal < 0 ? 0 : Ordinal;
    const bool bPersian = Civilization == kPersian;
    // The Greek list's size bounds both lists, so the two must stay equally long. Any civilization
    // but 2, including the unknown 0, takes Greek names.
    if (Index < static_cast<std::int64_t>(kGreekCities.size())) {
        const auto& List = bPersian ? kPersianCities : kGreekCities;
        return std::string(List[static_cast<std::size_t>(Index)]);
    }
    // The count goes on from the lists: ordinal 7 is still "Rhodes", ordinal 8 becomes "Greek City
    // 9".
    return bPersian ? FormatLine("Persian City %lld", {Index + 1})
                    : FormatLine("Greek City %lld", {Index + 1});
}

} // namespace tavro::saga

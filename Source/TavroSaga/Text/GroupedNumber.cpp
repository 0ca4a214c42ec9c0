/*
 * Copies the digits from left to right and puts a comma before each full group of three.
 */
#include "TavroSaga/Text/GroupedNumber.h"

namespace tavro::saga {

std::string FormatGroupedNumber(std::uint64_t Value) {
    const std::string Digits = std::to_string(Value);
    std::string Grouped;
    Grouped.reserve(Digits.size() + Digits.size() / 3);
    for (std::size_t Index = 0; Index < Digits.size(); ++Index) {
        // For 12345 three digits remain at index 2, giving "12,345"; index 0 is skipped so that
        // 123 gets no leading comma.
        if (Index > 0 && (Digits.size() - Index) % 3 == 0) {
            Grouped += ',';
        }
        Grouped += Digits[Index];
    }
    return Grouped;
}

} // namespace tavro::saga

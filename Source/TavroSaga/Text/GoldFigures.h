#pragma once

#include <cstdint>
#include <string>

namespace tavro::saga {

// Which way a change of gold goes.
enum class ETavroGoldFlow : std::uint8_t { Income, Outlay };

// Every gold figure the player reads, with its thousands grouped: 1234 gives "1,234".
std::string FormatGold(std::uint64_t Gold);
// A change of gold with its sign: "+1,234" for an income, "-1,234" for an outlay.
std::string FormatGoldChange(std::uint64_t Amount, ETavroGoldFlow Flow = ETavroGoldFlow::Income);

} // namespace tavro::saga

// The fixed constants of the scrambled script format. Scripts must be
// encoded with the same set that the tool decodes with, so they live here
// and nowhere else.
#pragma once

#include <cstdint>

namespace ovrin {

constexpr std::uint8_t kHeaderMask = 0xA5;   // M: header byte = seed XOR M
constexpr std::uint8_t kCounterStart = 0x17; // S: first counter value
constexpr std::int32_t kModulus = 251;       // P: accumulator modulus

}  // namespace ovrin

// The two directions of the script file format on whole files in memory,
// with the codec the tool itself decodes with.
#pragma once

#include <cstdint>
#include <string>

namespace ovrin::cleanscript {

// The text the tool reads from a script file: plain files unchanged,
// scrambled files decoded (one byte shorter).
std::string DecodeScriptBytes(const std::string& file);

// The scrambled form of `text`, with the header byte drawn from `seed`
// (a value whose seed XOR mask is not printable, see DrawScrambleSeed).
std::string EncodeScriptBytes(const std::string& text, std::uint8_t seed);

bool StartsScrambled(const std::string& file);

}  // namespace ovrin::cleanscript

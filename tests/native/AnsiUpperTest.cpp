// Upper-casing as code page 1252 does it, the mapping of native builds:
// letters and accented letters map to their capitals, every other byte,
// the division sign among the accented letters included, stays.
#include <gtest/gtest.h>

#include <string>

#include "script/ScriptText.h"

namespace ovrin {
namespace {

struct UpperCase {
    unsigned char byte;
    unsigned char upper;
};

const UpperCase kUpperCases[] = {
    {0x60, 0x60}, {0x61, 0x41}, {0x7A, 0x5A}, {0x7B, 0x7B},  // around a..z
    {0x8A, 0x8A}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E},  // s caron, oe, z caron
    {0xB5, 0xB5}, {0xD7, 0xD7}, {0xDF, 0xDF},                // micro, multiplication, sharp s
    {0xE0, 0xC0}, {0xF6, 0xD6}, {0xF7, 0xF7}, {0xF8, 0xD8},  // a grave, o diaeresis, division, o slash
    {0xFE, 0xDE}, {0xFF, 0x9F},                              // thorn, y diaeresis
};

TEST(UpperCase1252, MapsLettersAndLeavesSignsAlone) {
    const char* table = SingleByteUpperTable();
    ASSERT_NE(nullptr, table);
    for (const UpperCase& row : kUpperCases) {
        std::string text(1, static_cast<char>(row.byte));
        MakeUpperAnsi(text);
        EXPECT_EQ(row.upper, static_cast<unsigned char>(text[0])) << std::hex << int(row.byte);
        EXPECT_EQ(row.upper, static_cast<unsigned char>(table[row.byte])) << std::hex << int(row.byte);
    }
}

}  // namespace
}  // namespace ovrin

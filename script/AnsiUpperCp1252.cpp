// Upper-casing for builds without the Windows API: the mapping of
// code page 1252, the ANSI code page of Western Windows systems.
#include "script/ScriptText.h"

namespace ovrin {

namespace {

unsigned char UpperCp1252(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A: return 0x8A;  // s caron
    case 0x9C: return 0x8C;  // oe ligature
    case 0x9E: return 0x8E;  // z caron
    case 0xFF: return 0x9F;  // y diaeresis
    default: return c;
    }
}

}  // namespace

void MakeUpperAnsi(std::string& text) {
    for (char& c : text) c = static_cast<char>(UpperCp1252(static_cast<unsigned char>(c)));
}

}  // namespace ovrin

// Upper-casing and lead bytes for builds without the Windows API: the
// rules of code page 1252, the ANSI code page of Western Windows systems,
// or of code page 932 (Japanese) when a test asks for it.
#include "script/ScriptText.h"

namespace ovrin {

namespace {

unsigned g_codePage = 1252;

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

// Code page 932 maps only A to Z among its single bytes; double-byte
// characters are left as they are.
void UpperCp932(char* text, std::size_t length) {
    for (std::size_t pos = 0; pos < length; ++pos) {
        char& c = text[pos];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
        else if (pos + 1 < length && IsLeadByteAnsi(static_cast<unsigned char>(c))) ++pos;
    }
}

}  // namespace

void MakeUpperAnsi(char* text, std::size_t length) {
    if (g_codePage == 932) return UpperCp932(text, length);
    for (std::size_t pos = 0; pos < length; ++pos) {
        text[pos] = static_cast<char>(UpperCp1252(static_cast<unsigned char>(text[pos])));
    }
}

void MakeUpperAnsi(std::string& text) {
    if (!text.empty()) MakeUpperAnsi(&text[0], text.size());
}

const char* SingleByteUpperTable() {
    static const struct Table {
        char upper[256];
        Table() {
            for (int c = 0; c < 256; ++c) upper[c] = static_cast<char>(UpperCp1252(static_cast<unsigned char>(c)));
        }
    } table;
    return g_codePage == 932 ? nullptr : table.upper;
}

bool IsLeadByteAnsi(unsigned char c) {
    if (g_codePage != 932) return false;
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

unsigned UseNativeCodePage(unsigned codePage) {
    const unsigned previous = g_codePage;
    g_codePage = codePage == 932 ? 932 : 1252;
    return previous;
}

}  // namespace ovrin

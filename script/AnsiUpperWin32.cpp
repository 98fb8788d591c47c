// Upper-casing and lead bytes on Windows: the system's own rules for its
// ANSI code page, double-byte characters included.
#include <windows.h>

#include "script/ScriptText.h"

namespace ovrin {

namespace {

// In a code page without lead bytes the system upper-cases every byte on
// its own, so its answer for each byte, asked once, upper-cases any text
// exactly as a call for that text would, without a trip through Unicode for
// every token of the script. Double-byte code pages keep the call per text.
// The lead bytes are asked once too: the code page is the process's for its
// whole life, and every path a file action checks is stepped through one
// character at a time.
struct UpperTable {
    bool singleByte = true;
    char upper[256] = {};
    bool lead[256] = {};

    UpperTable() {
        char bytes[255];
        for (int c = 1; c < 256; ++c) {
            bytes[c - 1] = static_cast<char>(c);
            lead[c] = IsDBCSLeadByte(static_cast<BYTE>(c)) != FALSE;
            if (lead[c]) singleByte = false;
        }
        CharUpperBuffA(bytes, sizeof bytes);
        for (int c = 1; c < 256; ++c) upper[c] = bytes[c - 1];
    }
};

const UpperTable& Table() {
    static const UpperTable table;
    return table;
}

}  // namespace

void MakeUpperAnsi(char* text, std::size_t length) {
    if (length == 0) return;
    const UpperTable& table = Table();
    if (!table.singleByte) {
        CharUpperBuffA(text, static_cast<DWORD>(length));
        return;
    }
    for (char* const end = text + length; text < end; ++text) {
        *text = table.upper[static_cast<unsigned char>(*text)];
    }
}

void MakeUpperAnsi(std::string& text) {
    if (!text.empty()) MakeUpperAnsi(&text[0], text.size());
}

const char* SingleByteUpperTable() {
    const UpperTable& table = Table();
    return table.singleByte ? table.upper : nullptr;
}

bool IsLeadByteAnsi(unsigned char c) { return Table().lead[c]; }

// The running code page is the system's; nothing to choose here.
unsigned UseNativeCodePage(unsigned) { return GetACP(); }

}  // namespace ovrin

// Upper-casing and lead bytes on Windows: the system's own rules for its
// ANSI code page, double-byte characters included.
#include <windows.h>

#include "script/ScriptText.h"

namespace ovrin {

void MakeUpperAnsi(std::string& text) {
    if (!text.empty()) CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
}

bool IsLeadByteAnsi(unsigned char c) { return IsDBCSLeadByte(c) != FALSE; }

// The running code page is the system's; nothing to choose here.
unsigned UseNativeCodePage(unsigned) { return GetACP(); }

}  // namespace ovrin

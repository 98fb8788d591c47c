// Upper-casing on Windows: the system's own mapping for its ANSI code page,
// double-byte characters included.
#include <windows.h>

#include "script/ScriptText.h"

namespace ovrin {

void MakeUpperAnsi(std::string& text) {
    if (!text.empty()) CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
}

}  // namespace ovrin

// The host's C runtime has no text mode, so the Windows one is imitated:
// only a CR directly followed by LF is dropped, and 0x1A ends the text.
#include "tools/cleanscript/TextModeView.h"

namespace ovrin::cleanscript {

std::string TextModeView(const std::string& decoded) {
    std::string view;
    view.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const char c = decoded[i];
        if (c == '\x1A') break;
        if (c == '\r' && i + 1 < decoded.size() && decoded[i + 1] == '\n') continue;
        view.push_back(c);
    }
    return view;
}

}  // namespace ovrin::cleanscript

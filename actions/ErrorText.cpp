#include "actions/ErrorText.h"

namespace ovrin {

std::string ErrorText(DWORD error) {
    std::string text = "error " + std::to_string(error);
    char words[512] = {};
    // No inserts: a text with %1 in it would otherwise read arguments that
    // are not there.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        words, sizeof words, nullptr);
    std::string said(words, length < sizeof words ? length : 0);
    while (!said.empty() && (said.back() == '\r' || said.back() == '\n' || said.back() == ' ')) said.pop_back();
    for (char& c : said) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return said.empty() ? text : text + ": " + said;
}

}  // namespace ovrin

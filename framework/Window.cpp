/*
 * Reads a window's text in two steps, first the length and then the characters, and returns an
 * empty string when either yields nothing.
 */
#include "framework/Window.h"

#include <vector>

namespace ovrin {

std::string Window::GetWindowText() const {
    int length = ::GetWindowTextLengthA(hwnd_);
    if (length <= 0) return std::string();
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    int copied = ::GetWindowTextA(hwnd_, buffer.data(), length + 1);
    return std::string(buffer.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

}  // namespace ovrin

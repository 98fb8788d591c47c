/*
 * Rewrites a path purely by the position of its characters, without asking the system; a path that
 * fails one test is returned unchanged.
 */
#include "script/AdminShare.h"

#include "script/ScriptText.h"

namespace ovrin {

std::string AdminShareAsDrive(const std::string& path) {
    if (path.compare(0, 2, "\\\\") != 0) return path;
    const std::size_t shareStart = FindBackslashAnsi(path, 2);
    if (shareStart == std::string::npos || path.size() < shareStart + 3) return path;
    const char letter = path[shareStart + 1];
    const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (!isLetter || path[shareStart + 2] != '$') return path;
    const std::size_t rest = shareStart + 3;
    if (rest < path.size() && path[rest] != '\\') return path;
    // For \\PC\C$\TEMP shareStart is 4 and rest is 7, so the text from 8 on gives C:\TEMP.
    return std::string(1, letter) + ":\\" + path.substr(rest < path.size() ? rest + 1 : rest);
}

}  // namespace ovrin

// Texts with double-byte characters of code page 932 (Japanese) whose trail
// byte is 0x40 ('@') or 0x61 ('a'), and what the interpreter makes of them
// there and under code page 1252, where every byte is a character. Native
// tests choose the code page; the Wine tests run under the one Wine gives.
#pragma once

#include <string>
#include <vector>

namespace ovrin::test {

// Folders of the script these cases expand with.
constexpr const char kDbcsWindows[] = "C:\\WINDOWS";
constexpr const char kDbcsInstall[] = "C:\\PROG";
constexpr const char kDbcsPrograms[] = "C:\\START";

struct DoubleByteCase {
    const char* token;  // as stored: already upper case
    const char* in932;
    const char* in1252;
};

// \x81\x40 is the ideographic space, \x83\x40 a katakana letter, \xE0\x40
// a kanji, \x82\xA0 a hiragana letter whose trail byte is no '@'.
inline const std::vector<DoubleByteCase>& PlaceholderCases() {
    static const std::vector<DoubleByteCase> cases = {
        {"\x83@A\\X", "\x83@A\\X", "\x83" "C:\\PROG\\X"},
        {"\x81@W", "\x81@W", "\x81" "C:\\WINDOWS"},
        {"\x83@@A", "\x83@" "C:\\PROG", "\x83@A"},
        {"@\x83@A", "@\x83@A", "@\x83" "C:\\PROG"},
        {"\xE0@C\\@C", "\xE0@C\\C:\\START", "\xE0" "C:\\START\\C:\\START"},
        {"\x82\xA0@A", "\x82\xA0" "C:\\PROG", "\x82\xA0" "C:\\PROG"},
        {"X\x83", "X\x83", "X\x83"},
        {"\x83", "\x83", "\x83"},
    };
    return cases;
}

// A section run through the parser and the interpreter: the folders that
// Execute hands to DeleteFolderTree. The trail byte 'a' of \x81\x61 is not
// upper-cased under 932; the 'a' of the placeholder after it is.
constexpr const char kDoubleByteScript[] =
    "-Setup\nX\n-Product\n"
    "FILEKILLFOLDER \x81@A\\X\n"
    "FILEKILLFOLDER \x81\x61@a\\x\n";

inline std::vector<std::string> DoubleByteScriptFolders(bool codePage932) {
    if (codePage932) return {"\x81@A\\X", "\x81" "aC:\\PROG\\X"};
    return {"\x81" "C:\\PROG\\X", "\x81" "AC:\\PROG\\X"};
}

}  // namespace ovrin::test

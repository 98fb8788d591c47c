// Texts with double-byte characters of code page 932 (Japanese) whose trail
// byte is 0x40 ('@') or 0x61 ('a'), and what the interpreter makes of them
// there and under code page 1252, where every byte is a character. Native
// tests choose the code page; the Wine tests run under the one Wine gives.
#pragma once

#include <string>
#include <vector>

#include "script/CleanupScript.h"
#include "script/PathRules.h"
#include "tests/native/RecordingActions.h"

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

// `token` with its placeholders expanded by a script whose folders are the
// ones above, under the code page in use.
inline std::string ExpandedWithDbcsFolders(const char* token) {
    RecordingActions actions;
    CleanupScript script(actions);
    script.windowsFolder = kDbcsWindows;
    script.installFolder = kDbcsInstall;
    script.programsFolder = kDbcsPrograms;
    std::string text = token;
    script.ExpandPlaceholders(text);
    return text;
}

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

// A section run through the parser and the interpreter: the calls that
// Execute makes, each handing a folder to DeleteFolderTree. The trail byte 'a' of \x81\x61 is not
// upper-cased under 932; the 'a' of the placeholder after it is.
constexpr const char kDoubleByteScript[] =
    "-Setup\nX\n-Product\n"
    "FILEKILLFOLDER \x81@A\\X\n"
    "FILEKILLFOLDER \x81\x61@a\\x\n";

inline std::vector<std::string> DoubleByteScriptCalls(bool codePage932) {
    const std::vector<std::string> folders =
        codePage932 ? std::vector<std::string>{"\x81@A\\X", "\x81" "aC:\\PROG\\X"}
                    : std::vector<std::string>{"\x81" "C:\\PROG\\X", "\x81" "AC:\\PROG\\X"};
    std::vector<std::string> calls;
    for (const std::string& folder : folders) calls.push_back(RecordingActions::Call("DeleteFolderTree", {folder}));
    return calls;
}

struct DoubleByteTextCase {
    const char* text;
    const char* in932;
    const char* in1252;
};

// Upper-casing: under 932 the byte after a lead byte is a trail byte and
// never a letter of its own; under 1252 0xE0 is a small a grave.
inline const std::vector<DoubleByteTextCase>& UpperCaseCases() {
    static const std::vector<DoubleByteTextCase> cases = {
        {"\x81\x61" "a", "\x81\x61" "A", "\x81" "AA"},
        {"\xE0\x61", "\xE0\x61", "\xC0" "A"},
        {"\x82\xA0x", "\x82\xA0X", "\x82\xA0X"},
        {"x\x83\x5C" "y", "X\x83\x5C" "Y", "X\x83\x5C" "Y"},
    };
    return cases;
}

// Key paths cleaned of leading, trailing and doubled backslashes: \x83\x5C
// is a katakana letter under 932, so its trail byte stays.
inline const std::vector<DoubleByteTextCase>& KeyPathCases() {
    static const std::vector<DoubleByteTextCase> cases = {
        {"\\\x83\\\\", "\x83\\", "\x83"},
        {"A\\\\\x83\\\\B", "A\\\x83\\\\B", "A\\\x83\\B"},
        {"\x83\\", "\x83\\", "\x83"},
    };
    return cases;
}

struct DoubleBytePathCase {
    const char* path;
    PathRefusal in932;
    PathRefusal in1252;
};

// Paths judged before anything is touched: a trail byte 0x5C never splits
// a component and never ends a share name or a server name.
inline const std::vector<DoubleBytePathCase>& PathCases() {
    static const std::vector<DoubleBytePathCase> cases = {
        {"\\\\SRV\\\x83\\X", PathRefusal::Root, PathRefusal::None},
        {"\\\\\x83\\X", PathRefusal::Relative, PathRefusal::Root},
        {"C:\\X\\\x83\\..", PathRefusal::TrailingDotOrSpace, PathRefusal::DotComponent},
        {"C:\\\x83\\", PathRefusal::None, PathRefusal::None},
    };
    return cases;
}

}  // namespace ovrin::test

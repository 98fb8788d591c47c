// The text rules every file and component path passes before the machine
// is touched.
#include <gtest/gtest.h>

#include "script/PathRules.h"
#include "script/ScriptText.h"

namespace ovrin {
namespace {

struct PathCase {
    const char* path;
    PathRefusal expected;
};

// Where a path breaks several rules, its row also fixes which refusal is reported. "C:\OVRIN\CON."
// is a device name with a trailing dot and gives TrailingDotOrSpace; "NO-A-\\\.." gives
// UnsetPlaceholder, not DotComponent. "C:" is Relative, since it means the drive's current folder,
// while "C:\" is Root. COM10 and LPT0 pass, because the reserved names have one digit from 1 to 9.
const PathCase kPathCases[] = {
    {"C:\\PROGRAM FILES\\OVRIN\\TAVIK", PathRefusal::None},
    {"c:/program files/ovrin", PathRefusal::None},
    {"C:\\OVRIN\\", PathRefusal::None},
    {"C:\\OVRIN\\\\TAVIK", PathRefusal::None},
    {"\\\\SERVER\\SHARE\\OVRIN", PathRefusal::None},
    {"C:\\PROGRA~1\\OVRIN", PathRefusal::None},
    {"C:\\A.B\\C.TXT", PathRefusal::None},
    {"", PathRefusal::Empty},
    {"NO-A-\\\\\\..", PathRefusal::UnsetPlaceholder},
    {"C:\\X\\NO-C-\\\\\\TAVIK", PathRefusal::UnsetPlaceholder},
    {"\\\\?\\C:\\", PathRefusal::DeviceForm},
    {"\\\\?\\GLOBALROOT\\DEVICE\\HARDDISKVOLUME1", PathRefusal::DeviceForm},
    {"\\\\.\\C:\\OVRIN", PathRefusal::DeviceForm},
    {"\\??\\C:\\WINDOWS\\SYSTEM32", PathRefusal::DeviceForm},
    {"//?/C:/", PathRefusal::DeviceForm},
    {".", PathRefusal::Relative},
    {"\\", PathRefusal::Relative},
    {"\\OVRIN", PathRefusal::Relative},
    {"C:", PathRefusal::Relative},
    {"C:OVRIN", PathRefusal::Relative},
    {"OVRIN\\TAVIK", PathRefusal::Relative},
    {"1:\\OVRIN", PathRefusal::Relative},
    {"\\\\SERVER", PathRefusal::Relative},
    {"\\\\SERVER\\", PathRefusal::Relative},
    {"\\\\\\SHARE\\X", PathRefusal::Relative},
    {"C:\\", PathRefusal::Root},
    {"C:/", PathRefusal::Root},
    {"C:\\\\", PathRefusal::Root},
    {"\\\\LOCALHOST\\C$", PathRefusal::Root},
    {"\\\\LOCALHOST\\C$\\", PathRefusal::Root},
    {"C:\\PROGRAM FILES\\OVRIN\\..", PathRefusal::DotComponent},
    {"C:\\PROGRAM FILES\\..\\WINDOWS", PathRefusal::DotComponent},
    {"C:\\.\\WINDOWS", PathRefusal::DotComponent},
    {"C:\\...\\X", PathRefusal::DotComponent},
    {"C:\\ . \\X", PathRefusal::DotComponent},
    {"\\\\..\\SHARE\\X", PathRefusal::DotComponent},
    {"C:\\WINDOWS.", PathRefusal::TrailingDotOrSpace},
    {"C:\\WINDOWS \\SYSTEM32", PathRefusal::TrailingDotOrSpace},
    {"C:\\OVRIN\\*", PathRefusal::BadCharacter},
    {"C:\\OVRIN\\TAV?K", PathRefusal::BadCharacter},
    {"C:\\OVRIN\\A:STREAM", PathRefusal::BadCharacter},
    {"C:\\OVRIN\\\"X\"", PathRefusal::BadCharacter},
    {"C:\\OVRIN\\A|B", PathRefusal::BadCharacter},
    {"C:\\OVRIN\\A\tB", PathRefusal::BadCharacter},
    {"C:\\OVRIN\\NUL", PathRefusal::DeviceName},
    {"C:\\nul\\X", PathRefusal::DeviceName},
    {"C:\\OVRIN\\com1.txt", PathRefusal::DeviceName},
    {"C:\\OVRIN\\Lpt9 .log", PathRefusal::DeviceName},
    {"C:\\OVRIN\\AUX.A.B", PathRefusal::DeviceName},
    {"C:\\OVRIN\\CLOCK$", PathRefusal::DeviceName},
    {"C:\\OVRIN\\CON.", PathRefusal::TrailingDotOrSpace},
    {"C:\\OVRIN\\COM10", PathRefusal::None},
    {"C:\\OVRIN\\LPT0", PathRefusal::None},
    {"C:\\OVRIN\\NULL", PathRefusal::None},
    {"C:\\OVRIN\\XNUL.TXT", PathRefusal::None},
};

TEST(PathRules, EachPathGetsItsRefusal) {
    for (const PathCase& row : kPathCases) {
        EXPECT_EQ(RefusePath(row.path), row.expected) << row.path;
    }
}

struct NameCase {
    const char* name;
    FileNameRefusal expected;
};

// A name must be a single component, so a colon counts as a Separator here, while RefusePath calls
// it a BadCharacter. DotName is for a name that is nothing but dots: "..\..\BOOT.INI" is a
// Separator. For device names the part before the dot counts, without its trailing blank, so "PRN
// .TXT" is refused.
const NameCase kNameCases[] = {
    {"TAVIK.EXE", FileNameRefusal::None},
    {"@A.TXT", FileNameRefusal::None},
    {"", FileNameRefusal::Empty},
    {".", FileNameRefusal::DotName},
    {"..", FileNameRefusal::DotName},
    {"*.*", FileNameRefusal::Wildcard},
    {"TAVIK?.DLL", FileNameRefusal::Wildcard},
    {"..\\..\\BOOT.INI", FileNameRefusal::Separator},
    {"SUB/FILE.TXT", FileNameRefusal::Separator},
    {"FILE.TXT:STREAM", FileNameRefusal::Separator},
    {"nul", FileNameRefusal::DeviceName},
    {"Aux.Dat", FileNameRefusal::DeviceName},
    {"PRN .TXT", FileNameRefusal::DeviceName},
    {"NULL.TXT", FileNameRefusal::None},
    {"CON1", FileNameRefusal::None},
};

TEST(PathRules, EachFileNameGetsItsRefusal) {
    for (const NameCase& row : kNameCases) {
        EXPECT_EQ(RefuseFileName(row.name), row.expected) << row.name;
    }
}

// In code page 932 the second byte of a double-byte character may be 0x5C
// ('\'); such a trail byte is never read as a separator.
TEST(PathRules, TrailBytesAreNeverSeparators) {
    // In 1252 this is share 0x95 on SERVER with folder X; in 932 the share
    // is the one character 0x95 0x5C followed by X, and nothing below it.
    const char* const path = "\\\\SERVER\\\x95\\X";
    EXPECT_EQ(RefusePath(path), PathRefusal::None);
    // The code page is state shared by the whole process. The old one is kept, because later tests
    // would otherwise read their texts as 932.
    const unsigned previous = UseNativeCodePage(932);
    EXPECT_EQ(RefusePath(path), PathRefusal::Root);
    // The literal is split because a hex escape takes every hex digit that follows, and the A
    // would become part of \x5C.
    EXPECT_EQ(RefuseFileName("\x95\x5C" "A.TXT"), FileNameRefusal::None);
    // The lead byte 0x95 takes the next byte with it, so the last slash is left alone and only the
    // one after "C:" is turned.
    EXPECT_EQ(WithBackslashes("C:/\x95/"), "C:\\\x95/");
    // The checks above are EXPECTs, which do not end the test, so this line is reached even when
    // one of them fails.
    UseNativeCodePage(previous);
    // The same bytes now hold a real backslash again, which also shows that the code page was put
    // back.
    EXPECT_EQ(RefuseFileName("\x95\x5C" "A.TXT"), FileNameRefusal::Separator);
}

}  // namespace
}  // namespace ovrin

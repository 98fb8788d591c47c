// The text rules that keep key commands off the keys Windows stands on.
#include <gtest/gtest.h>

#include "script/ProtectedKeys.h"
#include "script/ScriptText.h"

namespace ovrin {
namespace {

// One row for CleanKeyPath: the path as a script might spell it and the exact text that must come
// back. Only the backslashes may differ between the two; letter case and blanks stay as they are.
struct CleanCase {
    const char* path;
    const char* clean;
};

// A run of backslashes between two names shrinks to one, and runs at either end vanish, so three
// inside and two at the end of the fourth row still give SOFTWARE\OVRIN. A path of backslashes
// alone becomes empty, which the guards below take for the root itself. The last row keeps the
// blank after the separator, because a blank belongs to the key name.
const CleanCase kCleanCases[] = {
    {"SOFTWARE\\OVRIN", "SOFTWARE\\OVRIN"},
    {"\\SOFTWARE\\OVRIN", "SOFTWARE\\OVRIN"},
    {"SOFTWARE\\", "SOFTWARE"},
    {"SOFTWARE\\\\\\OVRIN\\\\", "SOFTWARE\\OVRIN"},
    {"\\\\", ""},
    {"", ""},
    {"SOFTWARE\\ OVRIN", "SOFTWARE\\ OVRIN"},
};

TEST(ProtectedKeys, CleaningDropsOuterAndDoubledBackslashes) {
    for (const CleanCase& row : kCleanCases) {
        EXPECT_EQ(CleanKeyPath(row.path), row.clean) << row.path;
    }
}

// One row for RefuseKeyTree: a root, an uncleaned path and the one refusal it must get. The reason
// matters as well as the fact of refusal, since NoRoot, RootKey and Protected are told apart.
struct KeyCase {
    RootKey root;
    const char* path;
    KeyRefusal expected;
};

// Short names that keep each row of the table below on one line.
const RootKey M = RootKey::LocalMachine;
const RootKey U = RootKey::CurrentUser;
const RootKey CR = RootKey::ClassesRoot;
const RootKey US = RootKey::Users;
const RootKey CC = RootKey::CurrentConfig;
const KeyRefusal P = KeyRefusal::Protected;
const KeyRefusal OK = KeyRefusal::None;

// Most protected entries guard a key but not what lies below it: RUN is refused and RUN\TAVIK is
// not. Names match as whole components, so SOFTWAREX and SELECTED pass, and they match in any
// case, as the lower-case software row shows. CONTROLSET001 counts like CURRENTCONTROLSET, while
// CONTROLSETX does not. Under Users the first component stands for a user's own root, so
// .DEFAULT\SOFTWARE is refused like SOFTWARE under CurrentUser. A new protected key needs a row
// here, best with a product's key below it and a longer name beside it.
const KeyCase kKeyCases[] = {
    {RootKey::None, "SOFTWARE\\OVRIN", KeyRefusal::NoRoot},
    {M, "", KeyRefusal::RootKey},
    {US, "", KeyRefusal::RootKey},
    // The keys themselves, through the roots that reach them.
    {M, "SOFTWARE", P},
    {U, "software", P},
    {M, "SOFTWARE\\CLASSES", P},
    {CR, "CLSID", P},
    {CR, "Interface", P},
    {CR, "TYPELIB", P},
    {CR, "APPID", P},
    {CR, "*", P},
    {CR, "DIRECTORY", P},
    {CR, "DRIVE", P},
    {CR, "FOLDER", P},
    {CR, "ALLFILESYSTEMOBJECTS", P},
    {U, "SOFTWARE\\CLASSES\\CLSID", P},
    {M, "SOFTWARE\\MICROSOFT", P},
    {M, "SOFTWARE\\MICROSOFT\\WINDOWS", P},
    {M, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION", P},
    {M, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN", P},
    {U, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUNONCE", P},
    {M, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUNSERVICES", P},
    {M, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUNONCEEX", P},
    {U, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUNSERVICESONCE", P},
    {M, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\POLICIES", P},
    {U, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\EXPLORER\\USER SHELL FOLDERS", P},
    {M, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL", P},
    {M, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS", P},
    {M, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\EXPLORER", P},
    {U, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\EXPLORER\\SHELL FOLDERS", P},
    {M, "SOFTWARE\\MICROSOFT\\WINDOWS NT", P},
    {M, "SOFTWARE\\MICROSOFT\\WINDOWS NT\\CURRENTVERSION", P},
    {M, "SOFTWARE\\POLICIES", P},
    {M, "SYSTEM", P},
    {M, "SYSTEM\\CURRENTCONTROLSET", P},
    {M, "SYSTEM\\CONTROLSET001", P},
    {M, "SYSTEM\\CONTROLSET003\\CONTROL", P},
    {M, "SYSTEM\\CURRENTCONTROLSET\\CONTROL\\CLASS", P},
    {M, "SYSTEM\\CURRENTCONTROLSET\\CONTROL\\CLASS\\{4D36E96C-E325-11CE-BFC1-08002BE10318}", P},
    {M, "SYSTEM\\CURRENTCONTROLSET\\SERVICES", P},
    {M, "SYSTEM\\CONTROLSET002\\ENUM", P},
    {M, "HARDWARE", P},
    {M, "SAM", P},
    {M, "SECURITY", P},
    {M, "CONFIG", P},
    {M, "CONFIG\\0001", P},
    {M, "CONFIG\\0001\\SOFTWARE", P},
    {M, "ENUM", P},
    {US, ".DEFAULT", P},
    {US, "S-1-5-21-1-2-3-1000", P},
    {US, ".DEFAULT\\SOFTWARE", P},
    {US, "S-1-5-21-1-2-3-1000\\CONTROL PANEL", P},
    {US, "S-1-5-21-1-2-3-1000_CLASSES", P},
    {US, "S-1-5-21-1-2-3-1000_CLASSES\\CLSID", P},
    {U, "CONTROL PANEL", P},
    {U, "ENVIRONMENT", P},
    {U, "NETWORK", P},
    {CC, "SOFTWARE", P},
    {CC, "SYSTEM\\CURRENTCONTROLSET\\CONTROL", P},
    {M, "SYSTEM\\CURRENTCONTROLSET\\HARDWARE PROFILES", P},
    {M, "SYSTEM\\CURRENTCONTROLSET\\HARDWARE PROFILES\\CURRENT\\SOFTWARE", P},
    {M, "SOFTWARE\\WOW6432NODE", P},
    {M, "SOFTWARE\\WOW6432NODE\\MICROSOFT", P},
    {CR, "WOW6432NODE\\CLSID", P},
    // The system's own keys that hold no product's key at all.
    {M, "SYSTEM\\CURRENTCONTROLSET\\CONTROL\\SESSION MANAGER", P},
    {M, "SYSTEM\\CONTROLSET001\\CONTROL\\SESSION MANAGER\\ENVIRONMENT", P},
    {M, "SYSTEM\\CURRENTCONTROLSET\\CONTROL\\NLS", P},
    {M, "SYSTEM\\CURRENTCONTROLSET\\CONTROL\\LSA", P},
    {M, "SYSTEM\\CURRENTCONTROLSET\\CONTROL\\SAFEBOOT", P},
    {M, "SYSTEM\\SELECT", P},
    {M, "SYSTEM\\MOUNTEDDEVICES", P},
    {M, "SOFTWARE\\MICROSOFT\\CRYPTOGRAPHY", P},
    {CR, "EXEFILE", P},
    {CR, ".EXE", P},
    {CR, "COMFILE", P},
    {CR, "BATFILE", P},
    {CR, "CMDFILE", P},
    {M, "SOFTWARE\\CLASSES\\EXEFILE", P},
    {U, "SOFTWARE\\CLASSES\\EXEFILE", P},
    {US, "S-1-5-21-1-2-3-1000_CLASSES\\EXEFILE", P},
    // Products' keys below them stay deletable.
    {M, "SOFTWARE\\OVRIN", OK},
    {U, "SOFTWARE\\OVRIN\\TAVIK", OK},
    {M, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\TAVIK", OK},
    {M, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\TAVIK.EXE", OK},
    {M, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN\\TAVIK", OK},
    {M, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUNONCEEX\\TAVIK", OK},
    {M, "SOFTWARE\\CLASSES\\TAVIKFILE", OK},
    {CR, "CLSID\\{12345678-1234-1234-1234-123456789ABC}", OK},
    {CR, ".TVK", OK},
    {CR, "*\\SHELLEX\\CONTEXTMENUHANDLERS\\TAVIK", OK},
    {M, "SYSTEM\\CURRENTCONTROLSET\\SERVICES\\TAVIKSVC", OK},
    {M, "SYSTEM\\CONTROLSET001\\SERVICES\\TAVIKSVC", OK},
    {M, "SYSTEM\\CURRENTCONTROLSET\\CONTROL\\CLASS\\{4D36E96C-E325-11CE-BFC1-08002BE10318}\\0003", OK},
    {M, "SYSTEM\\CONTROLSETX\\CONTROL", OK},
    {M, "CONFIG\\0001\\SOFTWARE\\OVRIN", OK},
    {US, ".DEFAULT\\SOFTWARE\\OVRIN", OK},
    {US, "S-1-5-21-1-2-3-1000_CLASSES\\TAVIKFILE", OK},
    {CC, "SOFTWARE\\OVRIN", OK},
    {M, "SOFTWARE\\WOW6432NODE\\OVRIN", OK},
    {U, "SOFTWAREX", OK},
    {M, "SYSTEM\\CURRENTCONTROLSET\\CONTROL\\SESSION MANAGERX", OK},
    {M, "SYSTEM\\SELECTED", OK},
    {M, "SOFTWARE\\MICROSOFT\\CRYPTOGRAPHYTAVIK", OK},
    {M, "SOFTWARE\\MICROSOFT\\TAVIK", OK},
    {CR, "EXEFILETAVIK", OK},
    {CR, ".EXE.TVK", OK},
    {CR, "EXEFILE\\SHELLEX\\TAVIK", OK},
    {M, "SYSTEM\\CURRENTCONTROLSET\\CONTROL\\SESSION MANAGER\\APPCERTDLLS\\TAVIK", OK},
};

TEST(ProtectedKeys, EachKeyGetsItsRefusal) {
    for (const KeyCase& row : kKeyCases) {
        // The path is cleaned first because RefuseKeyTree is meant to judge cleaned text. The root
        // is cast to int since a scoped enum has no stream output of its own, and it is printed
        // because the same path appears under several roots.
        EXPECT_EQ(RefuseKeyTree(row.root, CleanKeyPath(row.path)), row.expected)
            << static_cast<int>(row.root) << " " << row.path;
    }
}

// The registry's ANSI calls stop at a NUL: the guard judges what they reach.
TEST(ProtectedKeys, NothingFromANulOnIsPartOfThePath) {
    using namespace std::string_literals;
    // The s suffix builds a std::string that keeps the NUL and what follows it. A plain literal
    // would already end at the NUL, and the test would prove nothing.
    EXPECT_EQ(CleanKeyPath("SOFTWARE\\OVRIN\0\\X"s), "SOFTWARE\\OVRIN");
    // The whole text looks like a product's key below SOFTWARE, which would be allowed. Cut at the
    // NUL it is SOFTWARE itself, so the refusal must be Protected.
    EXPECT_EQ(RefuseKeyTree(M, CleanKeyPath("SOFTWARE\0\\OVRIN"s)), KeyRefusal::Protected);
    // With the NUL in front nothing is left of the path, so this names the root of LocalMachine.
    EXPECT_EQ(RefuseKeyTree(M, CleanKeyPath("\0SOFTWARE\\OVRIN"s)), KeyRefusal::RootKey);
}

TEST(ProtectedKeys, ValueCommandsRefuseOnlyTheRootKeyItself) {
    // Two backslashes clean to an empty path, which is the root key.
    EXPECT_EQ(RefuseValueKey(M, CleanKeyPath("\\\\")), KeyRefusal::RootKey);
    // A missing root is refused even though the path is not empty.
    EXPECT_EQ(RefuseValueKey(RootKey::None, "SOFTWARE"), KeyRefusal::NoRoot);
    // The same key is Protected for RefuseKeyTree. Commands on single values may work in it,
    // because they leave the key and its subkeys standing.
    EXPECT_EQ(RefuseValueKey(M, "SOFTWARE"), KeyRefusal::None);
}

// A trail byte 0x5C in code page 932 is part of a character, not a
// separator: the key name 0x95 0x5C stays one component.
TEST(ProtectedKeys, TrailBytesAreNeverSeparators) {
    // The code page is shared state, so the old one is kept and put back below. The checks use
    // EXPECT, which goes on after a failure, so the restore is still reached.
    const unsigned previous = UseNativeCodePage(932);
    // The last two bytes are one character in this code page, so there is no outer backslash to
    // drop.
    EXPECT_EQ(CleanKeyPath("SOFTWARE\\\x95\\"), "SOFTWARE\\\x95\\");
    EXPECT_EQ(RefuseKeyTree(M, CleanKeyPath("SOFTWARE\\\x95\\")), OK);
    // Restored before the last check, which needs a code page where 0x95 is a character by itself.
    // There the same final backslash is a separator and is dropped.
    UseNativeCodePage(previous);
    EXPECT_EQ(CleanKeyPath("SOFTWARE\\\x95\\"), "SOFTWARE\\\x95");
}

}  // namespace
}  // namespace ovrin

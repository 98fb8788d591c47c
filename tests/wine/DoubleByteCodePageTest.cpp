// Placeholders, upper-casing and path cleaning with the system's own code
// page. The suite
// wine-ja starts these tests under a Japanese locale (code page 932) and
// names the code page it expects in OVRIN_EXPECT_CODE_PAGE; the main suite
// runs them under code page 1252, where every byte is a character, and
// names that one.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

#include "script/CleanupScript.h"
#include "script/PathRules.h"
#include "script/ProtectedKeys.h"
#include "script/ScriptText.h"
#include "tests/native/DoubleByteCases.h"
#include "tests/native/RecordingActions.h"
#include "tests/native/ScriptFromText.h"

namespace ovrin {
namespace {

// The tables know these two code pages only.
bool KnownCodePage() { return GetACP() == 932 || GetACP() == 1252; }

TEST(DoubleByteCodePage, CodePageOfTheStartingEnvironment) {
    EXPECT_EQ(IsLeadByteAnsi(0x81), GetACP() == 932) << "code page " << GetACP();
    EXPECT_FALSE(IsLeadByteAnsi('@'));
    const char* expected = std::getenv("OVRIN_EXPECT_CODE_PAGE");
    if (expected == nullptr) GTEST_SKIP() << "OVRIN_EXPECT_CODE_PAGE unset: no suite named the code page it starts";
    EXPECT_EQ(GetACP(), std::strtoul(expected, nullptr, 10));
}

TEST(DoubleByteCodePage, PlaceholderScanStepsOverWholeCharacters) {
    if (!KnownCodePage()) GTEST_SKIP() << "code page " << GetACP();
    for (const test::DoubleByteCase& c : test::PlaceholderCases()) {
        EXPECT_EQ(test::ExpandedWithDbcsFolders(c.token), GetACP() == 932 ? c.in932 : c.in1252)
            << "code page " << GetACP() << " token " << c.token;
    }
}

TEST(DoubleByteCodePage, ScriptThroughParserAndInterpreter) {
    if (!KnownCodePage()) GTEST_SKIP() << "code page " << GetACP();
    test::RecordingActions actions;
    CleanupScript script(actions);
    test::ParseLines(script, test::kDoubleByteScript);
    script.SetInstallFolder(test::kDbcsInstall);
    script.RunSection(1, Execute);
    EXPECT_EQ(actions.calls, test::DoubleByteScriptCalls(GetACP() == 932)) << "code page " << GetACP();
}

TEST(DoubleByteCodePage, UpperCasingLeavesTrailBytes) {
    if (!KnownCodePage()) GTEST_SKIP() << "code page " << GetACP();
    for (const test::DoubleByteTextCase& c : test::UpperCaseCases()) {
        EXPECT_EQ(UpperCopy(c.text), GetACP() == 932 ? c.in932 : c.in1252) << "code page " << GetACP();
    }
}

TEST(DoubleByteCodePage, KeyPathCleaningKeepsTrailBackslashes) {
    if (!KnownCodePage()) GTEST_SKIP() << "code page " << GetACP();
    for (const test::DoubleByteTextCase& c : test::KeyPathCases()) {
        EXPECT_EQ(CleanKeyPath(c.text), GetACP() == 932 ? c.in932 : c.in1252) << "code page " << GetACP();
    }
}

TEST(DoubleByteCodePage, PathRulesSplitOnlyAtRealBackslashes) {
    if (!KnownCodePage()) GTEST_SKIP() << "code page " << GetACP();
    for (const test::DoubleBytePathCase& c : test::PathCases()) {
        EXPECT_EQ(RefusePath(c.path), GetACP() == 932 ? c.in932 : c.in1252)
            << "code page " << GetACP() << " path " << c.path;
    }
}

}  // namespace
}  // namespace ovrin

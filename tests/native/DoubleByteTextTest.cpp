// Upper-casing and path cleaning under code page 932 and 1252, with the
// cases the Wine suite under a Japanese locale runs on the system's own
// code page.
#include <gtest/gtest.h>

#include "script/PathRules.h"
#include "script/ProtectedKeys.h"
#include "script/ScriptText.h"
#include "tests/native/DoubleByteCases.h"

namespace ovrin {
namespace {

class DoubleByteText : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override { previous_ = UseNativeCodePage(GetParam()); }
    void TearDown() override { UseNativeCodePage(previous_); }
    bool In932() const { return GetParam() == 932; }

private:
    unsigned previous_ = 1252;
};

TEST_P(DoubleByteText, UpperCasingLeavesTrailBytes) {
    for (const test::DoubleByteTextCase& c : test::UpperCaseCases()) {
        EXPECT_EQ(UpperCopy(c.text), In932() ? c.in932 : c.in1252);
    }
}

TEST_P(DoubleByteText, KeyPathCleaningKeepsTrailBackslashes) {
    for (const test::DoubleByteTextCase& c : test::KeyPathCases()) {
        EXPECT_EQ(CleanKeyPath(c.text), In932() ? c.in932 : c.in1252);
    }
}

TEST_P(DoubleByteText, PathRulesSplitOnlyAtRealBackslashes) {
    for (const test::DoubleBytePathCase& c : test::PathCases()) {
        EXPECT_EQ(RefusePath(c.path), In932() ? c.in932 : c.in1252) << c.path;
    }
}

// \x95\x5C (a kanji) ends in a trail byte 0x5C, which under 932 is no
// separator: the last name of the path is the whole of it.
TEST_P(DoubleByteText, TheLastNameBeginsAfterTheLastRealBackslash) {
    struct Case {
        const char* path;
        std::size_t in932;
        std::size_t in1252;
    };
    const Case cases[] = {
        {"C:\\A\\\x95\\", 5, 7},
        {"C:\\A\\\x95\\X", 5, 7},
        {"C:\\A\\B", 5, 5},
        {"NAME", 0, 0},
        {"\x95\\", 0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameStartAnsi(c.path), In932() ? c.in932 : c.in1252) << c.path;
        const std::size_t start = In932() ? c.in932 : c.in1252;
        EXPECT_EQ(FindLastBackslashAnsi(c.path), start == 0 ? std::string::npos : start - 1) << c.path;
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, DoubleByteText, ::testing::Values(932u, 1252u));

}  // namespace
}  // namespace ovrin

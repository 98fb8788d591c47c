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

INSTANTIATE_TEST_SUITE_P(CodePages, DoubleByteText, ::testing::Values(932u, 1252u));

}  // namespace
}  // namespace ovrin

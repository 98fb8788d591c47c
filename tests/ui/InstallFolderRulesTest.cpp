// The path-cutting rule of the install-folder candidates, on its own.
#include <gtest/gtest.h>

#include "discovery/InstallFolderCandidates.h"

namespace {

TEST(InstallFolderRules, CutTrailingComponents) {
    const struct {
        const char* text;
        int count;
        const char* expected;
    } kCases[] = {
        {"C:\\X\\Shared", 1, "C:\\X"},
        {"C:\\X\\Shared\\", 1, "C:\\X"},          // one trailing backslash goes first
        {"C:\\X\\Prog\\prog.exe", 2, "C:\\X"},
        {"C:\\X\\Prog\\prog.exe\\", 2, "C:\\X"},
        {"prog.exe", 2, ""},                      // no backslash at all
        {"", 1, ""},
        {"\\", 1, ""},
        {"C:\\Shared", 1, "C:"},
        {"C:\\prog.exe", 2, ""},                  // runs out of components
        {"C:\\X\\\\Shared", 1, "C:\\X\\"},        // only one backslash per component
        {"\\\\server\\share\\Tavik\\t.exe", 2, "\\\\server\\share"},
    };
    for (const auto& row : kCases) {
        EXPECT_EQ(row.expected, ovrin::CutTrailingComponents(row.text, row.count))
            << row.text << " cut " << row.count;
    }
}

}  // namespace

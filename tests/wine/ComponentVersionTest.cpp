// GetFileVersionText on fixture libraries whose version resources windres
// built from tests/wine/fixtures/Version*.rc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/ComponentActions.h"
#include "tests/wine/ComponentFixtures.h"

namespace ovrin {
namespace {

// An empty `expected` means that no version text may come back.
struct VersionTextCase {
    const char* what;
    std::string file;
    std::string expected;
};

// The same file by a path the probes refuse.
std::string WithDotComponent(const std::string& path) {
    // Doubles no name, only inserts a step that stays in the same folder: "C:\dir\a.dll" becomes
    // "C:\dir\.\a.dll". The path must hold a backslash, or the second substr throws
    // std::out_of_range.
    const std::size_t last = path.find_last_of('\\');
    return path.substr(0, last) + "\\." + path.substr(last);
}

TEST(ComponentActionsVersion, GivesTheFirstTranslationsVersionAndLanguageOrNothing) {
    const std::vector<VersionTextCase> cases = {
        {"a '.' component", WithDotComponent(test::FixturePath("ovrin_version_English.dll")), ""},
        {"040904B0", test::FixturePath("ovrin_version_English.dll"), "1.2.3.4 English"},
        {"first translation 040704E4", test::FixturePath("ovrin_version_German.dll"), "5.6 Deutsch"},
        {"no translation table", test::FixturePath("ovrin_version_NoTranslation.dll"), ""},
        {"empty FileVersion", test::FixturePath("ovrin_version_EmptyText.dll"), ""},
        {"no version resource", test::FixturePath("ovrin_driver.dll"), ""},
        {"missing file", test::FixturePath("ovrin_version_missing.dll"), ""},
        {"empty text", "", ""},
    };
    for (const VersionTextCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, GetFileVersionText(c.file));
    }
}

}  // namespace
}  // namespace ovrin

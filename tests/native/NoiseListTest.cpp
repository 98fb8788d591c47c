// The noise list: what each place matches, and that the documentation
// lists every place with its reason, as the table has them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/cleanscript/NoiseList.h"

namespace ovrin::cleanscript {
namespace {

// Runs paths through FindNoisePlace, where a null result means the path is not noise, and then
// holds the documentation to the same table of places. The Windows folder is passed in as an
// argument, so the rows do not depend on the machine running the test.
struct NoiseCase {
    const char* path;
    bool noise;
};

// Near misses sit beside the matches: a key matches with what is below it, but Wine does not match
// Winery. Letter case is ignored, the drive counts (D:\WINDOWS\TEMP is no match), and under a
// device class only some values are noise: DriverDateData is, DriverDesc is not.
const NoiseCase kCases[] = {
    {"HKEY_CURRENT_USER\\Software\\Wine", true},
    {"HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements", true},
    {"HKEY_CURRENT_USER\\Software\\Winery", false},
    {"hkey_current_user\\software\\microsoft\\windows\\currentversion\\explorer\\RecentDocs\\.txt", true},
    {"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", false},
    {"C:\\WINDOWS\\setupapi.log", true},
    {"C:\\WINDOWS\\Tavik\\setup.log", false},
    {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs\\C:\\WINDOWS\\x.dll", true},
    {"C:\\WINDOWS\\Tavik.ini", false},
    {"C:\\windows\\temp", true},
    {"C:\\WINDOWS\\TEMP\\~inst.tmp", true},
    {"D:\\WINDOWS\\TEMP\\~inst.tmp", false},
    {"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E968-E325-11CE-BFC1-08002BE10318}\\0000\\"
     "DriverDateData",
     true},
    {"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E968-E325-11CE-BFC1-08002BE10318}\\0000\\"
     "DriverDesc",
     false},
};

TEST(NoiseList, MatchesItsPlacesAndNothingBeside) {
    for (const NoiseCase& row : kCases) {
        EXPECT_EQ(row.noise, FindNoisePlace(row.path, "C:\\WINDOWS") != nullptr) << row.path;
    }
    EXPECT_EQ(nullptr, FindNoisePlace("C:\\WINDOWS\\TEMP\\x", "")) << "no Windows folder, no @W place";
}

TEST(NoiseList, DocumentationListsEveryPlace) {
    std::ifstream file(std::string(OVRIN_SOURCE_DIR) + "/docs/snapshot-format.md");
    std::stringstream text;
    text << file.rdbuf();
    for (std::size_t i = 0; i < kNoisePlaceCount; ++i) {
        const std::string row = std::string("| `") + kNoisePlaces[i].pattern + "` | " + kNoisePlaces[i].why + " |";
        // The row must match to the character, so a changed pattern or reason needs the same edit
        // in the document. If the document cannot be opened, the text is empty and each row fails.
        EXPECT_NE(std::string::npos, text.str().find(row)) << row;
    }
}

}  // namespace
}  // namespace ovrin::cleanscript

// Adding lines to WININIT.INI's [rename] section: every line that was in
// the file keeps its place and its bytes, another installer's comments
// and bare lines included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/WininitFile.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

// `before` and `after` hold whole file texts that are compared exactly, so line breaks count as
// much as words; `what` only names the case in a failure message.
struct WininitCase {
    const char* what;
    std::string before;
    std::string after;
};

const std::vector<std::string> kAdded = {"NUL=C:\\A.TXT", "NUL=C:\\B.TXT"};
// The text form of kAdded, each entry closed by CRLF. The two must change together, since every
// expected text is built from this one.
const std::string kLines = "NUL=C:\\A.TXT\r\nNUL=C:\\B.TXT\r\n";

// The cases also fix how a section is recognised: "[Rename]" and "[ rename ]" both count as
// [rename]. Added lines end in CRLF even in a file that uses bare LF, and a last line without a
// break gets one first.
const WininitCase kWininitCases[] = {
    {"no file yet", "", "[rename]\r\n" + kLines},
    {"another section only, no line break at its end", "[other]\r\nx=1",
     "[other]\r\nx=1\r\n[rename]\r\n" + kLines},
    {"comment and bare line stay, the lines go after them",
     "[rename]\r\n; another installer\r\nNUL=C:\\OLD.TXT\r\nBARE LINE\r\n",
     "[rename]\r\n; another installer\r\nNUL=C:\\OLD.TXT\r\nBARE LINE\r\n" + kLines},
    {"before the next section and the blank lines above it",
     "[Rename]\nNUL=C:\\OLD.TXT\n\n[other]\nx=1\n",
     "[Rename]\nNUL=C:\\OLD.TXT\n" + kLines + "\n[other]\nx=1\n"},
    {"a last line without a line break", "[ rename ]\r\nNUL=C:\\OLD.TXT",
     "[ rename ]\r\nNUL=C:\\OLD.TXT\r\n" + kLines},
    {"the first of two sections", "[rename]\r\nA=B\r\n[rename]\r\nC=D\r\n",
     "[rename]\r\nA=B\r\n" + kLines + "[rename]\r\nC=D\r\n"},
};

TEST(WininitFile, LinesAreAddedAndNothingElseChanges) {
    for (const WininitCase& c : kWininitCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.after, WithRenameLines(c.before, kAdded));
    }
}

TEST(WininitFile, TheFileIsWrittenWithItsLinesKept) {
    test::ScratchFolder scratch("wininit");
    const std::string path = scratch / "WININIT.INI";
    ASSERT_TRUE(AddRenameLines(path, kAdded)) << "a missing file is made";
    EXPECT_EQ("[rename]\r\n" + kLines, test::ReadBytes(path));
    // Replaces what the first call made, so the second call meets an existing section with a
    // comment above it and must append after OLD.TXT.
    test::WriteBytes(path, "; mine\r\n[rename]\r\nNUL=C:\\OLD.TXT\r\n");
    ASSERT_TRUE(AddRenameLines(path, {"NUL=C:\\C.TXT"}));
    EXPECT_EQ("; mine\r\n[rename]\r\nNUL=C:\\OLD.TXT\r\nNUL=C:\\C.TXT\r\n", test::ReadBytes(path));
}

}  // namespace
}  // namespace ovrin

// Any host's admin share is read as the drive it names, whatever the case
// of its letter, before a folder is compared with the protected ones.
#include <gtest/gtest.h>

#include "script/AdminShare.h"

namespace ovrin {
namespace {

struct ShareCase {
    const char* path;
    const char* read;
};

const ShareCase kShareCases[] = {
    {"\\\\host\\C$\\WINDOWS", "C:\\WINDOWS"},
    {"\\\\host\\c$\\windows", "c:\\windows"},
    {"\\\\localhost\\d$", "d:\\"},
    {"\\\\host\\z$\\", "z:\\"},
    {"\\\\host\\c$x\\windows", "\\\\host\\c$x\\windows"},  // another share
    {"\\\\host\\1$\\windows", "\\\\host\\1$\\windows"},
    {"\\\\host\\share\\c$", "\\\\host\\share\\c$"},
    {"\\\\host", "\\\\host"},
    {"C:\\WINDOWS", "C:\\WINDOWS"},
};

TEST(AdminShare, IsReadAsTheDriveItNamesInEitherCase) {
    for (const ShareCase& row : kShareCases) EXPECT_EQ(row.read, AdminShareAsDrive(row.path)) << row.path;
}

}  // namespace
}  // namespace ovrin

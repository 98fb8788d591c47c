// The Unix-link helpers start Linux programs that nothing in the sandbox
// confines: they refuse, before anything runs, every path that leads out of
// the prefix, and a link target outside it.
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/wine/UnixLinks.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

TEST(UnixLinks, RefusePathsOutsideThePrefix) {
    test::ScratchFolder scratch("unix-links");
    const std::string link = scratch / "link";
    const std::string inside = test::UnixPath(link);
    const std::string devices = test::UnixPath("C:\\");  // ".../dosdevices/c:/"
    ASSERT_FALSE(inside.empty());

    EXPECT_FALSE(test::MakeUnixLink("/etc", inside, link)) << "a target outside";
    EXPECT_FALSE(test::MakeUnixLink(devices + "../../..", inside, link)) << "a target above the prefix";
    EXPECT_FALSE(test::MakeUnixLink("../drive_c", inside, link)) << "a relative target";
    EXPECT_FALSE(test::PathExists(link)) << "nothing ran";
    EXPECT_FALSE(test::MakeUnixLink(test::UnixPath(scratch.Path()), "/tmp/ovrin-link", "C:\\nothing"));
    // "c:" is a link to drive_c: its ".." is the prefix, and the next one leads out.
    EXPECT_FALSE(test::MakeUnixLink(test::UnixPath(scratch.Path()), devices + "../../ovrin-link", "C:\\nothing"));
    EXPECT_FALSE(test::MakeUnixLink(test::UnixPath(scratch.Path()), devices + "./ovrin-link", "C:\\nothing"));
    EXPECT_FALSE(test::RemoveUnixLink("/tmp/ovrin-link", "C:\\nothing"));
    EXPECT_FALSE(test::RemoveUnixLink(inside + "\" \"/tmp/x", link)) << "a quote ends an argument";
    EXPECT_FALSE(test::MakeUnixFolder(scratch.Path(), "../outside"));
    EXPECT_FALSE(test::MakeUnixFolder(scratch.Path(), ".."));

    ASSERT_TRUE(CreateDirectoryA((scratch / "target").c_str(), nullptr));
    ASSERT_TRUE(test::MakeUnixLink(test::UnixPath(scratch / "target"), inside, link)) << "inside is made";
    EXPECT_TRUE(test::RemoveUnixLink(inside, link));
}

}  // namespace
}  // namespace ovrin

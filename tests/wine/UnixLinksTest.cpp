// The Unix-link helpers start Linux programs that nothing in the sandbox
// confines: they refuse, before anything runs, every path that leads out of
// the prefix, and a link target outside it.
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/wine/UnixLinks.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

// Fills the stack below the caller's frame with `value`, so that what the
// next calls find uninitialised there is that value.
__attribute__((noinline)) void PaintStack(HANDLE value) {
    volatile HANDLE area[8192];
    for (volatile HANDLE& slot : area) slot = value;
}

bool IsOpen(HANDLE handle) {
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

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

// Wine reports a Linux program as started with handles of a process and a
// thread that it never sets: what its stack held. Closing them closed any
// handle of this process with that value (this program's standard output
// once, and every later line of the run was lost). So the stack is filled
// with a handle of ours before each start, and that handle must stay open.
TEST(UnixLinks, StartingALinuxProgramClosesNoHandleOfOurs) {
    test::ScratchFolder scratch("unix-handles");
    ASSERT_TRUE(CreateDirectoryA((scratch / "target").c_str(), nullptr));
    const std::string link = scratch / "link";
    const std::string target = test::UnixPath(scratch / "target");
    for (int round = 0; round < 4; ++round) {
        HANDLE ours = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ASSERT_NE(ours, nullptr);
        PaintStack(ours);
        ASSERT_TRUE(test::MakeUnixLink(target, test::UnixPath(link), link)) << round;
        EXPECT_TRUE(IsOpen(ours)) << "making the link closed handle " << ours;
        PaintStack(ours);
        ASSERT_TRUE(test::RemoveUnixLink(test::UnixPath(link), link)) << round;
        EXPECT_TRUE(IsOpen(ours)) << "removing the link closed handle " << ours;
        CloseHandle(ours);
    }
}

}  // namespace
}  // namespace ovrin

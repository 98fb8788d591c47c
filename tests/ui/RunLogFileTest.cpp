// The log file itself: a run's log replaces an older one whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/RunLog.h"
#include "tests/wine/WineTestSupport.h"

namespace {

using ovrin::test::ReadBytes;
using ovrin::test::ScratchFolder;
using ovrin::test::WriteBytes;

// The log this object opens is the process's active log while it lives.
class ActiveRunLog {
public:
    explicit ActiveRunLog(const std::string& path) : opened_(log_.Open(path)) { ovrin::SetActiveLog(&log_); }
    ~ActiveRunLog() { ovrin::SetActiveLog(nullptr); }
    bool Opened() const { return opened_; }

private:
    ovrin::RunLog log_;
    bool opened_;
};

// An older run's log, longer than the new one: none of its tail may stay.
TEST(RunLogFile, ReplacesAnOlderLongerLogWhole) {
    ScratchFolder folder("RunLogFile");
    const std::string path = folder / "run.log";
    WriteBytes(path, std::string(300, 'x') + "\r\nExit code: 1603\r\n");
    {
        ActiveRunLog log(path);
        ASSERT_TRUE(log.Opened());
        ovrin::LogLine("new run");
    }
    EXPECT_EQ("new run\r\n", ReadBytes(path));
}

}  // namespace

// The log file itself: a run's log replaces an older one whole, its head
// names the script's form as the loader reads it and the checksum of its
// bytes, and every line after the head starts with the time of day.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/LogHead.h"
#include "app/RunLog.h"
#include "script/CleanupScript.h"
#include "script/Crc32.h"
#include "tests/ui/LogText.h"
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
    const std::string text = ReadBytes(path);
    ASSERT_EQ(std::string("hh:mm:ss.mmm new run\r\n").size(), text.size()) << text;
    EXPECT_TRUE(uitest::StartsWithTimeOfDay(text)) << text;
    EXPECT_EQ("new run\r\n", text.substr(13));
}

// Each line a text holds gets its time, so a line another helper writes
// with a line break in it is still read line by line; the head has none.
TEST(RunLogFile, EveryLineAfterTheHeadStartsWithTheTimeOfDay) {
    ScratchFolder folder("RunLogFile");
    const std::string path = folder / "run.log";
    {
        ActiveRunLog log(path);
        ASSERT_TRUE(log.Opened());
        ovrin::LogHeadLine("Computer: HEAD");
        ovrin::LogLine("Last message:\n    first\n    second");
        ovrin::LogLine("Exit code: 0");
    }
    const uitest::LogRead read = uitest::ReadLog(ReadBytes(path));
    EXPECT_EQ(std::vector<std::string>{"Computer: HEAD"}, read.head);
    EXPECT_EQ((std::vector<std::string>{"Last message:", "    first", "    second", "Exit code: 0"}), read.lines);
    SYSTEMTIME time = {};
    time.wHour = 7;
    time.wMinute = 5;
    time.wSecond = 9;
    time.wMilliseconds = 42;
    EXPECT_EQ("07:05:09.042 ", ovrin::TimeOfDayMark(time));
}

struct ScriptFormRow {
    const char* form;
    bool scrambled;
};

const ScriptFormRow kScriptForms[] = {{"plain", false}, {"scrambled", true}};

TEST(RunLogFile, HeadNamesTheScriptsForm) {
    const std::string text = "-Tavik\r\nFILEKILLFOLDER \"@A\\Tavik\"\r\n";
    for (const ScriptFormRow& row : kScriptForms) {
        SCOPED_TRACE(row.form);
        ScratchFolder folder("RunLogFile");
        const std::string script = folder / ovrin::kScriptFileName;
        if (row.scrambled) ovrin::test::WriteScrambled(script, text);
        else WriteBytes(script, text);
        const std::string bytes = ReadBytes(script);
        const std::string size = std::to_string(bytes.size());
        char crc[16] = {};
        std::snprintf(crc, sizeof crc, "%08X", static_cast<unsigned>(ovrin::Crc32Of(bytes.data(), bytes.size())));
        {
            ActiveRunLog log(folder / "run.log");
            ASSERT_TRUE(log.Opened());
            ovrin::test::WorkingDirectory here(folder.Path());
            ovrin::LogScriptFile();
        }
        EXPECT_EQ(std::string("Script: ") + ovrin::kScriptFileName + ", " + row.form + ", " + size + " bytes, CRC-32 " +
                      crc + "\r\n",
                  ReadBytes(folder / "run.log"));
    }
}

}  // namespace

// The log file itself: a run's log replaces an older one whole, and its
// head names the script's form as the loader reads it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/LogHead.h"
#include "app/RunLog.h"
#include "script/CleanupScript.h"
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
        const std::string size = std::to_string(ReadBytes(script).size());
        {
            ActiveRunLog log(folder / "run.log");
            ASSERT_TRUE(log.Opened());
            ovrin::test::WorkingDirectory here(folder.Path());
            ovrin::LogScriptFile();
        }
        EXPECT_EQ(std::string("Script: ") + ovrin::kScriptFileName + ", " + row.form + ", " + size + " bytes\r\n",
                  ReadBytes(folder / "run.log"));
    }
}

}  // namespace

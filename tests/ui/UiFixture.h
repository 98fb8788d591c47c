// Support for the window tests: each test gets its own folder tree under
// C:\ovrin-ui and sets the registry's install-folder candidates it needs;
// both are removed when it ends.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ExitCodes.h"
#include "tests/wine/MachineSnapshot.h"
#include "tests/ui/robot/Robot.h"
#include "tests/ui/robot/ToolProcess.h"

namespace uitest {

// The registry places the tool looks in, in its order: OutputPath below
// SOFTWARE\Ovrin\Shared, then seven App Paths keys.
enum Candidate { OutputPath = 0, Velmora, Pakrit, Drubel, Kolmet, Vimara, Sarnix, Tavik };

// The tool's main dialog and its controls.
struct MainDialog {
    HWND hwnd = nullptr;
    HWND list = nullptr;
    HWND manualFind = nullptr;
    HWND clean = nullptr;
    HWND cleanAll = nullptr;
    HWND exit = nullptr;
    HWND pathText = nullptr;
};

extern const char kMainTitle[];
extern const char kAppTitle[];

// Waits for the main dialog of process `pid` and finds its controls.
MainDialog FindMainDialog(DWORD pid);

// The name of a parameterised test's row: its `name` with every character
// GoogleTest does not take in a name ('A'-'Z', 'a'-'z', '0'-'9', '_') as '_'.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return TestName(info.param.name);
    }
    static std::string TestName(const std::string& text);
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& Root() const { return root_; }
    std::string WorkFolder() const { return root_ + "\\work"; }
    // Folders and files below Root(); returns the full path.
    std::string MakeFolder(const std::string& relative) const;
    std::string MakeFile(const std::string& relative, const std::string& content = "x") const;
    void WriteScript(const std::string& text) const;
    void SetCandidate(Candidate candidate, const std::string& value);
    // A key below HKLM\SOFTWARE\OvrinUiTest, removed at the end.
    std::string MakeRegistryKey(const std::string& name);
    // The files below Root() and the keys below HKLM\SOFTWARE\OvrinUiTest.
    ovrin::test::Snapshot Machine() const;

    // Waits for the main dialog of `tool` and finds its controls.
    static MainDialog WaitForMainDialog(const robot::ToolProcess& tool);
    // Presses "Exit" and expects the tool to end with `exitCode`: 0 when no
    // run was started, 1602 after a declined one.
    static void Exit(robot::ToolProcess& tool, const MainDialog& dialog, DWORD exitCode = ovrin::exitcode::kNoRun);

private:
    std::string root_;
    std::vector<Candidate> candidates_;
    bool madeTestKey_ = false;
};

}  // namespace uitest

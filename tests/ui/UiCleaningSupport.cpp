/*
 * Gives the cleaning tests the tool's message texts, readings of its progress bar, a file held
 * open against deletion and a helper process with a window. The tool and the helper run on their
 * own, so their state is polled in short steps up to a common limit. The helper reports through a
 * record file, whose first line "ready" ends the constructor's wait.
 */
#include "tests/ui/UiCleaningSupport.h"

#include <commctrl.h>

#include <fstream>

#include "tests/ui/robot/Robot.h"
#include "tests/ui/robot/ToolProcess.h"

namespace uitest {

// Tests compare the whole text, appending one name and line break per product.
const char kConfirmHead[] = "Do you want to remove the following programs really?\n";
const char kDone[] = "CleanUp process complete successfull.\nPlease Restart!";
const char kNoInstallFolder[] =
    "Cannot find the installation folder. Some files might remain on your harddrive.\n"
    "Do you wish to continue anyway?";
const char kCannotDelete[] = "The following file cannot be deleted:";

namespace {

// 1500 steps of 20 ms make a limit of 30 seconds.
constexpr int kWaitSteps = 1500;  // as the robot: 20 ms each
constexpr DWORD kStepMs = 20;

// A file that cannot be opened gives an empty list, so callers can poll before it exists.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string FolderOfTests() {
    std::string path = robot::ToolPath();
    // Keeps the backslash, so a file name can be appended directly.
    return path.substr(0, path.find_last_of('\\') + 1);
}

}  // namespace

HWND WaitForProgressWindow(DWORD pid) { return robot::WaitForWindow(pid, "#32770", "Ovrin CleanUp Tool"); }

Bar ReadBar(HWND progressWindow) {
    Bar bar;
    HWND control = GetDlgItem(progressWindow, 1048);
    if (control == nullptr) return bar;
    // TRUE asks for the low limit, FALSE for the high one. The answers are plain return values, so
    // this works across processes.
    bar.low = static_cast<int>(SendMessageW(control, PBM_GETRANGE, TRUE, 0));
    bar.high = static_cast<int>(SendMessageW(control, PBM_GETRANGE, FALSE, 0));
    bar.position = static_cast<int>(SendMessageW(control, PBM_GETPOS, 0, 0));
    return bar;
}

// Returns the last reading even when time runs out; the caller must compare it.
Bar WaitForBar(HWND progressWindow, const Bar& expected) {
    Bar bar = ReadBar(progressWindow);
    for (int step = 0; step < kWaitSteps && !(bar == expected); ++step) {
        Sleep(kStepMs);
        bar = ReadBar(progressWindow);
    }
    return bar;
}

std::string Describe(const Bar& bar) {
    return "range " + std::to_string(bar.low) + ".." + std::to_string(bar.high) + ", position " +
           std::to_string(bar.position);
}

// Share mode 0 keeps others from opening or deleting the file until Release.
HeldFile::HeldFile(const std::string& path)
    : handle_(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}

void HeldFile::Release() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    // Makes a second Release harmless.
    handle_ = INVALID_HANDLE_VALUE;
}

TrayApplication::TrayApplication(const std::string& title, const std::string& recordFile)
    : title_(title), recordFile_(recordFile) {
    // A record left from an earlier run could otherwise pass for "ready".
    DeleteFileA(recordFile.c_str());
    std::string commandLine =
        "\"" + FolderOfTests() + "tray_application.exe\" \"" + title + "\" \"" + recordFile + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &info_)) {
        // A null process handle tells the destructor and Records that nothing was started.
        info_ = PROCESS_INFORMATION{};
        return;
    }
    for (int step = 0; step < kWaitSteps && !ready_; ++step) {
        std::vector<std::string> lines = ReadLines(recordFile_);
        ready_ = !lines.empty() && lines[0] == "ready";
        if (!ready_) Sleep(kStepMs);
    }
}

TrayApplication::~TrayApplication() {
    if (info_.hProcess == nullptr) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        if (HWND window = FindWindowA(nullptr, title_.c_str())) PostMessageA(window, WM_CLOSE, 0, 0);
        // Asked to close first, the helper is ended by force only after the full limit.
        if (WaitForSingleObject(info_.hProcess, kWaitSteps * kStepMs) == WAIT_TIMEOUT) {
            TerminateProcess(info_.hProcess, 1);
        }
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
    DeleteFileA(recordFile_.c_str());
}

std::vector<std::string> TrayApplication::Records(bool waitForEnd) {
    if (waitForEnd && info_.hProcess != nullptr) {
        WaitForSingleObject(info_.hProcess, kWaitSteps * kStepMs);
    }
    return ReadLines(recordFile_);
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace uitest

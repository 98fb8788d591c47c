// Support for the tests of the cleaning run: the progress window and its
// bar, files held open so that a run stops at its retry prompt, stand-in
// tray applications, and the texts the run shows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace uitest {

extern const char kConfirmHead[];      // string 112
extern const char kDone[];             // string 107
extern const char kNoInstallFolder[];  // string 105
extern const char kCannotDelete[];     // string 110, first line of the retry prompt

// The progress window of process `pid`, waited for.
HWND WaitForProgressWindow(DWORD pid);

// The bar of the progress window: its range and position.
struct Bar {
    int low = -1;
    int high = -1;
    int position = -1;
    bool operator==(const Bar& other) const {
        return low == other.low && high == other.high && position == other.position;
    }
};
Bar ReadBar(HWND progressWindow);
// The bar once it shows `expected` (posted messages arrive a little after
// the worker sends them), or what it shows when the robot's limit is over.
Bar WaitForBar(HWND progressWindow, const Bar& expected);
std::string Describe(const Bar& bar);

// A file opened without sharing: deleting it fails until Release.
class HeldFile {
public:
    explicit HeldFile(const std::string& path);
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Release();

private:
    HANDLE handle_;
};

// tray_application.exe (next to the tests) with a window titled `title`,
// recording into `recordFile`; waits until its window exists.
class TrayApplication {
public:
    TrayApplication(const std::string& title, const std::string& recordFile);
    ~TrayApplication();  // closes it if it is still running
    TrayApplication(const TrayApplication&) = delete;
    TrayApplication& operator=(const TrayApplication&) = delete;

    bool Ready() const { return ready_; }
    // The lines recorded so far; after the program has ended when `ended`.
    std::vector<std::string> Records(bool waitForEnd);

private:
    std::string title_;
    std::string recordFile_;
    PROCESS_INFORMATION info_ = {};
    bool ready_ = false;
};

bool FileExists(const std::string& path);

}  // namespace uitest

/*
 * Runs a second thread that finds message boxes by polling the top-level windows, records their
 * look and clicks a button, while the thread that showed the box is blocked in it. The constructor
 * starts the thread, AnswerAll works through the answers in order, and Finish waits for it. The
 * record and the finished flag are shared without a lock, so they are to be read after Finish.
 */
#include "tests/wine/MessageBoxDriver.h"

namespace ovrin::test {

namespace {

const int kWaitMs = 10000;
const int kPollMs = 10;

struct Search {
    const std::string* caption;
    HWND found;
};

// Returning TRUE goes on to the next window and FALSE ends the enumeration. The process check
// comes first, so a dialog of another program with the same caption is never taken.
BOOL CALLBACK MatchBox(HWND window, LPARAM data) {
    Search* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    char caption[256] = {};
    GetWindowTextA(window, caption, sizeof caption);
    if (std::string(className) != "#32770" || *search->caption != caption) return TRUE;
    search->found = window;
    return FALSE;
}

HWND WaitForBox(const std::string& caption) {
    // Only the sleeps are counted: 10000 / 10 gives 1000 polls, so the real wait is somewhat
    // longer than ten seconds.
    for (int waited = 0; waited < kWaitMs; waited += kPollMs) {
        Search search{&caption, nullptr};
        EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&search));
        // The box's controls are made before it becomes visible.
        if (search.found != nullptr) return search.found;
        Sleep(kPollMs);
    }
    return nullptr;
}

std::string TextOf(HWND window) {
    char text[2048] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

BOOL CALLBACK NoteControl(HWND control, LPARAM data) {
    SeenBox* box = reinterpret_cast<SeenBox*>(data);
    char className[64] = {};
    GetClassNameA(control, className, sizeof className);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    const std::string kind = className;
    if (kind == "Button" && IsWindowVisible(control)) {
        box->buttons.push_back(GetDlgCtrlID(control));
    } else if (kind == "Static" && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(control)) {
        box->icon = reinterpret_cast<HICON>(SendMessageA(control, STM_GETICON, 0, 0));
    }
    return TRUE;
}

SeenBox Inspect(HWND window) {
    SeenBox box;
    box.caption = TextOf(window);
    box.text = TextOf(GetDlgItem(window, 0xFFFF));
    box.owner = GetWindow(window, GW_OWNER);
    box.thread = GetWindowThreadProcessId(window, nullptr);
    EnumChildWindows(window, NoteControl, reinterpret_cast<LPARAM>(&box));
    return box;
}

}  // namespace

MessageBoxDriver::MessageBoxDriver(const std::string& caption, std::vector<BoxAnswer> answers)
    : caption_(caption), answers_(std::move(answers)) {
    // Started in the body, once every member is initialised, because the thread uses them at once.
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

MessageBoxDriver::~MessageBoxDriver() { Finish(); }

// Waits ten seconds per answer plus ten more, so 20 s for one answer. The handle is cleared, so
// the destructor's call after an explicit one does not wait again.
bool MessageBoxDriver::Finish() {
    if (thread_ != nullptr) {
        WaitForSingleObject(thread_, kWaitMs * static_cast<DWORD>(answers_.size() + 1));
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    return finished_;
}

DWORD WINAPI MessageBoxDriver::Run(LPVOID self) {
    static_cast<MessageBoxDriver*>(self)->AnswerAll();
    return 0;
}

void MessageBoxDriver::AnswerAll() {
    for (const BoxAnswer& answer : answers_) {
        HWND box = WaitForBox(caption_);
        // Leaves finished_ false, which is how Finish reports a box that never came.
        if (box == nullptr) return;
        seen_.push_back(Inspect(box));
        // Runs on the driver's thread while the box is still up, so its effect is in place before
        // the click lets the caller go on.
        if (answer.before) answer.before();
        SendMessageA(GetDlgItem(box, answer.button), BM_CLICK, 0, 0);
        // The next box may only be a new one.
        for (int waited = 0; IsWindow(box) && waited < kWaitMs; waited += kPollMs) Sleep(kPollMs);
    }
    finished_ = true;
}

// With a null instance LoadIconA returns a shared system icon, so handles can be compared and need
// no destroying.
HICON ExclamationIcon() { return LoadIconA(nullptr, IDI_EXCLAMATION); }

}  // namespace ovrin::test

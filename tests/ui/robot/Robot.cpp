/*
 * Finds windows of another process, reads their state and works their controls with mouse and key
 * messages. Searches enumerate the top-level windows with a filter on process, class, title and an
 * optional test, and the waiting forms repeat that search between short sleeps. Reads and sent
 * clicks go through one helper with a time limit, while posted clicks and keys return before the
 * target has handled them. List clicks and tick readings share one calculation of an item's
 * rectangle, and the ticks themselves are judged from screen pixels.
 */
#include "tests/ui/robot/Robot.h"

#include <tlhelp32.h>

#include <cstdio>

namespace robot {

namespace {

constexpr int kWaitSteps = 1500;  // 20 ms each: half a minute at most
constexpr DWORD kStepMs = 20;
constexpr UINT kSendTimeoutMs = 10000;

std::string ToAnsi(const std::wstring& wide) {
    // WideCharToMultiByte rejects a length of 0, so empty text must leave here.
    if (wide.empty()) return std::string();
    // The first call only measures. As the length is passed explicitly, no terminator is counted
    // in the size.
    int size = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr,
                                   0, nullptr, nullptr);
    std::string text(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), &text[0], size,
                        nullptr, nullptr);
    return text;
}

// The result starts at 0, so a window that does not answer in time reads as 0: no text, no items,
// no tick.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(hwnd, message, wParam, lParam, SMTO_NORMAL, kSendTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

// The first five fields are the filter, and found is the answer. The title is only pointed to, so
// the caller's string must outlive the search.
struct Search {
    DWORD pid;
    const char* className;
    const std::string* title;  // nullptr: any title
    bool visibleOnly;
    bool (*accept)(HWND);
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM param) {
    auto& search = *reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    // The process is checked first, so that Text, which sends messages and may wait, is never used
    // on windows of other processes.
    if (pid != search.pid) return TRUE;
    if (search.visibleOnly && !IsWindowVisible(hwnd)) return TRUE;
    char className[64] = {};
    GetClassNameA(hwnd, className, sizeof className);
    if (lstrcmpA(className, search.className) != 0) return TRUE;
    if (search.title != nullptr && Text(hwnd) != *search.title) return TRUE;
    if (search.accept != nullptr && !search.accept(hwnd)) return TRUE;
    search.found = hwnd;
    return FALSE;
}

// The filter is taken by value, so each try in WaitFor starts with found still null.
HWND Find(Search search) {
    EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitFor(Search search) {
    for (int step = 0; step < kWaitSteps; ++step) {
        if (HWND hwnd = Find(search)) return hwnd;
        Sleep(kStepMs);
    }
    return nullptr;
}

POINT Centre(HWND control) {
    RECT rect = {};
    GetClientRect(control, &rect);
    return POINT{(rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2};
}

// A refused click is reported on stderr only; the click functions return nothing, so the test
// notices by the effect that stays out.
bool Clickable(HWND control) {
    if (control == nullptr || !IsWindowEnabled(control) || !IsWindowVisible(control)) {
        std::fprintf(stderr, "robot: control %p cannot be clicked\n", static_cast<void*>(control));
        return false;
    }
    return true;
}

void SendClickAt(HWND control, int x, int y) {
    if (!Clickable(control)) return;
    Send(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    Send(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Wine's message boxes hold their text in static 0xFFFF and their icon in
// static 0x0440; our own dialogs have neither a 0x0440 nor a tree view.
bool IsMessageBox(HWND hwnd) { return GetDlgItem(hwnd, 0x0440) != nullptr; }

// The rectangle is in client coordinates and counts from the first item in view, taking all items
// to be as high as item 0. With height 16 and top index 2, item 5 spans 48 to 64. An item scrolled
// out of view gets a rectangle outside the client area.
RECT ItemRect(HWND list, int index) {
    int height = static_cast<int>(Send(list, LB_GETITEMHEIGHT, 0, 0));
    int top = static_cast<int>(Send(list, LB_GETTOPINDEX, 0, 0));
    RECT client = {};
    GetClientRect(list, &client);
    RECT rect = {client.left, (index - top) * height, client.right, (index - top + 1) * height};
    return rect;
}

}  // namespace

HWND WaitForWindow(DWORD pid, const char* className, const std::string& title) {
    return WaitFor(Search{pid, className, &title, true, nullptr, nullptr});
}

HWND FindWindowOf(DWORD pid, const char* className, const std::string& title) {
    return Find(Search{pid, className, &title, false, nullptr, nullptr});
}

bool WaitUntilGone(HWND hwnd) {
    for (int step = 0; step < kWaitSteps; ++step) {
        // A window that is merely hidden counts as gone too.
        if (!IsWindow(hwnd) || !IsWindowVisible(hwnd)) return true;
        Sleep(kStepMs);
    }
    return false;
}

std::string Text(HWND hwnd) {
    if (hwnd == nullptr) return std::string();
    LRESULT length = Send(hwnd, WM_GETTEXTLENGTH, 0, 0);
    // One character more than the length makes room for the terminator, which WM_GETTEXT leaves
    // out of its count; the resize below then cuts it off.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT copied = Send(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return ToAnsi(text);
}

HWND Control(HWND dialog, int id) { return GetDlgItem(dialog, id); }
bool IsEnabled(HWND hwnd) { return hwnd != nullptr && IsWindowEnabled(hwnd); }
bool IsVisible(HWND hwnd) { return hwnd != nullptr && IsWindowVisible(hwnd); }
int ButtonCheck(HWND button) { return static_cast<int>(Send(button, BM_GETCHECK, 0, 0)); }

// Gives one line for each direct child, such as: id 1 Button "OK".
std::string DescribeChildren(HWND dialog) {
    std::string out;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[64] = {};
        GetClassNameA(child, className, sizeof className);
        char line[160];
        std::snprintf(line, sizeof line, "id %d %s \"", GetDlgCtrlID(child), className);
        out += line + Text(child) + "\"\n";
    }
    return out;
}

std::vector<std::string> ListItems(HWND list) {
    std::vector<std::string> items;
    int count = static_cast<int>(Send(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXT takes no buffer size, so the length must be asked for first.
        LRESULT length = Send(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
        LRESULT copied = Send(list, LB_GETTEXT, static_cast<WPARAM>(i),
                              reinterpret_cast<LPARAM>(&text[0]));
        text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
        // An item whose text could not be read is added as an empty string, which keeps positions
        // equal to list indexes.
        items.push_back(ToAnsi(text));
    }
    return items;
}

LRESULT ItemData(HWND list, int index) {
    return Send(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
}

namespace {

// The pixels darker than the box's inside near the middle of the item's
// check box (a square as wide as the item is high at its left end), as the
// screen shows them: the mark, when there is one.
int MarkPixels(HWND list, const RECT& item) {
    const int height = item.bottom - item.top;
    POINT middle = {item.left + height / 2, item.top + height / 2};
    // GetPixel on the screen's device context needs screen coordinates, while the item's rectangle
    // is in the list's own.
    ClientToScreen(list, &middle);
    HDC screen = GetDC(nullptr);
    int dark = 0;
    for (int y = middle.y - 2; y <= middle.y + 2; ++y) {
        for (int x = middle.x - 2; x <= middle.x + 2; ++x) {
            const COLORREF colour = GetPixel(screen, x, y);
            // The 5 by 5 pixels around the middle are tested by the sum of their colours: black
            // gives 0 and counts, while 200, 200, 200 gives 600 and does not.
            if (colour != CLR_INVALID && GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 200) ++dark;
        }
    }
    ReleaseDC(nullptr, screen);
    return dark;
}

}  // namespace

// Read from the screen, as a person reads it: the list is painted first
// (RDW_UPDATENOW sends WM_PAINT to the tool's thread), and the screen is
// read until it has shown the same twice, the drawing having reached it.
int ItemCheck(HWND list, int index) {
    if (index < 0 || index >= static_cast<int>(Send(list, LB_GETCOUNT, 0, 0))) return LB_ERR;
    const RECT item = ItemRect(list, index);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // No reading equals -1, so at least two readings are taken, 100 ms apart, before an answer is
    // given.
    int seen = -1;
    for (int step = 0; step < kWaitSteps; ++step) {
        Sleep(5 * kStepMs);
        const int now = MarkPixels(list, item) > 0 ? 1 : 0;
        if (now == seen) return now;
        seen = now;
    }
    return seen;
}

// The check box fills a square as wide as the item is high at its left end.
void ClickItemCheckBox(HWND list, int index) {
    RECT item = ItemRect(list, index);
    int height = item.bottom - item.top;
    SendClickAt(list, item.left + height / 2, item.top + height / 2);
}

void ClickItemText(HWND list, int index) {
    RECT item = ItemRect(list, index);
    int height = item.bottom - item.top;
    // Three heights to the right is well past the box: with height 16 the box ends at 16 and the
    // click lands at 48.
    SendClickAt(list, item.left + height * 3, item.top + height / 2);
}

void PressSpace(HWND control) {
    if (!Clickable(control)) return;
    Send(control, WM_KEYDOWN, VK_SPACE, 0x00390001);
    // Sent messages bypass the message loop, where TranslateMessage would make WM_CHAR from the
    // key press, so the character is sent separately.
    Send(control, WM_CHAR, ' ', 0x00390001);
    Send(control, WM_KEYUP, VK_SPACE, 0xC0390001);
}

void Click(HWND control) {
    // A null control gives the point 0, 0 here and is turned away in SendClickAt.
    POINT centre = Centre(control);
    SendClickAt(control, centre.x, centre.y);
}

void PostClick(HWND control) {
    if (!Clickable(control)) return;
    POINT centre = Centre(control);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
}

void PostSystemCommand(HWND window, WPARAM command) {
    PostMessageW(window, WM_SYSCOMMAND, command, 0);
}

void PostKey(HWND window, WPARAM virtualKey) {
    const UINT scan = MapVirtualKeyA(static_cast<UINT>(virtualKey), 0);
    // The low word is the repeat count and the scan code starts at bit 16. Scan code 1 gives
    // 0x00010001 for the press and 0xC0010001 for the release, whose top two bits say that the key
    // was down and is going up.
    PostMessageW(window, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessageW(window, WM_KEYUP, virtualKey, static_cast<LPARAM>(1 | (scan << 16) | 0xC0000000u));
}

std::string MenuEntryText(HWND window, UINT command) {
    HMENU menu = GetSystemMenu(window, FALSE);
    char text[256] = {};
    if (menu == nullptr || GetMenuStringA(menu, command, text, sizeof text, MF_BYCOMMAND) <= 0) {
        return std::string();
    }
    return text;
}

int CountThreads(DWORD pid) {
    // A thread snapshot covers the whole system whatever process id is passed, hence the test of
    // the owner below. The result is -1 when no snapshot can be made.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    int count = 0;
    THREADENTRY32 entry = {};
    // Thread32First fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == pid) ++count;
    }
    CloseHandle(snapshot);
    return count;
}

namespace {

struct WindowCount {
    DWORD pid;
    const char* className;
    const std::string* title;
    int count;
};

BOOL CALLBACK CountWindow(HWND hwnd, LPARAM param) {
    auto& search = *reinterpret_cast<WindowCount*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char className[64] = {};
    GetClassNameA(hwnd, className, sizeof className);
    if (pid == search.pid && IsWindowVisible(hwnd) && lstrcmpA(className, search.className) == 0 &&
        Text(hwnd) == *search.title) {
        ++search.count;
    }
    // Unlike MatchWindow, this goes on after a match, since every window has to be counted.
    return TRUE;
}

}  // namespace

int CountWindows(DWORD pid, const char* className, const std::string& title) {
    WindowCount search{pid, className, &title, 0};
    EnumWindows(&CountWindow, reinterpret_cast<LPARAM>(&search));
    return search.count;
}

// When no box appears, the result has a null hwnd and otherwise empty fields; callers test hwnd
// before they rely on the rest.
MessageBoxSeen WaitForMessageBox(DWORD pid) {
    MessageBoxSeen seen;
    seen.hwnd = WaitFor(Search{pid, "#32770", nullptr, true, &IsMessageBox, nullptr});
    if (seen.hwnd == nullptr) return seen;
    seen.caption = Text(seen.hwnd);
    seen.text = Text(GetDlgItem(seen.hwnd, 0xFFFF));
    for (HWND child = GetWindow(seen.hwnd, GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char className[64] = {};
        GetClassNameA(child, className, sizeof className);
        // Hidden buttons are left out, so the ids are those a user could choose from.
        if (lstrcmpiA(className, "Button") == 0 && IsWindowVisible(child)) {
            seen.buttons.push_back(GetDlgCtrlID(child));
        }
    }
    HWND icon = GetDlgItem(seen.hwnd, 0x0440);
    seen.hasIcon = IsWindowVisible(icon) && Send(icon, STM_GETICON, 0, 0) != 0;
    return seen;
}

void Answer(const MessageBoxSeen& box, int buttonId) {
    HWND button = GetDlgItem(box.hwnd, buttonId);
    if (!Clickable(button)) return;
    // The click is posted, so a handler that opens another modal window cannot hold up the robot.
    PostMessageW(button, BM_CLICK, 0, 0);
    // Without this wait, the next WaitForMessageBox could find the box just answered instead of
    // the one that follows it.
    WaitUntilGone(box.hwnd);
}

}  // namespace robot

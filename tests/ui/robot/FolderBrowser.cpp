/*
 * Waits for another process's folder browser and selects a path in its tree view. The wait polls
 * the top-level windows until a visible dialog with a tree turns up, then notes its handle and
 * title. The selection splits the path, looks for the drive near the top of the tree and goes down
 * one part at a time, expanding each item before listing its children. Item texts come back
 * through one buffer in the other process, so the caller's process handle must allow memory
 * operations there.
 */
#include "tests/ui/robot/FolderBrowser.h"

#include <commctrl.h>

#include <cstring>
#include <vector>

#include "tests/ui/robot/Robot.h"

namespace robot {

namespace {

constexpr int kWaitSteps = 1500;
constexpr int kTextSize = 260;

// FindWindowEx looks at direct children only, so a tree nested deeper in a dialog is not found.
HWND TreeOf(HWND browser) { return FindWindowExA(browser, nullptr, WC_TREEVIEWA, nullptr); }

bool HasTree(HWND hwnd) { return TreeOf(hwnd) != nullptr; }

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK MatchBrowser(HWND hwnd, LPARAM param) {
    auto& search = *reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char className[64] = {};
    GetClassNameA(hwnd, className, sizeof className);
    // Plain dialogs and message boxes share the class #32770; the tree view is what tells the
    // browser from them.
    if (pid == search.pid && IsWindowVisible(hwnd) && lstrcmpA(className, "#32770") == 0 &&
        HasTree(hwnd)) {
        search.found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A TVITEMA and its text buffer inside the browser's process.
class RemoteItem {
public:
    explicit RemoteItem(HANDLE process) : process_(process) {
        // One block holds the TVITEMA and, right behind it, 260 bytes for the text. If the
        // allocation fails, memory_ is null and TextOf gives empty strings.
        memory_ = static_cast<char*>(VirtualAllocEx(process, nullptr, sizeof(TVITEMA) + kTextSize,
                                                    MEM_COMMIT, PAGE_READWRITE));
    }
    ~RemoteItem() {
        if (memory_ != nullptr) VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
    }
    RemoteItem(const RemoteItem&) = delete;
    RemoteItem& operator=(const RemoteItem&) = delete;

    std::string TextOf(HWND tree, HTREEITEM item) {
        if (memory_ == nullptr) return std::string();
        TVITEMA request = {};
        request.mask = TVIF_TEXT;
        request.hItem = item;
        request.pszText = memory_ + sizeof(TVITEMA);
        request.cchTextMax = kTextSize;
        SIZE_T done = 0;
        // The tree view reads the request in its own process, so both the structure and the
        // pszText inside it must lie at addresses valid there.
        WriteProcessMemory(process_, memory_, &request, sizeof request, &done);
        if (!SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(memory_))) return {};
        char text[kTextSize] = {};
        // Reading one byte less than the zeroed local buffer holds keeps its last byte as the
        // terminator.
        ReadProcessMemory(process_, memory_ + sizeof(TVITEMA), text, kTextSize - 1, &done);
        return text;
    }

private:
    HANDLE process_;
    char* memory_ = nullptr;
};

HTREEITEM Next(HWND tree, UINT relation, HTREEITEM item) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

std::vector<HTREEITEM> Children(HWND tree, HTREEITEM parent) {
    // The expansion is sent, not posted, so items the tree adds while expanding are there before
    // the first child is asked for.
    if (parent != nullptr) SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    std::vector<HTREEITEM> items;
    HTREEITEM item = parent == nullptr ? Next(tree, TVGN_ROOT, nullptr) : Next(tree, TVGN_CHILD, parent);
    for (; item != nullptr; item = Next(tree, TVGN_NEXT, item)) items.push_back(item);
    return items;
}

// The drive's item shows its letter as "C:" somewhere in its text, two
// levels down at most (desktop, then the computer).
HTREEITEM FindDrive(HWND tree, RemoteItem& remote, const std::string& drive) {
    std::vector<HTREEITEM> level = Children(tree, nullptr);
    // Depth 0 checks the root items, 1 their children and 2 their grandchildren; each level is
    // searched whole before the next is used.
    for (int depth = 0; depth < 3; ++depth) {
        std::vector<HTREEITEM> below;
        for (HTREEITEM item : level) {
            if (remote.TextOf(tree, item).find(drive) != std::string::npos) return item;
        }
        for (HTREEITEM item : level) {
            std::vector<HTREEITEM> children = Children(tree, item);
            below.insert(below.end(), children.begin(), children.end());
        }
        level = below;
    }
    return nullptr;
}

// Empty parts are dropped: "C:\a\b" gives "C:", "a", "b", and "C:\" gives just "C:".
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

FolderBrowserSeen WaitForFolderBrowser(DWORD pid) {
    FolderBrowserSeen seen;
    for (int step = 0; step < kWaitSteps && seen.hwnd == nullptr; ++step) {
        Search search{pid, nullptr};
        EnumWindows(&MatchBrowser, reinterpret_cast<LPARAM>(&search));
        seen.hwnd = search.found;
        if (seen.hwnd == nullptr) Sleep(20);
    }
    if (seen.hwnd == nullptr) return seen;
    // The title is the one static whose text is not empty and not the
    // status line; Wine puts it first.
    for (HWND child = GetWindow(seen.hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[64] = {};
        GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "Static") == 0 && !Text(child).empty()) {
            seen.title = Text(child);
            break;
        }
    }
    return seen;
}

bool SelectFolder(HANDLE process, const FolderBrowserSeen& browser, const std::string& path) {
    HWND tree = TreeOf(browser.hwnd);
    std::vector<std::string> parts = SplitPath(path);
    if (tree == nullptr || parts.empty()) return false;
    RemoteItem remote(process);
    HTREEITEM item = FindDrive(tree, remote, parts[0]);
    for (size_t i = 1; i < parts.size() && item != nullptr; ++i) {
        HTREEITEM match = nullptr;
        for (HTREEITEM child : Children(tree, item)) {
            // Names match whole but without regard to case; if several children match, the last
            // one wins.
            if (lstrcmpiA(remote.TextOf(tree, child).c_str(), parts[i].c_str()) == 0) match = child;
        }
        item = match;
    }
    if (item == nullptr) return false;
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    return true;
}

}  // namespace robot

#include "app/SessionEnd.h"

#include <string>
#include <vector>

#include "app/ExitCodes.h"
#include "app/RunLog.h"
#include "app/RunResult.h"
#include "framework/StringTable.h"

namespace ovrin {

namespace {

void KeepNothing(const UnfinishedRun&) {}

// Never null, since SetSessionEndReceiver turns null into KeepNothing; ReportSessionEndDuringRun
// therefore calls it unchecked.
SessionEndReceiver g_receiver = KeepNothing;

using BlockReasonCreate = BOOL(WINAPI*)(HWND, LPCWSTR);
using BlockReasonDestroy = BOOL(WINAPI*)(HWND);

// Windows before Vista lack both: the refusal alone holds the session up.
FARPROC User32Entry(const char* name) {
    HMODULE user32 = ::GetModuleHandleA("user32.dll");
    return user32 != nullptr ? ::GetProcAddress(user32, name) : nullptr;
}

// The system takes the reason as UTF-16; the string table's text is in the
// ANSI code page.
std::vector<WCHAR> Wide(const std::string& text) {
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    // The length includes the closing null, so an empty text gives 1 and a vector holding just
    // that null. An empty vector means the conversion failed.
    if (length <= 0) return {};
    std::vector<WCHAR> wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    return wide;
}

}  // namespace

void LogSessionEnd(const UnfinishedRun& run) {
    if (!run.started) {
        LogLine("The session ended before the run was agreed to: nothing was changed.");
        return;
    }
    if (run.notDone.empty()) {
        LogLine("The session ended after every section of the run had run.");
    } else {
        std::string text = "The session ended during the run; not done:";
        for (const std::string& section : run.notDone) text += " [" + section + "]";
        LogLine(text);
    }
    LogRunEnd(exitcode::Get());
}

void SetSessionEndReceiver(SessionEndReceiver receiver) {
    g_receiver = receiver != nullptr ? receiver : KeepNothing;
}

void ReportSessionEndDuringRun(const UnfinishedRun& run) {
    // A session that ends before the run was agreed to leaves the exit code as it was.
    if (run.started) exitcode::Set(exitcode::kIncomplete);
    g_receiver(run);
}

SessionEndBlock::SessionEndBlock(HWND window, UINT reasonId) : window_(window) {
    auto create = reinterpret_cast<BlockReasonCreate>(
        reinterpret_cast<void*>(User32Entry("ShutdownBlockReasonCreate")));
    if (create == nullptr || window_ == nullptr) return;
    const std::vector<WCHAR> reason = Wide(LoadResourceString(reasonId));
    if (!reason.empty()) created_ = create(window_, reason.data()) != FALSE;
}

SessionEndBlock::~SessionEndBlock() {
    // Without a registered reason there is nothing to withdraw.
    if (!created_) return;
    auto destroy = reinterpret_cast<BlockReasonDestroy>(
        reinterpret_cast<void*>(User32Entry("ShutdownBlockReasonDestroy")));
    if (destroy != nullptr) destroy(window_);
}

}  // namespace ovrin

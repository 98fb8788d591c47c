/*
 * Opens the file that takes the registry undo records, adds records at its end and reports a
 * failed opening. OpenUndoFile calls Open, which gets a handle from the file guards and lets Begin
 * write the header or test the existing one. A failure in either step goes through Refuse, whose
 * stored reason OpenUndoFile then puts into words. A file that opened is also kept in a file-wide
 * pointer, through which LogUndoFile finds its size.
 */
#include "app/UndoFile.h"

#include <cstring>

#include "app/ExitCodes.h"
#include "app/LogHead.h"
#include "app/OwnFileText.h"
#include "app/RunLog.h"
#include "framework/MessageBox.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"
#include "script/CleanupScript.h"
#include "script/Regedit4Text.h"

namespace ovrin {

namespace {

// Set only after Open has fully succeeded and cleared by the destructor, so LogUndoFile does not
// reach a destroyed object.
UndoFile* g_opened = nullptr;

bool WriteAll(HANDLE file, const std::string& bytes) {
    DWORD written = 0;
    // WriteFile can succeed with fewer bytes than asked, so the count is compared too.
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

}  // namespace

UndoFile::~UndoFile() {
    if (g_opened == this) g_opened = nullptr;
    if (IsOpen()) CloseHandle(file_);
}

// The result is always false, so that callers can return it directly. The error code comes in as
// an argument, read before CloseHandle could change it.
bool UndoFile::Refuse(OwnFileRefusal refusal, DWORD error) {
    refusal_ = refusal;
    error_ = error;
    if (IsOpen()) CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    return false;
}

// A file that holds anything else is not appended to: registry text at
// the end of someone's document would change it.
bool UndoFile::Begin() {
    const std::string head = regedit4::FileHead();
    sizeAtOpen_ = GetFileSize(file_, nullptr);
    if (sizeAtOpen_ == INVALID_FILE_SIZE) return Refuse(OwnFileRefusal::NotOpened, GetLastError());
    if (sizeAtOpen_ == 0) return WriteAll(file_, head) || Refuse(OwnFileRefusal::NotOpened, GetLastError());
    std::string first(8, '\0');
    DWORD got = 0;
    // A file of one to seven bytes gives a short read and is refused like one with other text.
    if (!ReadFile(file_, &first[0], static_cast<DWORD>(first.size()), &got, nullptr) || got != first.size() ||
        first != "REGEDIT4") {
        notRegistryFile_ = true;
        return Refuse(OwnFileRefusal::NotOpened, 0);
    }
    // The read above left the pointer at 8; Append takes the current position as the start of its
    // record, so it must stand at the end. The value returned for failure can also be a real
    // position, hence the second test.
    if (SetFilePointer(file_, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) {
        return Refuse(OwnFileRefusal::NotOpened, GetLastError());
    }
    return true;
}

bool UndoFile::Open(const std::string& path, const std::wstring& wide, const std::string& log) {
    OwnFileUse use;
    use.append = true;
    use.log = log;
    const OwnFile opened = OpenOwnFile(path, wide, kScriptFileName, use);
    file_ = opened.handle;
    if (!IsOpen()) return Refuse(opened.refusal, opened.error);
    if (!Begin()) return false;
    g_opened = this;
    return true;
}

// A part of a record (a full disk) would leave a line regedit cannot
// read before every later record: the file goes back to where it began.
bool UndoFile::Append(const std::string& blocks) {
    if (!IsOpen()) return false;
    LONG high = 0;
    const DWORD low = SetFilePointer(file_, 0, &high, FILE_CURRENT);
    if (WriteAll(file_, blocks)) return true;
    if (low != INVALID_SET_FILE_POINTER || GetLastError() == NO_ERROR) {
        // With 500 bytes before and 80 of 120 written, the pointer returns from 580 to 500 and the
        // file is cut there.
        SetFilePointer(file_, static_cast<LONG>(low), &high, FILE_BEGIN);
        SetEndOfFile(file_);
    }
    return false;
}

void UndoFile::Note(const std::string& text) { LogLine(text); }

int OpenUndoFile(const CommandLine& commandLine, UndoFile& undo) {
    if (commandLine.undoFile.empty()) return 0;
    if (undo.Open(commandLine.undoFile, commandLine.undoFileWide, commandLine.logFile)) return 0;
    // NotRegistryFile is asked first because Begin stores NotOpened with error 0 in that case too,
    // which would explain nothing.
    const std::string why = undo.NotRegistryFile() ? LoadResourceString(IDS_UNDO_NOT_REGISTRY_FILE)
                                                   : OwnFileRefusalText(undo.Refusal(), undo.Error());
    if (!commandLine.ShowsNothing()) {
        ShowMessageBox(LoadResourceString(IDS_UNDO_NOT_OPENED) + "\n" + commandLine.undoFile + "\n" + why, MB_OK);
    }
    const std::string reason =
        undo.NotRegistryFile() ? std::string("it holds something other than registry text")
        : undo.Refusal() == OwnFileRefusal::NotOpened
            ? std::string(DescribeRefusal(undo.Refusal())) + " (error " + std::to_string(undo.Error()) + ")"
            : std::string(DescribeRefusal(undo.Refusal()));
    LogToolHead();
    LogLine("The undo file " + commandLine.undoFile + " cannot be written: " + reason + ": nothing was changed.");
    LogLine("Exit code: " + std::to_string(exitcode::kLogNotOpened));
    return exitcode::kLogNotOpened;
}

void LogUndoFile(const CommandLine& commandLine) {
    if (g_opened == nullptr) return;
    LogLine("Undo file: " + commandLine.undoFile +
            (g_opened->SizeAtOpen() == 0
                 ? std::string(" (new)")
                 : " (appended to, " + std::to_string(g_opened->SizeAtOpen()) + " bytes before)") +
            "; regedit /s restores the registry from it");
}

}  // namespace ovrin

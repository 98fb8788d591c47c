// The undo file of a run (/undo FILE): REGEDIT4 text that regedit /s
// imports to give the registry back what the run took (UndoRecord.h).
// Opened with the log's guards, but appended to, never cut: the header
// goes on a file only while it is empty, so the records of several runs
// stay one file regedit imports. Each record goes to the system in one
// write as it is made, so a run killed at any moment leaves whole records.
#pragma once

#include <windows.h>

#include <string>

#include "actions/OwnFile.h"
#include "actions/UndoRecord.h"
#include "app/CommandLine.h"

namespace ovrin {

class UndoFile : public UndoSink {
public:
    UndoFile() = default;
    ~UndoFile() override;
    UndoFile(const UndoFile&) = delete;
    UndoFile& operator=(const UndoFile&) = delete;

    // `log` is the run's log path (empty without): the undo file must not
    // be it. `wide`, where not empty, is the path the code page cannot
    // spell, which the file opens by (OwnFile.h).
    bool Open(const std::string& path, const std::wstring& wide, const std::string& log);
    bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }
    // Why the last Open failed: the file guards' refusal, or a file that
    // holds something else (notRegistryFile).
    OwnFileRefusal Refusal() const { return refusal_; }
    bool NotRegistryFile() const { return notRegistryFile_; }
    DWORD Error() const { return error_; }
    // The file's size when it was opened (0: new, the header written then).
    DWORD SizeAtOpen() const { return sizeAtOpen_; }

    bool Append(const std::string& blocks) override;
    void Note(const std::string& text) override;

private:
    bool Refuse(OwnFileRefusal refusal, DWORD error);
    bool Begin();

    HANDLE file_ = INVALID_HANDLE_VALUE;
    OwnFileRefusal refusal_ = OwnFileRefusal::None;
    bool notRegistryFile_ = false;
    DWORD error_ = 0;
    DWORD sizeAtOpen_ = 0;
};

// The undo file of /undo for the whole start, or 0 when there is none or
// it opened; otherwise the start ends with the code returned, before
// anything changes, told in a box (not with /quiet or /detect) and in the log.
int OpenUndoFile(const CommandLine& commandLine, UndoFile& undo);

// The head line of the log that names the undo file; nothing without one.
void LogUndoFile(const CommandLine& commandLine);

}  // namespace ovrin

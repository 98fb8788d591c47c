// The one door from a script's key text to the registry calls that change
// it, as CheckedPath and GuardedFileSystem are for files. A GuardedKey
// opens only what the guard let through, with every key on its way seen
// as itself (UnlinkedKey): for a value command the key it names, for a
// key command the key that holds the key it names. Every value deletion,
// value write and key deletion the program makes goes through one and is
// told to the run's report once, as it happens, after what it takes is on
// the undo file when there is one (UndoRecord.h). The read-only forms
// (WouldGo.h) open the same key the same way and change nothing.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "actions/RegistryGuard.h"
#include "actions/RegistryLinks.h"
#include "script/CommandOutcome.h"

namespace ovrin {

// Why a change was not made with an undo file on (UndoRecord.h): what it
// would take could not be put on the file first.
extern const char kNotInUndoFile[];

class GuardedKey {
public:
    // A value command's key. The commands open it with full access; the
    // rewrite of a list value's data alone asks for write access only.
    GuardedKey(HKEY root, const std::string& path, REGSAM access = KEY_ALL_ACCESS);
    // A key command's key: the key that holds it is held open for reading.
    explicit GuardedKey(const DeletableKey& key);
    GuardedKey(const GuardedKey&) = delete;
    GuardedKey& operator=(const GuardedKey&) = delete;

    // Null when the guard refused, or when the key did not open.
    HKEY Handle() const { return key_ ? key_->Handle() : nullptr; }
    // The guard's refusal, or the link on the way at which the key stayed closed.
    const KeyVerdict& Why() const { return why_; }
    // The path the guard cleaned; for a key command, its name in the key held open.
    const std::string& Path() const { return path_; }
    const std::string& Name() const { return name_; }

    // The key as reports name it; one of its values; an entry of a list value.
    std::string Text() const { return KeyText(root_, path_); }
    std::string ValueText(const std::string& name) const;
    std::string EntryText(const std::string& name, const std::string& item) const;

    // Whether `name` is a value of the system's own set (SystemSet.h),
    // which no command deletes.
    bool IsSystemValue(const std::string& name) const;
    // Told as removed, not there, or left with the error; `told` names the
    // item for the report (the value itself when empty). A value of the
    // system's own is told as refused and stays.
    bool DeleteValue(const std::string& name, const std::string& told = std::string()) const;
    // RegSetValueExA replaces data and type in one step: a write that fails
    // leaves the old data. Told as `done`, or as left, not written.
    bool WriteValue(const std::string& name, DWORD type, const BYTE* data, DWORD size, Outcome done,
                    const std::string& told = std::string()) const;

    // A key command's deletions (RegistryDelete.cpp), told once for the
    // key it names: the key with all it holds, or the keys of its tree that
    // hold nothing (16 when the named key stays, else 0).
    void DeleteTree() const;
    int DeleteTreeIfEmpty() const;

private:
    HKEY root_;
    std::string path_;  // cleaned
    std::string name_;
    KeyVerdict why_;
    std::optional<UnlinkedKey> key_;
};

}  // namespace ovrin

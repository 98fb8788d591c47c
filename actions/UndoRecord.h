// The registry's state before each change, for the undo file (/undo FILE):
// the guarded key (GuardedKey) hands each value and key tree here before
// it deletes or rewrites it, and goes on only when what it held is on the
// file. Without an undo file every record is granted at once.
#pragma once

#include <windows.h>

#include <string>

namespace ovrin {

// Where the records go: the undo file, which the program opens.
class UndoSink {
public:
    virtual ~UndoSink() = default;
    // Appends whole blocks in one write; true only when all of it is on the file.
    virtual bool Append(const std::string& blocks) = 0;
    // What the file cannot hold, or a record that failed, for the log.
    virtual void Note(const std::string& text) = 0;
};

// Null (the default): no undo file. Setting one forgets what was recorded.
void SetUndoSink(UndoSink* sink);
bool UndoFileOn();

// The name regedit reads for the root a key was opened under: the five
// predefined roots by their own names, another user's hive that /allusers
// reached as "HKEY_USERS\S-1-5-21-..." (RootKeyText). A namer, set by
// whoever opens hives of another kind, is asked first; it returns the
// empty text for a root it does not know.
using UndoRootNamer = std::string (*)(HKEY root);
void SetUndoRootNamer(UndoRootNamer namer);
// Empty for a root no one can name: nothing under it can be recorded.
std::string UndoRootName(HKEY root);

// The key `name` below the open `parent`, with all its subkeys and values,
// before it is deleted; `root` and `path` say where it lies as the script
// named it. A link key is not followed (its deletion leaves the target);
// regedit cannot make one again, so it is only noted. False when the
// file is on and the tree is not all on it: then nothing may be deleted.
bool RecordKeyTree(HKEY parent, const std::string& name, HKEY root, const std::string& path);

// The value `valueName` of the open `key` (root and path as above) before
// it is deleted or written. A value that is not there yet is nothing to
// keep; when a write makes it, that is noted in the log: a REGEDIT4 file cannot delete a value. False
// when the file is on and the value is not on it.
enum class ValueChange { Delete, Write };
bool RecordValue(HKEY key, HKEY root, const std::string& path, const std::string& valueName, ValueChange change);

}  // namespace ovrin

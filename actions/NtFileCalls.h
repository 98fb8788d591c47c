// The few ntdll calls the file actions make where the Windows API offers
// no cheaper way: the file index without the volume, the name of an
// opened object, an open relative to a folder held open, and the
// deletion and attribute reset on a handle. Every NT version's ntdll has
// them; the platform (Platform.h) looks them up by name, so the 95
// family, which has none, gets null entries and the callers take the
// Windows API's way.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ovrin {

struct NtIoStatus {
    LONG status;
    ULONG_PTR information;
};

// Null when the system has no such call.
using NtQueryInformationFileCall = LONG(NTAPI*)(HANDLE, NtIoStatus*, void*, ULONG, int);
NtQueryInformationFileCall NtQueryInformationFileEntry();

// The NT form of the object's name ("\??\C:\..." under Wine), empty when
// the system gives none.
std::wstring NtObjectName(HANDLE handle);

// That name without "\??\" and without a trailing backslash: under Wine
// the path the object has after every link was followed.
std::wstring NtFinalPath(HANDLE handle);

// Opens `name`, one component, in the folder held open by `folder`, as
// CreateFileA would with OPEN_EXISTING and all sharing: a file, or with
// `isFolder` a folder (then listable when `access` asks for it).
// INVALID_HANDLE_VALUE with the error in GetLastError when it does not
// open or the system has no such call.
HANDLE OpenInFolder(HANDLE folder, const std::wstring& name, ACCESS_MASK access, bool isFolder);

// `name` in the ANSI code page as the system holds such names; empty when
// it does not convert exactly.
std::wstring WideFromAnsi(const std::string& name);

// `text` in the ANSI code page, '?' for what it cannot spell, as the ANSI
// calls give names; empty when it does not convert.
std::string AnsiFromWide(const std::wstring& text);

// One entry of a folder as the system lists it.
struct NtFolderEntry {
    std::wstring name;
    std::wstring shortName;  // empty when the system gives none
    DWORD attributes;
};

// Every entry of the folder open in `folder` with FILE_LIST_DIRECTORY,
// "." and ".." included, in the system's order; false when it cannot be
// read to its end.
bool ReadFolderEntries(HANDLE folder, std::vector<NtFolderEntry>& entries);

// The file or empty folder opened with DELETE access goes when its last
// handle closes; a folder that is not empty gives ERROR_DIR_NOT_EMPTY.
bool MarkForDeletion(HANDLE file);

// FILE_ATTRIBUTE_NORMAL set on the file opened with FILE_WRITE_ATTRIBUTES,
// its times unchanged.
bool ResetAttributesOf(HANDLE file);

}  // namespace ovrin

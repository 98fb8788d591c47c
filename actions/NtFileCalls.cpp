#include "actions/NtFileCalls.h"

#include <cstring>

#include "actions/Platform.h"

namespace ovrin {

namespace {

// Has the layout of the system's UNICODE_STRING, so the order and width of the fields must stay.
// The text needs no closing zero, because length alone says where it ends.
struct NtCountedText {
    USHORT length;  // in bytes
    USHORT maximumLength;
    PWSTR buffer;
};

// Has the layout of OBJECT_ATTRIBUTES. With rootDirectory set, objectName is looked up relative to
// that folder and must not begin with a backslash.
struct NtObjectAttributes {
    ULONG length;
    HANDLE rootDirectory;
    NtCountedText* objectName;
    ULONG attributes;
    void* securityDescriptor;
    void* securityQualityOfService;
};

const ULONG kCaseInsensitive = 0x40;        // OBJ_CASE_INSENSITIVE
const ULONG kFileOpen = 1;                  // FILE_OPEN
const ULONG kDirectoryFile = 0x1;           // FILE_DIRECTORY_FILE
const ULONG kNonDirectoryFile = 0x40;       // FILE_NON_DIRECTORY_FILE
const ULONG kOpenForBackupIntent = 0x4000;  // FILE_OPEN_FOR_BACKUP_INTENT
const ULONG kSynchronousIo = 0x20;          // FILE_SYNCHRONOUS_IO_NONALERT
const ULONG kOpenReparsePoint = 0x200000;   // FILE_OPEN_REPARSE_POINT
const int kObjectNameInformation = 1;
const int kFileBasicInformation = 4;
const int kFileDispositionInformation = 13;
const int kFileBothDirectoryInformation = 3;
const LONG kNoMoreFiles = static_cast<LONG>(0x80000006);  // STATUS_NO_MORE_FILES

// FILE_BOTH_DIR_INFORMATION, as far as it is read.
const std::size_t kNextEntryOffset = 0;
const std::size_t kAttributesOffset = 56;
const std::size_t kNameLengthOffset = 60;
const std::size_t kShortNameLengthOffset = 68;
const std::size_t kShortNameOffset = 70;
// The long name starts right behind the fixed short-name area: 70 + 24 = 94.
const std::size_t kNameOffset = 94;
const std::size_t kShortNameBytes = 24;

using CreateFileCall = LONG(NTAPI*)(HANDLE*, ACCESS_MASK, NtObjectAttributes*, NtIoStatus*, LARGE_INTEGER*, ULONG,
                                    ULONG, ULONG, ULONG, void*, ULONG);
using SetInformationFileCall = LONG(NTAPI*)(HANDLE, NtIoStatus*, void*, ULONG, int);
using QueryObjectCall = LONG(NTAPI*)(HANDLE, int, void*, ULONG, ULONG*);
using QueryDirectoryFileCall = LONG(NTAPI*)(HANDLE, HANDLE, void*, void*, NtIoStatus*, void*, ULONG, int, BOOLEAN,
                                            NtCountedText*, BOOLEAN);
using StatusToErrorCall = ULONG(NTAPI*)(LONG);

const OptionalCalls& Calls() { return CurrentPlatform().calls; }

CreateFileCall CreateFileEntry() { return CallAs<CreateFileCall>(Calls().ntCreateFile); }

SetInformationFileCall SetInformationFileEntry() { return CallAs<SetInformationFileCall>(Calls().ntSetInformationFile); }

QueryObjectCall QueryObjectEntry() { return CallAs<QueryObjectCall>(Calls().ntQueryObject); }

QueryDirectoryFileCall QueryDirectoryFileEntry() { return CallAs<QueryDirectoryFileCall>(Calls().ntQueryDirectoryFile); }

// The caller reads why from GetLastError, as after the Windows API.
bool Succeeded(LONG status) {
    if (status >= 0) return true;
    const auto toError = CallAs<StatusToErrorCall>(Calls().rtlNtStatusToDosError);
    SetLastError(toError != nullptr ? toError(status) : ERROR_GEN_FAILURE);
    return false;
}

bool SetInformation(HANDLE file, void* information, ULONG size, int informationClass) {
    const SetInformationFileCall set = SetInformationFileEntry();
    if (set == nullptr) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return false;
    }
    NtIoStatus status = {};
    return Succeeded(set(file, &status, information, size, informationClass));
}

}  // namespace

NtQueryInformationFileCall NtQueryInformationFileEntry() {
    return CallAs<NtQueryInformationFileCall>(Calls().ntQueryInformationFile);
}

std::wstring NtObjectName(HANDLE handle) {
    const QueryObjectCall query = QueryObjectEntry();
    if (query == nullptr) return std::wstring();
    // A counted text and the name behind it; a path of any length the
    // walk builds fits.
    alignas(8) unsigned char buffer[sizeof(NtCountedText) + 2 * 2048];
    ULONG returned = 0;
    if (query(handle, kObjectNameInformation, buffer, sizeof buffer, &returned) < 0) return std::wstring();
    NtCountedText text;
    std::memcpy(&text, buffer, sizeof text);
    if (text.buffer == nullptr) return std::wstring();
    // The text lies in the local buffer, so it must be copied before returning. The length counts
    // bytes: 14 bytes make 7 characters.
    return std::wstring(text.buffer, text.length / sizeof(WCHAR));
}

std::wstring WideFromAnsi(const std::string& name) {
    const int length = static_cast<int>(name.size());
    // The first call measures, the second converts. With MB_ERR_INVALID_CHARS a malformed byte
    // sequence fails instead of being replaced, which could otherwise yield the name of a
    // different file.
    const int size = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name.data(), length, nullptr, 0);
    std::wstring wide(size > 0 ? size : 0, L'\0');
    if (size <= 0 || MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name.data(), length, &wide[0], size) != size) {
        return std::wstring();
    }
    return wide;
}

std::string AnsiFromWide(const std::wstring& text) {
    const int length = static_cast<int>(text.size());
    // No strict flag here: characters outside the code page are replaced, so two different names
    // can come out alike. Exact comparisons need the wide text.
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string ansi(size > 0 ? size : 0, '\0');
    if (size <= 0 || WideCharToMultiByte(CP_ACP, 0, text.data(), length, &ansi[0], size, nullptr, nullptr) != size) {
        return std::string();
    }
    return ansi;
}

std::wstring NtFinalPath(HANDLE handle) {
    std::wstring name = NtObjectName(handle);
    if (name.compare(0, 4, L"\\??\\") == 0) name.erase(0, 4);
    while (!name.empty() && name.back() == L'\\') name.pop_back();
    return name;
}

HANDLE OpenInFolder(HANDLE folder, const std::wstring& name, ACCESS_MASK access, bool isFolder) {
    const CreateFileCall create = CreateFileEntry();
    // The counted text holds its length in 16 bits: 32767 characters are 65534 bytes and fit,
    // while 32768 would be 65536 and wrap to 0.
    if (create == nullptr || name.empty() || name.size() > 32767) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return INVALID_HANDLE_VALUE;
    }
    NtCountedText text = {static_cast<USHORT>(name.size() * sizeof(WCHAR)),
                          static_cast<USHORT>(name.size() * sizeof(WCHAR)), const_cast<PWSTR>(name.c_str())};
    NtObjectAttributes attributes = {sizeof attributes, folder, &text, kCaseInsensitive, nullptr, nullptr};
    NtIoStatus status = {};
    HANDLE file = nullptr;
    // SYNCHRONIZE is added because synchronous I/O on the handle requires it. FILE_OPEN creates
    // nothing when the name is absent, and the reparse-point option opens a junction or symbolic
    // link itself rather than its target.
    const LONG result = create(&file, access | SYNCHRONIZE, &attributes, &status, nullptr, 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, kFileOpen,
                               (isFolder ? kDirectoryFile | kOpenForBackupIntent : kNonDirectoryFile) |
                                   kSynchronousIo | kOpenReparsePoint,
                               nullptr, 0);
    return Succeeded(result) ? file : INVALID_HANDLE_VALUE;
}

namespace {

// Copied bytewise, so the position in the buffer need not be aligned for a ULONG.
ULONG ReadUlong(const unsigned char* at) {
    ULONG value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

std::wstring ReadText(const unsigned char* at, std::size_t bytes) {
    std::wstring text(bytes / sizeof(WCHAR), L'\0');
    if (!text.empty()) std::memcpy(&text[0], at, text.size() * sizeof(WCHAR));
    return text;
}

// The entries of one answer; false when one does not fit in what came.
bool ReadAnswer(const unsigned char* buffer, std::size_t size, std::vector<NtFolderEntry>& entries) {
    for (std::size_t at = 0;;) {
        // The fixed part must fit before any of its fields is read; the name is checked
        // afterwards, once its length is known. An 8-byte name in an entry at 0 needs 94 + 8 = 102
        // bytes.
        if (at + kNameOffset > size) return false;
        const unsigned char* entry = buffer + at;
        const ULONG nameBytes = ReadUlong(entry + kNameLengthOffset);
        const std::size_t shortBytes = static_cast<unsigned char>(entry[kShortNameLengthOffset]);
        if (at + kNameOffset + nameBytes > size || shortBytes > kShortNameBytes) return false;
        // Entries added before a later one fails stay in the list, so after false the list must be
        // taken as incomplete.
        entries.push_back(NtFolderEntry{ReadText(entry + kNameOffset, nameBytes),
                                        ReadText(entry + kShortNameOffset, shortBytes),
                                        ReadUlong(entry + kAttributesOffset)});
        const ULONG next = ReadUlong(entry + kNextEntryOffset);
        if (next == 0) return true;
        // The offset counts from the current entry, not from the start of the buffer; the check at
        // the top of the loop then tests the new position.
        at += next;
    }
}

}  // namespace

bool ReadFolderEntries(HANDLE folder, std::vector<NtFolderEntry>& entries) {
    entries.clear();
    const QueryDirectoryFileCall query = QueryDirectoryFileEntry();
    if (query == nullptr) return false;
    std::vector<unsigned char> buffer(64 * 1024);
    // One call returns as many entries as the buffer takes, so the calls repeat until the system
    // reports the end. The first asks for a restart, which lets a handle that was listed before be
    // listed from the beginning again.
    for (bool first = true;; first = false) {
        NtIoStatus status = {};
        const LONG result = query(folder, nullptr, nullptr, nullptr, &status, buffer.data(),
                                  static_cast<ULONG>(buffer.size()), kFileBothDirectoryInformation, FALSE, nullptr,
                                  first ? TRUE : FALSE);
        // Must come before the test for negative results, since this status is negative as a LONG
        // as well. An end without a single answer before it counts as a failure, not as an empty
        // folder.
        if (result == kNoMoreFiles) return !first;
        if (result < 0 || status.information > buffer.size()) return false;
        if (!ReadAnswer(buffer.data(), status.information, entries)) return false;
    }
}

bool MarkForDeletion(HANDLE file) {
    BOOLEAN deleteFile = TRUE;
    return SetInformation(file, &deleteFile, sizeof deleteFile, kFileDispositionInformation);
}

bool ResetAttributesOf(HANDLE file) {
    struct {
        LARGE_INTEGER creation, lastAccess, lastWrite, change;  // zero: unchanged
        ULONG attributes;
    } basic = {};
    // Zero would mean unchanged for the attributes too, so clearing read-only, hidden and system
    // takes this explicit value.
    basic.attributes = FILE_ATTRIBUTE_NORMAL;
    return SetInformation(file, &basic, sizeof basic, kFileBasicInformation);
}

}  // namespace ovrin

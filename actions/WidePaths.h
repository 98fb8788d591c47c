// Names the ANSI code page cannot spell. The NT family holds every name in
// Unicode; the ANSI calls see such a name with '?' where a letter was, or
// with a look-alike the code page has ("best fit": L for the Polish L with
// stroke), which names another file or none. Where a name comes from
// outside the script (the command line's files and folder, the working
// folder), it is read wide and handed to the ANSI actions in a form that
// reaches the same object: its short (8.3) name. The wide calls are the
// platform's (Platform.h): the 95 family has none, and keeps the ANSI way.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace ovrin {

// `text` in the ANSI code page when it converts there and back unchanged
// (no default character, no look-alike); nullopt otherwise.
std::optional<std::string> ExactAnsi(const std::wstring& text);

// `text` for ANSI text such as the log: what the code page spells as it
// spells it, every other character as <U+XXXX> (a character beyond U+FFFF
// with its full number). No file name holds '<', so the form is never
// read as a name.
std::string FaithfulText(const std::wstring& text);

// The wide calls, where the platform has them; each fails soft as the call
// itself fails (empty text, INVALID_FILE_ATTRIBUTES, INVALID_HANDLE_VALUE)
// where it has not.
std::wstring WideCommandLine();
std::wstring WideCurrentDirectory();
std::wstring WideShortPath(const std::wstring& path);
std::wstring WideLongPath(const std::wstring& path);
DWORD WideFileAttributes(const std::wstring& path);
HANDLE CreateFileWide(const std::wstring& path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags);

// The ANSI path that reaches the file or folder `path`: its exact spelling,
// or else its short path where that spells exactly; nullopt where neither
// does (it is not there, or short names are off on its volume).
std::optional<std::string> ReachingAnsi(const std::wstring& path);

// A path for the log as the system holds it. A path the code page spells
// shows as it is; another as the ANSI path that reaches it with its own
// name after it in FaithfulText form: "C:\____~FVV (C:\<U+041F>...)",
// or the faithful name alone where no ANSI path reaches it.
std::string ShownPath(const std::wstring& path);

// The same for a path the ANSI actions hold (a short path, say): its long
// name where that holds letters the code page cannot spell.
std::string ShownAnsiPath(const std::string& path);

}  // namespace ovrin

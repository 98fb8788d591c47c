// A machine's snapshot for the draft's tables, the row of such a table
// (an installation, the lines its section must hold in order, the texts it
// must not hold) and the one check of a row: the drafted section, behind a
// first section, passes check without an error or a warning.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/cleanscript/DraftSection.h"
#include "tools/cleanscript/ScriptCheck.h"

namespace ovrin::cleanscript::test {

// Gives the draft's tests a machine to change and one check for a table row. A Machine starts with
// a small Windows installation in its Snapshot, and its chained methods append files, keys and
// values. ExpectDraft makes two of them from a DraftCase, lets the row's functions change them,
// drafts a section from both snapshots and compares its text with the row. At the end the section
// goes through CheckScript, which must report nothing.
inline const std::string kClass = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Class";
inline const std::string kCdrom = kClass + "\\{4D36E965-E325-11CE-BFC1-08002BE10318}";
inline const std::string kAppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";
inline const std::string kRun = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// Registry strings are stored with their closing zero, so Sz("2.0") is four bytes.
inline std::string Sz(const std::string& text) { return text + '\0'; }
// One zero ends each entry and one more the list: {"imapi"} gives seven bytes.
inline std::string Multi(const std::vector<std::string>& entries) {
    std::string data;
    for (const std::string& entry : entries) data += entry + '\0';
    return data + '\0';
}

// A machine as the snapshot of a Windows 98 with a CD-ROM drive sees it.
class Machine {
public:
    Machine() {
        s.windowsFolder = "C:\\WINDOWS";
        s.programsFolder = "C:\\WINDOWS\\Start Menu\\Programs";
        s.programFilesFolder = "C:\\Program Files";
        s.commonFilesFolder = "C:\\Program Files\\Common Files";
        s.fileRoots = {"C:\\WINDOWS", "C:\\Program Files"};
        s.keyRoots = {"HKEY_LOCAL_MACHINE\\SOFTWARE", "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services",
                      kClass, "HKEY_CURRENT_USER\\Software", "HKEY_CLASSES_ROOT"};
        for (const char* folder : {"C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM32", "C:\\WINDOWS\\Start Menu",
                                   "C:\\WINDOWS\\Start Menu\\Programs", "C:\\Program Files",
                                   "C:\\Program Files\\Common Files"}) {
            Folder(folder);
        }
        File("C:\\WINDOWS\\win.ini", 100);
        // In upper case, unlike the folders listed above.
        s.protectedFolders = {"C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM32", "C:\\WINDOWS\\START MENU\\PROGRAMS",
                              "C:\\PROGRAM FILES", "C:\\PROGRAM FILES\\COMMON FILES"};
        // The places where Pakrit in the family's tests puts its values; they are listed here
        // although the bare machine has neither.
        s.candidateSources = {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin\\Shared", "OutputPath", 1},
                              {"HKEY_LOCAL_MACHINE\\" + kAppPaths + "\\Pakrit.EXE", "", 2}};
        for (const std::string& key : s.keyRoots) Key(key);
        Key(kRun).Key("HKEY_CLASSES_ROOT\\CLSID").Key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes");
        Key("HKEY_LOCAL_MACHINE\\" + kAppPaths);
        Key(kCdrom).Value(kCdrom, "UpperFilters", 7, Multi({"imapi"}));
        Key(kCdrom + "\\0000").Value(kCdrom + "\\0000", "DriverDesc", 1, Sz("CD-ROM Drive"));
        Key("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Cdrom")
            .Value("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Cdrom", "Autorun", 4, std::string("\1\0\0\0", 4));
    }
    // Adds this one path: parents are not made and duplicates not noticed, so callers add a parent
    // themselves and ask Has first where it may exist.
    Machine& Folder(const std::string& path) {
        s.files.push_back({FileKind::Folder, path, 0x10, 0, 1});
        return *this;
    }
    Machine& File(const std::string& path, std::uint64_t size = 10) {
        s.files.push_back({FileKind::File, path, 0x20, size, 1});
        return *this;
    }
    // Compares exactly, case included, so a path must be spelled as it was added.
    bool Has(const std::string& path) const {
        for (const FileItem& item : s.files) {
            if (item.path == path) return true;
        }
        return false;
    }
    bool HasKey(const std::string& path) const {
        for (const KeyItem& key : s.keys) {
            if (key.path == path) return true;
        }
        return false;
    }
    Machine& Key(const std::string& path) {
        s.keys.push_back({path, false});
        return *this;
    }
    // Writing the same key and name again replaces type and data, as in a registry. The key itself
    // is not made; that takes a call of Key.
    Machine& Value(const std::string& key, const std::string& name, std::uint32_t type, const std::string& data) {
        for (ValueItem& value : s.values) {
            if (value.key == key && value.name == name) {
                value.type = type;
                value.data = data;
                return *this;
            }
        }
        s.values.push_back({key, name, type, data});
        return *this;
    }
    Snapshot s;
};

struct DraftCase {
    const char* name;
    std::function<void(Machine&)> install;
    DraftOptions options;
    std::vector<std::string> lines;   // in this order
    std::vector<std::string> absent;  // anywhere
    // Runs on the other machine than install does. What both should hold must be made in both.
    std::function<void(Machine&)> before = nullptr;  // what only BEFORE's machine shows
};

inline DraftOptions Product(const char* name, const char* shared = "") {
    DraftOptions options;
    options.product = name;
    options.shared = shared;
    return options;
}

// A closing line break adds no empty last line.
inline std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A text shorter than start compares unequal, so short lines need no check of their own.
inline bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

inline void ExpectDraft(const DraftCase& row, const FileReader& reader) {
    SCOPED_TRACE(row.name);
    Machine before;
    Machine after;
    if (row.before) row.before(before);
    row.install(after);
    const std::string section = DraftSection(before.s, after.s, row.options, reader);
    SCOPED_TRACE(section);
    const std::vector<std::string> lines = LinesOf(section);
    std::size_t next = 0;
    // next stays on the line it matched, so two entries that fit the same line are both satisfied
    // by it.
    for (const std::string& expected : row.lines) {
        while (next < lines.size() && !StartsWith(lines[next], expected)) ++next;
        EXPECT_LT(next, lines.size()) << "missing, or out of order: " << expected;
        // After a miss the search starts again at the top, so one missing line does not make the
        // later entries fail too.
        if (next == lines.size()) next = 0;
    }
    for (const std::string& absent : row.absent) EXPECT_EQ(std::string::npos, section.find(absent)) << absent;
    // The section is checked behind another one because a drafted section is not the script's
    // first.
    const CheckResult check = CheckScript("FILEKILLFOLDERE \"@A\\NOTHING\"\n" + section);
    EXPECT_EQ(0, check.errors);
    EXPECT_EQ(0, check.warnings);
    for (const Diagnostic& d : check.diagnostics) ADD_FAILURE() << d.line << ": " << d.text;
}

}  // namespace ovrin::cleanscript::test

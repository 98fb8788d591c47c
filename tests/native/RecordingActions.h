// Actions that record every call with its arguments, as one line each, and
// answer probes from a table of calls that find their trace.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "script/CleanupActions.h"

namespace ovrin::test {

// A test fills present and versions, runs a script against this object and then compares calls.
// Nothing here touches the disk or the registry. Commands go through Record, yes-or-no questions
// through Probe, and both build their line with Call, so one spelling serves for expected calls
// and for probe answers.
class RecordingActions : public CleanupActions {
public:
    // Holds commands and probes together in the order they came. It grows until a test clears it,
    // for example between a run and its replay.
    std::vector<std::string> calls;
    // An entry must equal the recorded line to the letter, such as
    // RegKeyRemains(HKCU,SOFTWARE\TAVIK). Another case or a blank after a comma makes the probe
    // answer 0.
    std::set<std::string> present;              // probe calls that answer 1
    // Keyed by the bare file argument, not by a call line as in present.
    std::map<std::string, std::string> versions; // file -> version text

    void DeleteFileInFolder(const std::string& f, const std::string& n) override { Record("DeleteFileInFolder", {f, n}); }
    void DeleteFolderTree(const std::string& f) override { Record("DeleteFolderTree", {f}); }
    void DeleteFolderIfEmpty(const std::string& f) override { Record("DeleteFolderIfEmpty", {f}); }
    void RenameFileInFolder(const std::string& f, const std::string& c, const std::string& n) override {
        Record("RenameFileInFolder", {f, c, n});
    }
    int FolderHasEntries(const std::string& f) override { return Probe("FolderHasEntries", {f}); }
    int FolderHasFile(const std::string& f, const std::string& n) override { return Probe("FolderHasFile", {f, n}); }

    void DeleteRegValue(RootKey r, const std::string& p, const std::string& n) override {
        Record("DeleteRegValue", {Root(r), p, n});
    }
    void DeleteRegKeyTree(RootKey r, const std::string& p) override { Record("DeleteRegKeyTree", {Root(r), p}); }
    // Recorded as a command, not asked as a probe, so an entry in present does not change the
    // answer 0.
    int DeleteRegKeyTreeIfEmpty(RootKey r, const std::string& p) override {
        Record("DeleteRegKeyTreeIfEmpty", {Root(r), p});
        return 0;
    }
    void RemoveMultiStringItem(RootKey r, const std::string& p, const std::string& v, const std::string& i) override {
        Record("RemoveMultiStringItem", {Root(r), p, v, i});
    }
    void DeleteDriverSubkeys(RootKey r, const std::string& p, const std::string& v, const std::string& m) override {
        Record("DeleteDriverSubkeys", {Root(r), p, v, m});
    }
    void SetRegValue(RootKey r, const std::string& p, const std::string& v, const std::string& d) override {
        Record("SetRegValue", {Root(r), p, v, d});
    }
    int RegValueExists(RootKey r, const std::string& p, const std::string& n) override {
        return Probe("RegValueExists", {Root(r), p, n});
    }
    int RegKeyExists(RootKey r, const std::string& p) override { return Probe("RegKeyExists", {Root(r), p}); }

    // The remains probes record names of their own, so an entry for RegKeyExists does not answer
    // RegKeyRemains for the same key.
    int RegKeyRemains(RootKey r, const std::string& p) override { return Probe("RegKeyRemains", {Root(r), p}); }
    int RegValueRemains(RootKey r, const std::string& p, const std::string& n) override {
        return Probe("RegValueRemains", {Root(r), p, n});
    }
    int DriverSubkeysRemain(RootKey r, const std::string& p, const std::string& v, const std::string& m) override {
        return Probe("DriverSubkeysRemain", {Root(r), p, v, m});
    }
    int MultiStringItemRemains(RootKey r, const std::string& p, const std::string& v, const std::string& i) override {
        return Probe("MultiStringItemRemains", {Root(r), p, v, i});
    }

    void UnregisterServer(const std::string& f) override { Record("UnregisterServer", {f}); }
    void CallRemoveDevice(const std::string& f) override { Record("CallRemoveDevice", {f}); }
    std::string GetFileVersionText(const std::string& f) override {
        Record("GetFileVersionText", {f});
        // find leaves the table as it was, where operator[] would add an empty entry for each
        // unknown file.
        auto found = versions.find(f);
        return found == versions.end() ? std::string() : found->second;
    }

    // Joins the arguments with bare commas: DeleteRegValue with HKCU, A and B gives
    // DeleteRegValue(HKCU,A,B), and no arguments give an empty pair of parentheses. Tests compare
    // against this text, so changing the format breaks their expected lines.
    static std::string Call(const std::string& name, const std::vector<std::string>& args) {
        std::string line = name + "(";
        for (std::size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + args[i];
        return line + ")";
    }

private:
    // Gives the short root names used in call lines. RootKey::None leaves the switch and becomes
    // null, so a call without a root is still recorded.
    static std::string Root(RootKey root) {
        switch (root) {
        case RootKey::LocalMachine: return "HKLM";
        case RootKey::CurrentUser: return "HKCU";
        case RootKey::ClassesRoot: return "HKCR";
        case RootKey::Users: return "HKU";
        case RootKey::CurrentConfig: return "HKCC";
        case RootKey::None: break;
        }
        return "null";
    }
    void Record(const std::string& name, const std::vector<std::string>& args) { calls.push_back(Call(name, args)); }
    int Probe(const std::string& name, const std::vector<std::string>& args) {
        std::string line = Call(name, args);
        // Recorded before the answer is looked up, so a probe that finds nothing shows in calls
        // too.
        calls.push_back(line);
        return present.count(line) ? 1 : 0;
    }
};

}  // namespace ovrin::test

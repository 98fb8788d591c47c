#include "actions/CheckedPath.h"

#include <windows.h>

#include "actions/MicrosoftFiles.h"
#include "actions/WindowsGuardedFiles.h"
#include "actions/PathLinks.h"
#include "actions/ProbePass.h"
#include "actions/ProtectedFolder.h"
#include "script/CommandOutcome.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

bool EndsInDotOrBlank(const std::string& name) {
    return !name.empty() && (name.back() == '.' || name.back() == ' ');
}

bool HasControlOrReserved(const std::string& name) {
    for (std::size_t pos = 0; pos < name.size(); pos = NextCharAnsi(name, pos)) {
        if (NextCharAnsi(name, pos) != pos + 1) continue;
        const unsigned char c = static_cast<unsigned char>(name[pos]);
        if (c < 0x20 || c == '"' || c == '<' || c == '>' || c == '|') return true;
    }
    return false;
}

bool IsFolderPath(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A refusal is told to the caller that asked why and to the run's report.
void Tell(GuardVerdict* why, const GuardVerdict& verdict, const std::string& path) {
    if (why != nullptr) *why = verdict;
    if (verdict.Refused()) ReportOutcome(Outcome::Refused, path, verdict.Describe());
}

}  // namespace

std::string GuardVerdict::Describe() const {
    if (path != PathRefusal::None) return DescribeRefusal(path);
    if (name != FileNameRefusal::None) return DescribeRefusal(name);
    if (protectedFolder) return "a protected folder";
    if (namesAFolder) return "the file name names a folder";
    if (linkOnTheWay) return "a link or junction on the way: the path leads elsewhere";
    if (fileIsLink) return "the file is a link, and deleting it would delete its target";
    if (systemFile) return "a file of the system's own";
    if (microsoftFile) return "in the Windows folder, a file Microsoft made, which every program may share";
    if (!microsoftIn.empty()) {
        return "the tree holds " + microsoftIn + ", a file Microsoft made in the Windows folder, which every "
               "program may share";
    }
    if (windowsGuarded) return "a file Windows itself guards";
    if (!guardedIn.empty()) return "the tree holds " + guardedIn + ", a file Windows itself guards";
    return "allowed";
}

namespace {

// One component that names one entry of its folder, though a device's
// name reaches that entry only through a handle of the folder.
bool IsJoinableName(const std::string& name) {
    const FileNameRefusal refusal = RefuseFileName(name);
    return (refusal == FileNameRefusal::None || refusal == FileNameRefusal::DeviceName) && !EndsInDotOrBlank(name) &&
           !HasControlOrReserved(name);
}

}  // namespace

bool IsCleanEntryName(const std::string& name) { return IsJoinableName(name) && !IsDeviceName(name); }

namespace {

std::optional<std::string> PlainFolder(const std::string& folder, bool withLast, WayAttributes* known,
                                       GuardVerdict* why) {
    GuardVerdict verdict;
    verdict.path = RefusePath(folder);
    std::string tidy;
    if (!verdict.Refused()) {
        tidy = TidyPath(folder);
        verdict.linkOnTheWay = WayHoldsLink(tidy, withLast, known);
    }
    Tell(why, verdict, folder);
    if (verdict.Refused()) return std::nullopt;
    return tidy;
}

}  // namespace

// Within a probe pass the way is read as the pass has seen it: the probes
// change nothing. A folder that may be removed is always looked at anew.
std::optional<CheckedPath> PathGuard::Folder(const std::string& folder, GuardVerdict* why) {
    std::optional<std::string> tidy = PlainFolder(folder, true, ProbePass::Current(), why);
    if (!tidy) return std::nullopt;
    return CheckedPath(std::move(*tidy));
}

std::optional<CheckedPath> PathGuard::RemovableFolder(const std::string& folder, GuardVerdict* why) {
    std::optional<std::string> tidy = PlainFolder(folder, false, nullptr, why);
    if (!tidy) return std::nullopt;
    std::optional<CheckedPath> checked = CheckedPath(std::move(*tidy));
    GuardVerdict verdict;
    verdict.protectedFolder = IsProtectedFolder(checked->Text());
    if (!verdict.protectedFolder && LiesInWindowsFolder(checked->Text())) {
        verdict.microsoftIn = FirstMicrosoftFileIn(checked->Text());
    }
    if (!verdict.Refused()) verdict.guardedIn = FirstWindowsGuardedFileIn(checked->Text());
    if (!verdict.Refused()) return checked;
    Tell(why, verdict, checked->Text());
    return std::nullopt;
}

std::optional<CheckedPath> PathGuard::FileIn(const CheckedPath& folder, const std::string& name, GuardVerdict* why) {
    GuardVerdict verdict;
    verdict.name = RefuseFileName(name);
    if (!verdict.Refused()) verdict.path = RefusePath(folder.Text() + "\\" + name);
    if (!verdict.Refused()) verdict.namesAFolder = IsFolderPath(folder.Text() + "\\" + name);
    if (!verdict.Refused()) {
        verdict.fileIsLink = DisguisedFileLinks(folder.Text()).IsLink(folder.Text() + "\\" + name, name);
    }
    Tell(why, verdict, folder.Text() + "\\" + name);
    if (verdict.Refused()) return std::nullopt;
    return CheckedPath(folder.Text() + "\\" + name);
}

std::optional<CheckedPath> PathGuard::RemovableFile(const CheckedPath& folder, const std::string& name,
                                                   GuardVerdict* why) {
    std::optional<CheckedPath> file = FileIn(folder, name, why);
    if (!file) return file;
    GuardVerdict verdict;
    verdict.systemFile = IsSystemFileIn(folder.Text(), name);
    verdict.microsoftFile = !verdict.systemFile && LiesInWindowsFolder(folder.Text()) &&
                            NamesMicrosoftAsMaker(file->Text());
    verdict.windowsGuarded = !verdict.Refused() && WindowsGuardsFile(file->Text());
    if (!verdict.Refused()) return file;
    Tell(why, verdict, file->Text());
    return std::nullopt;
}

std::optional<CheckedPath> PathGuard::Entry(const CheckedPath& top, const CheckedPath& folder,
                                            const std::string& name) {
    if (!IsJoinableName(name)) return std::nullopt;
    std::string joined = folder.Text() + "\\" + name;
    // Follows from the clean name; checked anyway, since a path outside
    // the tree is the one fault this walk must never make.
    if (joined.compare(0, top.Text().size() + 1, top.Text() + "\\") != 0) return std::nullopt;
    // A listed entry with a device's name is a file the walk reaches
    // through the folder it holds (Wine); a call by path reaches the device
    // and fails, and the entry is left with that reason.
    const PathRefusal refusal = RefusePath(joined);
    if (refusal != PathRefusal::None && !(refusal == PathRefusal::DeviceName && IsDeviceName(name))) {
        return std::nullopt;
    }
    return CheckedPath(std::move(joined));
}

// The relative name: the ANSI calls resolve it against the working
// directory as the system holds it, also when the code page cannot spell
// that folder's full path (GetCurrentDirectoryA then gives '?' for each
// character it lacks). The loader opens the script by its bare name, so
// both look in the same place.
std::optional<CheckedPath> PathGuard::WorkingFolder() { return CheckedPath("."); }

}  // namespace ovrin

#include "tools/cleanscript/DraftFamily.h"

#include "script/ScriptText.h"
#include "tools/cleanscript/SnapshotDiff.h"

namespace ovrin::cleanscript::drafting {

namespace {

constexpr std::uint32_t kSz = 1;
constexpr std::uint32_t kExpandSz = 2;
constexpr char kSoftware[] = "\\SOFTWARE\\";

std::string CutComponents(std::string text, int count) {
    while (!text.empty() && text.back() == '\\') text.pop_back();
    for (int i = 0; i < count && !text.empty(); ++i) text = ParentPath(text);
    return text;
}

// The text of the candidate's value, as the tool reads it.
std::string SourceText(const Snapshot& snapshot, const CandidateSource& source) {
    const std::string identity = UpperCopy(source.key + "\n" + source.value);
    for (const ValueItem& value : snapshot.values) {
        if ((value.type == kSz || value.type == kExpandSz) && ValueIdentity(value) == identity) {
            return value.data.substr(0, value.data.find('\0'));
        }
    }
    return std::string();
}

}  // namespace

DraftFamily::DraftFamily(const Snapshot& before, const Snapshot& after, const std::string& product)
    : product_(UpperCopy(product)) {
    for (const Snapshot* snapshot : {&before, &after}) {
        AddFolder(snapshot->installFolder);
        for (const std::string& folder : snapshot->installFolderCandidates) AddFolder(folder);
        for (const CandidateSource& source : snapshot->candidateSources) FromSource(*snapshot, source);
    }
}

std::string DraftFamily::Key(const std::string& path) { return UpperCopy(path); }

void DraftFamily::AddFolder(const std::string& folder) {
    if (!folder.empty()) folders_.insert(Key(CutComponents(folder, 0)));
}

// The key of a candidate that names a folder itself (the shared key, cut
// once) is the family's, with every key above it below SOFTWARE; its
// vendor's name (the key below SOFTWARE) names the family's folders and
// the user's key. A candidate cut twice names a product's program: its
// key is that product's own.
void DraftFamily::FromSource(const Snapshot& snapshot, const CandidateSource& source) {
    const std::string text = SourceText(snapshot, source);
    AddFolder(CutComponents(text, source.cut));
    const std::string upper = UpperCopy(source.key);
    const std::size_t software = upper.find(kSoftware);
    if (software == std::string::npos) return;
    const std::size_t below = software + sizeof kSoftware - 1;
    for (std::string key = ParentPath(source.key); key.size() > below; key = ParentPath(key)) keys_.insert(Key(key));
    if (source.cut != 1) return;
    keys_.insert(Key(source.key));
    if (!text.empty()) {
        AddFolder(text);
        sharedFolders_.push_back(CutComponents(text, 0));
    }
    const std::string vendor = source.key.substr(below, source.key.find('\\', below) - below);
    if (vendor.empty()) return;
    keys_.insert(Key("HKEY_CURRENT_USER\\Software\\" + vendor));
    for (const std::string* folder : {&snapshot.programFilesFolder, &snapshot.commonFilesFolder,
                                      &snapshot.programsFolder, &snapshot.userProgramsFolder}) {
        if (!folder->empty()) AddFolder(*folder + "\\" + vendor);
    }
}

bool DraftFamily::NamesProduct(const std::string& name) const {
    return !product_.empty() && UpperCopy(name).find(product_) != std::string::npos;
}

}  // namespace ovrin::cleanscript::drafting

#include "tools/cleanscript/Drafter.h"

#include <algorithm>

#include "script/SystemOwnFolders.h"
#include "tools/cleanscript/DraftCheck.h"

namespace ovrin::cleanscript::drafting {

namespace {

const char* const kProfilesFolders[] = {"USERS", "DOCUMENTS AND SETTINGS", "PROFILES"};

// The folder of the user's programs lies in the user's profile, which lies
// in the profiles folder: C:\users\NAME, C:\WINDOWS\Profiles\NAME.
std::string UserProfile(const std::string& userPrograms) {
    for (std::string folder = userPrograms; !ParentPath(folder).empty(); folder = ParentPath(folder)) {
        const std::string above = UpperCopy(LastComponent(ParentPath(folder)));
        for (const char* profiles : kProfilesFolders) {
            if (above == profiles) return folder;
        }
    }
    return std::string();
}

}  // namespace

Drafter::Drafter(const Snapshot& before, const Snapshot& after, const DraftOptions& options, const FileReader& readFile)
    : before_(before), after_(after), options_(options), readFile_(readFile),
      diff_(DiffSnapshots(before, after)), family_(before, after, options.product), protected_(names_),
      newFiles_(UpperFilePath), newInFolder_(UpperFileParent), newKeys_(UpperKeyPath), newInKey_(UpperKeyParent) {
    const std::string install = options.installFolder.empty() ? after.installFolder : options.installFolder;
    folders_ = {{"@W", after.windowsFolder}, {"@A", install}, {"@C", after.programsFolder}};
    for (const char* system : {"\\SYSTEM", "\\SYSTEM32"}) {
        if (!after.windowsFolder.empty()) sharedFolders_.push_back(after.windowsFolder + system);
    }
    if (!after.commonFilesFolder.empty()) sharedFolders_.push_back(after.commonFilesFolder);
    for (const std::string& folder : family_.SharedFolders()) sharedFolders_.push_back(folder);
    AddProtectedFolders();
    userProfile_ = UserProfile(after.userProgramsFolder);
    newFiles_.Reserve(diff_.newFiles.size());
    newInFolder_.Reserve(diff_.newFiles.size());
    for (const FileItem* item : diff_.newFiles) {
        newFiles_.Insert(*item);
        newInFolder_.Insert(*item);
    }
    newKeys_.Reserve(diff_.newKeys.size());
    newInKey_.Reserve(diff_.newKeys.size());
    for (const KeyItem* key : diff_.newKeys) {
        newKeys_.Insert(*key);
        newInKey_.Insert(*key);
    }
    // The values the draft reads: those of new keys, and of the device
    // classes' subkeys that were there before.
    for (const ValueItem* value : diff_.newValues) {
        const std::string key = UpperCopy(value->key);
        if (newKeys_.Contains(key)) valuesOf_[key].push_back(value);
    }
    for (const ValueItem& value : before.values) {
        if (UpperCopy(ParentPath(ParentPath(value.key))) == kClassKey) oldValuesOf_[UpperCopy(value.key)].push_back(&value);
    }
}

// In the paths' order, as the differences list them.
std::vector<const FileItem*> Drafter::NewInFolder(const std::string& path) const {
    std::vector<const FileItem*> items;
    newInFolder_.ForEach(UpperCopy(path), [&](const FileItem& item) { items.push_back(&item); });
    std::stable_sort(items.begin(), items.end(),
                     [](const FileItem* a, const FileItem* b) { return LessByUpperPath(a->path, b->path); });
    return items;
}

std::vector<const KeyItem*> Drafter::NewInKey(const std::string& path) const {
    std::vector<const KeyItem*> keys;
    newInKey_.ForEach(UpperCopy(path), [&](const KeyItem& key) { keys.push_back(&key); });
    std::stable_sort(keys.begin(), keys.end(),
                     [](const KeyItem* a, const KeyItem* b) { return LessByUpperPath(a->path, b->path); });
    return keys;
}

// A snapshot of an older cleanscript lists neither the folders the tool
// protects nor where it reads the install-folder candidates.
void Drafter::OlderSnapshot() {
    if (after_.protectedFolders.empty()) {
        Mark("unsure", "AFTER lists none of the folders the tool protects (an older cleanscript took it): the "
                       "draft knows only the Windows, programs, Program Files and Common Files folders and what "
                       "Windows keeps in them");
    }
    if (after_.candidateSources.empty()) {
        Mark("unsure", "AFTER does not say where the tool reads the install-folder candidates (an older "
                       "cleanscript took it): the family's keys are told only by the product's name below them");
    }
}

std::string Drafter::Run() {
    OlderSnapshot();
    InstallerProducts();
    Components();
    Files();
    Keys();
    Values();
    Changes();
    return Write();
}

// A path in the profile of the user who installed, that no placeholder
// reaches: its text holds that user's name.
bool Drafter::PerUser(const std::string& path) const {
    return PathWithin(path, userProfile_) && !PathWithin(path, after_.programsFolder) &&
           !PathWithin(path, folders_[1].folder);
}

bool Drafter::LooksShared(const std::string& path) const {
    for (const std::string& folder : sharedFolders_) {
        if (PathWithin(path, folder) && UpperCopy(path) != UpperCopy(folder)) return true;
    }
    return false;
}

// Inside a walked root, and not inside what BEFORE could not read.
bool Drafter::LookedAtBefore(const std::string& path, const std::vector<std::string>& roots) const {
    // Unread folders are tested first so that they overrule the roots. The unread folder itself
    // was seen, only its contents were not, hence the test for equality.
    for (const std::string& unread : before_.unread) {
        if (PathWithin(path, unread) && UpperCopy(path) != UpperCopy(unread)) return false;
    }
    for (const std::string& root : roots) {
        if (PathWithin(path, root)) return true;
    }
    return false;
}

// The folders the tool protects on AFTER's machine, as its snapshot lists
// them, and those that Windows keeps in the folders the snapshot names, for
// a snapshot that lists none: the tool never removes one, nor one that
// holds one, so what is in them goes item by item.
void Drafter::AddProtectedFolders() {
    std::vector<std::string> folders = after_.protectedFolders;
    for (const std::string* folder : {&after_.windowsFolder, &after_.programsFolder, &after_.userProgramsFolder,
                                      &after_.programFilesFolder, &after_.commonFilesFolder}) {
        if (!folder->empty()) folders.push_back(*folder);
    }
    AddOwnFolders(after_.windowsFolder, kWindowsOwnFolders, folders);
    for (const char* system : {"\\SYSTEM", "\\SYSTEM32"}) {
        if (!after_.windowsFolder.empty()) AddOwnFolders(after_.windowsFolder + system, kSystemOwnFolders, folders);
    }
    AddSystemSetFolders({after_.windowsFolder, after_.programFilesFolder, after_.commonFilesFolder}, folders);
    for (const std::string& folder : folders) protected_.Add(folder);
}

// Every new folder or key above one whose own name holds the product's.
void Drafter::IndexHolders(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (!family_.NamesProduct(LastComponent(path))) continue;
        for (std::string above = ParentPath(path); !above.empty(); above = ParentPath(above)) {
            if (!holdsProduct_.insert(UpperCopy(above)).second) break;
        }
    }
}

// The family's own and whatever holds the product's own is a parent; what
// names the product goes whole; inside a parent, what cannot be told for
// the product's (a sibling of its folder, or one of several new ones) is
// a note, and so is a new vendor's folder or key with several new ones
// in it and no product's name. A lone Shared goes with the family's parent
// above it, as the tool's FILEKILLFOLDERE and REGKILLKEYE take it.
Placing Drafter::Judge(const std::string& path, Under under, std::size_t newSubitems, std::size_t siblings,
                       bool atVendorLevel) const {
    const bool family = family_.IsFamilyFolder(path) || family_.IsFamilyKey(path);
    const bool names = family_.NamesProduct(LastComponent(path));
    if (under != Under::Nothing && LastComponent(path) == "Shared" && !names) return Placing::Covered;
    if (family || (!names && holdsProduct_.count(UpperCopy(path)) != 0)) return Placing::Parent;
    if (names) return Placing::Whole;
    if (under == Under::Family && siblings == 1) return Placing::Whole;
    if (under != Under::Nothing) return Placing::Unknown;
    if (atVendorLevel && newSubitems >= 2) return Placing::Unknown;
    return Placing::Whole;
}

// A command from its keyword and tokens, into the product's group or,
// for what looks shared, the shared section's (or a comment).
void Drafter::Add(Group group, bool shared, const char* keyword, const std::vector<std::pair<std::string, bool>>& tokens) {
    // TokensReadBy counts the keyword too, so a command with two arguments must read three tokens.
    if (TokensReadBy(keyword) != static_cast<int>(tokens.size()) + 1) {
        Mark("unsure", std::string("the draft would write ") + keyword + " with the wrong number of arguments");
        return;
    }
    // The line is built apart from the groups, so a token that cannot be written leaves no half
    // command behind.
    std::string line = keyword;
    for (const auto& token : tokens) {
        if (!AppendToken(line, token.first, token.second)) {
            std::string text = keyword;
            for (const auto& t : tokens) text += " " + t.first;
            Mark("unsure", "no script token can hold a double quote or a control character: " + text);
            return;
        }
    }
    if (!shared) {
        product_.groups[group].push_back(line);
    } else if (!options_.shared.empty()) {
        shared_.groups[group].push_back(line);
    } else {
        Mark("shared", line);
    }
}

bool Drafter::ReadImage(const std::string& path, std::string& bytes) const {
    // The bytes may be filled even when the answer is false, as for a file above the limit, so
    // callers must go by the result.
    return readFile_ && readFile_(path, bytes) && bytes.size() <= kLargestImage;
}

void Drafter::AppendCommands(std::string& out, const Commands& commands) {
    for (int group = 0; group < kGroupCount; ++group) {
        const std::vector<std::string>& lines = commands.groups[group];
        if (group == kParentFolders || group == kParentKeys) {
            for (auto line = lines.rbegin(); line != lines.rend(); ++line) out += *line + "\n";
        } else {
            for (const std::string& line : lines) out += line + "\n";
        }
    }
}

std::string Drafter::Write() const {
    std::size_t size = options_.product.size() + options_.shared.size() + 16;
    for (const Commands* commands : {&product_, &shared_}) {
        for (const auto& group : commands->groups) {
            for (const std::string& line : group) size += line.size() + 1;
        }
    }
    for (const auto* notes : {&marks_, &noise_}) {
        for (const std::string& mark : *notes) size += mark.size() + 3;
    }
    std::string out;
    out.reserve(size);
    out += "-" + options_.product + "\n";
    AppendCommands(out, product_);
    const bool shared = !shared_.Empty();
    if (shared) {
        std::string line = "SC";
        AppendToken(line, options_.shared, true);
        out += line + "\n";
    }
    for (const std::string& mark : marks_) out += CommentLine(mark) + "\n";
    for (const std::string& mark : noise_) out += CommentLine(mark) + "\n";
    if (shared) {
        out += "\n-" + options_.shared + "\n";
        AppendCommands(out, shared_);
    }
    return out;
}
}  // namespace ovrin::cleanscript::drafting

namespace ovrin::cleanscript {

std::string RefuseSectionName(const std::string& name, bool shared) {
    // This test must come first: front() and back() need at least one character.
    if (name.empty()) return "it is empty";
    if (name.front() == ' ' || name.back() == ' ') return "it begins or ends with a blank";
    for (const char c : name) {
        if (c == '-' || c == '#' || c == '\t') return "it holds '-', '#' or a tab, which end a section name";
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and would
        // be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "it holds a control character";
        if (c == '"') return "it holds a double quote, which SC cannot name";
    }
    if (shared && !IsSharedSectionName(name)) return "a shared section's name begins with \"SC_\"";
    if (!shared && IsSharedSectionName(name)) return "a product's name must not begin with \"SC_\"";
    return std::string();
}

std::string DraftUnchecked(const Snapshot& before, const Snapshot& after, const DraftOptions& options,
                           const FileReader& readFile) {
    return drafting::Drafter(before, after, options, readFile).Run();
}

std::string DraftSection(const Snapshot& before, const Snapshot& after, const DraftOptions& options,
                         const FileReader& readFile) {
    return PassCheck(DraftUnchecked(before, after, options, readFile));
}

}  // namespace ovrin::cleanscript


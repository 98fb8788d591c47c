/*
 * Turns the difference between two snapshots into the text of a script section. The constructor
 * compares the snapshots and builds upper-cased lookups. Run then calls the drafting steps, which
 * hand finished commands to Add and things to be told to Mark, and Write joins what both gathered
 * into one text. Add decides whether a command goes to the product's section, the shared one or a
 * comment, so the steps need not know how the output is laid out. DraftSection passes the finished
 * text through PassCheck before returning it.
 */
#include "tools/cleanscript/Drafter.h"

#include "tools/cleanscript/DraftCheck.h"

namespace ovrin::cleanscript::drafting {

Drafter::Drafter(const Snapshot& before, const Snapshot& after, const DraftOptions& options, const FileReader& readFile)
    : before_(before), after_(after), options_(options), readFile_(readFile),
      diff_(DiffSnapshots(before, after)) {
    // A folder given in the options wins over the one recorded in AFTER.
    const std::string install = options.installFolder.empty() ? after.installFolder : options.installFolder;
    folders_ = {{"@W", after.windowsFolder}, {"@A", install}, {"@C", after.programsFolder}};
    for (const char* system : {"\\SYSTEM", "\\SYSTEM32"}) {
        // An empty Windows folder would give the bare "\SYSTEM", which names no real place.
        // C:\WINDOWS gives C:\WINDOWS\SYSTEM and C:\WINDOWS\SYSTEM32.
        if (!after.windowsFolder.empty()) sharedFolders_.push_back(after.windowsFolder + system);
    }
    if (!after.commonFilesFolder.empty()) sharedFolders_.push_back(after.commonFilesFolder);
    for (const ValueItem& value : after.values) valuesOf_[UpperCopy(value.key)].push_back(&value);
    for (const ValueItem& value : before.values) oldValuesOf_[UpperCopy(value.key)].push_back(&value);
    for (const FileItem* item : diff_.newFiles) newFiles_.insert(UpperCopy(item->path));
    for (const KeyItem* key : diff_.newKeys) newKeys_.insert(UpperCopy(key->path));
}

// Write comes last because it only reads what the steps collected. Groups fix where a command
// lands, so the call order here shows only within a group and among the remarks.
std::string Drafter::Run() {
    Components();
    Files();
    Keys();
    Values();
    Changes();
    return Write();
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

// A folder Windows keeps for itself, or one that holds such a folder:
// the tool never removes it, so what is in it goes item by item.
bool Drafter::HoldsSystemFolder(const std::string& path) const {
    for (const std::string* folder : {&after_.windowsFolder, &after_.programsFolder, &after_.userProgramsFolder,
                                      &after_.programFilesFolder, &after_.commonFilesFolder}) {
        // The system folder is tested against the path, not the reverse: with common files in
        // C:\PROGRAM FILES\COMMON FILES, the path C:\PROGRAM FILES gives true.
        if (!folder->empty() && PathWithin(*folder, path)) return true;
    }
    return false;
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
    for (const auto& group : commands.groups) {
        for (const std::string& line : group) out += line + "\n";
    }
}

std::string Drafter::Write() const {
    std::string out = "-" + options_.product + "\n";
    AppendCommands(out, product_);
    const bool shared = !shared_.Empty();
    if (shared) {
        std::string line = "SC";
        AppendToken(line, options_.shared, true);
        out += line + "\n";
    }
    // The remarks have to come before the shared header, since that header would end the product's
    // section.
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

std::string DraftSection(const Snapshot& before, const Snapshot& after, const DraftOptions& options,
                         const FileReader& readFile) {
    return PassCheck(drafting::Drafter(before, after, options, readFile).Run());
}

}  // namespace ovrin::cleanscript


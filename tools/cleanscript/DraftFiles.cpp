/*
 * Turns the new files and folders of the snapshot diff into script commands, or into marks that
 * say why no command fits. Components opens new programs and libraries to find a version source
 * and removal entries. Files starts at the top of each new tree, and PlaceFile walks down from
 * there, stopping where one command or mark covers all that lies below.
 */
#include "tools/cleanscript/Drafter.h"

#include "tools/cleanscript/PeImage.h"

namespace ovrin::cleanscript::drafting {

void Drafter::Components() {
    std::vector<const FileItem*> programs;
    for (const FileItem* item : diff_.newFiles) {
        // Size is tested before reading, so an oversized file is never loaded.
        if (item->kind != FileKind::File || item->size > kLargestImage) continue;
        const bool library = EndsWithUpper(item->path, ".DLL");
        const bool program = EndsWithUpper(item->path, ".EXE");
        if (!library && !program) continue;
        std::string bytes;
        if (!ReadImage(item->path, bytes)) {
            // An unreadable image costs only its own entry; the loop goes on with the others.
            Mark("unsure", "cannot read " + item->path + " to look for a version or a removal entry");
            continue;
        }
        if (program && PeHasVersionResource(bytes)) programs.push_back(item);
        if (library && PeExportsName(bytes, "RemoveDevice")) {
            Add(kUninstall, LooksShared(item->path), "UNINSTALL", {{Script(item->path), true}});
        }
    }
    // Runs after the loop because the choice depends on how many programs hold a version.
    GetVersion(programs);
    ComServers();
}

// A lone program is taken whatever its name. Among several, the one named after the product wins,
// case ignored: for product Foo, Foo.exe is chosen over Setup.exe. Without such a name the
// candidates are listed in a mark, and with no programs nothing is written.
void Drafter::GetVersion(const std::vector<const FileItem*>& programs) {
    const FileItem* chosen = programs.size() == 1 ? programs[0] : nullptr;
    for (const FileItem* item : programs) {
        if (UpperCopy(LastComponent(item->path)) == UpperCopy(options_.product + ".exe")) chosen = item;
    }
    if (chosen != nullptr) {
        Add(kGetVersion, false, "GETVERSION", {{Script(chosen->path), true}});
    } else if (!programs.empty()) {
        std::string names;
        for (const FileItem* item : programs) names += (names.empty() ? "" : ", ") + item->path;
        Mark("unsure", "several new programs hold a version, GETVERSION reads one: " + names);
    }
}

void Drafter::Files() {
    std::vector<std::string> paths;
    for (const FileItem* item : diff_.newFiles) {
        if (family_.NamesProduct(LastComponent(item->path))) paths.push_back(item->path);
    }
    // The index covers new items whose own name holds the product's, and is built before any item
    // is placed.
    IndexHolders(paths);
    for (const FileItem* item : diff_.newFiles) {
        // If C:\\P and C:\\P\\a.txt are both new, only C:\\P passes; the file is dealt with
        // through it.
        if (newFiles_.Contains(UpperCopy(ParentPath(item->path)))) continue;  // placed with its parent
        if (PerUser(item->path)) {
            Mark("unsure", item->path + " lies in the profile of the user who installed (" + userProfile_ +
                               "): no placeholder names a user's own folders, so no command can name it for " +
                               "another user or machine");
            continue;
        }
        // Absence from BEFORE proves an item new only where BEFORE looked.
        if (!LookedAtBefore(item->path, before_.fileRoots)) {
            Mark("unsure", "BEFORE did not look at " + item->path + ", so it cannot tell whether it is new");
            continue;
        }
        PlaceFile(*item, Under::Nothing);
    }
}

std::size_t Drafter::NewSubfolders(const std::string& path) const {
    std::size_t count = 0;
    // Adds 1 for a folder or a link and 0 for a file: two files, a folder and a link give 2.
    newInFolder_.ForEach(UpperCopy(path), [&](const FileItem& item) { count += item.kind != FileKind::File; });
    return count;
}

// `under` carries what the parent was judged to be, and the recursion passes it down.
void Drafter::PlaceFile(const FileItem& item, Under under) {
    const bool shared = LooksShared(item.path);
    // Tested before the general file case, which would write a command with a name that fits this
    // machine only.
    if (item.kind == FileKind::File && IsCachedPackage(item.path, after_.windowsFolder)) {
        Mark("stays", "the package Windows Installer cached, " + item.path + ": its name is drawn anew on each " +
                          "machine, so no command can name it; msiexec /x removes it");
        return;
    }
    if (item.kind == FileKind::File) {
        Add(kFiles, shared, "FILEKILLFILE", {{Script(ParentPath(item.path)), true}, {LastComponent(item.path), false}});
        return;
    }
    const auto placeInside = [&](Under as) {
        for (const FileItem* child : NewInFolder(item.path)) PlaceFile(*child, as);
    };
    if (item.kind == FileKind::Folder && HoldsProtectedFolder(item.path)) {
        Mark("stays", "folder " + item.path + ", which is or holds a folder the tool protects: it never removes it");
        // The folder stays, but its new contents still get commands, judged as if they had no
        // parent.
        placeInside(Under::Nothing);
        return;
    }
    // A link is taken whole without judging, so nothing behind it is walked.
    Placing placing = item.kind == FileKind::Link ? Placing::Whole
                                                  : Judge(item.path, under, NewSubfolders(item.path),
                                                          NewSubfolders(ParentPath(item.path)), true);
    // The tool takes a lone Shared folder only with a parent named like the family.
    if (placing == Placing::Covered && !EndsWithUpper(ParentPath(item.path), "OVRIN")) placing = Placing::Parent;
    switch (placing) {
    // The contents need no commands of their own, so the walk ends here.
    case Placing::Whole: Add(kFolders, shared, "FILEKILLFOLDER", {{Script(item.path), true}}); return;
    case Placing::Parent:
        // This command takes a folder only once it is empty, so the new contents are placed
        // separately. It is added as shared whatever LooksShared said.
        Add(kParentFolders, true, "FILEKILLFOLDERE", {{Script(item.path), true}});
        placeInside(family_.IsFamilyFolder(item.path) ? Under::Family : Under::Holder);
        return;
    case Placing::Covered:
        Mark("shared", "folder " + item.path + " goes with FILEKILLFOLDERE of the folder above it, once it is " +
                           "the only folder left there");
        return;
    case Placing::Unknown:
        // One mark stands for the whole tree; nothing inside is placed.
        Mark("unsure", "folder " + item.path + " with what is in it: the draft cannot tell which product's it is");
        return;
    }
}
}  // namespace ovrin::cleanscript::drafting

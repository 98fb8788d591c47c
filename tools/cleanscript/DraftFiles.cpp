/*
 * Turns the new files of the snapshot difference into script commands. Components opens new
 * programs and libraries to see what they offer, then hands over to GetVersion and ComServers;
 * Files writes the removal of files and folders, naming a new folder once instead of everything in
 * it. What can be undone goes through Add, and what the author must know or judge goes through
 * Mark.
 */
#include "tools/cleanscript/Drafter.h"

#include "tools/cleanscript/PeImage.h"

namespace ovrin::cleanscript::drafting {

void Drafter::Components() {
    std::vector<const FileItem*> programs;
    for (const FileItem* item : diff_.newFiles) {
        // The size test comes before the read, so an oversized file is passed over without being
        // loaded and without a remark.
        if (item->kind != FileKind::File || item->size > kLargestImage) continue;
        const bool library = EndsWithUpper(item->path, ".DLL");
        const bool program = EndsWithUpper(item->path, ".EXE");
        if (!library && !program) continue;
        std::string bytes;
        if (!ReadImage(item->path, bytes)) {
            Mark("unsure", "cannot read " + item->path + " to look for a version or a removal entry");
            continue;
        }
        if (program && PeHasVersionResource(bytes)) programs.push_back(item);
        if (library && PeExportsName(bytes, "RemoveDevice")) {
            Add(kUninstall, LooksShared(item->path), "UNINSTALL", {{Script(item->path), true}});
        }
    }
    GetVersion(programs);
    ComServers();
}

void Drafter::GetVersion(const std::vector<const FileItem*>& programs) {
    // A single candidate is taken whatever its name. Among several, the one called after the
    // product wins, ignoring case: product "Foo" picks FOO.EXE. If none matches, the author gets a
    // list instead of a guess.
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
    std::unordered_set<std::string> newFolders;
    for (const FileItem* item : diff_.newFiles) {
        const std::string upper = UpperCopy(item->path);
        // Recorded before the parent test so that skipping carries down a tree: with C:\App new,
        // C:\App\bin is skipped but recorded, and so C:\App\bin\a.exe is skipped too. This needs a
        // folder to come before its contents in newFiles.
        if (item->kind != FileKind::File) newFolders.insert(upper);
        if (newFolders.count(UpperCopy(ParentPath(item->path))) != 0) continue;
        // A folder reported here stays in newFolders, so its contents are passed over and one
        // remark stands for the whole tree.
        if (!LookedAtBefore(item->path, before_.fileRoots)) {
            Mark("unsure", "BEFORE did not look at " + item->path + ", so it cannot tell whether it is new");
            continue;
        }
        if (item->kind == FileKind::Folder && HoldsSystemFolder(item->path)) {
            Mark("stays", "folder " + item->path + ", which is or holds a folder Windows keeps: the tool never removes it");
            // The folder itself stays, so its contents can no longer count on going with it;
            // forgetting it here lets each of them be judged separately.
            newFolders.erase(UpperCopy(item->path));
            continue;
        }
        const bool shared = LooksShared(item->path);
        if (item->kind == FileKind::File) {
            Add(kFiles, shared, "FILEKILLFILE",
                {{Script(ParentPath(item->path)), true}, {LastComponent(item->path), false}});
        } else {
            Add(kFolders, shared, "FILEKILLFOLDER", {{Script(item->path), true}});
        }
    }
}
}  // namespace ovrin::cleanscript::drafting

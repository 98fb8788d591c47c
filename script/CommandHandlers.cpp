// Each handler is called in Execute, in the probe pass its row names, and
// in ProbeRemains when its row says what it leaves (see CommandHandler);
// the table, not the handler, decides when.
#include "script/CommandHandlers.h"

#include "script/CleanupScript.h"
#include "script/CommandTable.h"

namespace ovrin::handlers {

int FileKillFile(CommandContext& c) {  // T1 folder, raw T2 file name
    const std::string name(c.raw[c.facts->nameToken]);
    if (c.mode == Execute) {
        c.actions.DeleteFileInFolder(c.t[1], name);
        return 0;
    }
    return c.actions.FolderHasFile(c.t[1], name);
}

int FileKillFolder(CommandContext& c) {  // T1 folder
    if (c.mode == Execute) {
        c.actions.DeleteFolderTree(c.t[1]);
        return 0;
    }
    return c.actions.FolderHasEntries(c.t[1]);
}

int FileKillFolderIfEmpty(CommandContext& c) {  // T1 folder
    c.actions.DeleteFolderIfEmpty(c.t[1]);
    return 0;
}

int FileRename(CommandContext& c) {  // T1 folder, T2 current name, T3 new name
    if (c.mode == Execute) {
        c.actions.RenameFileInFolder(c.t[1], c.t[2], c.t[3]);
        return 0;
    }
    return c.actions.FolderHasFile(c.t[1], c.t[2]);
}

int RegKillValue(CommandContext& c) {  // T1 root, T2 key path, T3 value name
    switch (c.mode) {
    case Execute: c.actions.DeleteRegValue(c.root, c.t[2], c.t[3]); return 0;
    case ProbeRemains: return c.actions.RegValueRemains(c.root, c.t[2], c.t[3]);
    default: return c.actions.RegValueExists(c.root, c.t[2], c.t[3]);
    }
}

int RegKillKey(CommandContext& c) {  // T1 root, T2 key path
    switch (c.mode) {
    case Execute: c.actions.DeleteRegKeyTree(c.root, c.t[2]); return 0;
    case ProbeRemains: return c.actions.RegKeyRemains(c.root, c.t[2]);
    default: return c.actions.RegKeyExists(c.root, c.t[2]);
    }
}

int RegKillKeyIfEmpty(CommandContext& c) {  // T1 root, T2 key path
    c.actions.DeleteRegKeyTreeIfEmpty(c.root, c.t[2]);
    return 0;
}

int Unreg(CommandContext& c) {  // T1 file of a COM server
    c.actions.UnregisterServer(c.t[1]);
    return 0;
}

int RegKillMulti(CommandContext& c) {  // T1 root, T2 key path, T3 value name, T4 item
    if (c.mode == Execute) {
        c.actions.RemoveMultiStringItem(c.root, c.t[2], c.t[3], c.t[4]);
        return 0;
    }
    return c.actions.MultiStringItemRemains(c.root, c.t[2], c.t[3], c.t[4]);
}

int Uninstall(CommandContext& c) {  // T1 file of a driver library
    c.actions.CallRemoveDevice(c.t[1]);
    return 0;
}

int RegKillDriver(CommandContext& c) {  // T1 root, T2 key path, T3 value name, T4 value text
    if (c.mode == Execute) {
        c.actions.DeleteDriverSubkeys(c.root, c.t[2], c.t[3], c.t[4]);
        return 0;
    }
    return c.actions.DriverSubkeysRemain(c.root, c.t[2], c.t[3], c.t[4]) > 0;
}

int RegSetValue(CommandContext& c) {  // T1 root, T2 key path, T3 value name, T4 data
    c.actions.SetRegValue(c.root, c.t[2], c.t[3], c.t[4]);
    return 0;
}

// The last one of a section wins.
int GetVersion(CommandContext& c) {  // T1 file
    if (c.mode == ProbeFiles) c.section.versionText = c.actions.GetFileVersionText(c.t[1]);
    return 0;
}

// In the file probes it takes a reference when the section has traces so
// far.
int SharedComponent(CommandContext& c) {  // T1 shared section name
    if (c.mode == Execute) c.script.ReleaseSectionReference(c.t[1]);
    if (c.mode == ProbeFiles) c.script.AddSectionReference(c.t[1], c.traces);
    return 0;
}

}  // namespace ovrin::handlers

// The handler of each keyword, named in its row of the command table.
#pragma once

#include "script/CommandContext.h"

namespace ovrin::handlers {

int FileKillFile(CommandContext& c);
int FileKillFolder(CommandContext& c);
int FileKillFolderIfEmpty(CommandContext& c);
int FileRename(CommandContext& c);
int RegKillValue(CommandContext& c);
int RegKillKey(CommandContext& c);
int RegKillKeyIfEmpty(CommandContext& c);
int Unreg(CommandContext& c);
int RegKillMulti(CommandContext& c);
int Uninstall(CommandContext& c);
int RegKillDriver(CommandContext& c);
int RegSetValue(CommandContext& c);
int GetVersion(CommandContext& c);
int SharedComponent(CommandContext& c);

}  // namespace ovrin::handlers

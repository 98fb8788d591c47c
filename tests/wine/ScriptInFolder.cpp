/*
 * Builds a CleanupScript from text: the file must be written before LoadMachineScript reads it by
 * bare name, and the cwd guard restores the previous working directory on return.
 */
#include "tests/wine/ScriptInFolder.h"

#include "app/MachineScript.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin::test {

std::unique_ptr<CleanupScript> LoadScriptIn(const std::string& folder, const std::string& text,
                                            const std::string& installFolder) {
    WriteBytes(folder + "\\OvrinCleanTool.cfg", text);
    const WorkingDirectory cwd(folder);
    auto script = std::make_unique<CleanupScript>(LoadMachineScript());
    script->SetInstallFolder(installFolder);
    return script;
}

}  // namespace ovrin::test

// A script written into a folder and loaded from there as the program
// loads its own: by its bare name, with that folder as the working one.
#pragma once

#include <memory>
#include <string>

#include "script/CleanupScript.h"

namespace ovrin::test {

// Writes `text` as the folder's OvrinCleanTool.cfg, loads it with the
// machine's actions and binds it to `installFolder`.
std::unique_ptr<CleanupScript> LoadScriptIn(const std::string& folder, const std::string& text,
                                            const std::string& installFolder);

}  // namespace ovrin::test

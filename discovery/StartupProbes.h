// The start-up sequence without its window: the registry probes, the
// choice of the install folder, the file probes and the list of products
// they give. The main dialog shows what this finds; `cleanscript plan`
// calls the same functions, so it lists what the tool would list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/CleanupScript.h"

namespace ovrin {

struct ListedProduct {
    int section;
    std::string text;  // the section's name, four blanks, its label
};

struct StartupProbes {
    std::vector<std::int32_t> registryCounts;  // by section; entry 0 is a placeholder
    std::vector<std::int32_t> fileCounts;      // of the last file probes, the same way
    std::vector<ListedProduct> products;       // of the last file probes
};

// The registry probes of every section from 1, made before any install
// folder is known, so @A expands to its "not set" text.
void ProbeRegistryTraces(CleanupScript& script, StartupProbes& probes);

// Takes `folder` as the install folder, probes every section from 1 for
// file traces and lists each section with traces of either kind.
void ListProducts(CleanupScript& script, const std::string& folder, StartupProbes& probes);

// How many product subfolders `folder` holds (0 to 9); when any, the
// folder is taken and the products listed as ListProducts does.
int TryInstallFolder(CleanupScript& script, const std::string& folder, StartupProbes& probes);

// The candidates read, the registry probed, and the first candidate that
// holds a product subfolder taken; returns that folder, or "" for none.
// `taken`, when given, learns the candidate's index (-1 for none).
std::string RunStartupProbes(CleanupScript& script, StartupProbes& probes, int* taken = nullptr);

}  // namespace ovrin

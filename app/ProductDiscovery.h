// The start-up probes without any window: the registry traces of every
// section, the install folder, and the products found there. The main
// dialog and the quiet run take the same steps in the same order, so the
// shared sections' reference counts come out the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/CleanupScript.h"

namespace ovrin {

// RunSection(i, ProbeRegistry) for every section from 1; entry 0 is a
// placeholder, so that entry i belongs to section i.
std::vector<std::int32_t> ProbeRegistryTraces(CleanupScript& script);

// Whether any section left a registry trace.
bool AnyTrace(const std::vector<std::int32_t>& registryCounts);

// Makes `folder` the script's install folder and probes every section's
// files there; the sections to offer, in index order: those with a file
// trace or a registry trace.
std::vector<int> ProbeProducts(CleanupScript& script, const std::string& folder,
                               const std::vector<std::int32_t>& registryCounts);

// The products as the log names them: "[A], [B]", or "none".
std::string ProductNames(const CleanupScript& script, const std::vector<int>& sections);

// The install folder: `given` on the command line, taken as it is (the
// products' files may be gone already, and then only their other traces
// go), else the first of the `candidates` that holds a product subfolder;
// empty when none does. The log says which and how.
std::string ChooseInstallFolder(const std::vector<std::string>& candidates, const std::string& given);

// The log's line for an install folder and how it was found.
void LogInstallFolder(const std::string& folder, const std::string& how);

}  // namespace ovrin

// The products that /product names, found among the script's sections the
// way SC finds a shared section: by the upper-cased name, so the case in
// which an administrator types it does not matter, and of two sections
// whose names differ only in case the first one is meant.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "discovery/StartupProbes.h"
#include "script/CleanupScript.h"

namespace ovrin {

struct ProductChoice {
    bool all = true;                   // no /product: every product
    std::vector<int> sections;         // else these, in the script's order, each once
    std::vector<std::string> unknown;  // names no product section bears, as given

    bool Known() const { return unknown.empty(); }
};

// A product section is one from index 1 that is not shared: the first
// section and the SC_ ones are never offered, so they cannot be named.
ProductChoice ChooseProducts(const CleanupScript& script, const std::vector<std::string>& names);

// Every product section's index, and its name as the script writes it.
std::vector<int> ProductSections(const CleanupScript& script);
std::vector<std::string> OfferedProductNames(const CleanupScript& script);

// When a name is unknown, the log's line that says so and names what the
// script offers; true when every name is known. Nothing else is done.
bool CheckProductNames(const CleanupScript& script, const std::vector<std::string>& names);

// The text of the box for unknown names (string IDS_UNKNOWN_PRODUCT with
// the names given and the names the script offers).
std::string UnknownProductText(const CleanupScript& script, const std::vector<std::string>& names);

// The chosen sections a run takes on: those the probes listed (the window
// offers no other to tick), in the list's order. The log names each
// chosen product that left no trace: there is nothing to do for it.
std::vector<int> ListedChosen(const CleanupScript& script, const StartupProbes& probes, const ProductChoice& choice);

// Whether a chosen product left a registry trace at start-up.
bool ChosenRegistryTrace(const StartupProbes& probes, const ProductChoice& choice);

// Whether the section has a trace of either kind: listed, or, with no
// install folder known, a registry trace.
bool HasTrace(const StartupProbes& probes, int section);

}  // namespace ovrin

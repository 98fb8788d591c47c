// Scripts for the benchmarks: a CleanupScript filled from a text, run with
// the machine's own actions.
#pragma once

#include <memory>
#include <string>

#include "script/CleanupScript.h"

namespace ovrin_bench {

// Parses `text` (a decoded script text, as the loader parses it) into a
// script that runs on MachineActions.
std::unique_ptr<ovrin::CleanupScript> ParseScriptText(const std::string& text);

// A first section for the benchmark scripts: the interpreter keeps
// section 0 apart, as the tool does, so measured sections start at 1. The
// parser makes a section only once it holds a command; GETVERSION does
// nothing in Execute and the probes.
extern const char kBaseSection[];

// Writes `text` to `path`; false on failure.
bool WriteTextFile(const std::string& path, const std::string& text);

}  // namespace ovrin_bench

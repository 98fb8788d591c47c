// The head of a run's log: what the tool is, when and where it ran, under
// whom, and the script it read.
#pragma once

namespace ovrin {

// Version, date and time, Windows version, user, working folder and the
// command line.
void LogToolHead();

// The script's form (plain or scrambled) and size, or that it is missing.
void LogScriptFile();

// The line for a script that is there but cannot be read (ScriptReadError).
void LogScriptUnreadable(unsigned long error);

}  // namespace ovrin

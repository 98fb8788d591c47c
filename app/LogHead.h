// The head of a run's log: what the tool is, when and where it ran, under
// whom, and the script it read.
#pragma once

namespace ovrin {

// Version, date and time, Windows version, computer, user, whether the run
// has an administrator's rights, working folder, the command line and the
// script. The head's lines carry no time of day; every line after does.
void LogToolHead();

// The head's line for the script: its form (plain or scrambled), size and
// CRC-32 of its bytes as stored, or that it is missing or unreadable.
void LogScriptFile();

// The line for a script that is there but cannot be read (ScriptReadError).
void LogScriptUnreadable(unsigned long error);

}  // namespace ovrin

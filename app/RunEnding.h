// How a cleaning run with windows ended, and what that ending says and
// does to the tool.
#pragma once

namespace ovrin {

// How a run ended: what its last message is and whether the tool ends.
enum class RunEnding {
    Declined,    // "No" to message 105 or to the confirmation: nothing ran
    Completed,   // every chosen section ran
    NotStarted,  // the worker could not be started: nothing ran
    WorkerLost,  // the worker ended without its closing message
};

// The last message of a run that ended so; none after a "No". Shown by the
// thread on which the run ended: the worker's, or the user-interface
// thread's when the worker never started or was lost.
void ShowRunEnding(RunEnding ending);

// Whether the tool ends after a run that ended so. A run cut short has
// spent some shared sections' counts, so the script is not run again.
bool EndsTheTool(RunEnding ending);

}  // namespace ovrin

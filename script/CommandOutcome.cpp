#include "script/CommandOutcome.h"

namespace ovrin {

namespace {
OutcomeSink* g_sink = nullptr;
}

OutcomeSink* SetOutcomeSink(OutcomeSink* sink) {
    OutcomeSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

bool OutcomesHeard() { return g_sink != nullptr; }

void ReportOutcome(Outcome outcome, const std::string& item, const std::string& detail) {
    if (g_sink != nullptr) g_sink->Report(outcome, item, detail);
}

const char* OutcomeWord(Outcome outcome) {
    switch (outcome) {
    case Outcome::Removed: return "removed";
    case Outcome::RemovedOnClose: return "removed when the program holding it closes it";
    case Outcome::NotThere: return "not there";
    case Outcome::Refused: return "refused";
    case Outcome::Failed: return "failed";
    case Outcome::Left: return "left";
    case Outcome::Kept: return "kept (holds data)";
    case Outcome::Changed: return "changed";
    case Outcome::Scheduled: return "scheduled for the restart";
    case Outcome::DeviceRemoved: return "device removal called";
    case Outcome::ServerUnregistered: return "unregistered";
    }
    return "?";
}

}  // namespace ovrin

// What the actions tell the run's report, recorded for a test: the sink is
// installed while the object lives and keeps every outcome in order.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "script/CommandOutcome.h"

namespace ovrin::test {

struct Heard {
    Outcome outcome;
    std::string item;
    std::string detail;
    bool operator==(const Heard& other) const {
        return outcome == other.outcome && item == other.item && detail == other.detail;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    return out << OutcomeWord(heard.outcome) << ": " << heard.item << " (" << heard.detail << ")";
}

class RecordingSink : public OutcomeSink {
public:
    RecordingSink() : previous_(SetOutcomeSink(this)) {}
    ~RecordingSink() override { SetOutcomeSink(previous_); }
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;
    void Report(Outcome outcome, const std::string& item, const std::string& detail) override {
        heard.push_back({outcome, item, detail});
    }
    // Every outcome, one a line, for failure messages.
    std::string Text() const {
        std::string text;
        for (const Heard& one : heard) text += "  " + std::string(OutcomeWord(one.outcome)) + ": " + one.item + "\n";
        return text;
    }
    std::vector<Heard> heard;

private:
    OutcomeSink* previous_;
};

}  // namespace ovrin::test

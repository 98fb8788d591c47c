// One run of the tool at a time on a machine: a named mutex that every
// start takes before it changes anything. A start that cannot take it, or
// cannot tell whether another run holds it, does not run.
#pragma once

#include <windows.h>

#include <string>

namespace ovrin {

class SingleRun {
public:
    SingleRun() = default;
    ~SingleRun();
    SingleRun(const SingleRun&) = delete;
    SingleRun& operator=(const SingleRun&) = delete;

    enum class Result {
        Taken,
        HeldByAnotherRun,  // another start holds it, in this session or any other, under any account
        NameHeld,          // something that is no mutex holds the run's name
        NotMade,           // no mutex can be made or opened under either name
    };

    Result Take();

    // The log's words for what Take found; the names, and the error of the
    // last attempt, for an administrator who looks for the holder.
    std::string Describe(Result result) const;

private:
    HANDLE mutex_ = nullptr;
    DWORD error_ = 0;
};

}  // namespace ovrin

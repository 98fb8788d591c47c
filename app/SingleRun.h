// One run of the tool at a time on a machine: a named mutex that every
// start takes before it changes anything or opens its log.
#pragma once

#include <windows.h>

namespace ovrin {

class SingleRun {
public:
    SingleRun() = default;
    ~SingleRun();
    SingleRun(const SingleRun&) = delete;
    SingleRun& operator=(const SingleRun&) = delete;

    // False when another start of the tool holds the mutex, in this session
    // or any other, under this account or any other.
    bool Take();

private:
    HANDLE mutex_ = nullptr;
};

}  // namespace ovrin

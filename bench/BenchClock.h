// Measuring inside the Wine process: a QueryPerformanceCounter stopwatch,
// the process's own peak working set, and timing a whole child process.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

namespace ovrin_bench {

class Stopwatch {
public:
    Stopwatch();
    // Microseconds since construction or the last Restart.
    std::int64_t ElapsedMicroseconds() const;
    void Restart();

private:
    LARGE_INTEGER start_;
};

// Peak working set of this process in KiB (Wine reads VmHWM from /proc).
std::uint64_t OwnPeakKib();

struct ChildRun {
    std::int64_t microseconds = -1;  // -1 when the process did not start
    DWORD exitCode = 0;
    std::uint64_t peakKib = 0;  // sampled every few milliseconds while it ran
};

// Starts `commandLine`, waits for it and returns the time from just before
// CreateProcessA to the end of the wait: start-up, work and exit included.
ChildRun RunChild(const std::string& commandLine);

// The one line run-bench.py reads: "RESULT us=... peak_kib=..." plus any
// extra "name=value" fields.
void PrintResult(std::int64_t microseconds, std::uint64_t peakKib, const std::string& extra = "");

// A marker that shows in a +relay log, to cut the log to the measured part.
void RelayMarker(const char* text);

// Runs `work` between relay markers, timed in this process, then prints the
// time, this process's peak memory and what `outcome` reports; returns 0.
int TimeInProcess(const std::function<void()>& work, const std::function<std::string()>& outcome);

// Times the whole child process `commandLine` and prints as above; returns
// 2 when it cannot be started.
int TimeChild(const std::string& commandLine, const std::function<std::string()>& outcome);

}  // namespace ovrin_bench

/*
 * Times work in this process or a whole child process, and prints the time and peak memory as one
 * result line. TimeInProcess and TimeChild both call outcome after the clock has been read, so the
 * cost of gathering the extra fields stays out of the time. The peak comes from PeakKib either
 * way, read once for this process but sampled repeatedly for a child.
 */
#include "bench/BenchClock.h"

#include <psapi.h>

#include <cstdio>
#include <vector>

namespace ovrin_bench {

namespace {

LARGE_INTEGER Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

std::int64_t Frequency() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

std::uint64_t PeakKib(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    // A failed query gives 0, which can never raise the maximum kept in RunChild.
    if (!GetProcessMemoryInfo(process, &counters, sizeof(counters))) return 0;
    return counters.PeakWorkingSetSize / 1024;
}

// Wine cannot query a process that has ended, so the child's peak is
// sampled while it runs; a sample costs one server call every few ms.
const DWORD kSampleMs = 5;

}  // namespace

Stopwatch::Stopwatch() : start_(Now()) {}

void Stopwatch::Restart() { start_ = Now(); }

std::int64_t Stopwatch::ElapsedMicroseconds() const {
    // Multiplying first keeps the fractions of a second: 25000 ticks at 10000000 per second give
    // 2500 microseconds, where dividing first would give 0.
    return (Now().QuadPart - start_.QuadPart) * 1000000 / Frequency();
}

std::uint64_t OwnPeakKib() { return PeakKib(GetCurrentProcess()); }

ChildRun RunChild(const std::string& commandLine) {
    ChildRun run;
    // CreateProcessA takes a non-const command line, so it gets a writable copy with its own
    // closing null.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    Stopwatch watch;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return run;
    }
    // The wait is also the sampling interval: a timeout takes one sample, and the child's end
    // leaves the loop at once. A child that ends within the first 5 ms is never sampled and
    // reports a peak of 0.
    while (WaitForSingleObject(process.hProcess, kSampleMs) == WAIT_TIMEOUT) {
        const std::uint64_t peak = PeakKib(process.hProcess);
        if (peak > run.peakKib) run.peakKib = peak;
    }
    run.microseconds = watch.ElapsedMicroseconds();
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

void PrintResult(std::int64_t microseconds, std::uint64_t peakKib, const std::string& extra) {
    std::printf("RESULT us=%lld peak_kib=%llu%s%s\n", static_cast<long long>(microseconds),
                static_cast<unsigned long long>(peakKib), extra.empty() ? "" : " ", extra.c_str());
    std::fflush(stdout);
}

void RelayMarker(const char* text) { OutputDebugStringA(text); }

int TimeInProcess(const std::function<void()>& work, const std::function<std::string()>& outcome) {
    RelayMarker("ovrin-bench: start");
    Stopwatch watch;
    work();
    const std::int64_t us = watch.ElapsedMicroseconds();
    RelayMarker("ovrin-bench: end");
    PrintResult(us, OwnPeakKib(), outcome());
    return 0;
}

int TimeChild(const std::string& commandLine, const std::function<std::string()>& outcome) {
    const ChildRun run = RunChild(commandLine);
    // Negative only when the child did not start; one that ran and returned an error code is still
    // printed.
    if (run.microseconds < 0) return 2;
    PrintResult(run.microseconds, run.peakKib, outcome());
    return 0;
}

}  // namespace ovrin_bench

#!/usr/bin/env python3
"""Runs the benchmark cases side by side in a fresh Wine prefix.

    run-bench.py --build BUILD [--runs N]   full data, N runs, bench/RESULTS.md
    run-bench.py --build BUILD --smoke      tiny data, one run, GoogleTest-style
                                            lines for the test harness

Every time that comes from Wine is measured inside the Wine process
(QueryPerformanceCounter), except the cmd and reg sides, whose whole
process is timed from a Wine program; rm -rf is timed from Linux.
"""
import argparse
import datetime
import os
import platform
import re
import shutil
import stat
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

FULL = dict(tree_top=20, tree_sub=99, tree_files=10, reg_groups=20, reg_keys=999,
            load_bytes=10 * 1024 * 1024, probe_sections=2000, scale_sizes=(2000, 20000, 200000),
            draft_lines=1000000)
SMOKE = dict(tree_top=2, tree_sub=2, tree_files=3, reg_groups=2, reg_keys=3,
             load_bytes=10 * 1024, probe_sections=5, scale_sizes=(20, 200), draft_lines=100)
# Case 7's goals: a draft within a minute, holding at most four times the snapshots.
DRAFT_SECONDS = 60
DRAFT_MEMORY_TIMES = 4
# The largest size of case 6 takes minutes a run: it runs once.
SCALE_ONCE_FROM = 100000
RELAY_TREE = dict(top=2, sub=4, files=10)  # 10 folders, 100 files
RELAY_KEYS = ("2", "49")  # 101 keys

TREE_KEY = r"Software\OvrinBench\Tree"
READ_ONLY_EVERY = 10  # every tenth file of the tree is read-only


class Wine:
    """One prefix with a persistent wineserver, so server start-up stays out."""

    def __init__(self, prefix, bin_dir):
        self.prefix = prefix
        self.bin = bin_dir
        self.env = dict(os.environ, WINEPREFIX=prefix, WINEARCH="win32", WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        # Fails harmlessly when a server is already up for this prefix.
        subprocess.run(["wineserver", "-p"], env=self.env, stderr=subprocess.DEVNULL)

    def drive_c(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def run(self, exe, *args, debug=None, stderr_path=None):
        env = dict(self.env)
        if debug:
            env["WINEDEBUG"] = debug
        err = open(stderr_path, "w") if stderr_path else subprocess.DEVNULL
        try:
            done = subprocess.run(["wine", os.path.join(self.bin, exe), *args], env=env,
                                  stdout=subprocess.PIPE, stderr=err, text=True, timeout=900)
        finally:
            if stderr_path:
                err.close()
        for line in done.stdout.splitlines():
            if line.startswith("RESULT "):
                return dict(field.split("=", 1) for field in line.split()[1:])
        raise RuntimeError(f"{exe} {' '.join(args)}: no result (exit {done.returncode})")

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env)
        subprocess.run(["wineserver", "-w"], env=self.env)


def start_xvfb():
    """Case 6 shows the tool's progress window: a display of its own when
    none is set. Returns the server's process, or None."""
    if os.environ.get("DISPLAY"):
        return None
    n = 90
    while os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
        n += 1
    server = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{n}"):
            break
        time.sleep(0.1)
    os.environ["DISPLAY"] = f":{n}"
    return server


def make_prefix(prefix):
    subprocess.run(["bash", "-c", f'source "{ROOT}/tests/harness/wine-env.sh"; ovrin_make_prefix "$1"',
                    "make-prefix", prefix], check=True)


# --- case 1: folder tree -------------------------------------------------

def make_tree(path, top, sub, files):
    """top folders, each with sub subfolders; files in every one of them."""
    shutil.rmtree(path, ignore_errors=True)
    folders = []
    for t in range(top):
        folders.append(os.path.join(path, f"Group{t:02d}"))
        for s in range(sub):
            folders.append(os.path.join(path, f"Group{t:02d}", f"Part{s:03d}"))
    count = 0
    for folder in folders:
        os.makedirs(folder)
        for f in range(files):
            name = os.path.join(folder, f"File{f:03d}.dat")
            with open(name, "wb") as out:
                out.write(b"ovrin bench " * 8)
            if count % READ_ONLY_EVERY == 0:
                os.chmod(name, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
            count += 1
    return len(folders), count


def rm_rf(path):
    start = time.perf_counter()
    child = subprocess.Popen(["rm", "-rf", path])
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    return {"us": str(int(elapsed * 1e6)), "peak_kib": str(usage.ru_maxrss),
            "gone": "0" if os.path.exists(path) or status else "1"}


def relay_counts(wine, exe, args, work, dlls):
    """Calls made by the measured part of a bench program, by name: those of
    `dlls` made by the program itself, and every ntdll Nt call."""
    log = os.path.join(work, "relay.log")
    wine.run(exe, *args, debug="+relay", stderr_path=log)
    api, nt, inside = {}, {}, False
    call = re.compile(r"Call (\w+)\.(\w+)\(.*ret=([0-9a-f]+)")
    with open(log, errors="replace") as lines:
        for line in lines:
            if "OutputDebugStringA" in line and "Call" in line:
                inside = "ovrin-bench: start" in line
                continue
            match = call.search(line) if inside else None
            if not match:
                continue
            dll, name, ret = match.group(1).lower(), match.group(2), int(match.group(3), 16)
            if dll in dlls and 0x400000 <= ret < 0x1000000:
                api[name] = api.get(name, 0) + 1
            elif dll == "ntdll" and name.startswith("Nt"):
                nt[name] = nt.get(name, 0) + 1
    os.remove(log)
    return api, nt


def tree_relay(wine, mode, work):
    folders, files = make_tree(wine.drive_c("bench", "relaytree"), **RELAY_TREE)
    api, nt = relay_counts(wine, "bench_tree.exe", (mode, r"C:\bench\relaytree"), work,
                           ("kernel32", "kernelbase"))
    return {"folders": folders, "files": files, "api": api, "nt": nt}


def registry_relay(wine, mode, work):
    made = wine.run("bench_registry.exe", "make", TREE_KEY, *RELAY_KEYS)
    api, nt = relay_counts(wine, "bench_registry.exe", (mode, TREE_KEY), work,
                           ("advapi32", "kernelbase"))
    return {"keys": int(made["keys"]) + 1, "api": api, "nt": nt}


def case_tree(wine, size, runs):
    tree = wine.drive_c("bench", "tree")
    sides = {"tool": [], "floor": [], "floorlook": [], "rd": [], "rm": [], "resetall": [], "exactcase": []}
    shape = None
    for _ in range(runs):
        for side in sides:
            shape = make_tree(tree, size["tree_top"], size["tree_sub"], size["tree_files"])
            if side == "rm":
                sides[side].append(rm_rf(tree))
            elif side == "rd":
                sides[side].append(wine.run("bench_tree.exe", "rd", r"C:\bench\tree"))
            else:
                sides[side].append(wine.run("bench_tree.exe", side, r"C:\bench\tree"))
            if os.path.exists(tree):
                sides[side][-1]["gone"] = "0"
                shutil.rmtree(tree, ignore_errors=True)
    return sides, shape


# --- cases 2 to 4 -------------------------------------------------------

def case_registry(wine, size, runs):
    sides = {"tool": [], "reg": [], "leaffirst": []}
    made = None
    for _ in range(runs):
        for side in sides:
            made = wine.run("bench_registry.exe", "make", TREE_KEY, str(size["reg_groups"]),
                            str(size["reg_keys"]))
            sides[side].append(wine.run("bench_registry.exe", side, TREE_KEY))
    return sides, int(made["keys"]) + 1  # and the key at the top


def case_load(wine, size, runs):
    os.makedirs(wine.drive_c("bench", "load"), exist_ok=True)
    made = wine.run("bench_load.exe", "make", r"C:\bench\load", str(size["load_bytes"]))
    # The process's floor: the same loader given an empty script.
    os.makedirs(wine.drive_c("bench", "empty"), exist_ok=True)
    open(wine.drive_c("bench", "empty", "OvrinCleanTool.cfg"), "w").close()
    sides = {"tool": [], "copy": [], "floor": []}
    for _ in range(runs):
        for side in sides:
            if side == "floor":
                sides[side].append(wine.run("bench_load.exe", "tool", r"C:\bench\empty"))
            else:
                sides[side].append(wine.run("bench_load.exe", side, r"C:\bench\load"))
    phases = wine.run("bench_load.exe", "phases", r"C:\bench\load")
    phases["model_kib"] = peak(sides["tool"]) - peak(sides["floor"])
    phases["floor_us"] = median(sides["floor"])
    phases["script_bytes"] = made["bytes"]
    return sides, int(made["bytes"]), phases


def case_probe(wine, size, runs):
    count = str(size["probe_sections"])
    wine.run("bench_probe.exe", "make", count)
    sides = {"tool": [], "bare": []}
    for _ in range(runs):
        for side in sides:
            sides[side].append(wine.run("bench_probe.exe", side, count))
    return sides


def case_snapshot(wine, runs, products=()):
    """The demo installed (all of it, or the products named), then a snapshot
    against dir /s /b and reg export of the same folders and trees."""
    subprocess.run(["bash", os.path.join(ROOT, "examples", "demo", "install-simulated.sh"), wine.prefix,
                    wine.bin, *products], env=wine.env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    os.makedirs(wine.drive_c("bench", "snapshot"), exist_ok=True)
    # The program a child process starts must lie on a drive of the prefix.
    shutil.copy(os.path.join(wine.bin, "cleanscript.exe"), wine.drive_c("bench", "snapshot"))
    program = r"C:\bench\snapshot\cleanscript.exe"
    out = r"C:\bench\snapshot\machine.txt"
    sides = {"tool": [], "platform": [], "walk": []}
    for _ in range(runs):
        for side in sides:
            if side == "platform":
                sides[side].append(wine.run("bench_snapshot.exe", side, out, r"C:\bench\snapshot"))
            elif side == "tool":
                sides[side].append(wine.run("bench_snapshot.exe", side, program, out))
            else:
                sides[side].append(wine.run("bench_snapshot.exe", side, out))
    return sides


def case_draft(wine, size, runs):
    """A machine of LINES items with an installation of a tenth of that, and
    an installation of LINES items on a machine that held nothing."""
    os.makedirs(wine.drive_c("bench", "draft"), exist_ok=True)
    folder = r"C:\bench\draft"
    lines = size["draft_lines"]
    sides = {}
    for side, machine, added in (("installation", lines, lines // 10), ("all new", 0, lines)):
        before, after = rf"{folder}\before.txt", rf"{folder}\after.txt"
        wine.run("bench_draft.exe", "make", str(machine), str(added), before, after)
        sides[side] = [wine.run("bench_draft.exe", "tool", before, after) for _ in range(runs)]
    for name in ("before.txt", "after.txt"):
        os.remove(wine.drive_c("bench", "draft", name))
    return sides


def case_scale(wine, size, runs):
    """Each size's runs; the steps' times per run."""
    results = {}
    for sections in size["scale_sizes"]:
        results[sections] = []
        for _ in range(1 if sections >= SCALE_ONCE_FROM else runs):
            wine.run("bench_scale.exe", "make")
            results[sections].append(wine.run("bench_scale.exe", "tool", str(sections)))
    return results


def scale_work_us(result):
    """The run's steps without the window's own ending after the close."""
    return int(result["us"]) - int(result["end_us"])


SCALE_STEPS = (("parse_us", "parsing"), ("registry_us", "registry probes"),
               ("files_us", "file probes"), ("execute_us", "Execute under the progress window, its ending included"))


# --- reporting ------------------------------------------------------------

def median(results, field="us"):
    return statistics.median(int(r[field]) for r in results)


def peak(results):
    return max(int(r["peak_kib"]) for r in results)


def ms(us):
    return f"{us / 1000:.2f} ms" if us < 1000 else f"{us / 1000:.1f} ms"


def machine():
    cpu = "unknown"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo") as info:
        memory = int(info.readline().split()[1]) // 1024
    wine = subprocess.run(["wine", "--version"], stdout=subprocess.PIPE, text=True).stdout.strip()
    return (f"`nproc` {len(os.sched_getaffinity(0))}, {cpu}, {memory} MiB memory, "
            f"{platform.system()} {platform.release()}, {wine}")


class Report:
    def __init__(self):
        self.rows = []
        self.verdicts = []

    def row(self, case, tool, other, other_name, goal, tool_peak, other_peak):
        ratio = tool / other if other else float("inf")
        met = None if goal is None else ratio <= goal
        self.rows.append((case, ms(tool), f"{ms(other)} ({other_name})", f"{ratio:.2f}",
                          "–" if goal is None else f"≤ {goal}",
                          "–" if met is None else ("met" if met else "not met"),
                          f"{tool_peak / 1024:.1f} MiB", f"{other_peak / 1024:.1f} MiB"))
        if met is not None:
            self.verdicts.append((case, other_name, ratio, goal, met))

    def table(self):
        head = ("case", "tool (median)", "other side (median)", "ratio", "goal", "", "tool peak",
                "other peak")
        lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
        lines += ["| " + " | ".join(row) + " |" for row in self.rows]
        return "\n".join(lines)


def all_gone(results):
    return all(r.get("gone", "1") == "1" for r in results)


def full_run(args, wine, work):
    size = FULL
    report = Report()
    notes = []
    started = datetime.datetime.now(datetime.timezone.utc)

    tree, (folders, files) = case_tree(wine, size, args.runs)
    report.row(f"1. {files:,} files in {folders:,} folders, FILEKILLFOLDER", median(tree["tool"]),
               median(tree["rd"]), "cmd /c rd /s /q", 0.15, peak(tree["tool"]), peak(tree["rd"]))
    report.row("1. the same, against the floor inside Wine", median(tree["tool"]), median(tree["floor"]),
               "bare DeleteFileA / RemoveDirectoryA from a list", 1.3, peak(tree["tool"]),
               peak(tree["floor"]))
    report.row("1. the same, against the floor with the look Wine needs for links", median(tree["tool"]),
               median(tree["floorlook"]), "per file: open, final name, mark, close", None,
               peak(tree["tool"]), peak(tree["floorlook"]))
    report.row("1. the same, against the floor", median(tree["tool"]), median(tree["rm"]),
               "Linux rm -rf", 6, peak(tree["tool"]), peak(tree["rm"]))
    report.row("1. FILEKILLFOLDER against its walk with the attribute reset for every file",
               median(tree["tool"]), median(tree["resetall"]), "reset for every file", None,
               peak(tree["tool"]), peak(tree["resetall"]))
    report.row("1. DeleteFolderTree given the folder in its own case", median(tree["exactcase"]),
               median(tree["tool"]), "FILEKILLFOLDER, upper-cased", None, peak(tree["exactcase"]),
               peak(tree["tool"]))
    for side, results in tree.items():
        if not all_gone(results):
            notes.append(f"Case 1: the `{side}` side left part of the tree behind in some run.")
    relay = {mode: tree_relay(wine, mode, work) for mode in ("tool", "floor", "floorlook", "resetall")}

    registry, keys = case_registry(wine, size, args.runs)
    report.row(f"2. {keys:,} keys, two values each, REGKILLKEY", median(registry["tool"]),
               median(registry["reg"]), "reg delete /f", 0.6, peak(registry["tool"]),
               peak(registry["reg"]))
    report.row("2. a walk that deletes leaves at once", median(registry["leaffirst"]),
               median(registry["tool"]), "REGKILLKEY as it is", None, peak(registry["leaffirst"]),
               peak(registry["tool"]))
    registry_calls = {mode: registry_relay(wine, mode, work) for mode in ("tool", "leaffirst")}
    for side, results in registry.items():
        if not all_gone(results):
            notes.append(f"Case 2: the `{side}` side left part of the key tree behind in some run.")

    load, script_bytes, phases = case_load(wine, size, args.runs)
    report.row(f"3. {script_bytes / 1048576:.1f} MiB scrambled script, CleanupScript",
               median(load["tool"]), median(load["copy"]), "CopyFileA", 10, peak(load["tool"]),
               peak(load["copy"]))

    probe = case_probe(wine, size, args.runs)
    sections = size["probe_sections"]
    report.row(f"4. {sections:,} sections × 10 probes, both modes", median(probe["tool"]),
               median(probe["bare"]), "bare RegOpenKeyExA / FindFirstFileA", 1.3,
               peak(probe["tool"]), peak(probe["bare"]))

    snapshot = case_snapshot(wine, args.runs)
    report.row(f"5. snapshot of {int(snapshot['tool'][0]['items']):,} files, keys and values, the demo installed",
               median(snapshot["tool"]), median(snapshot["platform"]), "cmd: dir /s /b & reg export", 1,
               peak(snapshot["tool"]), peak(snapshot["platform"]))
    notes.append(f"Case 5: the snapshot's walk and file alone, inside one process, {ms(median(snapshot['walk']))} "
                 f"(the whole cleanscript process {ms(median(snapshot['tool']))}); the platform's side writes "
                 f"{int(snapshot['platform'][0]['bytes']) / 1048576:.1f} MiB of listing and exports, the snapshot "
                 f"records every value's data as well.")
    scale = case_scale(wine, size, args.runs)
    small, large = min(scale), max(scale)
    per_small = statistics.median(scale_work_us(r) for r in scale[small]) / small
    per_large = statistics.median(scale_work_us(r) for r in scale[large]) / large
    report.row(f"6. {large:,} sections, per section, against {small:,}", per_large, per_small,
               f"per section at {small:,}", 1.5, peak(scale[large]), peak(scale[small]))

    draft = case_draft(wine, size, args.runs)
    for side, results in draft.items():
        limit_kib = DRAFT_MEMORY_TIMES * int(results[0]["bytes"]) / 1024
        report.row(f"7. draft, {side}: {int(results[0]['bytes']) / 1048576:.0f} MiB of snapshots "
                   f"({size['draft_lines']:,} items), against a minute and {DRAFT_MEMORY_TIMES} × the snapshots",
                   median(results), DRAFT_SECONDS * 1000000, "a minute", 1, peak(results), limit_kib)
        notes.append(f"Case 7, {side}: peak {peak(results) / 1024:.0f} MiB, "
                     f"{peak(results) / (int(results[0]['bytes']) / 1024):.2f} × the two snapshots "
                     f"(at most {DRAFT_MEMORY_TIMES}), a section of {int(results[0]['lines']):,} lines.")

    print(report.table())
    text = render(args, started, report, notes, tree, files, relay, registry_calls, phases, probe,
                  scale)
    with open(os.path.join(HERE, "RESULTS.md"), "w") as out:
        out.write(text)
    print(f"\nwritten: {os.path.join(HERE, 'RESULTS.md')}")


def per_file(counts, files):
    return ", ".join(f"{name} {count / files:.2f}" for name, count in
                     sorted(counts.items(), key=lambda item: -item[1]))


def scale_lines(scale):
    lines = []
    for sections, results in sorted(scale.items()):
        commands = int(results[0]["commands"])
        work = statistics.median(scale_work_us(r) for r in results)
        steps = ", ".join(f"{label} {statistics.median(int(r[field]) for r in results) / sections:.1f}"
                          for field, label in SCALE_STEPS)
        ends = ", ".join(f"{int(r['end_us']) / 1000:.0f}" for r in results)
        lines.append(f"- Case 6, {sections:,} sections of two commands ({len(results)} "
                     f"run{'s' if len(results) > 1 else ''}): {work / 1000:.1f} ms, "
                     f"{work / sections:.1f} µs per section, {work / commands:.1f} µs per command; "
                     f"per section by step (µs): {steps}. The progress window ended {ends} ms after "
                     f"the worker's close message; peak memory {peak(results) / 1024:.1f} MiB.")
    return lines


def render(args, started, report, notes, tree, files, relay, registry_calls, phases, probe, scale):
    lines = [
        "# Benchmark results",
        "",
        f"One run of the benchmarks (`make bench`) on {started:%Y-%m-%d %H:%M} UTC, {args.runs} runs of each side, "
        "medians shown; peak memory is the highest of the runs.",
        "",
        f"Machine: {machine()}.",
        "",
        report.table(),
        "",
        "## What each side includes",
        "",
        "- Tool sides: measured inside the Wine process with QueryPerformanceCounter around the "
        "operation alone: `RunSection` of a section already parsed (cases 1, 2, 4; case 6 times "
        "each step of a run, Execute on a worker thread under the tool's own progress window, "
        "shown on an Xvfb display), the "
        "script loader (case 3: read the file in pieces, decode and parse in memory, the "
        "Windows and programs folders looked up meanwhile). Process and Wine start-up are not included.",
        "- `cmd /c rd /s /q` and `reg delete /f`: the whole child process, from just before "
        "`CreateProcessA` to the end of the wait, timed by a Wine program; nothing subtracted "
        "(Wine process start-up, cmd or reg start-up, the work, exit).",
        "- `rm -rf`: the whole Linux process (fork, exec, work, exit) timed from Linux on the same "
        "tree in the prefix's drive_c, made the same way.",
        "- CopyFileA and the bare calls: inside the Wine process around the calls alone; the bare "
        "probes close what they open (RegCloseKey, FindClose), as the probes do.",
        "- The floor inside Wine (case 1): the tree listed beforehand (not timed) from the same "
        "upper-cased top folder the tool is given, then one `DeleteFileA` per file "
        "(`SetFileAttributesA` first on the read-only ones, which it cannot delete otherwise) and "
        "one `RemoveDirectoryA` per folder, children first: the fewest calls that remove the tree.",
        "- The floor with the look for links (case 1): the same list; per file one `CreateFileA` "
        "for deletion by path, its final name asked (`NtQueryObject`, which is what tells a Unix "
        "link to a file under Wine), the attributes reset on that handle when listed read-only, the "
        "deletion marked on it and the handle closed; one `RemoveDirectoryA` per folder.",
        f"- Case 6: each size's runs (sizes of {SCALE_ONCE_FROM:,} sections and more run once), the folder's "
        "files made afresh before each; time per section is the run's steps without the "
        "window's own ending after the close message (reported apart: under Xvfb, which runs no "
        "window manager, Wine waits about 2 s for a hidden window to be withdrawn).",
        "- Every tree and key tree is made afresh before each run of each side (not timed); the "
        "sides take turns within a run. One wineserver stays up for the whole run.",
        "- Peak memory: the process's own PeakWorkingSetSize (Wine reads VmHWM from /proc); for cmd "
        "and reg sampled every 5 ms while they run; for rm -rf its ru_maxrss.",
        "",
        "## Breakdowns",
        "",
    ]
    for mode, counts in relay.items():
        label = {"tool": "FILEKILLFOLDER", "floor": "the floor inside Wine",
                 "floorlook": "the floor with the look for links",
                 "resetall": "the walk with the reset for every file"}[mode]
        lines.append(f"- Case 1, calls per file ({label}; WINEDEBUG=+relay on {counts['files']} files "
                     f"in {counts['folders']} folders, one in ten read-only). kernel32 calls from the "
                     f"program: {per_file(counts['api'], counts['files'])}. ntdll Nt calls (each about "
                     f"one server round trip): {per_file(counts['nt'], counts['files'])}.")
    lines.append(f"- Case 1, median per file: FILEKILLFOLDER {median(tree['tool']) / files:.1f} µs, "
                 f"the floor inside Wine {median(tree['floor']) / files:.1f} µs, "
                 f"the floor with the look for links {median(tree['floorlook']) / files:.1f} µs, "
                 f"rd {median(tree['rd']) / files:.1f} µs, rm -rf {median(tree['rm']) / files:.1f} µs, "
                 f"the walk with the reset for every file {median(tree['resetall']) / files:.1f} µs, "
                 f"DeleteFolderTree in the folder's own case {median(tree['exactcase']) / files:.1f} µs.")
    for mode, counts in registry_calls.items():
        label = "REGKILLKEY" if mode == "tool" else "the walk that deletes leaves at once"
        lines.append(f"- Case 2, calls per key ({label}; WINEDEBUG=+relay on {counts['keys']} keys). "
                     f"advapi32 calls from the program: {per_file(counts['api'], counts['keys'])}. "
                     f"ntdll Nt calls: {per_file(counts['nt'], counts['keys'])}.")
    lines.append(f"- Case 3, the loader's steps (one run, the whole file at once): reading the file "
                 f"{ms(int(phases['read_us']))}, decoding {ms(int(phases['decode_us']))}, parsing "
                 f"{ms(int(phases['parse_us']))}, Windows and programs folders "
                 f"{ms(int(phases['folders_us']))} (the loader looks them up on a thread of its own "
                 f"while it parses; an empty script loads in {ms(phases['floor_us'])}). The model takes "
                 f"{phases['model_kib'] / 1024:.1f} MiB beyond the process's floor (the loader's peak with "
                 f"an empty script), {phases['model_kib'] * 1024 / int(phases['script_bytes']):.2f} × the "
                 f"script's size (goal ≤ 3).")
    lines.append(f"- Case 4, medians by mode: ProbeRegistry {ms(median(probe['tool'], 'registry_us'))} "
                 f"against {ms(median(probe['bare'], 'registry_us'))} bare; ProbeFiles "
                 f"{ms(median(probe['tool'], 'files_us'))} against {ms(median(probe['bare'], 'files_us'))} "
                 f"bare. Traces found: {probe['tool'][0]['registry_traces']} registry, "
                 f"{probe['tool'][0]['file_traces']} file.")
    lines += scale_lines(scale)
    lines += ["", "## Goals", ""]
    for case, other, ratio, goal, met in report.verdicts:
        lines.append(f"- {case} against {other}: {ratio:.2f}, goal ≤ {goal}: "
                     f"{'met' if met else 'not met'}.")
    lines += notes and [""] + [f"- {note}" for note in notes] or []
    analysis = os.path.join(HERE, "analysis.md")
    if os.path.exists(analysis):
        lines += ["", open(analysis).read().rstrip()]
    return "\n".join(lines) + "\n"


# --- smoke ------------------------------------------------------------------

def smoke_run(wine):
    """Each case once on tiny data; one GoogleTest-style line per case."""
    size = SMOKE
    checks = [
        ("TreeRemoval", lambda: all_gone(sum(case_tree(wine, size, 1)[0].values(), []))),
        ("RegistryRemoval", lambda: all_gone(sum(case_registry(wine, size, 1)[0].values(), []))),
        ("ScriptLoading", lambda: int(case_load(wine, size, 1)[0]["tool"][0]["sections"]) > 1),
        ("Probing", lambda: case_probe(wine, size, 1)["tool"][0]["registry_traces"]
         == str(2 * size["probe_sections"])),
        ("Snapshot", lambda: all(int(r.get("items", r.get("bytes", "0"))) > 0
                                 for r in sum(case_snapshot(wine, 1, ("Vimara",)).values(), []))),
        ("Scaling", lambda: all(r[0]["traces"] == str(n) for n, r in case_scale(wine, size, 1).items())),
        ("Draft", lambda: all(int(r[0]["lines"]) > 1 for r in case_draft(wine, size, 1).values())),
    ]
    passed = failed = 0
    for name, check in checks:
        print(f"[ RUN      ] BenchSmoke.{name}", flush=True)
        try:
            ok = check()
        except Exception as error:  # a crash of a case is its failure
            print(error)
            ok = False
        print(f"[{'       OK' if ok else '  FAILED '} ] BenchSmoke.{name}", flush=True)
        passed, failed = passed + ok, failed + (not ok)
    print(f"[  PASSED  ] {passed} tests.")
    if failed:
        print(f"[  FAILED  ] {failed} tests.")
    return failed == 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--smoke", action="store_true")
    args = parser.parse_args()
    bin_dir = os.path.realpath(os.path.join(args.build, "win32", "bin"))
    work = os.path.realpath(os.path.join(args.build, "bench"))
    os.makedirs(work, exist_ok=True)
    if args.smoke:
        prefix = os.environ["WINEPREFIX"]
    else:
        prefix = os.path.join(work, "prefix")
        make_prefix(prefix)
    display = start_xvfb()
    wine = Wine(prefix, bin_dir)
    try:
        ok = smoke_run(wine) if args.smoke else (full_run(args, wine, work) or True)
    finally:
        wine.close()
        if display is not None:
            display.terminate()
            display.wait()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""check-layers.py: the product's folders build on each other one way only.
The script core knows no Windows action, the actions know no window, no
text and no program, and cleanscript builds on the core, the actions and
discovery, never on the program or its framework. A file that includes a
header of a folder its own may not use, or a CMake file that links such a
folder's library, fails here. Prints "ok ..." or "not ok ..." per folder.
"""
import os
import re
import sys

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))

# What each folder may include and link besides itself.
MAY_USE = {
    "script": set(),
    "actions": {"script"},
    "discovery": {"actions", "script"},
    "framework": set(),
    "res": set(),
    "app": {"actions", "discovery", "framework", "res", "script"},
    "tools": {"actions", "discovery", "script"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/', re.M)
ADD_LIBRARY = re.compile(r"\badd_library\(\s*([A-Za-z0-9_]+)")
LINK = re.compile(r"\btarget_link_libraries\(([^)]*)\)", re.S)


def files(folder, endings):
    for where, subfolders, names in os.walk(os.path.join(ROOT, folder)):
        subfolders.sort()
        for name in sorted(names):
            if name.endswith(endings):
                yield os.path.join(where, name)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def library_folders():
    owner = {}
    for folder in MAY_USE:
        for path in files(folder, ("CMakeLists.txt",)):
            for name in ADD_LIBRARY.findall(read(path)):
                owner[name] = folder
    return owner


def faults_of(folder, owner):
    allowed = MAY_USE[folder] | {folder}
    faults = []
    for path in files(folder, (".cpp", ".h", ".rc")):
        for used in INCLUDE.findall(read(path)):
            if used in MAY_USE and used not in allowed:
                faults.append("%s includes %s/" % (os.path.relpath(path, ROOT), used))
    for path in files(folder, ("CMakeLists.txt",)):
        for words in LINK.findall(read(path)):
            for word in words.split():
                if owner.get(word, folder) not in allowed:
                    faults.append("%s links %s (%s/)" % (os.path.relpath(path, ROOT), word, owner[word]))
    return faults


def main():
    owner = library_folders()
    failed = 0
    for number, folder in enumerate(MAY_USE, 1):
        faults = faults_of(folder, owner)
        others = ", ".join(name + "/" for name in sorted(MAY_USE[folder]))
        claim = "%s/ builds only on %s" % (folder, others) if others else "%s/ builds on no other folder" % folder
        if faults:
            failed += 1
            print("not ok %d - %s" % (number, claim))
            for fault in faults:
                print("#   %s" % fault)
        else:
            print("ok %d - %s" % (number, claim))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

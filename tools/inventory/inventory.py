#!/usr/bin/env python3
"""The system's own set, from snapshots of fresh systems.

  inventory.py merge OUT NAME=SNAPSHOT... [--twin SNAPSHOT]
      the folders, files, keys and values each snapshot holds, relative to
      the placeholders' roots, merged into one sorted text (OUT); an entry
      found under only some of the systems names them. With --twin, a second
      snapshot of the first system made the same way: what the two do not
      share is the prefix's own random part and stays out.
  inventory.py compile IN OUT.cpp
      the text as the tool carries it: each kind's entries sorted and
      prefix-shared (script/SystemSet.h).
"""
import re
import sys

# Roots that a script names through a placeholder, or through a root key.
FOLDER_BASES = [("M", "M"), ("P", "P"), ("W", "W")]  # snapshot tag, set base
# Not the system's: Wine's own configuration, and what changes on every
# boot or logon.
NOISE_KEYS = [
    "HKLM\\SOFTWARE\\WINE", "HKCU\\SOFTWARE\\WINE", "HKLM\\HARDWARE",
    "HKCU\\VOLATILE ENVIRONMENT",
]
NOISE_FOLDERS = ["W\\TEMP\\", "W\\LOGS\\"]
# Display adapters are named by a GUID made at each boot of a prefix.
NOISE_KEY_PARTS = [re.compile(r"\\CONTROL\\VIDEO\\\{")]
CONTROL_SET = re.compile(r"^(HKLM\\SYSTEM\\)CONTROLSET\d{3}(\\|$)")


def unescape(text):
    return re.sub(r"%([0-9A-Fa-f]{2})", lambda m: chr(int(m.group(1), 16)), text)


def upper(text):
    # The names a fresh system makes are ASCII; the tool compares upper-cased.
    return text.upper()


def key_of(path):
    """HKLM\\... or HKCU\\..., upper-cased, or None for a key outside the set."""
    root, _, rest = path.partition("\\")
    if root == "HKEY_CLASSES_ROOT":
        hive, rest = "HKLM", "SOFTWARE\\CLASSES" + ("\\" + rest if rest else "")
    elif root == "HKEY_LOCAL_MACHINE":
        hive = "HKLM"
    elif root == "HKEY_CURRENT_USER":
        hive = "HKCU"
    elif root == "HKEY_USERS" and rest.upper().startswith(".DEFAULT"):
        hive, rest = "HKCU", rest[len(".DEFAULT"):].lstrip("\\")
    else:
        return None
    if not rest:
        return None
    key = upper(hive + "\\" + rest)
    key = CONTROL_SET.sub(r"\1CURRENTCONTROLSET\2", key)
    if any(key == n or key.startswith(n + "\\") for n in NOISE_KEYS) or "?" in key:
        return None
    if any(part.search(key) for part in NOISE_KEY_PARTS):
        return None
    return key


def read_snapshot(path):
    """The set of (kind, text) entries one snapshot holds."""
    bases = {}
    entries = set()
    with open(path, encoding="latin-1") as lines:
        first = next(lines).rstrip("\n").split("\t")
        if first != ["OvrinSnapshot", "1"]:
            sys.exit(f"{path}: not a snapshot of version 1")
        rows = [line.rstrip("\n").split("\t") for line in lines if line.strip() and not line.startswith("#")]
    for row in rows:
        if row[0] in dict(FOLDER_BASES) and len(row) > 1 and row[1]:
            bases[row[0]] = upper(unescape(row[1])).rstrip("\\") + "\\"

    def folder_of(text):
        text = upper(unescape(text))
        # The innermost base wins: Common Files lies in Program Files.
        for tag, base in FOLDER_BASES:
            root = bases.get(tag)
            if root and text.startswith(root):
                rel = base + "\\" + text[len(root):]
                return None if any(rel.startswith(n) for n in NOISE_FOLDERS) else rel
        return None

    for row in rows:
        tag = row[0]
        if tag == "D" or tag == "L":
            rel = folder_of(row[3])
            if rel:
                entries.add(("D", rel))
        elif tag == "F":
            rel = folder_of(row[4])
            if rel:
                entries.add(("F", rel))
        elif tag in ("K", "KL"):
            key = key_of(unescape(row[1]))
            if key:
                entries.add(("K", key))
        elif tag == "V":
            key = key_of(unescape(row[1]))
            if key:
                entries.add(("V", key + "\t" + upper(unescape(row[2]))))
    return entries


def merge(out, named, twin):
    systems = []
    for item in named:
        name, _, path = item.partition("=")
        systems.append((name, read_snapshot(path)))
    noise = set()
    if twin:
        first = systems[0][1]
        other = read_snapshot(twin)
        noise = first ^ other
    found = {}
    for name, entries in systems:
        for entry in entries - noise:
            found.setdefault(entry, []).append(name)
    everywhere = len(systems)
    with open(out, "w", encoding="latin-1", newline="\n") as text:
        text.write("# The system's own set: what fresh systems hold, made by tools/inventory.\n")
        text.write("# KIND<TAB>PATH[<TAB>VALUE NAME][<TAB>only SYSTEM,...]: V lines always hold the name\n")
        text.write("# D folder, F file (W Windows folder, P Program Files, M Common Files),\n")
        text.write("# K key, V value (HKLM, HKCU; control sets as CURRENTCONTROLSET)\n")
        text.write("# systems: " + " ".join(name for name, _ in systems) + "\n")
        for (kind, path) in sorted(found, key=lambda e: (e[0], e[1].encode("latin-1"))):
            names = found[(kind, path)]
            line = kind + "\t" + path
            if len(names) != everywhere:
                line += "\tonly " + ",".join(names)
            text.write(line + "\n")
    print(f"{out}: {len(found)} entries, {len(noise)} left out as the prefix's own", file=sys.stderr)


def read_set(path):
    kinds = {"D": [], "F": [], "K": [], "V": []}
    with open(path, encoding="latin-1") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            kind = fields[0]
            text = fields[1] if kind != "V" else fields[1] + "\x01" + fields[2]
            kinds[kind].append(text.encode("latin-1"))
    return {kind: sorted(set(texts)) for kind, texts in kinds.items()}


BLOCK = 64  # entries a block; each block's first entry is written whole


def front_coded(texts):
    """Blocks of BLOCK entries: the first whole, each later one as the
    length it shares with the one before (one byte) and the rest; every
    entry ends with a zero byte. Returns the bytes and each block's offset."""
    data = bytearray()
    offsets = []
    previous = b""
    for i, text in enumerate(texts):
        if i % BLOCK == 0:
            offsets.append(len(data))
            shared = 0
        else:
            shared = 0
            limit = min(len(previous), len(text), 255)
            while shared < limit and previous[shared] == text[shared]:
                shared += 1
        data.append(shared)
        data += text[shared:] + b"\0"
        previous = text
    return bytes(data), offsets


def c_string(data):
    out = []
    line = ""
    for byte in data:
        char = chr(byte)
        if byte == 0:
            piece = "\\000"
        elif char in '"\\?':
            piece = "\\" + char
        elif 0x20 <= byte < 0x7F:
            piece = char
        else:
            piece = "\\%03o" % byte
        line += piece
        if len(line) > 100:
            out.append('"' + line + '"')
            line = ""
    if line:
        out.append('"' + line + '"')
    return "\n    ".join(out) if out else '""'


def compile_set(src, out):
    kinds = read_set(src)
    names = {"D": "kFolders", "F": "kFiles", "K": "kKeys", "V": "kValues"}
    body = ["// Made by tools/inventory/inventory.py from " + src.split("/")[-1] + "; do not edit.",
            '#include "script/SystemSetData.h"', "", "namespace ovrin::systemset {", ""]
    total = 0
    for kind in "DFKV":
        data, offsets = front_coded(kinds[kind])
        total += len(data) + 4 * len(offsets)
        name = names[kind]
        # Octal escapes are always three digits, so a digit after one is
        # never read into it.
        body.append(f"const char {name}Bytes[] =\n    {c_string(data)};")
        blocks = ",".join(str(o) for o in offsets) or "0"  # an array is never empty
        body.append(f"const unsigned {name}Blocks[] = {{" + blocks + "};")
        body.append(f"const Table {name} = {{{name}Bytes, {name}Blocks, {len(offsets)}, {BLOCK}, {len(kinds[kind])}, {len(data)}}};")
        body.append("")
    body.append("}  // namespace ovrin::systemset")
    with open(out, "w", encoding="ascii", newline="\n") as cpp:
        cpp.write("\n".join(body) + "\n")
    counts = ", ".join(f"{len(kinds[k])} {names[k][1:].lower()}" for k in "DFKV")
    print(f"{out}: {counts}; {total} bytes", file=sys.stderr)


def main(args):
    if len(args) >= 3 and args[0] == "merge":
        twin = None
        rest = args[2:]
        if "--twin" in rest:
            at = rest.index("--twin")
            twin = rest[at + 1]
            rest = rest[:at] + rest[at + 2:]
        merge(args[1], rest, twin)
    elif len(args) == 3 and args[0] == "compile":
        compile_set(args[1], args[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])

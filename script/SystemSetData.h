// The system's own set as the tool carries it: each kind's entries sorted
// by their bytes and prefix-shared in blocks (tools/inventory/inventory.py
// writes SystemSetData.cpp from script/inventory/system-set.txt). Each
// entry is one byte, the length it shares with the entry before (0 for a
// block's first), then the rest of it and a zero byte.
#pragma once

namespace ovrin::systemset {

struct Table {
    const char* bytes;
    const unsigned* blocks;  // offset of each block's first entry
    unsigned blockCount;
    unsigned blockSize;  // entries a block, the last block's aside
    unsigned count;
    unsigned size;  // bytes of `bytes`
};

// "W\SYSTEM32\DRIVERS": folders and files below the Windows folder (W),
// Program Files (P) and Common Files (M), upper-cased; keys as
// "HKLM\SOFTWARE\..." or "HKCU\...", control sets as CURRENTCONTROLSET;
// values as the key, a byte 1 and the upper-cased name.
extern const Table kFolders;
extern const Table kFiles;
extern const Table kKeys;
extern const Table kValues;

}  // namespace ovrin::systemset

// A product whose removal releases a chain of shared sections, each one
// naming the next, as a script with thousands of shared parts does; and the
// calls its removal makes, in the order the interpreter must make them.
#pragma once

#include <string>
#include <vector>

#include "script/CleanupScript.h"
#include "tests/native/RecordingActions.h"

namespace ovrin::test {

// Section SC_i deletes IN_i, releases SC_i+1, then deletes OUT_i; the last
// one names a section that does not exist.
inline std::string SharedChainScript(int length) {
    std::string text = "-Setup\nX\n-Product\nFILEKILLFILE @A BEFORE\nSC SC_0\nFILEKILLFILE @A AFTER\n";
    for (int i = 0; i < length; ++i) {
        const std::string n = std::to_string(i);
        text += "-SC_" + n + "\nFILEKILLFILE @A IN_" + n + "\nSC SC_" + std::to_string(i + 1) +
                "\nFILEKILLFILE @A OUT_" + n + "\n";
    }
    return text;
}

// As if one product with traces had named each shared section.
inline void TakeOneReferenceEach(CleanupScript& script) {
    for (std::size_t i = 0; i < script.sections.size(); ++i) {
        if (script.sectionNames[i].compare(0, 3, "SC_") == 0) script.sections[i].refCount = 1;
    }
}

// Each shared section runs at once, to its end, inside the one before it.
inline std::vector<std::string> SharedChainRemoval(const std::string& folder, int length) {
    auto file = [&](const std::string& name) { return RecordingActions::Call("DeleteFileInFolder", {folder, name}); };
    std::vector<std::string> calls{file("BEFORE")};
    for (int i = 0; i < length; ++i) calls.push_back(file("IN_" + std::to_string(i)));
    for (int i = length - 1; i >= 0; --i) calls.push_back(file("OUT_" + std::to_string(i)));
    calls.push_back(file("AFTER"));
    return calls;
}

}  // namespace ovrin::test

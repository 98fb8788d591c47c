/*
 * Runs a drafted section through CheckScript and turns each command line that draws a finding into
 * a comment quoting it. Lines are replaced in place and never added or dropped between passes, so
 * a finding's line number keeps pointing at the same entry. Checking is repeated on the rewritten
 * text until no command draws a finding or the passes run out.
 */
#include "tools/cleanscript/DraftCheck.h"

#include <map>
#include <vector>

#include "tools/cleanscript/DraftTokens.h"
#include "tools/cleanscript/ScriptCheck.h"

namespace ovrin::cleanscript {

namespace {

// Checked behind a first section, so that the draft's sections are judged
// as the products and shared sections they are in a script.
constexpr char kPreamble[] = "# cleanscript draft\n-Draft preamble\nFILEKILLFOLDERE \"@A\"\n";
// Must equal the number of line breaks in kPreamble, since findings are mapped back to the draft
// with it.
constexpr int kPreambleLines = 3;
constexpr int kMostPasses = 4;

// A final line break does not produce an extra empty line: "a\nb\n" and "a\nb" both give two
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

bool IsCommandLine(const std::string& line) { return !line.empty() && line[0] != '#' && line[0] != '-'; }

}  // namespace

std::string PassCheck(const std::string& section) {
    std::vector<std::string> lines = Lines(section);
    for (int pass = 0; pass < kMostPasses; ++pass) {
        std::string text = kPreamble;
        for (const std::string& line : lines) text += line + "\n";
        std::map<int, std::string> findings;
        for (const Diagnostic& d : CheckScript(text).diagnostics) {
            const int index = d.line - kPreambleLines - 1;
            if (index >= 0 && index < static_cast<int>(lines.size()) && IsCommandLine(lines[index])) {
                // emplace keeps the first finding of a line and ignores later ones, so the line is
                // wrapped in a comment once per pass.
                findings.emplace(index, d.text);
            }
        }
        if (findings.empty()) break;
        for (const auto& finding : findings) {
            lines[finding.first] = CommentLine("unsure: check says " + finding.second + ": " + lines[finding.first]);
        }
    }
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

}  // namespace ovrin::cleanscript

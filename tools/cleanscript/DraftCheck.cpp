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
constexpr int kPreambleLines = 3;
constexpr int kMostPasses = 4;
constexpr std::size_t kPieceLines = 2048;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        lines.back().shrink_to_fit();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

bool IsHeaderLine(const std::string& line) { return !line.empty() && line[0] == '-'; }
bool IsCommandLine(const std::string& line) { return !line.empty() && line[0] != '#' && line[0] != '-'; }

struct Section {
    std::size_t header;  // its header line
    std::size_t begin;   // the lines after it
    std::size_t end;
};

std::vector<Section> SectionsOf(const std::vector<std::string>& lines) {
    std::vector<Section> sections;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsHeaderLine(lines[i])) sections.push_back(Section{i, i + 1, lines.size()});
        if (sections.size() > 1 && sections[sections.size() - 2].end == lines.size() && IsHeaderLine(lines[i])) {
            sections[sections.size() - 2].end = i;
        }
    }
    return sections;
}

// A section's header and its first command: enough of it for the others.
std::string StandIn(const std::vector<std::string>& lines, const Section& section) {
    std::string text = lines[section.header] + "\n";
    for (std::size_t i = section.begin; i < section.end; ++i) {
        if (IsCommandLine(lines[i])) return text + lines[i] + "\n";
    }
    return text;
}

// Lines [begin, end) behind `header` (none when npos), until no command
// among them draws a finding or the passes are spent.
void CheckPiece(std::vector<std::string>& lines, std::size_t header, std::size_t begin, std::size_t end,
                const std::string& others) {
    const bool hasHeader = header != std::string::npos;
    const int first = kPreambleLines + (hasHeader ? 1 : 0) + 1;  // the line number of lines[begin]
    for (int pass = 0; pass < kMostPasses; ++pass) {
        std::string text = kPreamble;
        if (hasHeader) text += lines[header] + "\n";
        for (std::size_t i = begin; i < end; ++i) text += lines[i] + "\n";
        text += others;
        std::map<std::size_t, std::string> findings;
        for (const Diagnostic& d : CheckScript(text).diagnostics) {
            const long index = static_cast<long>(begin) + d.line - first;
            if (d.line >= first && index < static_cast<long>(end) && IsCommandLine(lines[index])) {
                findings.emplace(static_cast<std::size_t>(index), d.text);
            }
        }
        if (findings.empty()) return;
        for (const auto& finding : findings) {
            lines[finding.first] = CommentLine("unsure: check says " + finding.second + ": " + lines[finding.first]);
        }
    }
}

void CheckInPieces(std::vector<std::string>& lines, std::size_t header, std::size_t begin, std::size_t end,
                   const std::string& others) {
    for (std::size_t from = begin; from < end; from += kPieceLines) {
        CheckPiece(lines, header, from, std::min(end, from + kPieceLines), others);
    }
}

bool HoldsCommand(const std::vector<std::string>& lines, const Section& section) {
    for (std::size_t i = section.begin; i < section.end; ++i) {
        if (IsCommandLine(lines[i])) return true;
    }
    return false;
}

// A shared section whose every command drew a finding opens no section in
// a script: the SC line that names it would then name none, which check
// refuses. Its header and that line become notes as well.
void LeaveOutEmptySections(std::vector<std::string>& lines, const std::vector<Section>& sections) {
    for (std::size_t s = 1; s < sections.size(); ++s) {
        if (HoldsCommand(lines, sections[s])) continue;
        const std::string name = lines[sections[s].header].substr(1);
        std::string sc = "SC";
        if (!AppendToken(sc, name, true)) continue;
        const std::string why = "the section " + name + " holds no command the tool would carry out, so it is left out: ";
        for (std::string& line : lines) {
            if (line == sc) line = CommentLine("unsure: " + why + line);
        }
        lines[sections[s].header] = CommentLine("unsure: " + why + lines[sections[s].header]);
    }
}

}  // namespace

std::string PassCheck(std::string section) {
    std::vector<std::string> lines = Lines(section);
    section = std::string();
    const std::vector<Section> sections = SectionsOf(lines);
    std::vector<std::string> standIns;
    for (const Section& s : sections) standIns.push_back(StandIn(lines, s));
    const auto othersThan = [&](std::size_t own) {
        std::string text;
        for (std::size_t s = 0; s < standIns.size(); ++s) {
            if (s != own) text += standIns[s];
        }
        return text;
    };
    const std::size_t firstHeader = sections.empty() ? lines.size() : sections.front().header;
    CheckInPieces(lines, std::string::npos, 0, firstHeader, othersThan(sections.size()));
    for (std::size_t s = 0; s < sections.size(); ++s) {
        CheckInPieces(lines, sections[s].header, sections[s].begin, sections[s].end, othersThan(s));
    }
    LeaveOutEmptySections(lines, sections);
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 1;
    std::string out;
    out.reserve(size);
    for (std::string& line : lines) {
        out += line;
        out += '\n';
        line = std::string();
    }
    return out;
}

}  // namespace ovrin::cleanscript

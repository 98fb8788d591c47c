/*
 * Gathers the diagnostics and totals for one script file. CheckScript decodes the bytes, judges
 * the first one, then parses the text into a model and a trace that the line and model rules
 * examine together. When the first byte has garbled the text, those rules are passed over, as
 * their findings would all stem from that one cause. The parse still runs then, because the
 * summary is counted from the model.
 */
#include "tools/cleanscript/ScriptCheck.h"

#include <algorithm>
#include <cstdio>

#include "script/CommandTable.h"
#include "script/NoActions.h"
#include "script/ScriptText.h"
#include "tools/cleanscript/LineRules.h"
#include "tools/cleanscript/ModelRules.h"
#include "tools/cleanscript/ScriptBytes.h"
#include "tools/cleanscript/ScriptTrace.h"

namespace ovrin::cleanscript {

namespace {

// Text an author typed: no control bytes but tab, CR, LF and the Ctrl-Z
// that old editors put at the end.
bool LooksLikeText(const std::string& bytes) {
    // Read as unsigned so that bytes from 0x80 up, as in accented letters, pass instead of turning
    // negative and falling below 0x20.
    for (unsigned char c : bytes) {
        const bool allowed = c == '\t' || c == '\r' || c == '\n' || c == 0x1A;
        if ((c < 0x20 && !allowed) || c == 0x7F) return false;
    }
    return true;
}

// Needs a non-empty file; CheckFirstByte calls it only after StartsScrambled has ruled out an
// empty one.
std::string DescribeFirstByte(const std::string& file) {
    const unsigned char c = static_cast<unsigned char>(file[0]);
    if (c == '\t') return "a tab";
    if (c == '\n' || c == '\r') return "an empty first line";
    if (file.compare(0, 3, "\xEF\xBB\xBF") == 0) return "a UTF-8 byte-order mark";
    if (file.compare(0, 2, "\xFF\xFE") == 0 || file.compare(0, 2, "\xFE\xFF") == 0) {
        return "a UTF-16 byte-order mark";
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", c);
    return std::string("the byte ") + hex;
}

// A plain text whose first byte is not printable is taken for scrambled.
bool CheckFirstByte(const std::string& file, const std::string& decoded, Diagnostics& out) {
    // The last test spares a file that really is scrambled, since its decoded form reads as text.
    if (!StartsScrambled(file) || !LooksLikeText(file) || LooksLikeText(decoded)) return false;
    AddError(out, 1, "the file begins with " + DescribeFirstByte(file) +
             ", which is not printable: the tool takes it for a scrambled file, drops the first "
             "byte and reads the rest as garbled text (no further checks)");
    return true;
}

int LineAt(const std::string& text, std::size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

void CheckCtrlZ(const std::string& decoded, Diagnostics& out) {
    const std::size_t at = decoded.find('\x1A');
    if (at == std::string::npos) return;
    const std::string rest = decoded.substr(at + 1);
    // Nothing but white space after the Ctrl-Z means no command is lost, so it is not reported.
    if (std::all_of(rest.begin(), rest.end(), [](char c) { return IsScriptWhiteSpace(c); })) return;
    AddError(out, LineAt(decoded, at),
             "a Ctrl-Z byte ends the text here: the tool never reads what follows it");
}

CheckSummary Summarize(const CleanupScript& script) {
    CheckSummary summary;
    summary.sections = script.GetSectionCount();
    for (std::size_t i = 0; i < script.sections.size(); ++i) {
        const bool shared = IsSharedSectionName(script.sectionNames[i]);
        summary.shared += shared ? 1 : 0;
        // Section 0 counts toward the sections and commands but never as a product.
        summary.products += (i >= 1 && !shared) ? 1 : 0;
        summary.commands += static_cast<int>(script.sections[i].commands.size());
    }
    summary.autostart = script.IsAutostart() != 0;
    return summary;
}

}  // namespace

CheckResult CheckScript(const std::string& file) {
    CheckResult result;
    NoActions actions;
    CleanupScript script(actions);
    const std::string decoded = DecodeScriptBytes(file);
    const bool garbled = CheckFirstByte(file, decoded, result.diagnostics);
    const ScriptTrace trace = TraceScript(decoded, script);
    if (!garbled) {
        CheckCtrlZ(decoded, result.diagnostics);
        CheckLines(trace, script, result.diagnostics);
        CheckModel(trace, script, result.diagnostics);
    }
    // Stable, so findings on the same line keep the order in which the checks added them.
    std::stable_sort(result.diagnostics.begin(), result.diagnostics.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    for (const Diagnostic& d : result.diagnostics) {
        (d.severity == Severity::Error ? result.errors : result.warnings) += 1;
    }
    result.summary = Summarize(script);
    return result;
}

}  // namespace ovrin::cleanscript

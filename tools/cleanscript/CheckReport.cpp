// The report of `check`, in the compiler convention editors understand.
#include "tools/cleanscript/ScriptCheck.h"

namespace ovrin::cleanscript {

namespace {

// Only 1 takes the singular: 0 gives "0 errors", 1 gives "1 error", 2 gives "2 errors".
std::string Plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// Findings come out in the order `result` holds them, unsorted. The summary line follows even when
// there are none, and its error and warning totals are taken from `result`, not counted here.
void WriteCheckReport(const std::string& fileName, const CheckResult& result, std::ostream& out) {
    for (const Diagnostic& d : result.diagnostics) {
        out << fileName << ':' << d.line << ": "
            << (d.severity == Severity::Error ? "error" : "warning") << ": " << d.text << '\n';
    }
    const CheckSummary& s = result.summary;
    out << fileName << ": " << Plural(s.sections, "section", "sections") << " ("
        << Plural(s.products, "product", "products") << ", " << s.shared << " shared), "
        << Plural(s.commands, "command", "commands") << ", AUTOSTART "
        << (s.autostart ? "on" : "off") << "; " << Plural(result.errors, "error", "errors") << ", "
        << Plural(result.warnings, "warning", "warnings") << '\n';
}

}  // namespace ovrin::cleanscript

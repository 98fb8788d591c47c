#include "app/ProductChoice.h"

#include <algorithm>
#include <cstddef>

#include "app/ProductDiscovery.h"
#include "app/RunLog.h"
#include "app/RunReport.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"
#include "script/CommandTable.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

bool IsProductSection(const CleanupScript& script, int index) {
    return index >= 1 && index < script.GetSectionCount() &&
           !IsSharedSectionName(script.GetSectionName(static_cast<unsigned int>(index)));
}

std::string Lines(const std::vector<std::string>& names, const char* separator) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : separator) + name;
    return text;
}

std::string Quoted(const std::vector<std::string>& names) {
    std::vector<std::string> quoted;
    for (const std::string& name : names) quoted.push_back("\"" + name + "\"");
    return Lines(quoted, ", ");
}

// Fills the string's two %s marks in order.
std::string Filled(std::string text, const std::string& first, const std::string& second) {
    std::size_t from = 0;
    for (const std::string* part : {&first, &second}) {
        const std::size_t mark = text.find("%s", from);
        if (mark == std::string::npos) break;
        text.replace(mark, 2, *part);
        from = mark + part->size();
    }
    return text;
}

bool Holds(const std::vector<int>& sections, int section) {
    return std::find(sections.begin(), sections.end(), section) != sections.end();
}

bool RegistryTrace(const StartupProbes& probes, int section) {
    const std::size_t index = static_cast<std::size_t>(section);
    return index < probes.registryCounts.size() && probes.registryCounts[index] != 0;
}

}  // namespace

ProductChoice ChooseProducts(const CleanupScript& script, const std::vector<std::string>& names) {
    ProductChoice choice;
    choice.all = names.empty();
    for (const std::string& name : names) {
        const int index = script.FindSectionByName(UpperCopy(name));
        if (!IsProductSection(script, index)) {
            choice.unknown.push_back(name);
        } else if (!Holds(choice.sections, index)) {
            choice.sections.push_back(index);
        }
    }
    std::sort(choice.sections.begin(), choice.sections.end());
    return choice;
}

std::vector<int> ProductSections(const CleanupScript& script) {
    std::vector<int> sections;
    for (int i = 1; i < script.GetSectionCount(); ++i) {
        if (IsProductSection(script, i)) sections.push_back(i);
    }
    return sections;
}

std::vector<std::string> OfferedProductNames(const CleanupScript& script) {
    std::vector<std::string> names;
    for (int section : ProductSections(script)) names.push_back(script.GetSectionName(static_cast<unsigned int>(section)));
    return names;
}

bool CheckProductNames(const CleanupScript& script, const std::vector<std::string>& names) {
    const ProductChoice choice = ChooseProducts(script, names);
    if (choice.Known()) return true;
    const std::vector<std::string> offered = OfferedProductNames(script);
    LogLine("The script offers no product named " + Quoted(choice.unknown) + ": nothing was changed. Its products: " +
            (offered.empty() ? std::string("none") : Quoted(offered)) + ".");
    return false;
}

std::string UnknownProductText(const CleanupScript& script, const std::vector<std::string>& names) {
    const std::vector<std::string> offered = OfferedProductNames(script);
    return Filled(LoadResourceString(IDS_UNKNOWN_PRODUCT), Lines(ChooseProducts(script, names).unknown, "\n"),
                  offered.empty() ? std::string("-") : Lines(offered, "\n"));
}

std::vector<int> ListedChosen(const CleanupScript& script, const StartupProbes& probes, const ProductChoice& choice) {
    std::vector<int> listed;
    for (const ListedProduct& product : probes.products) {
        if (choice.all || Holds(choice.sections, product.section)) listed.push_back(product.section);
    }
    for (int section : choice.sections) {
        if (!Holds(listed, section)) LogLine("No trace of " + SectionTag(script, section) + ": nothing to remove for it.");
    }
    return listed;
}

bool ChosenRegistryTrace(const StartupProbes& probes, const ProductChoice& choice) {
    if (choice.all) return AnyTrace(probes.registryCounts);
    for (int section : choice.sections) {
        if (RegistryTrace(probes, section)) return true;
    }
    return false;
}

bool HasTrace(const StartupProbes& probes, int section) {
    for (const ListedProduct& product : probes.products) {
        if (product.section == section) return true;
    }
    return RegistryTrace(probes, section);
}

}  // namespace ovrin

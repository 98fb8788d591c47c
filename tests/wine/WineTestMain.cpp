// The Wine tests' entry: GoogleTest's flags, then `--walk=held` or
// `--walk=path`, which sets the platform's walk for the whole run, so the
// tree, link and hostile tables run on the walk a Windows machine takes as
// well as on Wine's.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <memory>

#include "actions/Platform.h"

namespace {

const char kWalkFlag[] = "--walk=";

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<ovrin::ScopedPlatform> walk;
    for (int i = 1; i < argc; ++i) {
        const char* choice = argv[i] + sizeof kWalkFlag - 1;
        if (std::strncmp(argv[i], kWalkFlag, sizeof kWalkFlag - 1) != 0 ||
            (std::strcmp(choice, "held") != 0 && std::strcmp(choice, "path") != 0)) {
            std::cerr << "unknown argument " << argv[i] << " (--walk=held or --walk=path)\n";
            return 2;
        }
        const ovrin::Walk chosen = std::strcmp(choice, "held") == 0 ? ovrin::Walk::Held : ovrin::Walk::ByPath;
        walk = std::make_unique<ovrin::ScopedPlatform>(ovrin::WithWalk(ovrin::MachinePlatform(), chosen));
    }
    std::cout << "walk: "
              << (ovrin::CurrentPlatform().holdsFoldersOpen ? "held folders (Wine's)" : "by path (Windows')") << "\n";
    return RUN_ALL_TESTS();
}

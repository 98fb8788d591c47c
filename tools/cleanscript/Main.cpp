#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "tools/cleanscript/Commands.h"

int main(int argc, char** argv) {
    // The tool's own encoder never seeds rand(); a fresh seed per run just
    // varies the header byte between encoded files.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    std::vector<std::string> args(argv + 1, argv + argc);
    const int code = ovrin::cleanscript::RunCleanscript(args, std::cout, std::cerr);
    std::cout.flush();
    return code;
}

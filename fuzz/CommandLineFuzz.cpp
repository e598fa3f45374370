// The command line: the input is the argument list, one argument per line.
#include "FuzzSupport.h"

#include "app/CommandLine.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"crowdrunner"};
    std::string arg;
    for (const char c : fuzz::Text(data, size)) {
        if (c != '\n') {
            arg += c;
            continue;
        }
        args.push_back(std::move(arg));
        arg.clear();
    }
    if (!arg.empty()) args.push_back(std::move(arg));
    (void)app::ParseCommandLine(args);
    return 0;
}

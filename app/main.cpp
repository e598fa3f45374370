/*
 * Parses the command line, then runs the game or prints the parser's text and returns its exit
 * code.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.options) {
        // Only text with exit code 0 goes to stdout.
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return app::RunGame(*parsed.options);
}

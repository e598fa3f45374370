// Scenario scripts, parsed whole as the game does before it starts.
#include "FuzzSupport.h"

#include "app/Scenario.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)app::ParseScenario(fuzz::Text(data, size), "fuzz.scenario");
    return 0;
}

// The player's saved JSON records: the sign-in progress and the skin ownership, as read at
// every start from text that may be damaged in any way.
#include "FuzzSupport.h"

#include "game/persistence/SignJD.h"
#include "game/persistence/SkinPackJD.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::string error;
    if (const auto signIn = SignJD::FromJson(text, error)) (void)signIn->ToJson();
    if (const auto pack = SkinPackJDExtension::FromJson(text, error)) (void)SkinPackJDExtension::ToJson(*pack);
    return 0;
}

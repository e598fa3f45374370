/*
 * Keeps one ApplicationInfo in a function-local static, built empty on first use; the setter
 * overwrites it whole.
 */
#include "engine/core/ApplicationInfo.h"

#include <utility>

namespace engine {

namespace {
ApplicationInfo& Info() {
    static ApplicationInfo info;
    return info;
}
}  // namespace

void SetApplicationInfo(ApplicationInfo info) { Info() = std::move(info); }

const ApplicationInfo& GetApplicationInfo() { return Info(); }

}  // namespace engine

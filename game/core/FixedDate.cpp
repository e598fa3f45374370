#include "game/core/FixedDate.h"

#include "engine/core/Time.h"

#include <chrono>
#include <cmath>

namespace DateTimeText {

namespace {
std::optional<DateTime>& Fixed() {
    static std::optional<DateTime> noon;
    return noon;
}
}  // namespace

void FixDate(std::optional<DateTime> day) {
    Fixed() = day ? std::optional<DateTime>(std::chrono::floor<std::chrono::days>(*day) + std::chrono::hours{12})
                  : std::nullopt;
}

std::optional<DateTime> FixedNow() {
    if (!Fixed()) return std::nullopt;
    // Headless runs step time by a fixed amount per frame, so this repeats exactly.
    const auto elapsed = std::chrono::microseconds{std::llround(static_cast<double>(engine::Time::unscaledTime) * 1e6)};
    return *Fixed() + elapsed;
}

}  // namespace DateTimeText

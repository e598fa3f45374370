/*
 * Answers questions about the machine from build macros, the interface list, SDL and the
 * machine-id files. The device identifier takes the longest path: the id is read, hashed together
 * with a game key into 32 hex digits, and kept for the rest of the process. Random seeds stand in
 * when no id can be read.
 */
#include "game/sdk/DeviceInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <SDL.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include <cstdint>
#include <fstream>
#include <system_error>

namespace Kivo::device {

namespace {

constexpr std::string_view kIdentifierKey = "crowdrunner.kivo.device";

std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Takes the first line of the first file that yields a non-empty one; an empty result sends
// UniqueIdentifier to the random fallback.
std::string ReadMachineId() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(file);
        std::string id;
        if (in && std::getline(in, id) && !id.empty()) return id;
    }
    return {};
}

std::string RandomIdentifier() {
    try {
        return fmt::format("{:08x}{:08x}{:08x}{:08x}", engine::CryptoSeed(), engine::CryptoSeed(), engine::CryptoSeed(),
                           engine::CryptoSeed());
    } catch (const std::system_error& e) {
        engine::Log::Error("[KivoSdk] no device identifier: {}", e.what());
        return {};
    }
}

}  // namespace

DeviceType CurrentDeviceType() {
#if defined(__ANDROID__)
    return DeviceType::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return DeviceType::Ios;
#else
    return DeviceType::UnKnown;
#endif
}

bool HasNetworkConnection() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool connected = false;
    for (const ifaddrs* entry = list; entry && !connected; entry = entry->ifa_next) {
        const bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        // Some interfaces have no address, so ifa_addr may be null; the loop ends at the first
        // match.
        connected = up && !(entry->ifa_flags & IFF_LOOPBACK) && entry->ifa_addr;
    }
    freeifaddrs(list);
    return connected;
}

std::string DeriveIdentifier(std::string_view machineId) {
    if (machineId.empty()) return {};
    // Two independent lanes give 128 bits; the key keeps the result specific to this game.
    const std::uint64_t high = Fnv1a(machineId, Fnv1a(kIdentifierKey, 0xcbf29ce484222325ull));
    // This lane differs from the first in its start value and in hashing the id before the key.
    const std::uint64_t low = Fnv1a(kIdentifierKey, Fnv1a(machineId, 0x84222325cbf29ce4ull));
    return fmt::format("{:016x}{:016x}", high, low);
}

std::string UniqueIdentifier() {
    // The static's initializer runs once, even with several threads calling, so a random
    // identifier stays the same within the run.
    static const std::string identifier = [] {
        std::string derived = DeriveIdentifier(ReadMachineId());
        if (!derived.empty()) return derived;
        engine::Log::Warning("[KivoSdk] this machine has no machine id; the device identifier lasts for this run only");
        return RandomIdentifier();
    }();
    return identifier;
}

ScreenSize CurrentScreenSize() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
    return {mode.w, mode.h};
}

}  // namespace Kivo::device

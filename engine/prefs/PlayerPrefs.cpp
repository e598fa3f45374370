/*
 * Routes the static PlayerPrefs calls to one process-wide backend, a memory store until SetBackend
 * installs another. Typed getters go through Read, which checks the stored type; setters wrap the
 * value in a PrefValue. PrefsBatch opens a batch on the backend current at its construction and
 * commits it on destruction. The failure handler is kept apart from the backend, so it survives a
 * change of store.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <map>

namespace engine {

// The transparent std::less<> lets find take a string_view without building a string, and the
// map's sorting gives List its key order.
struct MemoryPrefsBackend::Impl {
    std::map<std::string, PrefValue, std::less<>> entries;
};

std::optional<PrefValue> MemoryPrefsBackend::Get(std::string_view key) const {
    if (!impl_) return std::nullopt;
    auto it = impl_->entries.find(key);
    if (it == impl_->entries.end()) return std::nullopt;
    return it->second;
}

std::vector<std::pair<std::string, PrefValue>> MemoryPrefsBackend::List() const {
    if (!impl_) return {};
    return {impl_->entries.begin(), impl_->entries.end()};
}

void MemoryPrefsBackend::Set(std::string_view key, const PrefValue& value) {
    // Storage is made by the first write, which is why the other methods treat a null impl_ as an
    // empty store.
    if (!impl_) impl_ = std::make_shared<Impl>();
    // A key already held is written in place: only a new key costs an allocation.
    if (auto it = impl_->entries.find(key); it != impl_->entries.end()) it->second = value;
    else impl_->entries.emplace(std::string(key), value);
}

void MemoryPrefsBackend::Delete(std::string_view key) {
    if (!impl_) return;
    auto it = impl_->entries.find(key);
    if (it != impl_->entries.end()) impl_->entries.erase(it);
}

void MemoryPrefsBackend::DeleteAll() {
    if (impl_) impl_->entries.clear();
}

std::size_t MemoryPrefsBackend::size() const { return impl_ ? impl_->entries.size() : 0; }

namespace {
// Built on first use, so it also works during static initialisation. The pointer itself is
// returned by reference so that SetBackend can replace it.
std::unique_ptr<PrefsBackend>& Current() {
    static std::unique_ptr<PrefsBackend> backend = std::make_unique<MemoryPrefsBackend>();
    return backend;
}

template <typename T>
T Read(std::string_view key, T defaultValue) {
    auto value = Current()->Get(key);
    if (!value) return defaultValue;
    // No conversion between types: a key written with SetInt(3) and read with GetFloat gives the
    // default, not 3.0.
    if (const T* typed = std::get_if<T>(&*value)) return *typed;
    return defaultValue;
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Read<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Read<float>(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Read<std::string>(key, std::string(defaultValue));
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Current()->Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current()->Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Current()->Set(key, std::string(value)); }
// True for an entry of any type, so a getter of another type can still return its default.
bool PlayerPrefs::HasKey(std::string_view key) { return Current()->Get(key).has_value(); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current()->Delete(key); }
void PlayerPrefs::DeleteAll() { Current()->DeleteAll(); }
void PlayerPrefs::Save() { Current()->Save(); }
void PlayerPrefs::Poll() { Current()->Poll(); }

void PlayerPrefs::SetBackend(std::unique_ptr<PrefsBackend> backend) {
    // A null backend puts back an empty memory store. The previous store is destroyed here, which
    // ends references obtained from Backend().
    Current() = backend ? std::move(backend) : std::make_unique<MemoryPrefsBackend>();
}

PrefsBackend& PlayerPrefs::Backend() { return *Current(); }

namespace {
PlayerPrefs::WriteFailureHandler& FailureHandler() {
    static PlayerPrefs::WriteFailureHandler handler;
    return handler;
}
}  // namespace

void PlayerPrefs::SetWriteFailureHandler(WriteFailureHandler handler) { FailureHandler() = std::move(handler); }

void PlayerPrefs::ReportWriteFailure(std::string_view reason) {
    // Calling an empty std::function would throw, so without a handler the report is dropped.
    if (FailureHandler()) FailureHandler()(reason);
}

// A store replaced while the batch lived has been closed; there is nothing left to end.
PrefsBatch::PrefsBatch() : backend_(&PlayerPrefs::Backend()) { backend_->Begin(); }

PrefsBatch::~PrefsBatch() {
    // Only the address is compared, because backend_ may point to a destroyed store.
    if (backend_ == &PlayerPrefs::Backend()) backend_->Commit();
}

}  // namespace engine

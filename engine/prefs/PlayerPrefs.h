// The persistent key-value store of the player's progress: int, float and text entries.
// Every write goes to the backend at once (which may commit it in the background); Save waits
// until it is committed and makes it durable. The game runs on the SQLite
// backend (SqlitePrefsBackend.h) in the data folder (DataFolder.h); tests use the memory one.
// This folder knows nothing of what the game keeps in it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    [[nodiscard]] virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
    /// Every entry, in key order.
    [[nodiscard]] virtual std::vector<std::pair<std::string, PrefValue>> List() const = 0;
    virtual void Set(std::string_view key, const PrefValue& value) = 0;
    virtual void Delete(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;
    /// Writes between Begin and the matching Commit reach the disk together or not at all.
    /// Pairs nest; the outermost Commit writes. A store in memory has nothing to do.
    virtual void Begin() {}
    virtual void Commit() {}
    /// Passes on what a store that writes in the background has to report (a write the disk
    /// refused), on the calling thread. The game calls it once a frame.
    virtual void Poll() {}
};

/// Keeps entries in memory only: tests, and the time before the app opens the save.
class MemoryPrefsBackend final : public PrefsBackend {
public:
    std::optional<PrefValue> Get(std::string_view key) const override;
    std::vector<std::pair<std::string, PrefValue>> List() const override;
    void Set(std::string_view key, const PrefValue& value) override;
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    void Save() override { ++saveCount_; }
    [[nodiscard]] int saveCount() const { return saveCount_; }
    [[nodiscard]] std::size_t size() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
    int saveCount_ = 0;
};

class PlayerPrefs {
public:
    /// A value stored with another type reads as the default, as a missing one does.
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
    /// See PrefsBackend::Poll.
    static void Poll();

    /// Replaces the store (a memory store is in place until then).
    static void SetBackend(std::unique_ptr<PrefsBackend> backend);
    [[nodiscard]] static PrefsBackend& Backend();

    /// Told once when the store starts failing to write (a full disk, a read-only or failing
    /// device), and again only after a write got through in between. The values stay in
    /// memory and every later write tries again.
    using WriteFailureHandler = std::function<void(std::string_view reason)>;
    static void SetWriteFailureHandler(WriteFailureHandler handler);
    /// For stores: passes a failure to the installed handler, if any.
    static void ReportWriteFailure(std::string_view reason);
};

/// Values written while a batch lives reach the save together: a purchase and what it buys,
/// a won level and the level reached. Batches nest; the outermost one writes when it ends.
class PrefsBatch {
public:
    PrefsBatch();
    ~PrefsBatch();
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    PrefsBackend* backend_;
};

}  // namespace engine

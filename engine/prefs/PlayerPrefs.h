// The persistent key-value store of the player's progress: int, float and text entries.
// Every write goes to the backend at once; Save makes it durable. The game runs on the SQLite
// backend (SqlitePrefsBackend.h) in the data folder (DataFolder.h); tests use the memory one.
// This folder knows nothing of what the game keeps in it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    [[nodiscard]] virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
    virtual void Set(std::string_view key, const PrefValue& value) = 0;
    virtual void Delete(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;
};

/// Keeps entries in memory only: tests, and the time before the app opens the save.
class MemoryPrefsBackend final : public PrefsBackend {
public:
    std::optional<PrefValue> Get(std::string_view key) const override;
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

    /// Replaces the store (a memory store is in place until then).
    static void SetBackend(std::unique_ptr<PrefsBackend> backend);
    [[nodiscard]] static PrefsBackend& Backend();
};

}  // namespace engine

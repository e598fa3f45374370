// A fresh install for the player-data and skin tests: an empty store whose every entry can be
// listed, a small shop and default-model table, a clock set to a known day, and links that
// record the hints and reward views instead of showing them.
#pragma once

#include "game/config/TempConfigDir.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Callback.h"
#include "game/core/DateTimeText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A memory store that lets a test read back every key written to it.
class ListedPrefsBackend final : public engine::PrefsBackend {
public:
    using Entries = std::map<std::string, engine::PrefValue, std::less<>>;

    explicit ListedPrefsBackend(Entries* entries) : entries_(entries) {}
    std::optional<engine::PrefValue> Get(std::string_view key) const override;
    std::vector<std::pair<std::string, engine::PrefValue>> List() const override {
        return {entries_->begin(), entries_->end()};
    }
    void Set(std::string_view key, const engine::PrefValue& value) override;
    void Delete(std::string_view key) override;
    void DeleteAll() override { entries_->clear(); }
    void Save() override {}

private:
    Entries* entries_;
};

/// Records the values sent with one message while alive.
template <typename T>
class MessageLog {
public:
    explicit MessageLog(std::string_view name);
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::vector<T> values;

private:
    std::string name_;
    Extend::Event::Callback<T> callback_;
};

struct PersistenceTest : ::testing::Test {
    /// The entries of the store (kept by the fixture, so they outlive a store swap).
    ListedPrefsBackend::Entries store;
    DateTime today = DateTimeText::Make(2024, 5, 6, 9, 30, 0);
    int levelID = 1;
    std::vector<std::string> hints;
    std::vector<std::uint32_t> rewards;
    int roleSkinRefreshes = 0;

    void SetUp() override;
    void TearDown() override;

    /// Initialises the player data and the skins in start-up order, as the game does.
    void Boot();
    /// Moves "today" by `days` (negative: back).
    void AdvanceDays(int days);

private:
    std::optional<TempConfigDir> config_;
};

// The test shop: weapons 101 (coin, number 1), 102 (prize, number 1), 103 (prize, number 2);
// skins 201 (coin, number 1), 202 (the sign-in skin, number 2), 203 (prize, number 1);
// special items 301 (prize, number 1), 302 (prize, number 4, no gun model).
// Default models exist for numbers 1, 2 and 4; number 2 has no default soldier model.
inline constexpr std::string_view kTestShopTable = R"({"m_Datas": [
  {"ID": 101, "ShopType": 1, "Price": 300, "ShopTogType": 0, "Icon": "i", "Model_Gun": "Gun_Gold", "Model_Player": "0", "Des": "", "UnlockLevel": 2, "Number": 1},
  {"ID": 102, "ShopType": 2, "Price": 0, "ShopTogType": 0, "Icon": "i", "Model_Gun": "Gun_Uzi", "Model_Player": "0", "Des": "", "UnlockLevel": 3, "Number": 1},
  {"ID": 103, "ShopType": 2, "Price": 0, "ShopTogType": 0, "Icon": "i", "Model_Gun": "Gun_Rifle", "Model_Player": "0", "Des": "", "UnlockLevel": 4, "Number": 2},
  {"ID": 201, "ShopType": 1, "Price": 500, "ShopTogType": 1, "Icon": "i", "Model_Gun": "0", "Model_Player": "Role_Red", "Des": "", "UnlockLevel": 2, "Number": 1},
  {"ID": 202, "ShopType": 2, "Price": 0, "ShopTogType": 1, "Icon": "i", "Model_Gun": "0", "Model_Player": "Role_Sign", "Des": "", "UnlockLevel": 0, "Number": 2},
  {"ID": 203, "ShopType": 2, "Price": 0, "ShopTogType": 1, "Icon": "i", "Model_Gun": "0", "Model_Player": "Role_Blue", "Des": "", "UnlockLevel": 5, "Number": 1},
  {"ID": 301, "ShopType": 2, "Price": 0, "ShopTogType": 2, "Icon": "i", "Model_Gun": "Gun_Laser", "Model_Player": "Role_Robot", "Des": "", "UnlockLevel": 6, "Number": 1},
  {"ID": 302, "ShopType": 2, "Price": 0, "ShopTogType": 2, "Icon": "i", "Model_Gun": "0", "Model_Player": "Role_Ghost", "Des": "", "UnlockLevel": 7, "Number": 4}
]})";
inline constexpr std::string_view kTestDefaultModels = R"({"m_Datas": [
  {"ID": 1, "Model_Gun": "Gun_1", "Model_Player": "Role_1"},
  {"ID": 2, "Model_Gun": "Gun_2", "Model_Player": "0"},
  {"ID": 4, "Model_Gun": "Gun_4", "Model_Player": "Role_4"}
]})";

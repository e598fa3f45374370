/*
 * Puts the shared singletons into a known state before a test and restores them afterwards. SetUp
 * makes the config manager load the test tables, installs a store over the fixture's own map and
 * connects the links; a test then calls Boot to load player data and skins from that state.
 */
#include "PersistenceFixture.h"

#include "game/config/ConfigManger.h"
#include "game/core/CommonFunction.h"
#include "game/core/MessageCenter.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"

#include <chrono>

std::optional<engine::PrefValue> ListedPrefsBackend::Get(std::string_view key) const {
    const auto it = entries_->find(key);
    if (it == entries_->end()) return std::nullopt;
    return it->second;
}

void ListedPrefsBackend::Set(std::string_view key, const engine::PrefValue& value) {
    entries_->insert_or_assign(std::string(key), value);
}

void ListedPrefsBackend::Delete(std::string_view key) {
    // The key is found first and erased by iterator, since erasing directly by a string_view needs
    // C++23.
    if (const auto it = entries_->find(key); it != entries_->end()) entries_->erase(it);
}

// The callback captures this, so the object must stay at one address and the destructor must
// remove the same callback.
template <typename T>
MessageLog<T>::MessageLog(std::string_view name) : name_(name), callback_([this](T value) { values.push_back(value); }) {
    MessageCenter::AddListener(name_, callback_);
}

template <typename T>
MessageLog<T>::~MessageLog() {
    MessageCenter::RemoveListener(name_, callback_);
}

// The member bodies are defined here and not in the header, so another value type needs its own
// instantiation line to link.
template class MessageLog<int>;
template class MessageLog<std::uint32_t>;

void PersistenceTest::SetUp() {
    config_.emplace();
    config_->Write("ShopData", kTestShopTable);
    config_->Write("DefaultModelData", kTestDefaultModels);
    for (const char* unused : {"SkillData", "StartRewardData", "ConstStringData"}) config_->Write(unused, R"({"m_Datas": []})");
    Config::ConfigManger::Instance().Initialize();
    engine::PlayerPrefs::SetBackend(std::make_unique<ListedPrefsBackend>(&store));
    PlayerData::Instance().SetLinks({
        .Now = [this] { return today; },
        .CurrentLevelID = [this] { return levelID; },
        .ShowHint = [this](std::string_view hint) { hints.emplace_back(hint); },
        .ShowReward = [this](std::uint32_t id) { rewards.push_back(id); },
    });
    SkinManager::Instance().SetLinks({.ChangeRoleSkin = [this] { ++roleSkinRefreshes; }});
}

void PersistenceTest::TearDown() {
    // The links capture this fixture and the backend points at its store, so both are replaced
    // before the fixture is destroyed.
    PlayerData::Instance().SetLinks({});
    SkinManager::Instance().SetLinks({});
    CommonFunction::SetUpgradeLevels({});
    engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    // Later tests of the same program see the shipped tables.
    config_.reset();
    Config::ConfigManger::Instance().Initialize();
}

void PersistenceTest::Boot() {
    PlayerData::Instance().Initialize();
    SkinManager::Instance().Initialize();
}

void PersistenceTest::AdvanceDays(int days) { today += std::chrono::days{days}; }

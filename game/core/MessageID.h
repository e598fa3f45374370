// The names of the messages sent through the message center. Senders and listeners use the
// text; two constants have a text that differs from their name.
#pragma once

#include <string_view>

struct MessageID final {
    /// int: the new coin balance.
    static constexpr std::string_view UPDATE_COIN = "UPDATE_COIN";
    /// int: the new people level.
    static constexpr std::string_view UPDATE_People_LV = "UPDATE_PEOPLE_LV";
    /// int.
    static constexpr std::string_view UPDATE_BIGSOLDIER_LV = "UPDATE_BOSS_LV";
    /// int.
    static constexpr std::string_view UPDATE_INCOME_LV = "UPDATE_INCOME_LV";
    /// int: the new fire-rate level.
    static constexpr std::string_view UPDATE_FIRERATE_LV = "UPDATE_FIRERATE_LV";
    /// int: the new damage level.
    static constexpr std::string_view UPDATE_DAMAGE_LV = "UPDATE_DAMAGE_LV";
    /// std::uint32_t: the skin or weapon id.
    static constexpr std::string_view CHANGE_SKIN = "CHANGE_SKIN";
    /// No arguments.
    static constexpr std::string_view UPDATE_LEVELSKILL = "UPDATE_LEVELSKILL";
    /// No arguments.
    static constexpr std::string_view UI_FollowDouYin = "UI_FollowDouYin";
    /// No arguments.
    static constexpr std::string_view LEVEL_ROAD_FINISH = "LEVEL_ROAD_FINISH";
    /// int, int.
    static constexpr std::string_view CHANGE_SCORE = "CHANGE_SCORE";
    /// int: the crowd's size.
    static constexpr std::string_view UPDATE_ROLE_NUMBER = "UPDATE_ROLE_NUMBER";
    /// engine::Transform*: a soldier picked up a coin (already paid) where it stands.
    static constexpr std::string_view COIN_PICKED = "COIN_PICKED";
};

// A saved text (a text entry of the preference store); the player's JSON records use it too.
#pragma once

#include "game/persistence/PrefsValue.h"

namespace Extend::PlayerPrefsValues {

class PrefsString final : public PrefsValue<std::string> {
public:
    PrefsString(std::string key, std::string defaultValue);

    [[nodiscard]] std::string ToString() const override;
    void SetValue(std::string value) override;
};

}  // namespace Extend::PlayerPrefsValues

// A saved switch, stored as the integer 1 (true) or 0 (false). Any stored integer other than 1
// reads as false.
#pragma once

#include "game/persistence/PrefsValue.h"

namespace Extend::PlayerPrefsValues {

class PrefsBool final : public PrefsValue<bool> {
public:
    PrefsBool(std::string key, bool defaultValue);

    /// "True" or "False".
    [[nodiscard]] std::string ToString() const override;
    void SetValue(bool value) override;
};

}  // namespace Extend::PlayerPrefsValues

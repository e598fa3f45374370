// A saved local date and time, stored as text "yyyy-MM-dd HH:mm:ss" (whole seconds: a fraction
// of a second set in memory is not kept in the store). Text that is not a date-time loads the
// default with an error line and stays in the store untouched.
#pragma once

#include "game/core/DateTimeText.h"
#include "game/persistence/PrefsValue.h"

namespace Extend::PlayerPrefsValues {

class PrefsDateTime final : public PrefsValue<DateTime> {
public:
    /// The default is the earliest date-time, DateTimeText::MinValue.
    explicit PrefsDateTime(std::string key);
    PrefsDateTime(std::string key, DateTime defaultValue);

    /// "yyyy-MM-dd HH:mm:ss".
    [[nodiscard]] std::string ToString() const override;
    void SetValue(DateTime value) override;

private:
    void LoadValue(DateTime defaultValue);
};

}  // namespace Extend::PlayerPrefsValues

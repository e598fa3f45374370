// A credential supplied by the build's environment. It has no text form on purpose: it cannot
// be formatted into a log line or a message by accident; code that needs it calls Reveal().
#pragma once

#include <string>

namespace Kivo {

class SecretSetting {
public:
    SecretSetting() = default;
    explicit SecretSetting(std::string value) : value_(std::move(value)) {}

    [[nodiscard]] bool empty() const { return value_.empty(); }
    /// The credential itself, for the one call that sends it to its service.
    [[nodiscard]] const std::string& Reveal() const { return value_; }

private:
    std::string value_;
};

}  // namespace Kivo

// A headless application with its own data folder and, when a test asks for one, its own
// asset folder holding an SDK configuration asset for the channel under test.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace sdktest {

/// Runs one queued call inside its Update.
class FrameCaller : public engine::Component {
public:
    std::function<void()> call;
    void Update() override;
};

/// A complete, valid configuration asset for `channel` (a JSON value: "\"Test\"" or "99").
[[nodiscard]] std::string AssetJson(std::string_view channel);

class SdkFixture : public ::testing::Test {
protected:
    SdkFixture();
    ~SdkFixture() override;

    /// Points the resources at a fresh asset folder whose configuration asset is `json`.
    void UseAsset(const std::string& json);
    /// UseAsset(AssetJson(channel)).
    void UseChannel(std::string_view channel) { UseAsset(AssetJson(channel)); }
    /// Runs `call` inside the Update of the next frame, as game code would. The caller was
    /// created before the facade, so it updates first: a result delivered in the frame of the
    /// call would show.
    void CallDuringNextFrame(std::function<void()> call);

    engine::Application app;
    engine::Ref<FrameCaller> caller;
    std::filesystem::path root;     // removed at the end
    std::filesystem::path dataDir;  // the facade's persistent data folder
};

}  // namespace sdktest

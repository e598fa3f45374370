#include "app/GameApp.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace app {

int RunGame(const Options& options) {
    engine::Application application;
    const int frames = options.headless ? options.frames : -1;
    application.Run(frames);
    return engine::Log::ErrorCount() > 0 ? 1 : 0;
}

}  // namespace app

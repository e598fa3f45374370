/*
 * Writes an in-memory RGBA image as a PNG, creating the target folder first and logging each
 * failure.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

bool WritePng(const Image& image, const std::filesystem::path& file) {
    if (image.empty()) {
        Log::Error("Screenshot: nothing to write to {}", file.string());
        return false;
    }
    if (file.has_parent_path()) {
        // A folder that cannot be created is not reported here; the write below then fails and
        // logs the path.
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("Screenshot: cannot write {}", file.string());
        return false;
    }
    return true;
}

}  // namespace engine

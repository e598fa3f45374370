/*
 * Turns RGBA pixels into a PNG on disk, creating the parent folders first. Encoding finishes
 * before the file is opened, so a picture that cannot be encoded leaves an existing file
 * untouched.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

bool WritePng(const Image& image, const std::filesystem::path& file) {
    if (image.empty()) {
        Log::Error("Screenshot: nothing to write to {}", file.string());
        return false;
    }
    if (file.has_parent_path()) {
        std::error_code ignored;
        // With an error code this does not throw; a folder that could not be made shows up as the
        // failed open below.
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    // Encoded in memory and written by hand: the encoder's own file writing ignores a failed
    // write or close, and a full disk would pass for a written picture.
    std::vector<unsigned char> png;
    // The encoder may deliver its output in several pieces, so each is appended. The lambda
    // captures nothing because it must convert to a plain function pointer; the vector arrives
    // through `context`.
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(context)->insert(
            static_cast<std::vector<unsigned char>*>(context)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("Screenshot: cannot encode the picture for {}", file.string());
        return false;
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        Log::Error("Screenshot: cannot write {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
    // Saved now because closing the file may overwrite errno.
    const int writeError = errno;
    // The close stands first in the condition so that it also runs after a failed write.
    if (std::fclose(out) != 0 || !written) {
        Log::Error("Screenshot: cannot write {}: {}", file.string(), std::strerror(written ? errno : writeError));
        return false;
    }
    return true;
}

}  // namespace engine

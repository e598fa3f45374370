/*
 * Finds a node by path and logs a miss; a null root returns null silently, as there is no root
 * name to log.
 */
#include "game/ui/ViewBinding.h"

namespace ViewBinding {

engine::GameObject* Node(engine::Transform* root, std::string_view path) {
    if (!root) return nullptr;
    engine::Transform* found = root->Find(path);
    if (!found) {
        engine::Log::Error("View \"{}\": there is no node \"{}\"", root->gameObject()->name(), path);
        return nullptr;
    }
    return found->gameObject();
}

}  // namespace ViewBinding

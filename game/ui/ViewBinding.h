// Looking up a view's nodes by path under its root, as the binding classes do. A missing node
// is logged with the view root and the path, and binds as null.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <string_view>

namespace ViewBinding {

[[nodiscard]] engine::GameObject* Node(engine::Transform* root, std::string_view path);

/// The component `T` on the node at `path`; null, logged, when the node or component is missing.
template <typename T>
[[nodiscard]] T* Get(engine::Transform* root, std::string_view path) {
    engine::GameObject* node = Node(root, path);
    if (!node) return nullptr;
    T* found = node->GetComponent<T>();
    if (!found)
        engine::Log::Error("View \"{}\": the node \"{}\" lacks the component the view expects", root->gameObject()->name(),
                           path);
    return found;
}

}  // namespace ViewBinding

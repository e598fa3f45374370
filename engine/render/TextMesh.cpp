/*
 * Keeps the enabled labels in one shared list that the renderer walks.
 */
#include "engine/render/TextMesh.h"

namespace engine {

ActiveList<TextMesh>& TextMesh::Registry() {
    static ActiveList<TextMesh> list;
    return list;
}

void TextMesh::OnEnable() { Registry().Add(this, slot_); }
void TextMesh::OnDisable() { Registry().Remove(slot_); }

}  // namespace engine

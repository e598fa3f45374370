// The one name a component's header needs to declare its Reflect function, without pulling the
// registry (and the JSON library) into every file that sees the component.
#pragma once

namespace engine {

template <typename T>
class TypeBuilder;

}  // namespace engine

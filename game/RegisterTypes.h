// Makes the game's component, enum and view classes known: prefabs can then name its components
// and the view manager can open its views. The application calls it after
// engine::RegisterTypes(); a second call does nothing.
//
// Every game component and every view class is listed in RegisterTypes.cpp, by folder. A
// component left out cannot be made from a prefab (loading one that names it is an error naming
// the type), and a view left out cannot be shown.
#pragma once

namespace game {

void RegisterTypes();

}  // namespace game

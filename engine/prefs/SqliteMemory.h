// Internal to the prefs folder: SQLite's memory. Every write of the save (about five blocks of
// 24 to 432 bytes per committed value) would otherwise take them from the heap and give them back,
// inside the frame that saves. Blocks SQLite frees are instead kept in free lists by size class
// and handed out again, so once a level has written its values the store allocates nothing.
// Blocks above the largest class go to the heap as before.
#pragma once

namespace engine {

/// Makes SQLite take its memory from the recycling pool. It must run before SQLite's first use
/// in the process; afterwards SQLite refuses, and keeps its own allocator (nothing breaks).
void UseRecyclingSqliteMemory();

}  // namespace engine

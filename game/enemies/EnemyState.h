// The life of a zombie: standing at the finish, walking at the crowd, dying.
#pragma once

#include <cstdint>

enum class EnemyState : std::int32_t { None = 0, Idle = 1, Searching = 2, Die = 3 };

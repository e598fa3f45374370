// The states a soldier of the crowd goes through, from standing on the road to celebrating.
#pragma once

#include <cstdint>

enum class RoleState : std::int32_t { None = 0, Idle = 1, Running = 2, IdleFire = 3, Die = 4, Celebrate = 5 };

// The three canvases under "/UIRoot"; a later one is drawn above an earlier one.
#pragma once

enum class EUICanvas : int { Bottom = 0, Middle = 1, Top = 2 };

// The finish zombies' hit points draw their ratio from the boss tables; the formula itself is
// in game/core/CommonFunction.cpp.
#include "game/config/ScriptConfigManager.h"
#include "game/core/CommonFunction.h"

int CommonFunction::GetBossHp(int lv, int sumColumnNum, int BossNumber, bool loss) {
    return BossHpForRatio(lv, sumColumnNum, BossNumber, ScriptConfigManager::Instance().BossGeneratorRandomConfig.GetRatio(loss));
}

/*
 * Holds the fixed data behind a channel choice, plus a separate test for overseas channels.
 * SdkFactory.cpp finds a row by channel and then matches its class name as text, so the spelling
 * here must equal the factory's exactly. The two functions share no data, so a new overseas
 * channel needs both a row and a case.
 */
#include "game/sdk/SdkChannelTable.h"

namespace Kivo {

// Built on the first call and kept until the program ends, so callers may hold the reference. Keys
// are unique: a second row for the same channel would be ignored.
const SdkBindingTable& SdkBindings() {
    // Only "Kivo.KivoTestSdk" is built into this program; the other classes belong to the
    // platform layers of their stores, and choosing one of them falls back to DemoSdk.
    static const SdkBindingTable table{
        {AppChannel::Gosk, {"Kivo.GoskSdk", false, "a"}},
        {AppChannel::Google, {"Kivo.GoogleSdk", false, "g"}},
        {AppChannel::IOSInland, {"Kivo.IOSSdk", false, "ii"}},
        {AppChannel::IOSOverseas, {"Kivo.IOSSdk", false, "io"}},
        {AppChannel::ByteDanceMiniGame, {"Kivo.ByteDanceMiniGameSdk", true, "d"}},
        {AppChannel::Test, {"Kivo.KivoTestSdk", false, "t"}},
        {AppChannel::WeChat, {"Kivo.WeChatSdk", true, "w"}},
        {AppChannel::ByteDanceMiniGameIOS, {"Kivo.ByteDanceMiniGameSdk", true, "di"}},
        {AppChannel::OppoMini, {"Kivo.OppoMiniSdk", true, "o"}},
        {AppChannel::VivoMini, {"Kivo.VivoMiniSdk", true, "v"}},
        {AppChannel::DreskGoogle, {"Kivo.DreskGoogleSdk", true, "g2"}},
        {AppChannel::WeChat_SELD, {"Kivo.WeChatSeldSdk", false, "w2"}},
        {AppChannel::Vivo_SELD, {"Kivo.VivoSeldSdk", false, "v2"}},
        {AppChannel::Oppo_SELD, {"Kivo.OppoSeldSdk", false, "o2"}},
        {AppChannel::WeChat_QUARN, {"Kivo.WeChatQuarnSdk", true, "w3"}},
        {AppChannel::Vivo_QUARN, {"Kivo.VivoQuarnSdk", true, "v3"}},
        {AppChannel::Oppo_QUARN, {"Kivo.OppoQuarnSdk", true, "o3"}},
        {AppChannel::Douyin_QUARN_Android, {"Kivo.DouyinQuarnSdk", true, "d2"}},
        {AppChannel::Douyin_QUARN_IOS, {"Kivo.DouyinQuarnSdk", true, "di2"}},
        {AppChannel::IOS_WOBEL_China, {"Kivo.IOSWobelSdk", false, "ixc"}},
        {AppChannel::IOS_WOBEL_Sea, {"Kivo.IOSWobelSdk", false, "ixs"}},
    };
    return table;
}

// Decided by channel, not by class: IOSInland and IOSOverseas share "Kivo.IOSSdk", yet give false
// and true. An unlisted value gives false.
bool IsOverseasChannel(AppChannel channel) {
    switch (channel) {
        case AppChannel::Google:
        case AppChannel::IOSOverseas:
        case AppChannel::DreskGoogle:
        case AppChannel::IOS_WOBEL_Sea:
            return true;
        default:
            return false;
    }
}

}  // namespace Kivo

// One key box: closed it shows the chest, opened it shows what was inside (coins, the big coin
// heap of the best award, or an item's icon). Tapping a closed box asks the box view to open it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIButton.h"

#include <functional>
#include <memory>

class BoxItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<BoxItem>& type);

    using ChooseFunc = std::function<void(BoxItem*)>;
    static constexpr float OpenAnimTime = 0.25f;
    /// The closed chest's shake before it bursts open.
    static constexpr float BurstTime = 0.3f;

    void Start() override;

    /// Fills a closed box with `num` coins shown with `sprite` (native size, twice the normal
    /// scale); `chooseFunc` runs when the player taps it.
    void SetValue(int num, const std::shared_ptr<engine::Sprite>& sprite, ChooseFunc chooseFunc);
    /// `state` true: opened (the chest shakes, bursts and the award pops out); false: the closed chest.
    void ShowState(bool state);
    /// Asks for the box to be opened, unless it is open already.
    void BtnEvnt_Choose();

    engine::Ref<UIButton> BtnChoose;
    engine::Ref<engine::GameObject> ObjRedPackage;
    engine::Ref<engine::GameObject> ObjAward;
    engine::Ref<engine::ui::Image> ImgAward;
    engine::Ref<engine::ui::Text> TextAward;

    bool isopend = false;
    int Num = 0;
    ChooseFunc OnChoose;

private:
    void PopAward();
};

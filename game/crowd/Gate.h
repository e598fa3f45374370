// Gates: road pieces with an operation sign and a number that sink into the road once the crowd
// runs through them. A gate only shows its operation; the crowd itself changes by merging alone.
#pragma once

#include "engine/core/Component.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Collider;
class TextMesh;
}  // namespace engine

enum class ECalculateType : std::int32_t { Addition = 1, Subtraction = 2, Multiplication = 3, Division = 4, Sum = 5 };

struct GateInfo {
    ECalculateType CalculateType = ECalculateType::Addition;
    std::int32_t Number = 0;

    /// "CalculateType:Addition Number:2".
    [[nodiscard]] std::string ToString() const;
    static void Reflect(engine::TypeBuilder<GateInfo>& type);
};

class Gate : public engine::Component {
public:
    ::GateInfo GateInfo;
    engine::Ref<engine::TextMesh> mTextMesh;
    std::function<void(Gate*)> OnGateTrigger;
    std::shared_ptr<engine::AudioClip> EnterSound;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    /// The sign and the number on the label: "+2", "-3", "x3", "÷2"; a sum shows the number only.
    void InitText();
    [[nodiscard]] static std::string LabelOf(const ::GateInfo& info);

    static void Reflect(engine::TypeBuilder<Gate>& type);

private:
    bool _triggerComplete = false;
};

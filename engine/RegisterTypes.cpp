/*
 * Fills the engine's type tables in one pass: asset kinds first, then enums with their enumerator
 * names and components, grouped by source folder. Within a folder the enums come before the
 * components, and each run is in alphabetical order. The whole pass sits behind a run-once flag,
 * so several entry points may call it; the benchmarks, for instance, do so from a static
 * initialiser, before main and ahead of the game's own registration.
 */
#include "engine/RegisterTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/AssetLoaders.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/scene/SceneAsset.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void RegisterTypes() {
    // A constant initialiser gives the flag its value before any dynamic initialiser runs, so the
    // guard already works when another file's static initialiser makes the first call.
    static bool registered = false;
    if (registered) return;
    // Set before the work rather than after it: a nested call made during registration returns at
    // once instead of starting the pass again. Such a call returns while the tables are still only
    // partly filled.
    registered = true;

    // Asset kinds go through plain functions, one per kind, while enums and components below use
    // macros that take the type itself. A new asset kind needs its own call in this block, inside
    // the guard.
    RegisterTextAssets();
    RegisterPrefabAssets();
    RegisterSceneAssets();
    RegisterSpriteAssets();
    RegisterSoundClipAssets();
    RegisterNavMeshAssets();

    // audio/
    ENGINE_REGISTER_COMPONENT(AudioSource);
    // navigation/
    ENGINE_REGISTER_COMPONENT(NavMeshAgent);
    // physics/
    ENGINE_REGISTER_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX, FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll);
    // The macro names the concrete class, so its header must be among the includes above; a new
    // component needs both the include and a line here.
    ENGINE_REGISTER_COMPONENT(BoxCollider);
    ENGINE_REGISTER_COMPONENT(CapsuleCollider);
    ENGINE_REGISTER_COMPONENT(Rigidbody);
    ENGINE_REGISTER_COMPONENT(SphereCollider);
    // render/
    ENGINE_REGISTER_ENUM(CameraClearFlags, SolidColor, Depth, Nothing);
    ENGINE_REGISTER_ENUM(ParticleRenderMode, Billboard, Cube);
    ENGINE_REGISTER_ENUM(ParticleShape, Sphere, Hemisphere, Cone);
    // Enumerators are spelled out by hand for each enum, so one added to the enum's declaration
    // must be added to its list too. Lists are separate per type: Cube here and Cube in
    // ParticleRenderMode are different values.
    ENGINE_REGISTER_ENUM(PrimitiveType, Cube, Sphere, Capsule, Cylinder, Plane, Quad);
    ENGINE_REGISTER_ENUM(TextAlignment, Left, Center, Right);
    ENGINE_REGISTER_COMPONENT(Camera);
    ENGINE_REGISTER_COMPONENT(Light);
    ENGINE_REGISTER_COMPONENT(MeshFilter);
    ENGINE_REGISTER_COMPONENT(MeshRenderer);
    ENGINE_REGISTER_COMPONENT(ParticleSystem);
    ENGINE_REGISTER_COMPONENT(TextMesh);
    // resources/
    ENGINE_REGISTER_COMPONENT(Transform);
    // scene/
    ENGINE_REGISTER_ENUM(FogMode, Linear, Exponential, ExponentialSquared);
    // ui/
    ENGINE_REGISTER_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
    ENGINE_REGISTER_ENUM(ImageType, Simple, Sliced, Filled);
    // Declared in a render/ header and directly in namespace engine, hence no ui:: prefix, unlike
    // the enums that follow.
    ENGINE_REGISTER_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight);
    // From here on the types live in engine::ui, and the function body is in engine, so each name
    // needs the ui:: qualifier to resolve.
    ENGINE_REGISTER_ENUM(ui::Axis, Horizontal, Vertical);
    ENGINE_REGISTER_ENUM(ui::CurveInterpolation, Linear, Step, Smooth);
    ENGINE_REGISTER_ENUM(ui::FitMode, Unconstrained, PreferredSize);
    ENGINE_REGISTER_ENUM(ui::GridConstraint, Flexible, FixedColumnCount, FixedRowCount);
    ENGINE_REGISTER_ENUM(ui::GridCorner, UpperLeft, UpperRight, LowerLeft, LowerRight);
    ENGINE_REGISTER_ENUM(ui::MovementType, Unrestricted, Elastic, Clamped);
    ENGINE_REGISTER_ENUM(ui::RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera);
    ENGINE_REGISTER_ENUM(ui::ScaleMode, ConstantPixelSize, ScaleWithScreenSize);
    ENGINE_REGISTER_ENUM(ui::ToggleTransition, None, Fade);
    ENGINE_REGISTER_ENUM(ui::Transition, None, ColorTint, SpriteSwap);
    ENGINE_REGISTER_COMPONENT(ui::Animator);
    ENGINE_REGISTER_COMPONENT(ui::Button);
    ENGINE_REGISTER_COMPONENT(ui::Canvas);
    ENGINE_REGISTER_COMPONENT(ui::CanvasGroup);
    ENGINE_REGISTER_COMPONENT(ui::CanvasScaler);
    ENGINE_REGISTER_COMPONENT(ui::ContentSizeFitter);
    ENGINE_REGISTER_COMPONENT(ui::EventSystem);
    ENGINE_REGISTER_COMPONENT(ui::GraphicRaycaster);
    ENGINE_REGISTER_COMPONENT(ui::GridLayoutGroup);
    // The horizontal and vertical groups share one include but are two separate types, so each has
    // its own line; the vertical one comes last, in its alphabetical place.
    ENGINE_REGISTER_COMPONENT(ui::HorizontalLayoutGroup);
    ENGINE_REGISTER_COMPONENT(ui::Image);
    ENGINE_REGISTER_COMPONENT(ui::LayoutElement);
    ENGINE_REGISTER_COMPONENT(ui::Outline);
    ENGINE_REGISTER_COMPONENT(ui::RectMask2D);
    ENGINE_REGISTER_COMPONENT(ui::RectTransform);
    ENGINE_REGISTER_COMPONENT(ui::ScrollRect);
    ENGINE_REGISTER_COMPONENT(ui::Text);
    ENGINE_REGISTER_COMPONENT(ui::Toggle);
    ENGINE_REGISTER_COMPONENT(ui::ToggleGroup);
    ENGINE_REGISTER_COMPONENT(ui::VerticalLayoutGroup);
}

}  // namespace engine

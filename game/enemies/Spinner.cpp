#include "game/enemies/Spinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/TypeRegistry.h"

void Spinner::Reflect(engine::TypeBuilder<Spinner>& type) { type.Field("DegreesPerSecond", &Spinner::DegreesPerSecond); }

void Spinner::Update() { transform()->Rotate(DegreesPerSecond * engine::Time::deltaTime); }

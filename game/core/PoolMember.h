// Marks an instance made by an ObjectPool and names the pool it goes back to.
#pragma once

#include "engine/core/Component.h"

class ObjectPool;

class PoolMember final : public engine::Component {
public:
    /// Set by the pool that made the instance; GamePools checks it is one of its own before use.
    ObjectPool* myPool = nullptr;
};

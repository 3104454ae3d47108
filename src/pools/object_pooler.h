#pragma once

#include <vector>

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/scene/template_ref.h"

namespace platform {
struct TypeInfo;
}

// One pool: clones of one template, made in advance and handed out inactive. An entity is
// free when it is not active in the scene; taking one and activating it is the caller's job.
class ObjectPooler : public platform::Component {
public:
    platform::EntityRef Parent;
    bool alwayEnable = false;
    platform::TemplateRef PooledObject;
    int PoolLength = 1;

    ObjectPooler();

    void Initialize();
    void Initialize(std::vector<const platform::TypeInfo*> components);
    // The first free entity in the order made, or one more made now.
    platform::Entity* GetPooledObject();
    void CreateObjectInPool();
    void DisableAllObject();
    bool CheckPoolerObjectActive() const;

    const std::vector<platform::EntityRef>& Objects() const { return PooledObjects; }

    void FixedUpdate() override;

private:
    std::vector<platform::EntityRef> PooledObjects;
    std::vector<const platform::TypeInfo*> componentsToAdd;
};

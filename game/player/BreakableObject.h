#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "game/model/DamageObject.h"
#include "game/model/IDamagable.h"

namespace game {

// A prop that breaks under a blow (a crate, a barrel, a bin): its broken pieces turned away
// from the blow, and now and then an item.
class BreakableObject : public qv::Behaviour, public IDamagable<DamageObjectRef> {
  public:
    std::string hitSFX;
    qv::TemplateRef destroyedGO;
    bool orientToImpactDir = false;
    qv::TemplateRef spawnItem;
    float spawnChance = 100;
    bool destroyOnHit = false;

    void start() override;
    void Hit(DamageObjectRef DO) override;

    static void describe(qv::TypeBuilder<BreakableObject>& t);
};

}  // namespace game

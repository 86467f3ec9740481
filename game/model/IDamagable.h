#pragma once

namespace game {

// Anything a blow can land on. Hit tests find it on the colliders they overlap.
template <class T>
class IDamagable {
  public:
    virtual ~IDamagable() = default;
    virtual void Hit(T DO) = 0;
};

}  // namespace game

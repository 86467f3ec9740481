#pragma once
#include <memory>

#include "engine/core/reflection.h"
#include "engine/services/texture.h"
#include "engine/ui/graphic.h"

namespace qv {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (or a plain colour when it has none), drawn whole or partly filled.
class Image : public Graphic {
  public:
    SpriteRef sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial90 (corner): 0 bottom left, 1 top left, 2 top right, 3 bottom right.
    // Radial180 (edge): 0 bottom, 1 left, 2 top, 3 right. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // A picture that arrived at run time (a promoted game's image); drawn in place of the
    // sprite while set. Not part of the scene data.
    std::shared_ptr<const Texture> texture;

    // Within 0..1, whatever was stored.
    float fillAmount() const;
    void setFillAmount(float amount);

    static void describe(TypeBuilder<Image>& t);

  private:
    float fillAmount_ = 1;
};

}  // namespace qv

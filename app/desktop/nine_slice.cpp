#include "app/desktop/nine_slice.h"

#include <algorithm>

namespace app {
namespace {

// One axis of the cut: the pixel edges (corner from the start, middle, corner at the end) and
// the texture range each of the three pieces shows, as start and length. `size` pixels show
// `span` of the texture from `start`.
struct Axis {
    float px[4];
    float tex[3], len[3];
};

Axis cut(float at, float size, float corner, float start, float span) {
    const float cornerSpan = span * 0.25f;
    const float perPixel = corner > 0 ? cornerSpan / corner : 0;
    const float middle = std::min(span - 2 * cornerSpan, (size - 2 * corner) * perPixel);
    return {{at, at + corner, at + size - corner, at + size},
            {start, start + (span - middle) * 0.5f, start + span - cornerSpan},
            {cornerSpan, middle, cornerSpan}};
}

}  // namespace

float nineSliceCorner(qv::Rect r) {
    return std::min({r.width / 2, r.height / 2, 18.0f});
}

std::array<Slice, 9> nineSlices(qv::Rect r, qv::Rect uv) {
    const float corner = nineSliceCorner(r);
    const Axis x = cut(r.x, r.width, corner, uv.x, uv.width);
    const Axis y = cut(r.y, r.height, corner, uv.y, uv.height);
    std::array<Slice, 9> out;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            out[static_cast<size_t>(j * 3 + i)] = {
                {x.px[i], y.px[j], x.px[i + 1] - x.px[i], y.px[j + 1] - y.px[j]},
                {x.tex[i], y.tex[j], x.len[i], y.len[j]}};
    return out;
}

}  // namespace app

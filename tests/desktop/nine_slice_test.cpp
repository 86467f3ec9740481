// Rounded panels drawn in nine pieces: whatever the panel's size, the pieces tile it, the
// corners show the cell's rounded quarters, and no piece squeezes more of the texture into a
// pixel than the corners do (a short button once took the whole middle of the cell into a few
// pixels, and the blurred smaller texture levels drew dark notches at its ends).
#include <gtest/gtest.h>

#include <string>

#include "app/desktop/nine_slice.h"

namespace {

TEST(NineSliceTest, PiecesTileThePanelAndNoneIsDenserThanTheCorners) {
    const qv::Rect cell{0.25f, 0.5f, 0.125f, 0.125f};
    const qv::Rect panels[] = {{10, 20, 168, 42}, {0, 0, 300, 80}, {5, 5, 40, 40},
                               {0, 0, 1000, 16},  {0, 0, 18, 200}, {3, 7, 36.5f, 36.4f}};
    for (const qv::Rect& panel : panels) {
        SCOPED_TRACE(std::to_string(panel.width) + " x " + std::to_string(panel.height));
        const auto slices = app::nineSlices(panel, cell);
        float area = 0;
        for (const app::Slice& s : slices)
            area += s.rect.width * s.rect.height;
        EXPECT_NEAR(area, panel.width * panel.height, 0.01f * panel.width * panel.height);
        EXPECT_FLOAT_EQ(slices[0].rect.x, panel.x);
        EXPECT_FLOAT_EQ(slices[0].rect.y, panel.y);
        EXPECT_FLOAT_EQ(slices[8].rect.x + slices[8].rect.width, panel.x + panel.width);
        EXPECT_FLOAT_EQ(slices[8].rect.y + slices[8].rect.height, panel.y + panel.height);

        // The corners: a quarter of the cell each way, from the cell's own corners.
        for (size_t c : {0u, 2u, 6u, 8u}) {
            EXPECT_FLOAT_EQ(slices[c].uv.width, cell.width * 0.25f) << c;
            EXPECT_FLOAT_EQ(slices[c].uv.height, cell.height * 0.25f) << c;
        }
        EXPECT_FLOAT_EQ(slices[0].uv.x, cell.x);
        EXPECT_FLOAT_EQ(slices[8].uv.x + slices[8].uv.width, cell.x + cell.width);

        const float corner = slices[0].rect.width;
        const float perPixel = cell.width * 0.25f / corner;
        for (size_t i = 0; i < slices.size(); ++i) {
            const app::Slice& s = slices[i];
            if (s.rect.width > 0) {
                EXPECT_LE(s.uv.width / s.rect.width, perPixel * 1.001f) << "piece " << i;
            }
            if (s.rect.height > 0) {
                EXPECT_LE(s.uv.height / s.rect.height, perPixel * 1.001f) << "piece " << i;
            }
            // Edges and middle stay in the cell's straight middle.
            EXPECT_GE(s.uv.x, cell.x - 1e-6f);
            EXPECT_LE(s.uv.x + s.uv.width, cell.x + cell.width + 1e-6f);
        }
    }
}

}  // namespace

#include "platform/video.h"

namespace tv {

namespace {
// CGA 320 x 200 in 4 colours (4, 5) and 640 x 200 in 2 (6); EGA 320 x 200, 640 x 200 and
// 640 x 350 in 16 colours (13, 14, 16) and 640 x 350 monochrome (15); VGA 640 x 480 (18).
constexpr VideoMode MODES[] = {
    {4, 320, 200, 4},   {5, 320, 200, 4},  {6, 640, 200, 2},   {13, 320, 200, 16},
    {14, 640, 200, 16}, {15, 640, 350, 2}, {16, 640, 350, 16}, {18, 640, 480, 16},
};
}  // namespace

const VideoMode* graphicsMode(int16_t mode) {
  for (const auto& m : MODES)
    if (m.mode == mode) return &m;
  return nullptr;
}

int16_t textColumns(int16_t mode) {
  return (mode == 0 || mode == 1 || mode == 4 || mode == 5 || mode == 13) ? 40 : 80;
}

}  // namespace tv

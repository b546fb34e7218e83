// The graphics kernel on the emulated raster: pixels per second through LINE and LETTER (one
// pixel service call each, the service a memory write), and the cost of a picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "graphics/line.h"

namespace {

// A screen as a program has it, without window, pictures or terminal.
struct BenchScreen {
  BenchScreen() : con(in, out), screen(con, options()) { tv::SETMODE(screen, 18); }
  static tv::ScreenOptions options() {
    tv::ScreenOptions o = tv::programScreen();
    o.window = false;
    o.pictureDir.clear();
    o.terminalKeys = false;
    o.ansi = false;
    return o;
  }
  std::istringstream in;
  std::ostringstream out;
  tv::Console con;
  tv::Screen screen;
};

// Lines from the centre of the VGA raster to points round its edge: every octant.
void BM_Line(benchmark::State& state) {
  BenchScreen b;
  int64_t pixels = 0;
  for (auto _ : state) {
    for (int16_t x = 0; x < 640; x += 8) {
      tv::LINE(b.screen, 14, 320, x, 240, 0, 479);
      tv::LINE(b.screen, 12, 320, x, 240, 478, 479);
      pixels += 2 * (std::max(std::abs(x - 320), 240) + 1);
    }
    for (int16_t y = 0; y < 480; y += 8) {
      tv::LINE(b.screen, 10, 320, 0, 240, y, 479);
      tv::LINE(b.screen, 11, 320, 639, 240, y, 479);
      pixels += std::max(320, std::abs(y - 240)) + 1 + std::max(319, std::abs(y - 240)) + 1;
    }
  }
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Line);

// The characters "!" to "~" at a dot size, every character read from the font file.
void BM_Letter(benchmark::State& state) {
  BenchScreen b;
  const auto size = static_cast<int16_t>(state.range(0));
  // Pixels one pass writes: the set dots times the block of each dot.
  std::vector<uint8_t> before(b.screen.raster());
  int64_t perPass = 0;
  {
    std::vector<std::array<int32_t, 2>> trace;
    b.screen.traceTo(&trace);
    for (int16_t c = 33; c <= 126; ++c) tv::LETTER(b.screen, 15, 1, size, size, c, 10, 400, 480);
    b.screen.traceTo(nullptr);
    perPass = static_cast<int64_t>(trace.size());
  }
  int64_t pixels = 0, chars = 0;
  for (auto _ : state) {
    for (int16_t c = 33; c <= 126; ++c) tv::LETTER(b.screen, 15, 1, size, size, c, 10, 400, 480);
    pixels += perPass;
    chars += 94;
  }
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
  state.counters["chars/s"] =
      benchmark::Counter(static_cast<double>(chars), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Letter)->Arg(1)->Arg(2)->Arg(4)->Arg(8);

// A full VGA picture written as SCREENnn.PNG.
void BM_Picture(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "talverine_graphics_bench";
  std::filesystem::create_directories(dir);
  std::istringstream in;
  std::ostringstream out;
  tv::Console con(in, out);
  tv::ScreenOptions o = BenchScreen::options();
  o.pictureDir = dir;
  tv::Screen screen(con, o);
  tv::SETMODE(screen, 18);
  for (int16_t y = 0; y < 480; y += 3)
    tv::LINE(screen, static_cast<int16_t>(y % 16), 0, 639, 0, y, 479);
  for (auto _ : state) {
    const auto png = screen.savePicture();
    benchmark::DoNotOptimize(png);
    std::filesystem::remove(png);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Picture)->Unit(benchmark::kMillisecond);

}  // namespace

// vergleich: ui_hosts X11
// Compositor frames of 1920 × 1080 into an X window (needs DISPLAY, e.g. under scripts/xvfb):
// the whole surface as one dirty rectangle, and ten dirty rectangles of 96 × 64, each uploaded,
// drawn and presented, through Vulkan and OpenGL ES side by side (lavapipe and llvmpipe when no
// GPU is there). Linux has no other compositor to compare with.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "XFenster.h"
#include "ui/hosts/GpuZusammensetzer.h"

namespace {

using namespace varnek;

constexpr int B = 1920, H = 1080;

void Bild(benchmark::State& state, gpu::GpuSchnittstelle art, bool ganz) {
  bank::XFenster f;
  if (!f.Oeffne(state, B, H)) return;
  const gpu::GpuFenster fenster{reinterpret_cast<std::uintptr_t>(f.d), f.w, gpu::GpuFensterArt::X11};
  auto z = ui::GpuZusammensetzer::Versuche(art, fenster, B, H);
  if (!z) {
    state.SkipWithError("die Schnittstelle öffnet sich nicht");
    return;
  }
  ui::PixelFlaeche flaeche(B, H);
  for (std::size_t i = 0; i < flaeche.Pixel().size(); ++i)
    flaeche.Pixel()[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  std::vector<ui::PixelRechteck> bereiche;
  if (ganz) {
    bereiche.push_back(flaeche.Gesamt());
  } else {
    for (int i = 0; i < 10; ++i) bereiche.push_back({i * 173 % (B - 96), i * 97 % (H - 64), 96, 64});
  }
  // The first frame makes the texture and uploads everything.
  if (!z->Zeige(bereiche, &flaeche)) {
    state.SkipWithError("das erste Bild scheiterte");
    return;
  }
  for (auto _ : state) {
    flaeche.Pixel()[state.iterations() % flaeche.Pixel().size()] ^= 0x00FFFFFFu;
    if (!z->Zeige(bereiche, &flaeche)) {
      state.SkipWithError("ein Bild scheiterte");
      break;
    }
  }
  z->Dispose();
}

BENCHMARK_CAPTURE(Bild, Vulkan_Vollbild, gpu::GpuSchnittstelle::Vulkan, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Bild, OpenGLES_Vollbild, gpu::GpuSchnittstelle::OpenGLES, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Bild, Vulkan_ZehnRechtecke, gpu::GpuSchnittstelle::Vulkan, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Bild, OpenGLES_ZehnRechtecke, gpu::GpuSchnittstelle::OpenGLES, false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

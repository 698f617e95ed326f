// vergleich: X11
// Frames of 1920 × 1080 through the Vulkan backend (lavapipe when no GPU is there): a full
// upload, ten dirty rectangles, draw and present into an X window (needs DISPLAY, e.g. under
// scripts/xvfb). Beside them the CPU part of Schreibe (rows into the upload ring and the
// recorded copy; the submission is not timed) and a memcpy of the same rows.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "XFenster.h"
#include "gpu/Gpu.h"
#include "gpu/vulkan/VulkanGeraet.h"

namespace {

using namespace varnek::gpu;

constexpr int B = 1920, H = 1080, Abstand = B * 4;

std::vector<std::uint8_t> Bild() {
  std::vector<std::uint8_t> p(static_cast<std::size_t>(Abstand) * H);
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i * 31 >> 3);
  return p;
}

std::shared_ptr<VulkanGeraet> Geraet(benchmark::State& state) {
  auto g = std::dynamic_pointer_cast<VulkanGeraet>(Gpu::Oeffne(GpuSchnittstelle::Vulkan, false, {}));
  if (!g) state.SkipWithError("kein Vulkan-Gerät");
  return g;
}

void Schreibe_Vollbild(benchmark::State& state) {
  auto g = Geraet(state);
  if (!g) return;
  const auto daten = Bild();
  auto t = g->NeueTextur(B, H, GpuFormat::Bgra8);
  for (auto _ : state) {
    t->Schreibe(0, 0, B, H, daten, Abstand);
    state.PauseTiming();
    g->Abschicken();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Abstand * H);
  t->Dispose();
  g->Dispose();
}
BENCHMARK(Schreibe_Vollbild)->Unit(benchmark::kMillisecond);

void Memcpy_Zeilen(benchmark::State& state) {
  const auto daten = Bild();
  std::vector<std::uint8_t> ziel(daten.size());
  for (auto _ : state) {
    for (int y = 0; y < H; ++y)
      std::memcpy(ziel.data() + static_cast<std::size_t>(y) * Abstand,
                  daten.data() + static_cast<std::size_t>(y) * Abstand, Abstand);
    benchmark::DoNotOptimize(ziel.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Abstand * H);
}
BENCHMARK(Memcpy_Zeilen)->Unit(benchmark::kMillisecond);

void Einzelbild(benchmark::State& state, bool vollbild) {
  bank::XFenster f;
  if (!f.Oeffne(state, B, H)) return;
  auto g = Geraet(state);
  if (!g) return;
  const auto daten = Bild();
  auto t = g->NeueTextur(B, H, GpuFormat::Bgra8);
  auto z = g->NeuesFensterziel({reinterpret_cast<std::uintptr_t>(f.d), f.w, GpuFensterArt::X11}, B, H);
  t->Schreibe(0, 0, B, H, daten, Abstand);
  for (auto _ : state) {
    if (vollbild) {
      t->Schreibe(0, 0, B, H, daten, Abstand);
    } else {
      for (int i = 0; i < 10; ++i) {
        const int x = i * 173 % (B - 96), y = i * 97 % (H - 64);
        t->Schreibe(x, y, 96, 64, std::span(daten).subspan(static_cast<std::size_t>(y) * Abstand + x * 4), Abstand);
      }
    }
    z->Beginne({0, 0, 0, 0});
    z->Zeichne(*t, {0, 0, B, H}, {0, 0, B, H}, 1);
    z->Zeige();
  }
  t->Dispose();
  z->Dispose();
  g->Dispose();
}
BENCHMARK_CAPTURE(Einzelbild, Vollbild, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Einzelbild, ZehnRechtecke, false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

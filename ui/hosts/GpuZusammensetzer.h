#pragma once
// Shows a window's software-rendered surface through the GPU: one BGRA texture the size of
// the surface, only the dirty rectangles uploaded (at the surface's own row pitch, no staging
// copy), one textured rectangle drawn and presented. The backend choice remembers the
// interface that worked under "gpu.schnittstelle" in the toolkit's store. UI thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "gpu/GpuTypen.h"
#include "gpu/IGpuGeraet.h"
#include "ui/dienste/DateiMerkspeicher.h"
#include "ui/graphics/PixelFlaeche.h"
#include "ui/graphics/PixelRechteck.h"
#include "ui/hosts/GpuWahl.h"

namespace varnek::ui {

class GpuZusammensetzer {
public:
  using Versuch = std::function<std::unique_ptr<GpuZusammensetzer>(gpu::GpuSchnittstelle)>;
  static constexpr const char16_t* Merkschluessel = u"gpu.schnittstelle";

  // Takes over target and device; a missing one is an argument-null error.
  GpuZusammensetzer(std::shared_ptr<gpu::IGpuZiel> ziel, std::shared_ptr<gpu::IGpuGeraet> geraet);
  ~GpuZusammensetzer();
  GpuZusammensetzer(const GpuZusammensetzer&) = delete;
  GpuZusammensetzer& operator=(const GpuZusammensetzer&) = delete;

  // The store of "Varnek.UI", looked up once per process; none when it cannot be had.
  static const std::shared_ptr<DateiMerkspeicher>& RechnerMerker();

  // The first interface of the choice that opens in the window; a missing choice is an
  // argument error on "wahl".
  static std::unique_ptr<GpuZusammensetzer> Oeffne(const gpu::GpuFenster& fenster, std::int32_t breite,
                                                   std::int32_t hoehe, const std::optional<GpuWahl>& wahl,
                                                   const DateiMerkspeicher* speicher);
  // The remembered interface first, then the choice's order; the store only when the choice
  // remembers.
  static std::unique_ptr<GpuZusammensetzer> Waehle(const GpuWahl& wahl, const DateiMerkspeicher* speicher,
                                                   const Versuch& versuche);
  // One interface; GPU and argument errors while opening give none.
  static std::unique_ptr<GpuZusammensetzer> Versuche(gpu::GpuSchnittstelle schnittstelle,
                                                     const gpu::GpuFenster& fenster, std::int32_t breite,
                                                     std::int32_t hoehe);

  // Store access that never fails: errors read as none and are ignored when writing.
  static std::optional<std::u16string> LiesSicher(const DateiMerkspeicher* speicher);
  static void SchreibeSicher(const DateiMerkspeicher* speicher, const std::optional<std::u16string>& text);

  // Uploads the rectangles (the whole surface when its size changed), draws and presents.
  // False after a GPU, argument or disposed-object error; then the compositor is spent.
  // A missing surface is an argument-null error on "flaeche".
  bool Zeige(std::span<const PixelRechteck> bereiche, const PixelFlaeche* flaeche);
  void Dispose();

private:
  bool ZeigeUngeschuetzt(std::span<const PixelRechteck> bereiche, const PixelFlaeche& flaeche);

  std::shared_ptr<gpu::IGpuZiel> ziel_;
  std::shared_ptr<gpu::IGpuTextur> textur_;
  std::shared_ptr<gpu::IGpuGeraet> geraet_;
};

}  // namespace varnek::ui

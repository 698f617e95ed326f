#pragma once
// A window's hold on the GPU compositor: created with the window, it opens a compositor on
// the first frame and drops it for good after a failed frame, so that the window blits from
// then on. One attempt per window; a new window tries again. UI thread only.
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "ui/hosts/GpuWahl.h"
#include "ui/hosts/GpuZusammensetzer.h"

namespace varnek::ui {

class GpuAnschluss {
public:
  using Oeffner = std::function<std::unique_ptr<GpuZusammensetzer>(
      const gpu::GpuFenster&, std::int32_t, std::int32_t, const std::optional<GpuWahl>&, const DateiMerkspeicher*)>;

  // The choice from VARNEK_UI_GPU, the process's store.
  GpuAnschluss();
  // A given choice (none: never a GPU), store and way of opening (empty: GpuZusammensetzer::Oeffne).
  GpuAnschluss(std::optional<GpuWahl> wahl, std::shared_ptr<DateiMerkspeicher> speicher, Oeffner oeffner = {});
  ~GpuAnschluss();
  GpuAnschluss(const GpuAnschluss&) = delete;
  GpuAnschluss& operator=(const GpuAnschluss&) = delete;

  // True when the GPU showed the regions. The window is asked for only on the first call.
  // Argument-null errors on "fenster" and "flaeche".
  bool Zeige(const std::function<gpu::GpuFenster()>& fenster, std::span<const PixelRechteck> bereiche,
             const PixelFlaeche* flaeche);
  // Draws and presents the texture again (a changed size uploads the whole surface).
  bool ZeigeNeu(const PixelFlaeche* flaeche);
  void Dispose();

  bool HatZusammensetzer() const noexcept { return zusammensetzer_ != nullptr; }
  bool Versucht() const noexcept { return versucht_; }
  const std::optional<GpuWahl>& Wahl() const noexcept { return wahl_; }

private:
  bool ZeigeMit(std::span<const PixelRechteck> bereiche, const PixelFlaeche& flaeche);

  std::optional<GpuWahl> wahl_;
  std::shared_ptr<DateiMerkspeicher> speicher_;
  Oeffner oeffner_;
  bool versucht_ = false;
  std::unique_ptr<GpuZusammensetzer> zusammensetzer_;
};

}  // namespace varnek::ui

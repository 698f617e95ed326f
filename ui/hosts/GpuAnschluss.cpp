/*
 * Puts off opening a compositor until Zeige first needs one, then sends each frame through
 * ZeigeMit, where a false result releases it. Once versucht_ is set and zusammensetzer_ is empty,
 * every later frame returns false.
 */
#include "ui/hosts/GpuAnschluss.h"

#include "basis/Fehler.h"

namespace varnek::ui {

GpuAnschluss::GpuAnschluss() : GpuAnschluss(GpuWahl::AusUmgebung(), GpuZusammensetzer::RechnerMerker()) {}

GpuAnschluss::GpuAnschluss(std::optional<GpuWahl> wahl, std::shared_ptr<DateiMerkspeicher> speicher, Oeffner oeffner)
    : wahl_(std::move(wahl)), speicher_(std::move(speicher)), oeffner_(std::move(oeffner)) {
  if (!oeffner_) oeffner_ = &GpuZusammensetzer::Oeffne;
}

GpuAnschluss::~GpuAnschluss() { Dispose(); }

bool GpuAnschluss::Zeige(const std::function<gpu::GpuFenster()>& fenster, std::span<const PixelRechteck> bereiche,
                         const PixelFlaeche* flaeche) {
  if (!fenster) throw basis::ArgumentNullFehler("fenster");
  if (!flaeche) throw basis::ArgumentNullFehler("flaeche");
  if (!versucht_ && wahl_) {
    // Set before the opener runs, so that even a throw from fenster or oeffner_ uses up the single
    // attempt.
    versucht_ = true;
    zusammensetzer_ = oeffner_(fenster(), flaeche->Breite(), flaeche->Hoehe(), wahl_, speicher_.get());
  }
  return ZeigeMit(bereiche, *flaeche);
}

bool GpuAnschluss::ZeigeNeu(const PixelFlaeche* flaeche) {
  if (!flaeche) throw basis::ArgumentNullFehler("flaeche");
  return ZeigeMit({}, *flaeche);
}

bool GpuAnschluss::ZeigeMit(std::span<const PixelRechteck> bereiche, const PixelFlaeche& flaeche) {
  if (!zusammensetzer_) return false;
  if (zusammensetzer_->Zeige(bereiche, &flaeche)) return true;
  Dispose();
  return false;
}

void GpuAnschluss::Dispose() {
  // Emptying the member first makes a repeated call, such as the one from the destructor, do
  // nothing.
  auto z = std::move(zusammensetzer_);
  if (z) z->Dispose();
}

}  // namespace varnek::ui

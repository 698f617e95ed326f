/*
 * Turns dropped file names into two input records, drag-over first and drop second, both at the
 * same scaled position and time.
 */
#include <memory>

#include "ui/core/DataObject.h"
#include "ui/hosts/windows/Formatwandler.h"
#include "ui/hosts/windows/Uebersetzer.h"

namespace varnek::ui {

std::array<EingabeEreignis, 2> Uebersetzer::Ablage(const std::vector<std::u16string>& namen, Point pixel,
                                                   double skalierung, ModifierKeys modifikatoren, std::int64_t zeit) {
  // Both records are built from this one object, which carries the names and the form
  // Formatwandler makes of them.
  auto daten = std::make_shared<DataObject>();
  daten->SetFiles(namen);
  daten->SetDateien(Formatwandler::Dateien(namen));
  const Point lage = InEinheiten(pixel, skalierung);
  return {EingabeEreignis::Ablage(EingabeArt::AblageDarueber, lage, daten, DragDropEffects::Copy, modifikatoren, zeit),
          EingabeEreignis::Ablage(EingabeArt::AblageAbgelegt, lage, daten, DragDropEffects::Copy, modifikatoren, zeit)};
}

}  // namespace varnek::ui

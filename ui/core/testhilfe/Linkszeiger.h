#pragma once
// Tests only: the primary mouse pointer with its left button, the way a host reports it (the
// button changes on press and release, is held only while pressed).
#include "ui/core/EingabeVerwaltung.h"

namespace varnek::ui::test {

inline bool SendeLinks(EingabeVerwaltung& verwaltung, EingabeArt art, Point wo) {
  EingabeEreignis e;
  e.Art = art;
  e.ZeigerId = 1;
  e.Position = wo;
  e.GeaenderteTaste = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::None : ZeigerTasten::Links;
  e.Tasten = art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::None;
  return verwaltung.Verarbeite(e);
}

}  // namespace varnek::ui::test

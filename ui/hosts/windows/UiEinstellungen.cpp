/*
 * Fetches one colour by starting the runtime, creating the class name, activating the object,
 * asking for its settings interface and reading the value. A failed step gives no colour, and
 * whatever was acquired before it is released.
 */
#include "ui/hosts/windows/UiEinstellungen.h"

#include "basis/Fehler.h"

namespace varnek::ui {

void UiEinstellungen::Freigeben(Laufzeit& laufzeit, void* schnittstelle) {
  if (schnittstelle) laufzeit.Release(schnittstelle);
}

std::optional<Color> UiEinstellungen::Farbe(std::int32_t art, Laufzeit& laufzeit) {
  // The unsigned cast turns negative kinds into large numbers, so one comparison rejects both
  // ends.
  if (static_cast<std::uint32_t>(art) >= 9) return std::nullopt;
  // A missing runtime counts as a changed threading mode: nothing to undo.
  std::int32_t start = -1;
  void* klasse = nullptr;
  void* objekt = nullptr;
  void* einstellungen = nullptr;
  // Holds references, so the destructor sees the values at exit, on early returns and exceptions
  // alike.
  struct Aufraeumen {
    Laufzeit& l;
    std::int32_t& start;
    void*& klasse;
    void*& objekt;
    void*& einstellungen;
    ~Aufraeumen() {
      // A clean-up call that is missing itself must not end the others.
      auto still = [](auto schritt) {
        try {
          schritt();
        } catch (const basis::NichtUnterstuetztFehler&) {
        }
      };
      still([&] { Freigeben(l, einstellungen); });
      still([&] { Freigeben(l, objekt); });
      if (klasse) still([&] { l.WindowsDeleteString(klasse); });
      // Runs last, after the interfaces are released, and only if the start succeeded. A failed
      // start does not stop the request.
      if (start >= 0) still([&] { l.RoUninitialize(); });
    }
  } aufraeumen{laufzeit, start, klasse, objekt, einstellungen};

  try {
    start = laufzeit.RoInitialize(1);
    const auto laenge = static_cast<std::uint32_t>(std::char_traits<char16_t>::length(Klasse));
    if (laufzeit.WindowsCreateString(Klasse, laenge, &klasse) < 0 || !klasse) return std::nullopt;
    if (laufzeit.RoActivateInstance(klasse, &objekt) < 0 || !objekt) return std::nullopt;
    if (laufzeit.AlsEinstellungen3(objekt, &einstellungen) < 0 || !einstellungen) return std::nullopt;
    Farbwert f{};
    if (laufzeit.GetColorValue(einstellungen, art, f) < 0) return std::nullopt;
    return Color{f[0], f[1], f[2], f[3]};
  } catch (const basis::NichtUnterstuetztFehler&) {
    return std::nullopt;
  }
}

}  // namespace varnek::ui

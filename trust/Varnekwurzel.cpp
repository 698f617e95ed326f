/*
 * Builds the trust set around the embedded root certificate. Wurzel() runs Lade() on the embedded
 * bytes, and Varnek() puts that root in front of the caller's own.
 */
#include "trust/Varnekwurzel.h"

#include "basis/Einmalig.h"
#include "basis/Fehler.h"
#include "ressourcen/varnek_root.h"
#include "trust/Zertifikatsbauer.h"

namespace varnek::trust {

std::string_view Varnekwurzel::Erwartet() { return VARNEK_WURZEL_FINGERABDRUCK; }

Zertifikat Varnekwurzel::Lade(std::span<const std::uint8_t> daten, std::string_view erwartet) {
  if (daten.empty()) throw basis::OperationFehler("Die Varnek-Root fehlt in Varnek.Global.Pakete.");
  const std::string falsch = "Die eingebaute Varnek-Root passt nicht zu ihrem Fingerabdruck.";
  std::optional<Zertifikat> z;
  try {
    z = Zertifikat::Lade(daten);
  } catch (const basis::DatenFehler&) {
    // Unreadable bytes get the same message as a wrong fingerprint, so callers handle one error
    // type for a damaged root.
    throw basis::OperationFehler(falsch);
  }
  if (Zertifikatsbauer::Fingerabdruck(&*z) != erwartet) throw basis::OperationFehler(falsch);
  return *z;
}

const Zertifikat& Varnekwurzel::Wurzel() {
  static const basis::Einmalig<Zertifikat> wurzel([] { return Lade(ressourcen::varnek_root(), Erwartet()); });
  return wurzel.Wert();
}

Vertrauen Varnekwurzel::Varnek(std::shared_ptr<Sperrlisten> sperrlisten, std::vector<Zertifikat> weitere) {
  if (!sperrlisten) throw basis::ArgumentNullFehler("sperrlisten");
  std::vector<Zertifikat> wurzeln{Wurzel()};
  // Duplicates are kept: passing the built-in root again makes the list longer.
  wurzeln.insert(wurzeln.end(), weitere.begin(), weitere.end());
  return Vertrauen(std::move(wurzeln), std::move(sperrlisten));
}

}  // namespace varnek::trust

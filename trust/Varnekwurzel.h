#pragma once
// The maker's root certificate, built into the program together with its expected
// fingerprint (both build settings), and the maker's trust set around it.
#include <span>
#include <string_view>
#include <vector>

#include "trust/Vertrauen.h"
#include "trust/Zertifikat.h"

namespace varnek::trust {

class Varnekwurzel {
public:
  // The fingerprint the built-in root must have.
  static std::string_view Erwartet();

  // The root from `daten` after its fingerprint was compared with `erwartet`.
  // OperationFehler "Die Varnek-Root fehlt in Varnek.Global.Pakete." for no bytes,
  // "Die eingebaute Varnek-Root passt nicht zu ihrem Fingerabdruck." for another certificate.
  static Zertifikat Lade(std::span<const std::uint8_t> daten, std::string_view erwartet);

  // The built-in root, loaded once per process; a failure is raised again on every call.
  static const Zertifikat& Wurzel();

  // The maker's root first, then `weitere` in their order; revocation through `sperrlisten`
  // (ArgumentNullFehler "sperrlisten" without them).
  static Vertrauen Varnek(std::shared_ptr<Sperrlisten> sperrlisten, std::vector<Zertifikat> weitere = {});
};

}  // namespace varnek::trust

#include "installer/laden/Sperrabruf.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "basis/Fehler.h"
#include "installer/http/Adresse.h"
#include "installer/http/HttpKlient.h"
#include "trust/Sperrlisten.h"

namespace varnek::fristwerk::installer {

namespace {

// A revocation list larger than this is refused by the cache anyway; nothing more is kept.
constexpr std::size_t Hoechstens = 16u * 1024 * 1024 + 1;

class Sammler : public HttpEmpfaenger {
public:
  void Kopf(const HttpAntwort&) override {}
  void Daten(std::span<const std::uint8_t> teil) override {
    // Too large is an unusable list, not a fault of the package.
    if (daten.size() + teil.size() > Hoechstens) throw basis::EinAusgabeFehler("Sperrliste: Die Antwort ist zu gross.");
    daten.insert(daten.end(), teil.begin(), teil.end());
  }
  std::vector<std::uint8_t> daten;
};

}  // namespace

trust::SperrAbruf Sperrabruf() {
  return [](const std::string& adresse, const basis::Abbruch& abbruch) {
    // The HTTP client would report a malformed address as a failed transfer, which counts as
    // an unreachable list; it is a fault of the certificate instead.
    if (!IstWebadresse(adresse)) throw basis::DatenFehler("Sperrliste: „" + adresse + "“ ist keine gültige Adresse.");
    const auto klient = NeuerHttpKlient(std::chrono::minutes(30));
    Sammler sammler;
    const HttpAntwort antwort = klient->Hole({adresse, {}}, sammler, abbruch);
    auto daten = std::make_shared<std::vector<std::uint8_t>>(std::move(sammler.daten));
    auto pos = std::make_shared<std::size_t>(0);
    trust::SperrAntwort a;
    a.Status = antwort.Status;
    a.Laenge = antwort.Laenge;
    a.Lies = [daten, pos](std::span<std::uint8_t> ziel) {
      const std::size_t n = std::min(ziel.size(), daten->size() - *pos);
      if (n) std::memcpy(ziel.data(), daten->data() + *pos, n);
      *pos += n;
      return n;
    };
    return a;
  };
}

const std::shared_ptr<trust::Sperrlisten>& Sperrlisten() {
  static const std::shared_ptr<trust::Sperrlisten> listen = std::make_shared<trust::Sperrlisten>(Sperrabruf());
  return listen;
}

}  // namespace varnek::fristwerk::installer

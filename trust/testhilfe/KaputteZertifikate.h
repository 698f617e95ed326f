#pragma once
// Test-only: certificates libksba refuses, and leaks inside when it is handed them: the
// six bytes of a fuzz find and forms of the built-in root whose one inner length field
// claims more than four gigabytes.
#include <cstdint>
#include <string>
#include <vector>

#include "trust/Asn1Leser.h"
#include "trust/Varnekwurzel.h"

namespace varnek::trust::test {

struct KaputtesZertifikat {
  std::string fall;
  std::vector<std::uint8_t> der;
};

inline std::vector<KaputtesZertifikat> KaputteZertifikate() {
  const std::vector<std::uint8_t>& gut = Varnekwurzel::Wurzel().Der();
  Asn1Leser a(gut);
  const auto zert = a.Lies();
  Asn1Leser z = a.Innen(zert);
  Asn1Leser t = z.Innen(z.Lies());
  t.LiesWenn(asn1::Kontext(0, true));
  t.Lies();  // serial
  t.Lies();  // signature algorithm
  Asn1Leser name = t.Innen(t.Lies());
  Asn1Leser rdn = name.Innen(name.Lies());
  Asn1Leser atv = rdn.Innen(rdn.Lies());
  const auto namensOid = atv.Lies();
  t.Lies();  // validity
  t.Lies();  // subject
  Asn1Leser spki = t.Innen(t.Lies());
  Asn1Leser alg = spki.Innen(spki.Lies());
  const auto schluesselOid = alg.Lies();
  std::optional<Asn1Element> erweiterungen;
  while (!t.Ende() && !erweiterungen) erweiterungen = t.LiesWenn(asn1::Kontext(3, true));
  Asn1Leser e = t.Innen(*erweiterungen);
  Asn1Leser folge = e.Innen(e.Lies());
  Asn1Leser erste = folge.Innen(folge.Lies());
  const auto erweiterungsOid = erste.Lies();

  // The element's length byte made the count of length bytes that follow.
  const auto langeLaenge = [&](const Asn1Element& element, std::uint8_t laengenbytes) {
    std::vector<std::uint8_t> der = gut;
    der[static_cast<std::size_t>(element.Ganz.data() - gut.data()) + 1] =
        static_cast<std::uint8_t>(0x80 | laengenbytes);
    return der;
  };
  return {
      {"sechs Bytes", {0x30, 0x84, 0x09, 0x2A, 0x0B, 0x15}},
      {"Länge im Aussteller", langeLaenge(namensOid, 5)},
      {"Länge im Schlüssel", langeLaenge(schluesselOid, 5)},
      {"Länge in einer Erweiterung", langeLaenge(erweiterungsOid, 4)},
  };
}

}  // namespace varnek::trust::test

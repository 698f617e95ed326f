/*
 * Turns the bytes of a JSON document into certificates, a signature value and an optional
 * timestamp, or refuses them with a reason. LiesSignatur works from the outside in: JSON, format,
 * presence of the fields, then Base64 and certificates. It decodes and does not compare the
 * signature with any content.
 */
#include "trust/Paketsignatur.h"

#include <nlohmann/json.hpp>

#include "basis/Base64.h"
#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "basis/Texthilfen.h"
#include "trust/PaketJson.h"
#include "trust/Paketinhalt.h"

namespace varnek::trust {

std::string Paketsignatur::Signaturdatei::Text() const {
  std::optional<std::string> zeit;
  if (Zeitstempel) zeit = basis::Hex(*Zeitstempel);
  return basis::Textform("Signaturdatei")
      .Feld("Zertifikate", Zertifikate)
      .Feld("Wert", basis::Hex(Wert))
      .Feld("Zeitstempel", zeit)
      .Ende();
}

std::optional<Paketsignatur::Signaturdatei> Paketsignatur::LiesSignatur(std::span<const std::uint8_t> daten,
                                                                        std::string& fehler) {
  using nlohmann::json;
  // Set ahead of the work, so the bare returns further down carry this reason; the end clears it.
  fehler = "Die Signatur ist unlesbar.";
  json dok;
  if (!paketjson::Parse(daten, Paketinhalt::MaxTiefe, dok)) return std::nullopt;
  // The order matters: "format" is looked up only once the document is known to be an object that
  // has it.
  if (!dok.is_object() || !dok.contains("format") || paketjson::Int32(dok["format"], "format") != 1) {
    fehler = "Unbekanntes Format der Signatur.";
    return std::nullopt;
  }
  const auto zert = dok.find("zertifikate"), sig = dok.find("signatur");
  if (zert == dok.end() || !zert->is_array() || zert->empty() || zert->size() > MaxZertifikate || sig == dok.end() ||
      !sig->is_string()) {
    fehler = "Der Signatur fehlen Zertifikate oder Signaturwert.";
    return std::nullopt;
  }
  Signaturdatei datei;
  try {
    for (const json& z : *zert) {
      if (!z.is_string()) return std::nullopt;
      datei.Zertifikate.push_back(Zertifikat::Lade(basis::LiesBase64(z.get_ref<const std::string&>())));
    }
    const auto zeit = dok.find("zeitstempel");
    // A null or any other value that is no string counts as no timestamp; a string that is not
    // Base64 refuses the whole document.
    if (zeit != dok.end() && zeit->is_string())
      datei.Zeitstempel = basis::LiesBase64(zeit->get_ref<const std::string&>());
    datei.Wert = basis::LiesBase64(sig->get_ref<const std::string&>());
  } catch (const basis::DatenFehler&) {
    return std::nullopt;
  }
  fehler.clear();
  return datei;
}

}  // namespace varnek::trust

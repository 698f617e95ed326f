/*
 * Treats the settings as text: it splits it into lines, recognises those with a key, and replaces
 * or appends single lines, so comments and unknown lines survive. Setze is the one editing step,
 * and Neu chains it over the template. Neu and Setze work with LF and only the end of Neu converts
 * to CR LF, whereas Ergaenzen keeps the line ends it finds. Nothing is kept between calls; only
 * Schreibe touches the disk.
 */
#include "installer/produkt/Einstellungsdatei.h"

#include "basis/Datei.h"
#include "basis/Pfad.h"
#include "basis/Texthilfen.h"
#include "basis/Utf.h"

namespace varnek::fristwerk::installer {

namespace {
// Plain ASCII ranges, so the locale has no say in what counts as a key.
bool IstBuchstabe(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// The key of a setting line: [A-Za-z_][A-Za-z0-9_]* in the first column, then "=".
std::optional<std::string> Schluessel(std::string_view zeile) {
  if (zeile.empty() || !IstBuchstabe(zeile[0])) return std::nullopt;
  std::size_t i = 1;
  while (i < zeile.size() && (IstBuchstabe(zeile[i]) || IstZiffer(zeile[i]))) ++i;
  // The character right after the key must be "=": "FWK_BLANK =x" stops at the blank and yields no
  // key.
  if (i >= zeile.size() || zeile[i] != '=') return std::nullopt;
  return std::string(zeile.substr(0, i));
}

// Lines of an LF text, without the LFs; a final LF yields a last empty line.
std::vector<std::string_view> Teile(std::string_view text) {
  // The views point into `text`, which must outlive them. "A=1\n" gives "A=1" and "".
  std::vector<std::string_view> teile;
  std::size_t anfang = 0;
  for (;;) {
    const std::size_t lf = text.find('\n', anfang);
    if (lf == std::string_view::npos) {
      teile.push_back(text.substr(anfang));
      return teile;
    }
    teile.push_back(text.substr(anfang, lf - anfang));
    anfang = lf + 1;
  }
}

// Undoes Teile: LFs go only between the parts, so a last empty part brings back the final LF.
std::string Verbinde(const std::vector<std::string_view>& teile) {
  std::string text;
  for (std::size_t i = 0; i < teile.size(); ++i) {
    if (i) text += '\n';
    text += teile[i];
  }
  return text;
}

bool BeginntMit(std::string_view text, std::string_view anfang) { return text.substr(0, anfang.size()) == anfang; }

// "#", white space within the line, `key`, "=".
bool IstAuskommentiert(std::string_view zeile, std::string_view key) {
  if (zeile.empty() || zeile[0] != '#') return false;
  std::size_t pos = 1;
  while (pos < zeile.size()) {
    // `pos` moves on only once the character has proved to be white space, so it ends on the first
    // other one: for "#  \tA=1" at 4.
    std::size_t weiter = pos;
    const char32_t c = basis::LiesUtf8(zeile, weiter);
    std::string zeichen;
    if (c == U'\n' || !basis::HaengeUtf8An(zeichen, c) || !basis::Getrimmt(zeichen).empty()) break;
    pos = weiter;
  }
  const std::string_view rest = zeile.substr(pos);
  // The size is checked before the index. "#AB=2" does not match the key "A", because "B" follows
  // it.
  return BeginntMit(rest, key) && rest.size() > key.size() && rest[key.size()] == '=';
}

std::string OhneEnde(std::string_view text, std::string_view zeichen) {
  std::size_t n = text.size();
  while (n > 0 && zeichen.find(text[n - 1]) != std::string_view::npos) --n;
  return std::string(text.substr(0, n));
}

// The search resumes behind each match in the source, so inserted text is not searched again and
// LF to CR LF terminates. `was` must not be empty, or the position would never advance.
std::string Ersetzt(std::string_view text, std::string_view was, std::string_view durch) {
  std::string aus;
  std::size_t anfang = 0;
  for (;;) {
    const std::size_t pos = text.find(was, anfang);
    if (pos == std::string_view::npos) break;
    aus += text.substr(anfang, pos - anfang);
    aus += durch;
    anfang = pos + was.size();
  }
  aus += text.substr(anfang);
  return aus;
}

std::string GetrimmtOderLeer(const std::optional<std::string>& text) {
  return text ? std::string(basis::Getrimmt(*text)) : std::string();
}
}  // namespace

std::vector<std::pair<std::optional<std::string>, std::string>> Einstellungsdatei::Zeilen(std::string_view text) {
  std::vector<std::pair<std::optional<std::string>, std::string>> zeilen;
  for (std::string_view teil : Teile(text)) {
    while (!teil.empty() && teil.back() == '\r') teil.remove_suffix(1);
    zeilen.emplace_back(Schluessel(teil), std::string(teil));
  }
  return zeilen;
}

// Values are taken verbatim after the first "=": "A= a = b " gives " a = b ", blanks included.
std::map<std::string, std::string> Einstellungsdatei::Lies(std::string_view inhalt) {
  std::map<std::string, std::string> werte;
  for (auto& [key, zeile] : Zeilen(inhalt))
    if (key) werte[*key] = zeile.substr(key->size() + 1);
  return werte;
}

std::string Einstellungsdatei::Setze(std::string_view text, std::string_view key, std::string_view value) {
  std::string zeile(key);
  zeile += '=';
  // A line break kept here would turn the rest of the value into a line of its own, which Lies
  // could take for another setting.
  for (char c : value)
    if (c != '\n' && c != '\r') zeile += c;

  std::vector<std::string_view> teile = Teile(text);
  // Changes only the first matching line. The replaced view points at `zeile`, which lives until
  // the lines are joined.
  const auto ersetze = [&](auto passt) -> std::optional<std::string> {
    for (auto& teil : teile)
      if (passt(teil)) {
        teil = zeile;
        return Verbinde(teile);
      }
    return std::nullopt;
  };
  if (auto t = ersetze(
          [&](std::string_view z) { return BeginntMit(z, key) && z.size() > key.size() && z[key.size()] == '='; }))
    return *t;
  // A second pass, so an active line wins even when a commented-out one stands before it.
  if (auto t = ersetze([&](std::string_view z) { return IstAuskommentiert(z, key); })) return *t;
  // Trailing LFs are dropped first, so the new line follows the last text directly; an empty text
  // becomes "\nA=1\n".
  return OhneEnde(text, "\n") + "\n" + zeile + "\n";
}

std::string Einstellungsdatei::Neu(std::string_view beispiel, const Installationswahl& w, std::string_view saKennwort,
                                   std::int32_t vsqlPort) {
  // Setze splits at LF only, and a CR left here would be doubled by the final Zeilenende.
  std::string t = Ersetzt(beispiel, "\r\n", "\n");
  t = Setze(t, "VARNEKSQL_SA_PASSWORD", saKennwort);
  t = Setze(t, "FWK_PORT", std::to_string(w.Port));
  t = Setze(t, "FWK_KI_HAUPT", w.KiWahl());
  t = Setze(t, "FWK_KI_REVIEWER", w.KiWahl());
  if (w.Ki == KiWeg::Lokal && w.LokalesTextmodell && w.LokalesLesemodell) {
    t = Setze(t, "FWK_KI_BILD", "lokal:vorgabe");
    t = Setze(t, "FWK_KI_OCR", "lokal:vorgabe");
  }
  if (w.Ki == KiWeg::ApiSchluessel && w.Anbieter)
    t = Setze(t, Installationswahl::SchluesselVariable(*w.Anbieter), GetrimmtOderLeer(w.Schluessel));
  if (w.Ki == KiWeg::Ollama) t = Setze(t, "FWK_OLLAMA_ADRESSE", GetrimmtOderLeer(w.OllamaAdresse));
  t = Setze(t, "FWK_LAND", w.Land);
  // Written even without a region, so that a canton in the template does not stay in force.
  t = Setze(t, "FWK_KANTON", w.Region.value_or(""));
  std::string sprachen;
  for (std::size_t i = 0; i < w.Sprachen.size(); ++i) {
    if (i) sprachen += ',';
    sprachen += w.Sprachen[i];
  }
  t = Setze(t, "FWK_OCR_SPRACHEN", sprachen);
  // Keys the template lacks are appended by Setze, so the two settings below land under this
  // heading; keys it already has are changed in place above.
  t = OhneEnde(t, "\n") +
      "\n\n# Nur die Installation ohne Docker: Port der Datenbank auf diesem Rechner und der "
      "Ordner fuer die Briefe (NewDokument, ablage).\n";
  t = Setze(t, "FWK_VSQL_PORT", std::to_string(vsqlPort));
  t = Setze(t, "FWK_BRIEFE", w.Briefordner);
  return Zeilenende(t);
}

std::string Einstellungsdatei::Ergaenzen(std::string_view vorhanden, std::string_view beispiel) {
  // Only active lines count, so a key that is merely commented out in the existing file is added
  // as missing.
  const auto werte = Lies(vorhanden);
  std::vector<std::string> neue;
  for (auto& [key, zeile] : Zeilen(beispiel))
    if (key && !werte.count(*key)) neue.push_back(zeile);
  if (neue.empty()) return std::string(vorhanden);
  // One CR LF anywhere selects CR LF for the added lines. The template's own line ends don't
  // matter, as Zeilen has removed them.
  const std::string ende = vorhanden.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  std::string t =
      OhneEnde(vorhanden, "\r\n") + ende + ende + "# Neu in dieser Fassung (aus einstellungen.beispiel):" + ende;
  for (const auto& z : neue) t += z + ende;
  return t;
}

// Expects LF text: an existing CR LF would become CR CR LF.
std::string Einstellungsdatei::Zeilenende(std::string_view text) { return Ersetzt(text, "\n", "\r\n"); }

void Einstellungsdatei::Schreibe(const std::string& datei, std::string_view text) {
  basis::ErsetzeDatei(basis::PfadAus(datei), text);
}

}  // namespace varnek::fristwerk::installer

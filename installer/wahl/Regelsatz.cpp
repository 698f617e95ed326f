/*
 * Turns a JSON document with one country's deadline rules into a Regelsatz, or yields none and one
 * German sentence saying why. Regelsatz::Lies checks the size, Vorbereitet adjusts the raw text,
 * the JSON library parses it, and LiesDokument checks the tree field by field, leaving the holiday
 * and Hemmung lists to Leser. Regions are read before holidays, because a holiday may name only
 * regions the document lists. The first failed check ends the reading, so a caller gets a complete
 * set or nothing. The two built-in sets pass through the same reader.
 */
#include "installer/wahl/Regelsatz.h"

#include <nlohmann/json.hpp>

#include "basis/Einmalig.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Textform.h"
#include "basis/Texthilfen.h"
#include "basis/Utf.h"
#include "installer/wahl/Ressourcen.h"

namespace varnek::fristwerk::installer {

namespace {

using Json = nlohmann::ordered_json;

// Counted in bytes. The message in Regelsatz::Lies divides it by 1024, so keep it a multiple of
// 1024 (262144 is shown as 256 KiB).
constexpr std::size_t HoechstGroesse = 262144;
constexpr int HoechstTiefe = 16;
constexpr std::size_t HoechstRegionen = 100;
// Holds for each holiday list while it is read and again for both lists together.
constexpr std::size_t HoechstFeiertage = 500;
constexpr std::size_t HoechstHemmungen = 20;
constexpr int HoechstHemmtage = 120;

// Both name tables are indexed by the enum value, so their order must match the enumerators in the
// header. A new enumerator needs its name at the same position.
constexpr const char* Ordnungsnamen[] = {"Zpo", "Stpo", "Vwvg", "Schkg", "Bgg", "Kantonal", "Emrk", "Stgb"};
constexpr const char* Tagesnamen[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Lengths as the product counts them: UTF-16 code units.
std::size_t Zeichen(std::string_view t) {
  // LiesUtf8 moves pos past the character it read. Code points from 0x10000 up take two UTF-16
  // units, so "ä" counts 1 and "𝄞" counts 2.
  std::size_t n = 0, pos = 0;
  while (pos < t.size()) n += basis::LiesUtf8(t, pos) >= 0x10000 ? 2 : 1;
  return n;
}

// Returns the position in the table, which callers cast straight to the enum. ASCII case is
// ignored, so "wednesday" gives 3; the array size is deduced, so the tables need no separate
// count.
template <std::size_t N>
std::optional<int> Name(std::string_view text, const char* const (&namen)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (basis::GleichOhneFallAscii(text, namen[i])) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<Verfahrensordnung> Ordnung(std::string_view text) {
  auto i = Name(text, Ordnungsnamen);
  if (!i) return std::nullopt;
  return static_cast<Verfahrensordnung>(*i);
}

// Land and region codes are compared in this form, both where regions are defined and where
// holidays refer to them: " bw " and "BW" are the same region.
std::string Normalisiert(std::string_view t) { return basis::Grossbuchstaben(basis::Getrimmt(t)); }

std::optional<std::int32_t> Ganzzahl(const Json& j) {
  if (j.is_number_integer() || j.is_number_unsigned()) {
    // The unsigned case must come first: the parser stores non-negative numbers as unsigned, and
    // reading a huge one as int64 would wrap, turning 18446744073709551615 into -1. Numbers with a
    // fraction, such as 1.5, are neither kind and give none.
    if (j.is_number_unsigned()) {
      const auto u = j.get<std::uint64_t>();
      if (u > 2147483647u) return std::nullopt;
      return static_cast<std::int32_t>(u);
    }
    const auto i = j.get<std::int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

// Null means the key is absent. A key with the JSON value null still gives a pointer, so
// "feiertage": null fails the list check instead of counting as left out. The pointer refers into
// objekt and lives no longer than it.
const Json* Feld(const Json& objekt, const char* name) {
  auto it = objekt.find(name);
  return it == objekt.end() ? nullptr : &*it;
}

// Not derived from std::exception, so only the handler in Regelsatz::Lies that names this type
// catches it.
struct Syntaxfehler {
  std::string text;
};

// Prepares the text for a strict JSON parser: trailing commas become blanks (positions stay),
// nesting deeper than 16 is refused, and anything after the first complete object or array is
// cut off, because only that value is read.
std::string Vorbereitet(std::string_view t) {
  std::string s(t);
  int tiefe = 0;
  bool imText = false;
  char letztes = 0;  // last significant byte outside texts
  std::size_t letztesKomma = std::string::npos;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (imText) {
      // Skips the escaped character, so that \" does not end the text.
      if (c == '\\')
        ++i;
      else if (c == '"')
        imText = false, letztes = '"';
      continue;
    }
    switch (c) {
      case ' ':
      case '\t':
      case '\n':
      case '\r': continue;
      case '"': imText = true; break;
      case '{':
      case '[':
        // Objects and lists count alike: one object around 16 nested lists is 17 levels and is
        // refused before the parser sees it.
        if (++tiefe > HoechstTiefe)
          throw Syntaxfehler{"Die Verschachtelung ist tiefer als " + std::to_string(HoechstTiefe) + " Ebenen."};
        break;
      case '}':
      case ']':
        // Overwriting the comma instead of erasing it keeps every later byte in place, so the
        // position in a parse error still fits the user's document. {"a":1,} becomes {"a":1 }.
        if (letztes == ',' && letztesKomma != std::string::npos) s[letztesKomma] = ' ';
        // Only the depth is tracked, not whether the brackets match in kind; a text like {] is
        // handed on and the parser refuses it.
        if (--tiefe == 0) return s.substr(0, i + 1);
        break;
      case ',':
        // A comma is remembered only when a value could stand before it. In [,] or [1,,] the
        // position is dropped, so the comma stays and the parser reports the error.
        if (letztes != '{' && letztes != '[' && letztes != ',')
          letztesKomma = i;
        else
          letztesKomma = std::string::npos;
        break;
      default: break;
    }
    letztes = c;
  }
  // Reached when the outermost bracket never closes or the document has none; the parser then
  // judges the whole text.
  return s;
}

// Reads the list-valued parts of the document. A failed read returns none and leaves its message
// in the string given to the constructor.
class Leser {
public:
  explicit Leser(std::string& fehler) : fehler_(fehler) {}

  bool Scheitern(std::string text) {
    fehler_ = std::move(text);
    return false;
  }

  // Serves both "feiertage" and "wieFeiertage"; k is the key and also appears in the messages. A
  // missing key gives an empty list, while none always means failure. The regions must already be
  // normalised, as LiesDokument stores them.
  std::optional<std::vector<RegelsatzFeiertag>> LiesFeiertage(const Json& wurzel, const std::string& k,
                                                              const std::map<std::string, std::string>& regionen) {
    std::vector<RegelsatzFeiertag> liste;
    const Json* feld = Feld(wurzel, k.c_str());
    if (!feld) return liste;
    if (!feld->is_array()) return Fehlschlag("„" + k + "“ muss eine Liste sein.");
    for (const Json& e : *feld) {
      if (liste.size() >= HoechstFeiertage)
        return Fehlschlag("Mehr als " + std::to_string(HoechstFeiertage) + " Feiertage.");
      if (!e.is_object()) return Fehlschlag("„" + k + "“: jeder Eintrag ist ein Objekt.");
      RegelsatzFeiertag f;
      const Json* tag = Feld(e, "tag");
      // A text in "tag" decides the kind of entry, and "ostern" is then ignored. If "tag" is
      // absent or not a text, as in {"tag": 5, "ostern": -100}, the entry is read by its Easter
      // distance.
      if (tag && tag->is_string()) {
        const auto& text = tag->get_ref<const std::string&>();
        if (!Regelsatz::TagMonat(text, f.Monat, f.Tag))
          return Fehlschlag("„" + k + "“: „" + Regelsatz::Kurz(text) + "“ ist kein Tag wie 12-25.");
        const Json* vor = Feld(e, "wochentagVor");
        // A "wochentagVor" that is not a text is ignored, but a text that names no weekday fails
        // the document.
        if (vor && vor->is_string()) {
          const auto& name = vor->get_ref<const std::string&>();
          const auto w = Name(name, Tagesnamen);
          if (!w) return Fehlschlag("„" + k + "“: „" + Regelsatz::Kurz(name) + "“ ist kein Wochentag (Wednesday …).");
          f.Wochentag = static_cast<Wochentag>(*w);
        }
      } else {
        const Json* ostern = Feld(e, "ostern");
        const auto abstand = ostern ? Ganzzahl(*ostern) : std::nullopt;
        // Both ends are allowed: -100 and 100 pass, 101 fails. Monat and Tag stay 0 for such an
        // entry.
        if (!abstand || *abstand < -100 || *abstand > 100)
          return Fehlschlag("„" + k + "“: jeder Eintrag braucht „tag“ (12-25) oder „ostern“ (Abstand in Tagen).");
        f.Ostern = abstand;
      }
      if (const Json* r = Feld(e, "regionen")) {
        if (!r->is_array()) return Fehlschlag("„" + k + ".regionen“ muss eine Liste sein.");
        for (const Json& code : *r) {
          // A code that is not a text becomes the empty string. Region keys are never empty, so
          // the lookup below fails and refuses it.
          const std::string c = code.is_string() ? Normalisiert(code.get_ref<const std::string&>()) : std::string();
          if (!regionen.contains(c))
            return Fehlschlag("„" + k + ".regionen“: „" + Regelsatz::Kurz(c) + "“ steht nicht in „regionen“.");
          f.Regionen.insert(c);
        }
      }
      // Years do not fail the document: one outside 1900 to 2200 or not an integer is read as no
      // limit.
      f.Ab = Jahr(e, "ab");
      f.Bis = Jahr(e, "bis");
      liste.push_back(std::move(f));
    }
    return liste;
  }

  std::optional<std::vector<RegelsatzHemmung>> LiesHemmungen(const Json& wurzel) {
    std::vector<RegelsatzHemmung> liste;
    const Json* feld = Feld(wurzel, "hemmungen");
    if (!feld) return liste;
    if (!feld->is_array()) return FehlschlagH("„hemmungen“ muss eine Liste sein.");
    for (const Json& e : *feld) {
      if (liste.size() >= HoechstHemmungen)
        return FehlschlagH("Mehr als " + std::to_string(HoechstHemmungen) + " Hemmungen.");
      RegelsatzHemmung h;
      // An entry that is not an object leaves both pointers null and so gets the same message as
      // one without "von" or "bis".
      const Json* von = e.is_object() ? Feld(e, "von") : nullptr;
      const Json* bis = e.is_object() ? Feld(e, "bis") : nullptr;
      // The order matters: null and type are checked before get_ref, which throws on a value of
      // another type.
      if (!von || !bis || !von->is_string() || !bis->is_string() ||
          !Regelsatz::TagMonat(von->get_ref<const std::string&>(), h.VonMonat, h.VonTag) ||
          !Regelsatz::TagMonat(bis->get_ref<const std::string&>(), h.BisMonat, h.BisTag))
        return FehlschlagH("„hemmungen“: jeder Eintrag braucht „von“ und „bis“ wie 07-15.");
      const Json* ordnungen = Feld(e, "ordnungen");
      // The list must be present but may be empty.
      if (!ordnungen || !ordnungen->is_array())
        return FehlschlagH("„hemmungen“: „ordnungen“ fehlt (Liste wie [\"zpo\"]).");
      for (const Json& o : *ordnungen) {
        // The message uses dump() because the entry may be of any JSON type; a text therefore
        // appears with its quotes, as „"zivil"“.
        const auto v = o.is_string() ? Ordnung(o.get_ref<const std::string&>()) : std::nullopt;
        if (!v)
          return FehlschlagH("„hemmungen.ordnungen“: „" + Regelsatz::Kurz(o.dump()) + "“ ist keine Verfahrensordnung.");
        h.Ordnungen.insert(*v);
      }
      const Json* quelle = Feld(e, "quelle");
      if (!quelle || !quelle->is_string() || !Laenge(quelle->get_ref<const std::string&>(), 200))
        return FehlschlagH("„hemmungen“: „quelle“ fehlt.");
      h.Quelle = quelle->get<std::string>();
      const Json* ns = Feld(e, "nichtSummarisch");
      // Only the JSON value true sets it; 1 or "true" counts as false.
      h.NichtSummarisch = ns && ns->is_boolean() && ns->get<bool>();
      liste.push_back(std::move(h));
    }
    return liste;
  }

  // Nothing is trimmed here, so a text of one blank has length 1 and passes.
  static bool Laenge(std::string_view t, std::size_t hoechstens) {
    const std::size_t n = Zeichen(t);
    return n >= 1 && n <= hoechstens;
  }

private:
  // std::nullopt_t converts to any optional, so both list readers can return this directly.
  std::nullopt_t Fehlschlag(std::string text) {
    fehler_ = std::move(text);
    return std::nullopt;
  }
  std::nullopt_t FehlschlagH(std::string text) { return Fehlschlag(std::move(text)); }

  static std::optional<std::int32_t> Jahr(const Json& e, const char* name) {
    const Json* j = Feld(e, name);
    const auto jahr = j ? Ganzzahl(*j) : std::nullopt;
    if (!jahr || *jahr < 1900 || *jahr > 2200) return std::nullopt;
    return jahr;
  }

  // Refers to the caller's string, which must outlive the reader.
  std::string& fehler_;
};

// Checks run in a fixed order (land, name, regions, sources, holidays, Hemmungen), which decides
// the message when several parts are wrong.
std::optional<Regelsatz> LiesDokument(const Json& wurzel, std::string& fehler) {
  Leser leser(fehler);
  auto scheitern = [&](std::string text) -> std::optional<Regelsatz> {
    fehler = std::move(text);
    return std::nullopt;
  };
  if (!wurzel.is_object()) return scheitern("Der Regelsatz ist kein JSON-Objekt.");

  Regelsatz r;
  const Json* land = Feld(wurzel, "land");
  const std::string code =
      land && land->is_string() ? Normalisiert(land->get_ref<const std::string&>()) : std::string();
  // The size is in bytes, so the letter checks are needed too: "Ä" alone is two bytes in UTF-8.
  if (code.size() != 2 || code[0] < 'A' || code[0] > 'Z' || code[1] < 'A' || code[1] > 'Z')
    return scheitern("„land“ muss ein Länderkürzel aus zwei Buchstaben sein.");
  // The code is already normalised, so " ch " is refused as well.
  if (code == "CH")
    return scheitern(
        "Die Fristen der Schweiz rechnet das Programm selbst; ein Regelsatz für CH wird nicht angenommen.");
  r.Land = code;

  const Json* name = Feld(wurzel, "name");
  if (!name || !name->is_string() || !Leser::Laenge(name->get_ref<const std::string&>(), 100))
    return scheitern("„name“ fehlt oder ist länger als 100 Zeichen.");
  r.Name = name->get<std::string>();

  if (const Json* regionen = Feld(wurzel, "regionen")) {
    if (!regionen->is_object()) return scheitern("„regionen“ muss ein Objekt sein.");
    for (auto it = regionen->begin(); it != regionen->end(); ++it) {
      if (r.Regionen.size() >= HoechstRegionen)
        return scheitern("Mehr als " + std::to_string(HoechstRegionen) + " Regionen.");
      const std::string c = Normalisiert(it.key());
      bool gut = !c.empty() && c.size() <= 10;
      for (char z : c) gut = gut && ((z >= 'A' && z <= 'Z') || (z >= '0' && z <= '9'));
      if (!gut || !it.value().is_string() || !Leser::Laenge(it.value().get_ref<const std::string&>(), 100))
        return scheitern("Region „" + Regelsatz::Kurz(it.key()) + "“ ungültig.");
      // Keys that normalise alike share one entry and the later one wins: " bw " followed by "BW"
      // keeps the name given for "BW".
      r.Regionen[c] = it.value().get<std::string>();
    }
  }

  if (const Json* quellen = Feld(wurzel, "quellen")) {
    if (!quellen->is_object()) return scheitern("„quellen“ muss ein Objekt sein.");
    for (auto art = quellen->begin(); art != quellen->end(); ++art) {
      const std::string& a = art.key();
      // The kind is compared exactly, so "Beginn" is refused. A known kind whose value is not an
      // object gets the same message.
      if ((a != "beginn" && a != "ende" && a != "werktag" && a != "postaufgabe") || !art.value().is_object())
        return scheitern("„quellen“: „" + Regelsatz::Kurz(a) +
                         "“ ist keine bekannte Art (beginn, ende, werktag, postaufgabe).");
      std::map<std::string, std::string> eintraege;
      for (auto e = art.value().begin(); e != art.value().end(); ++e) {
        const std::string& schluessel = e.key();
        if (schluessel != "*" && !Ordnung(schluessel))
          return scheitern("„quellen." + a + "“: „" + Regelsatz::Kurz(schluessel) + "“ ist keine Verfahrensordnung.");
        if (!e.value().is_string() || !Leser::Laenge(e.value().get_ref<const std::string&>(), 200))
          return scheitern("„quellen." + a + "." + schluessel + "“ muss Text bis 200 Zeichen sein.");
        // Procedure names are accepted in any case but stored in lower case, so lookups must use
        // "zpo", not "ZPO".
        eintraege[schluessel == "*" ? schluessel : basis::KleinAscii(schluessel)] = e.value().get<std::string>();
      }
      r.Quellen[a] = std::move(eintraege);
    }
  }

  const Json* eingang = Feld(wurzel, "eingangZaehlt");
  // True unless the document holds the JSON value false; a text such as "nein" leaves it true.
  r.EingangZaehlt = !(eingang && eingang->is_boolean() && !eingang->get<bool>());

  // Both lists are read before either result is judged, so each reader gets its own message
  // string.
  std::string fehlerFeiertage, fehlerWie;
  Leser lf(fehlerFeiertage), lw(fehlerWie);
  auto feiertage = lf.LiesFeiertage(wurzel, "feiertage", r.Regionen);
  auto wie = lw.LiesFeiertage(wurzel, "wieFeiertage", r.Regionen);
  // Checked before "feiertage", so its message wins when both lists fail.
  if (!wie) return scheitern(fehlerWie);
  if (!feiertage) return scheitern(fehlerFeiertage);
  // Each list alone may pass with up to 500 entries; 300 and 201 together are refused.
  if (feiertage->size() + wie->size() > HoechstFeiertage)
    return scheitern("Mehr als " + std::to_string(HoechstFeiertage) + " Feiertage.");
  r.Feiertage = std::move(*feiertage);
  r.WieFeiertage = std::move(*wie);

  auto hemmungen = leser.LiesHemmungen(wurzel);
  // The reader has already written its message into fehler, so none is enough here.
  if (!hemmungen) return std::nullopt;
  static constexpr int Monatslaenge[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Counts the days of a leap year that lie in at least one period. 07-15 to 08-17 covers 17 + 17
  // = 34 days; the break keeps a day shared by two periods from counting twice.
  int gedeckt = 0;
  for (int monat = 1; monat <= 12; ++monat)
    for (int tag = 1; tag <= Monatslaenge[monat - 1]; ++tag)
      for (const auto& h : *hemmungen)
        if (h.Enthaelt(2024, monat, tag)) {
          ++gedeckt;
          break;
        }
  if (gedeckt > HoechstHemmtage)
    return scheitern("Die Hemmungen decken " + std::to_string(gedeckt) + " Tage im Jahr; erlaubt sind höchstens " +
                     std::to_string(HoechstHemmtage) + ".");
  r.Hemmungen = std::move(*hemmungen);
  return r;
}

}  // namespace

// The value is used as an index without a check, so it must be one of the enumerators.
std::string Text(Verfahrensordnung v) { return Ordnungsnamen[static_cast<int>(v)]; }
std::string Text(Wochentag w) { return Tagesnamen[static_cast<int>(w)]; }

bool Regelsatz::TagMonat(std::string_view t, int& monat, int& tag) {
  static constexpr int Monatslaenge[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
  // The exact length and digit checks refuse forms a number parser might accept, such as "+1-01"
  // or "2-29".
  if (t.size() != 5 || t[2] != '-' || !ziffer(t[0]) || !ziffer(t[1]) || !ziffer(t[3]) || !ziffer(t[4])) return false;
  const int m = (t[0] - '0') * 10 + (t[1] - '0');
  const int d = (t[3] - '0') * 10 + (t[4] - '0');
  // The month is checked before it serves as an index. The outputs are written only after all
  // checks, so a failed call leaves them unchanged.
  if (m < 1 || m > 12 || d < 1 || d > Monatslaenge[m - 1]) return false;
  monat = m;
  tag = d;
  return true;
}

std::string Regelsatz::Kurz(std::string_view t) {
  std::size_t pos = 0, einheiten = 0;
  while (pos < t.size()) {
    std::size_t naechste = pos;
    const std::size_t breite = basis::LiesUtf8(t, naechste) >= 0x10000 ? 2 : 1;
    // Cuts before a character that does not fit whole: after 39 units a two-unit character would
    // make 41, so the result keeps 39 and adds the ellipsis.
    if (einheiten + breite > 40) return std::string(t.substr(0, pos)) + "…";
    einheiten += breite;
    pos = naechste;
  }
  return std::string(t);
}

bool RegelsatzHemmung::Enthaelt(int, int monat, int tag) const {
  // Month and day become one ordered number: 07-15 is 715 and 12-24 is 1224.
  const int schluessel = monat * 100 + tag;
  const int von = VonMonat * 100 + VonTag;
  const int bis = BisMonat * 100 + BisTag;
  if (bis >= von) return von <= schluessel && schluessel <= bis;
  // The period runs over the year end, so a day need only meet one bound. For 12-24 to 01-06, 1231
  // is at least 1224 and 101 at most 106, while 107 meets neither.
  return schluessel >= von || schluessel <= bis;
}

// The message is cleared first, so it is empty on success even if the caller passes a used string.
// The size is checked before the document is copied.
std::optional<Regelsatz> Regelsatz::Lies(std::span<const std::uint8_t> dokument, std::string& fehler) {
  fehler.clear();
  if (dokument.size() > HoechstGroesse) {
    fehler = "Der Regelsatz ist grösser als " + std::to_string(HoechstGroesse / 1024) + " KiB.";
    return std::nullopt;
  }
  try {
    Json wurzel;
    try {
      const std::string text =
          Vorbereitet(std::string_view(reinterpret_cast<const char*>(dokument.data()), dokument.size()));
      // The two flags make the parser throw on errors and refuse comments.
      wurzel = Json::parse(text, nullptr, true, false);
    } catch (const Syntaxfehler& f) {
      fehler = "Der Regelsatz ist kein gültiges JSON: " + f.text;
      return std::nullopt;
    } catch (const Json::parse_error& f) {
      // The parser counts bytes from 1.
      fehler = "Der Regelsatz ist kein gültiges JSON: Fehler an Stelle " + std::to_string(f.byte) + ".";
      return std::nullopt;
    }
    return LiesDokument(wurzel, fehler);
  } catch (const std::exception& f) {
    fehler = std::string("Der Regelsatz ist kein gültiges JSON: ") + f.what();
    return std::nullopt;
  }
}

std::string RegelsatzFeiertag::Text() const {
  return basis::Textform("RegelsatzFeiertag")
      .Feld("Monat", Monat)
      .Feld("Tag", Tag)
      .Feld("Ostern", Ostern)
      .Feld("Wochentag", Wochentag)
      .Feld("Regionen", Regionen)
      .Feld("Ab", Ab)
      .Feld("Bis", Bis)
      .Ende();
}

std::string RegelsatzHemmung::Text() const {
  return basis::Textform("RegelsatzHemmung")
      .Feld("VonMonat", VonMonat)
      .Feld("VonTag", VonTag)
      .Feld("BisMonat", BisMonat)
      .Feld("BisTag", BisTag)
      .Feld("Ordnungen", Ordnungen)
      .Feld("NichtSummarisch", NichtSummarisch)
      .Feld("Quelle", Quelle)
      .Ende();
}

std::string Regelsatz::Text() const {
  return basis::Textform("Regelsatz")
      .Feld("Land", Land)
      .Feld("Name", Name)
      .Feld("Regionen", Regionen)
      .Feld("EingangZaehlt", EingangZaehlt)
      .Feld("Feiertage", Feiertage)
      .Feld("WieFeiertage", WieFeiertage)
      .Feld("Hemmungen", Hemmungen)
      .Feld("Quellen", Quellen)
      .Feld("Herkunft", Herkunft)
      .Ende();
}

std::map<std::string, Regelsatz> Regelsaetze::LadeEingebaut() {
  std::map<std::string, Regelsatz> saetze;
  for (const char* code : {"de", "at"}) {
    // The name must match an entry of the table in Ressourcen.cpp exactly.
    const auto daten = EingebauteRessource(std::string("Varnek.Fristwerk.Modell.Fristen.regelsatz-") + code + ".json");
    if (!daten) throw basis::OperationFehler(std::string("Der eingebaute Regelsatz ") + code + " fehlt.");
    std::string fehler;
    auto satz = Regelsatz::Lies(*daten, fehler);
    if (!satz) throw basis::OperationFehler(std::string("Der eingebaute Regelsatz ") + code + " ist kaputt: " + fehler);
    // The map key is the normalised code from the document ("DE"), not the lower-case one in the
    // loop. It is copied out first because the set itself is moved in the same call.
    std::string land = satz->Land;
    saetze.insert_or_assign(std::move(land), std::move(*satz));
  }
  return saetze;
}

const std::map<std::string, Regelsatz>& Regelsaetze::Eingebaut() {
  // The holder is created on the first call, which C++ guards against concurrent callers. It is
  // given the loader as a function pointer.
  static const basis::Einmalig<std::map<std::string, Regelsatz>> eingebaut(&Regelsaetze::LadeEingebaut);
  return eingebaut.Wert();
}

}  // namespace varnek::fristwerk::installer

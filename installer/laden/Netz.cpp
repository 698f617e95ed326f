/*
 * Downloads a URL either into a file or into a decoded string, both under a size limit. In each
 * case a local receiver checks status and announced length in Kopf, then counts the real bytes in
 * Daten, because a server may announce no length. The request runs inside MitFehlerbild, which
 * turns connection failures and time-outs into step errors for the user but lets a requested
 * cancellation through. The remaining functions format sizes, extract host names and decode text
 * for these two paths.
 */
#include "installer/laden/Netz.h"

#include <exception>
#include <system_error>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"
#include "basis/Texthilfen.h"
#include "basis/Utf.h"
#include "installer/archiv/Archivsystem.h"

namespace varnek::fristwerk::installer {

namespace {

constexpr std::int64_t Mebibyte = 1048576;
const char* const NochEinmal = "Bitte später noch einmal versuchen.";
const char* const Verbindung = "Bitte die Internetverbindung prüfen und es noch einmal versuchen.";

// Raised inside the receiver to end a body that passed the limit.
struct ZuGrossMarke {};

// Called from Kopf, so a refused answer ends the download before any of its body is stored. Only
// 200 to 299 pass, and the step error has no inner exception.
void PruefeStatus(const HttpAntwort& a, const std::string& was, std::string_view url) {
  if (a.Status < 200 || a.Status > 299)
    throw Schrittfehler(was + " liess sich nicht laden",
                        std::string(url) + " antwortet mit " + std::to_string(a.Status) + ".", NochEinmal);
}

void PruefeArgumente(HttpKlient* http, std::string_view url) {
  if (!http) throw basis::ArgumentNullFehler("http");
  // An empty address is reported with the same error type as a null client.
  if (url.empty()) throw basis::ArgumentNullFehler("url");
}

// The error mapping shared by both downloads.
template <typename F>
auto MitFehlerbild(std::string_view url, const std::string& was, const basis::Abbruch& abbruch, F f) {
  // Must be called inside a catch block: current_exception() is what attaches the original error
  // as the inner one.
  const auto Zeit = [&] {
    return Schrittfehler(was + " liess sich nicht laden", Netz::Host(url) + " antwortet nicht rechtzeitig.", Verbindung,
                         std::current_exception());
  };
  try {
    return f();
  } catch (const HttpFehler& e) {
    throw Schrittfehler(was + " liess sich nicht laden", Netz::Host(url) + " ist nicht erreichbar (" + e.what() + ").",
                        Verbindung, std::current_exception());
  } catch (const basis::ZeitFehler&) {
    // If the time limit strikes after the user has cancelled, the cancellation wins and no
    // time-out is reported.
    if (abbruch.Angefordert()) throw basis::AbbruchFehler();
    throw Zeit();
  } catch (const basis::AbbruchFehler&) {
    // An abort that the caller's token did not request is treated as a time-out.
    if (abbruch.Angefordert()) throw;
    throw Zeit();
  }
}

// UTF-16 or UTF-32 units to UTF-8, unpaired surrogates and bad values replaced.
std::string AusEinheiten(std::string_view b, int breite, bool gross) {
  std::string aus;
  std::u16string u16;
  const std::size_t n = b.size() / breite;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t w = 0;
    for (int k = 0; k < breite; ++k) {
      const auto byte = static_cast<std::uint8_t>(b[i * breite + k]);
      // With little-endian order byte k is shifted by 8 * k, so FC 00 gives 0x00FC; with
      // big-endian order the first byte is the highest, so 00 FC gives the same value.
      w |= static_cast<std::uint32_t>(byte) << (8 * (gross ? breite - 1 - k : k));
    }
    // Two-byte units are collected first, because a surrogate pair spans two of them; a four-byte
    // unit is a whole code point and can be checked alone.
    if (breite == 2) {
      u16.push_back(static_cast<char16_t>(w));
    } else if (w > 0x10FFFF || (w >= 0xD800 && w <= 0xDFFF)) {
      basis::HaengeUtf8An(aus, 0xFFFD);
    } else {
      basis::HaengeUtf8An(aus, w);
    }
  }
  if (breite == 2) aus = basis::Utf8(u16, basis::Schlecht::Ersetzen);
  // Left-over bytes that fill no unit become one replacement character. This has to follow the
  // assignment above, which would overwrite it.
  if (b.size() % breite) basis::HaengeUtf8An(aus, 0xFFFD);
  return aus;
}

// Indexed by byte - 0x80 and used for 0x80 to 0x9F, where windows-1252 departs from Latin-1; byte
// 0x80 selects U+20AC. 0xFFFD stands for bytes with no character.
constexpr char16_t Windows1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

}  // namespace

std::string Netz::Groesse(std::int64_t bytes) {
  const bool negativ = bytes < 0;
  // Adding 1 before negating keeps INT64_MIN from overflowing. The 128 bits are needed because ten
  // times a large size no longer fits in 64. Example: 1572864 * 10 + 524288 = 16252928, divided by
  // 1048576 gives 15 tenths, "1,5 MB".
  const unsigned __int128 betrag =
      negativ ? static_cast<unsigned __int128>(-(bytes + 1)) + 1 : static_cast<unsigned __int128>(bytes);
  // Tenths of a mebibyte, halves rounded away from zero.
  const unsigned __int128 zehntel = (betrag * 10 + Mebibyte / 2) / Mebibyte;
  const auto ganz = static_cast<std::uint64_t>(zehntel / 10);
  const auto rest = static_cast<unsigned>(zehntel % 10);
  // The sign is dropped when the value rounds to zero, so -1 gives "0,0 MB" and not "-0,0 MB".
  return (negativ && zehntel ? "-" : "") + std::to_string(ganz) + "," + std::to_string(rest) + " MB";
}

std::string Netz::Host(std::string_view url) {
  std::size_t anfang = url.find("://");
  anfang = anfang == std::string_view::npos ? 0 : anfang + 3;
  std::string_view rest = url.substr(anfang);
  // Path, query and fragment go first, so that an '@' inside them is not taken for the end of the
  // user information.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  // Must precede the cut at ':'; otherwise "nutzer:pw@host" would yield "nutzer".
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  // A bracketed IPv6 address contains colons itself, so it is cut after ']'. Without a closing
  // bracket npos + 1 wraps to 0 and the result is empty.
  if (!rest.empty() && rest.front() == '[') return basis::KleinAscii(rest.substr(0, rest.find(']') + 1));
  return basis::KleinAscii(rest.substr(0, rest.find(':')));
}

Schrittfehler Netz::ZuGross(const std::string& was, std::string_view url, std::int64_t hoechstens) {
  return Schrittfehler(was + " liess sich nicht laden",
                       Host(url) + " sendet mehr als " + Groesse(hoechstens) + "; der Download wurde abgebrochen.",
                       NochEinmal);
}

// Looks only at what follows the first ';' and returns the first charset found. The parameter name
// is compared without regard to case, while the value keeps its spelling; Dekodiere lowers it.
std::string Netz::Zeichensatz(std::string_view inhaltstyp) {
  std::size_t pos = inhaltstyp.find(';');
  while (pos != std::string_view::npos) {
    const std::size_t naechste = inhaltstyp.find(';', pos + 1);
    const std::string_view teil =
        inhaltstyp.substr(pos + 1, naechste == std::string_view::npos ? std::string_view::npos : naechste - pos - 1);
    const std::size_t gleich = teil.find('=');
    if (gleich != std::string_view::npos &&
        basis::KleinAscii(basis::GetrimmtAscii(teil.substr(0, gleich))) == "charset") {
      std::string_view wert = basis::GetrimmtAscii(teil.substr(gleich + 1));
      // The length test keeps a single quote character from counting as both opening and closing
      // quote.
      if (wert.size() >= 2 && wert.front() == '"' && wert.back() == '"') wert = wert.substr(1, wert.size() - 2);
      return std::string(wert);
    }
    pos = naechste;
  }
  return {};
}

std::string Netz::Dekodiere(std::string_view b, std::string_view zeichensatz) {
  const auto Beginnt = [&](std::string_view m) { return b.substr(0, m.size()) == m; };
  using namespace std::string_view_literals;
  // The trip through UTF-16 and back is what replaces malformed UTF-8 sequences.
  if (Beginnt("\xEF\xBB\xBF"sv))
    return basis::Utf8(basis::Utf16(b.substr(3), basis::Schlecht::Ersetzen), basis::Schlecht::Ersetzen);
  // Must be tested before the UTF-16 mark, since FF FE is also the start of this one. The sv
  // literals keep the embedded zero bytes in the length.
  if (Beginnt("\xFF\xFE\0\0"sv)) return AusEinheiten(b.substr(4), 4, false);
  if (Beginnt("\xFF\xFE"sv)) return AusEinheiten(b.substr(2), 2, false);
  if (Beginnt("\xFE\xFF"sv)) return AusEinheiten(b.substr(2), 2, true);
  if (Beginnt("\0\0\xFE\xFF"sv)) return AusEinheiten(b.substr(4), 4, true);

  const std::string name = basis::KleinAscii(basis::GetrimmtAscii(zeichensatz));
  // Without a byte-order mark, plain "utf-16" is read as little-endian.
  if (name == "utf-16" || name == "utf-16le" || name == "unicode") return AusEinheiten(b, 2, false);
  if (name == "utf-16be" || name == "unicodefffe") return AusEinheiten(b, 2, true);
  if (name == "utf-32" || name == "utf-32le") return AusEinheiten(b, 4, false);
  if (name == "utf-32be") return AusEinheiten(b, 4, true);
  const bool latin1 = name == "iso-8859-1" || name == "latin1" || name == "iso_8859-1" || name == "l1" ||
                      name == "iso8859-1" || name == "cp819";
  const bool cp1252 = name == "windows-1252" || name == "cp1252" || name == "x-cp1252";
  const bool ascii = name == "us-ascii" || name == "ascii" || name == "iso646-us";
  if (latin1 || cp1252 || ascii) {
    std::string aus;
    aus.reserve(b.size());
    for (char c : b) {
      const auto byte = static_cast<std::uint8_t>(c);
      // Latin-1 bytes equal their code points, so that charset needs no table; ASCII turns high
      // bytes into '?'.
      char32_t z = byte;
      if (ascii && byte > 0x7F)
        z = '?';
      else if (cp1252 && byte >= 0x80 && byte <= 0x9F)
        z = Windows1252[byte - 0x80];
      basis::HaengeUtf8An(aus, z);
    }
    return aus;
  }
  return basis::Utf8(basis::Utf16(b, basis::Schlecht::Ersetzen), basis::Schlecht::Ersetzen);
}

void Netz::LadeAsync(HttpKlient* http, std::string_view url, const std::filesystem::path& ziel, const std::string& was,
                     const std::function<void(const Stand&)>& p, const basis::Abbruch& abbruch,
                     std::int64_t hoechstens) {
  PruefeArgumente(http, url);
  if (!p) throw basis::ArgumentNullFehler("p");
  if (hoechstens <= 0) throw basis::BereichFehler("hoechstens");
  const std::filesystem::path datei = basis::PfadAus(basis::VollerPfad(basis::PfadText(ziel)));
  if (datei.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(datei.parent_path(), ec);
    if (ec)
      basis::WirfSystemfehler("Der Ordner " + basis::PfadText(datei.parent_path()) + " liess sich nicht anlegen", ec);
  }

  struct Empfaenger : HttpEmpfaenger {
    const std::filesystem::path* datei;
    const std::string* was;
    std::string_view url;
    const std::function<void(const Stand&)>* p;
    const basis::Abbruch* abbruch;
    std::int64_t hoechstens = 0, gesamt = 0, erhalten = 0, letztesMb = -1;
    std::unique_ptr<archivsystem::NeueDatei> aus;

    void Kopf(const HttpAntwort& a) override {
      // The order matters: status and announced size are checked before the old file is removed,
      // so a refused answer leaves it untouched.
      PruefeStatus(a, *was, url);
      // 0 means that the length is unknown. The cap at INT64_MAX keeps a huge announced length
      // from turning negative in the cast.
      gesamt = a.Laenge ? static_cast<std::int64_t>(std::min<std::uint64_t>(*a.Laenge, INT64_MAX)) : 0;
      if (gesamt > hoechstens) throw Netz::ZuGross(*was, url, hoechstens);
      archivsystem::EntferneEintrag(*datei);
      aus = archivsystem::ErzeugeDatei(*datei);
    }
    void Daten(std::span<const std::uint8_t> teil) override {
      while (!teil.empty()) {
        abbruch->Pruefe();
        // Pieces of at most Lesepuffer bytes let a cancellation take effect between writes, even
        // when the client delivers a large span.
        const auto stueck = teil.first(std::min(teil.size(), Netz::Lesepuffer));
        teil = teil.subspan(stueck.size());
        // Compares with the room left, which cannot overflow because erhalten stays at or below
        // hoechstens. The piece is refused before it is written.
        if (static_cast<std::int64_t>(stueck.size()) > hoechstens - erhalten) throw ZuGrossMarke{};
        aus->Schreibe(stueck);
        erhalten += static_cast<std::int64_t>(stueck.size());
        // Starting from -1, the first piece always reports; after that only a piece that enters a
        // new mebibyte does.
        if (erhalten / Mebibyte != letztesMb) {
          letztesMb = erhalten / Mebibyte;
          std::string text = *was + ": " + Netz::Groesse(erhalten);
          if (gesamt >= 1) text += " von " + Netz::Groesse(gesamt);
          (*p)(Stand{std::move(text), erhalten, gesamt});
        }
      }
    }
  } e;
  e.datei = &datei;
  e.was = &was;
  e.url = url;
  e.p = &p;
  e.abbruch = &abbruch;
  e.hoechstens = hoechstens;

  bool zuGross = false;
  MitFehlerbild(url, was, abbruch, [&] {
    try {
      http->Hole(HttpAnfrage{std::string(url), {}}, e, abbruch);
    } catch (const ZuGrossMarke&) {
      zuGross = true;
    }
    if (e.aus) {
      auto aus = std::move(e.aus);
      aus->Schliesse();
    }
  });
  // Only an exceeded limit removes the file here; after a cancellation or a network failure this
  // point is not reached. A failed removal is ignored so that the size error still gets through.
  if (zuGross) {
    std::error_code ec;
    std::filesystem::remove(datei, ec);
    throw ZuGross(was, url, hoechstens);
  }
}

std::string Netz::TextAsync(HttpKlient* http, std::string_view url, const std::string& was,
                            const basis::Abbruch& abbruch) {
  PruefeArgumente(http, url);
  struct Empfaenger : HttpEmpfaenger {
    const std::string* was;
    std::string_view url;
    const basis::Abbruch* abbruch;
    std::string rumpf;
    void Kopf(const HttpAntwort& a) override {
      PruefeStatus(a, *was, url);
      if (a.Laenge && *a.Laenge > static_cast<std::uint64_t>(Textgrenze)) throw Netz::ZuGross(*was, url, Textgrenze);
    }
    void Daten(std::span<const std::uint8_t> teil) override {
      abbruch->Pruefe();
      // rumpf never grows past Textgrenze, so the unsigned subtraction cannot wrap. There is no
      // file to clean up, and the step error can be thrown directly.
      if (teil.size() > static_cast<std::size_t>(Textgrenze) - rumpf.size()) throw Netz::ZuGross(*was, url, Textgrenze);
      rumpf.append(reinterpret_cast<const char*>(teil.data()), teil.size());
    }
  } e;
  e.was = &was;
  e.url = url;
  e.abbruch = &abbruch;
  return MitFehlerbild(url, was, abbruch, [&] {
    const HttpAntwort a = http->Hole(HttpAnfrage{std::string(url), {}}, e, abbruch);
    // Catches a cancellation that arrived after the last piece, when Daten no longer checks.
    abbruch.Pruefe();
    return Dekodiere(e.rumpf, Zeichensatz(a.Inhaltstyp));
  });
}

}  // namespace varnek::fristwerk::installer

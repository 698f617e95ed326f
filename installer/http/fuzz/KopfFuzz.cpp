// Response header blocks from arbitrary bytes, read both ways the clients read them: line by
// line as curl hands them over (status line, header lines, the empty line), and as WinHTTP's
// one CR LF block; then length and type from the headers.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "basis/Texthilfen.h"
#include "installer/http/HttpFehlerart.h"

using namespace varnek;
using namespace varnek::fristwerk::installer;

namespace {

void PruefeAntwort(const HttpAntwort& a, std::string_view roh) {
  if (a.Status < 0 || a.Status > 999) std::abort();
  for (const auto& [name, wert] : a.Kopfzeilen) {
    if (name != basis::KleinAscii(name) || basis::GetrimmtAscii(name) != name || basis::GetrimmtAscii(wert) != wert)
      std::abort();
    if (name.size() + wert.size() > roh.size()) std::abort();
  }
  // A length is the decimal digits of the first content-length header, nothing else.
  if (a.Laenge) {
    const auto l = a.Kopfzeile("content-length");
    if (!l) std::abort();
    std::string_view ziffern = basis::GetrimmtAscii(*l);
    if (ziffern.empty() || ziffern.size() > 19 || ziffern.find_first_not_of("0123456789") != std::string_view::npos)
      std::abort();
    while (ziffern.size() > 1 && ziffern.front() == '0') ziffern.remove_prefix(1);
    if (std::to_string(*a.Laenge) != ziffern) std::abort();
  }
  if (a.Inhaltstyp != a.Kopfzeile("content-type").value_or("")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const std::string_view roh(reinterpret_cast<const char*>(daten), laenge);

  HttpAntwort zeilenweise;
  std::size_t anfang = 0;
  while (anfang < roh.size()) {
    const std::size_t ende = std::min(roh.find('\n', anfang), roh.size());
    const std::string_view zeile = basis::GetrimmtAscii(roh.substr(anfang, ende - anfang));
    if (zeile.starts_with("HTTP/"))
      LiesStatuszeile(zeilenweise, zeile);
    else if (zeile.empty())
      SetzeLaengeUndTyp(zeilenweise);
    else
      HaengeKopfzeileAn(zeilenweise, zeile);
    anfang = ende + 1;
  }
  SetzeLaengeUndTyp(zeilenweise);
  PruefeAntwort(zeilenweise, roh);

  HttpAntwort block;
  HaengeKopfzeilenAn(block, roh);
  SetzeLaengeUndTyp(block);
  PruefeAntwort(block, roh);
  return 0;
}

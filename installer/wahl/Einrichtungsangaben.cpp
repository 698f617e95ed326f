/*
 * Writes the set-up data as JSON by hand, and as a short description through Textform. Schreibe()
 * assembles the text line by line with fixed indents, and the hash, group names and folders pass
 * through JsonText, which quotes and escapes them.
 */
#include "installer/wahl/Einrichtungsangaben.h"

#include <cstdio>

#include "basis/Textform.h"
#include "basis/Utf.h"

namespace varnek::fristwerk::installer {

std::string Einrichtungsangaben::Gruppe::Text() const {
  return basis::Textform("Gruppe").Feld("Name", Name).Feld("Ordner", Ordner).Ende();
}

std::string Einrichtungsangaben::Text() const {
  return basis::Textform("Einrichtungsangaben")
      .Feld("KennwortHash", std::string(KennwortHash ? "***" : ""))
      .Feld("Gruppen", Gruppen)
      .Ende();
}

namespace {

std::string JsonText(std::string_view t) {
  std::string aus = "\"";
  std::size_t pos = 0;
  auto einheit = [&](char16_t c) {
    char puffer[8];
    std::snprintf(puffer, sizeof puffer, "\\u%04X", static_cast<unsigned>(c));
    aus += puffer;
  };
  while (pos < t.size()) {
    // The loop has no other advance: LiesUtf8 moves `pos` past what it read.
    const char32_t c = basis::LiesUtf8(t, pos);
    switch (c) {
      case '"': aus += "\\\""; break;
      case '\\': aus += "\\\\"; break;
      case '\b': aus += "\\b"; break;
      case '\f': aus += "\\f"; break;
      case '\n': aus += "\\n"; break;
      case '\r': aus += "\\r"; break;
      case '\t': aus += "\\t"; break;
      default:
        if (c < 0x20 || c > 0x7E) {
          std::u16string u;
          basis::HaengeUtf16An(u, c);
          for (char16_t e : u) einheit(e);
        } else {
          aus += static_cast<char>(c);
        }
    }
  }
  return aus + "\"";
}

}  // namespace

std::string Einrichtungsangaben::Schreibe(const Einrichtungsangaben& e) {
  const std::string nl = "\r\n";
  std::string s = "{" + nl + "  \"fassung\": 1," + nl;
  // Without a hash the key is left out entirely rather than written as null.
  if (e.KennwortHash) s += "  \"kennwortHash\": " + JsonText(*e.KennwortHash) + "," + nl;
  // An empty list is opened and closed on one line, and the text ends here.
  if (e.Gruppen.empty()) return s + "  \"gruppen\": []" + nl + "}";
  s += "  \"gruppen\": [" + nl;
  for (std::size_t i = 0; i < e.Gruppen.size(); ++i) {
    const Gruppe& g = e.Gruppen[i];
    s += "    {" + nl + "      \"name\": " + JsonText(g.Name) + "," + nl;
    if (g.Ordner.empty()) {
      s += "      \"ordner\": []" + nl;
    } else {
      s += "      \"ordner\": [" + nl;
      // JSON allows no comma after the last element: with two folders only j = 0 gets one.
      for (std::size_t j = 0; j < g.Ordner.size(); ++j)
        s += "        " + JsonText(g.Ordner[j]) + (j + 1 < g.Ordner.size() ? "," : "") + nl;
      s += "      ]" + nl;
    }
    s += "    }" + std::string(i + 1 < e.Gruppen.size() ? "," : "") + nl;
  }
  return s + "  ]" + nl + "}";
}

}  // namespace varnek::fristwerk::installer

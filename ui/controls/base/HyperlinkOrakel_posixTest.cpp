// The ASCII-compatible hosts beside idn2 and python3-idna, and the reader's parts of
// well-formed addresses beside python3's urllib.parse. Skips without the tools.
//
// Where they differ, by design: idn2 and idna follow IDNA2008, which refuses symbols such as
// U+2603 (encoded here), maps with NFKC (U+216B stays a letter here) and lower-cases U+0130 to
// "i" + U+0307 (the simple mapping here gives "i"), and maps fullwidth letters to ASCII (they are
// encoded here). Those hosts are not in the tables below; the two tools agree on all of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "basis/Utf.h"
#include "basis/testhilfe/Ausgabe.h"
#include "ui/controls/base/Adresse.h"
#include "ui/controls/base/Hyperlink.h"

namespace varnek::ui {
namespace {

const char* const kPython = "/usr/bin/python3";
const char* const kIdn2 = "/usr/bin/idn2";

std::string U8(std::u16string_view s) { return basis::Utf8(s, basis::Schlecht::Ersetzen); }
std::u16string U16(std::string_view s) { return basis::Utf16(s, basis::Schlecht::Ersetzen); }

std::string Ausgabe(const std::string& befehl) {
  std::string aus;
  FILE* rohr = popen(befehl.c_str(), "r");
  if (!rohr) return aus;
  char puffer[4096];
  while (const std::size_t n = fread(puffer, 1, sizeof puffer, rohr)) aus.append(puffer, n);
  pclose(rohr);
  while (!aus.empty() && (aus.back() == '\n' || aus.back() == '\r')) aus.pop_back();
  return aus;
}

std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> aus;
  std::size_t anfang = 0;
  while (anfang <= text.size()) {
    auto ende = text.find('\n', anfang);
    if (ende == std::string::npos) ende = text.size();
    aus.push_back(text.substr(anfang, ende - anfang));
    anfang = ende + 1;
  }
  return aus;
}

// Hosts whose lower-cased NFC labels every encoder agrees on.
const char* const kHosts[] = {
    "bücher.de",   "BÜCHER.de",       "раураl.com", "аpple.com",  "faß.de",           "ΑΒΓ.gr",
    "例え.テスト", "münchen.example", "ü.ü",        "mañana.com", "xn--bcher-kva.de", "sub.domäne.example",
};

TEST(HyperlinkOrakel, Idn2) {
  if (access(kIdn2, X_OK) != 0) GTEST_SKIP() << "idn2 fehlt";
  for (const char* host : kHosts) {
    const auto erwartet = Ausgabe(std::string(kIdn2) + " --quiet '" + host + "' 2>/dev/null");
    const auto eigen = Hyperlink::InternationalerHost(U16(host));
    ASSERT_TRUE(eigen) << host;
    EXPECT_EQ(U8(*eigen), erwartet) << host;
  }
}

TEST(HyperlinkOrakel, PythonIdna) {
  if (access(kPython, X_OK) != 0 || Ausgabe(std::string(kPython) + " -c 'import idna' 2>&1; echo $?") != "0")
    GTEST_SKIP() << "python3-idna fehlt";
  const auto datei = basis::test::Ausgabepfad("hyperlink_hosts.txt");
  {
    std::ofstream aus(datei, std::ios::binary);
    for (const char* host : kHosts) aus << host << '\n';
  }
  const auto ergebnis = Zeilen(Ausgabe(std::string(kPython) +
                                       " -c 'import idna,sys\n"
                                       "for z in open(sys.argv[1],encoding=\"utf-8\").read().split():\n"
                                       "  print(idna.encode(z,uts46=True).decode())' " +
                                       datei.string()));
  ASSERT_EQ(ergebnis.size(), std::size(kHosts));
  for (std::size_t i = 0; i < std::size(kHosts); ++i) {
    const auto eigen = Hyperlink::InternationalerHost(U16(kHosts[i]));
    ASSERT_TRUE(eigen) << kHosts[i];
    EXPECT_EQ(U8(*eigen), ergebnis[i]) << kHosts[i];
  }
}

TEST(HyperlinkOrakel, UrllibTeilt) {
  if (access(kPython, X_OK) != 0) GTEST_SKIP() << "python3 fehlt";
  const char* const adressen[] = {
      "https://example.com/a/b?x=1&y=2#teil",
      "HTTP://User:Pw@Host.Example:8080/p",
      "ftp://ftp.example.org/pub/",
      "https://a@b@evil.example/",
      "http://[2001:db8::1]:81/x?q",
      "https://bücher.de/straße?ä#ö",
      "mailto:someone@example.com",
      "file:///etc/hosts",
      "https://host.example",
      "http://10.0.0.1/",
  };
  const auto datei = basis::test::Ausgabepfad("hyperlink_adressen.txt");
  {
    std::ofstream aus(datei, std::ios::binary);
    for (const char* a : adressen) aus << a << '\n';
  }
  // scheme, user information, host, port, path, query, fragment; "-" for a missing part.
  const auto ergebnis =
      Zeilen(Ausgabe(std::string(kPython) +
                     " -c 'import urllib.parse as u,sys\n"
                     "for z in open(sys.argv[1],encoding=\"utf-8\").read().split():\n"
                     "  t=u.urlsplit(z)\n"
                     "  n=t.netloc\n"
                     "  b=n.rpartition(\"@\")[0]\n"
                     "  h=n.rpartition(\"@\")[2]\n"
                     "  h=h if h.startswith(\"[\") else h.rpartition(\":\")[0] or h\n"
                     "  h=h.split(\"]\")[0]+\"]\" if h.startswith(\"[\") else h\n"
                     "  print(\"\\t\".join([t.scheme,b,h,str(t.port if t.port is not None else -1),"
                     "t.path,t.query if \"?\" in z else \"-\",t.fragment if \"#\" in z else \"-\"]))' " +
                     datei.string()));
  ASSERT_EQ(ergebnis.size(), std::size(adressen));
  for (std::size_t i = 0; i < std::size(adressen); ++i) {
    const auto a = Adresse::Lies(U16(adressen[i]));
    ASSERT_TRUE(a.IstAbsolut()) << adressen[i];
    const std::string eigen = U8(a.Schema()) + "\t" + U8(a.Benutzer()) + "\t" + U8(a.Host()) + "\t" +
                              std::to_string(a.Port()) + "\t" + U8(a.Pfad()) + "\t" +
                              (a.Abfrage() ? U8(*a.Abfrage()) : "-") + "\t" + (a.Fragment() ? U8(*a.Fragment()) : "-");
    EXPECT_EQ(eigen, ergebnis[i]) << adressen[i];
  }
}

}  // namespace
}  // namespace varnek::ui

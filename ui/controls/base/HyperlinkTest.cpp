// Link targets: the address reader's parts, Punycode, the lower-case table, the display form
// of friendly and hostile addresses.
#include "ui/controls/base/Hyperlink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "basis/Utf.h"
#include "ui/controls/base/Adresse.h"
#include "ui/controls/base/Punycode.h"

namespace varnek::ui {
namespace {

std::string U8(std::u16string_view s) { return basis::Utf8(s, basis::Schlecht::Ersetzen); }
std::u16string U16(std::string_view s) { return basis::Utf16(s, basis::Schlecht::Ersetzen); }

// Each row gives a text and the parts Lies must find in it. For a refused text the row expects
// empty parts, Hostart::Keiner and port -1, so a half-read address cannot pass.
TEST(Adresse, Teile) {
  struct Fall {
    std::string_view text;
    bool absolut;
    std::string_view schema, benutzer, host;
    Hostart art;
    // -1 stands for no port and also for a colon with nothing after it.
    std::int32_t port;
    std::string_view pfad;
  };
  // The last @ ends the user information, so a@b@ yields a@b. A backslash ends the authority under
  // https and starts the path, whereas under foo it stays in the user information.
  const Fall faelle[] = {
      {"HTTPS://Example.COM:8443/a/b?x=1#f", true, "https", "", "Example.COM", Hostart::Dns, 8443, "/a/b"},
      {"https://user:pw@host.example/", true, "https", "user:pw", "host.example", Hostart::Dns, -1, "/"},
      {"https://a@b@evil.example/", true, "https", "a@b", "evil.example", Hostart::Dns, -1, "/"},
      {"https://bank.example\\@evil.example/", true, "https", "", "bank.example", Hostart::Dns, -1, "\\@evil.example/"},
      {"foo://bank.example\\@evil.example/", true, "foo", "bank.example\\", "evil.example", Hostart::Dns, -1, "/"},
      {"http://[::1]:8080/", true, "http", "", "[::1]", Hostart::IPv6, 8080, "/"},
      {"http://[2001:db8::7:1.2.3.4]/", true, "http", "", "[2001:db8::7:1.2.3.4]", Hostart::IPv6, -1, "/"},
      {"http://192.168.0.1/", true, "http", "", "192.168.0.1", Hostart::IPv4, -1, "/"},
      {"http://192.168.0.256/", true, "http", "", "192.168.0.256", Hostart::Dns, -1, "/"},
      {"http://my_host/", true, "http", "", "my_host", Hostart::Basis, -1, "/"},
      {"http://-bad.example/", true, "http", "", "-bad.example", Hostart::Basis, -1, "/"},
      {"https://bücher.de", true, "https", "", "bücher.de", Hostart::Dns, -1, ""},
      {"https://exa\u202Emple.com/", true, "https", "", "exa\u202Emple.com", Hostart::Basis, -1, "/"},
      {"mailto:someone@example.com", true, "mailto", "", "", Hostart::Keiner, -1, "someone@example.com"},
      {"file:///C:/x", true, "file", "", "", Hostart::Keiner, -1, "/C:/x"},
      {"  http://host.example/  ", true, "http", "", "host.example", Hostart::Dns, -1, "/"},
      {"http://host:/", true, "http", "", "host", Hostart::Dns, -1, "/"},
      {"relativ/pfad", false, "", "", "", Hostart::Keiner, -1, ""},
      {"1http://x/", false, "", "", "", Hostart::Keiner, -1, ""},
      {"http://host:99999/", false, "", "", "", Hostart::Keiner, -1, ""},
      {"http://host:8a/", false, "", "", "", Hostart::Keiner, -1, ""},
      {"http://exa mple.com/", false, "", "", "", Hostart::Keiner, -1, ""},
      {"http://ex\nample.com/", false, "", "", "", Hostart::Keiner, -1, ""},
      {"http://user@/", false, "", "", "", Hostart::Keiner, -1, ""},
      {"http://[::1/", false, "", "", "", Hostart::Keiner, -1, ""},
      {"http://[1:2:3:4:5:6:7:8:9]/", false, "", "", "", Hostart::Keiner, -1, ""},
      {"http://[::1::2]/", false, "", "", "", Hostart::Keiner, -1, ""},
      {"", false, "", "", "", Hostart::Keiner, -1, ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    const auto a = Adresse::Lies(U16(f.text));
    EXPECT_EQ(a.IstAbsolut(), f.absolut);
    EXPECT_EQ(U8(a.Schema()), f.schema);
    EXPECT_EQ(U8(a.Benutzer()), f.benutzer);
    EXPECT_EQ(U8(a.Host()), f.host);
    EXPECT_EQ(a.Art(), f.art);
    EXPECT_EQ(a.Port(), f.port);
    EXPECT_EQ(U8(a.Pfad()), f.pfad);
    // Text() gives back the input untouched, even for a refused address, and with the outer spaces
    // that the parts lose.
    EXPECT_EQ(U8(a.Text()), f.text);
  }
  // A bare ? or # gives a part that is present but empty, which differs from a missing one.
  const auto a = Adresse::Lies(u"http://h/p?#");
  ASSERT_TRUE(a.Abfrage() && a.Fragment());
  EXPECT_TRUE(a.Abfrage()->empty() && a.Fragment()->empty());
  EXPECT_FALSE(Adresse::Lies(u"http://h/p").Abfrage());
}

// Kodiere returns its result without the xn-- prefix. ASCII characters come first with a hyphen
// after them, hence abc- for plain abc; where there are none the hyphen is absent too, as in zca.
TEST(Punycode, Beispiele) {
  struct Fall {
    std::u32string_view zeichen;
    std::string_view kodiert;
  };
  const Fall faelle[] = {
      {U"b\u00fccher", "bcher-kva"},
      {U"\u4ed6\u4eec\u4e3a\u4ec0\u4e48\u4e0d\u8bf4\u4e2d\u6587", "ihqwcrb4cv8a8dqg056pqjye"},
      {U"3\u5e74b\u7d44\u91d1\u516b\u5148\u751f", "3b-ww4c5e180e575a65lsy2b"},
      {U"\u00df", "zca"},
      {U"abc", "abc-"},
      {U"", ""},
      {U"\U0010FFFF", "dn32g"},
  };
  for (const auto& f : faelle) {
    const std::vector<char32_t> z(f.zeichen.begin(), f.zeichen.end());
    const auto k = Punycode::Kodiere(z);
    ASSERT_TRUE(k) << f.kodiert;
    EXPECT_EQ(*k, f.kodiert);
  }
  EXPECT_FALSE(Punycode::Kodiere(std::vector<char32_t>{0x110000}));
  // 5000 basic characters before the highest code point overflow the 32-bit counter.
  std::vector<char32_t> lang(5000, U'a');
  // The counter would have to grow by (0x10FFFF - 0x80) * 5001 = 5571028983, above the 32-bit
  // maximum of 4294967295.
  lang.push_back(0x10FFFF);
  EXPECT_FALSE(Punycode::Kodiere(lang));
}

// The pairs cover the ASCII branch, mapped characters inside and above the BMP, and ß, which is
// lower case already. U+0130 gives a single i without a combining dot.
TEST(Hyperlink, Kleinbuchstaben) {
  const std::pair<char32_t, char32_t> paare[] = {
      {U'A', U'a'},           {U'\u00c4', U'\u00e4'},         {U'\u212a', U'k'},      {U'\u0130', U'i'},
      {U'\u0391', U'\u03b1'}, {U'\U00010400', U'\U00010428'}, {U'\u00df', U'\u00df'}, {U'1', U'1'}};
  for (const auto& [gross, klein] : paare)
    EXPECT_EQ(static_cast<std::uint32_t>(Hyperlink::Kleinbuchstabe(gross)), static_cast<std::uint32_t>(klein))
        << std::hex << static_cast<std::uint32_t>(gross);
}

// Runs reading, host encoding and escaping together. The host is named in front only when there is
// user information; a lone @ before the host carries none, so that row expects no prefix.
TEST(Hyperlink, Zieladresse) {
  struct Fall {
    std::string_view adresse, anzeige;
  };
  // Capital, precomposed and decomposed spellings of bücher all end as xn--bcher-kva. A host that
  // cannot be encoded, such as xn--ü.de, keeps its letters percent-escaped. A text that is not
  // absolute is escaped as well: the space in exa mple becomes %20.
  const Fall faelle[] = {
      {"https://example.com/a?b#c", "https://example.com/a?b#c"},
      {"HTTPS://Example.COM", "https://example.com/"},
      {"http://example.com:80/x", "http://example.com/x"},
      {"http://example.com:8080", "http://example.com:8080/"},
      {"https://example.com.", "https://example.com./"},
      {"https://bücher.de/straße", "https://xn--bcher-kva.de/stra%C3%9Fe"},
      {"https://BÜCHER.de", "https://xn--bcher-kva.de/"},
      {"https://bu\u0308cher.de", "https://xn--bcher-kva.de/"},
      {"https://раураl.com/", "https://xn--l-7sba6dbr.com/"},
      {"https://аpple.com/", "https://xn--pple-43d.com/"},
      {"https://\u212a\u00e4.de/", "https://xn--k-0fa.de/"},
      {"https://\u2603.net/", "https://xn--n3h.net/"},
      {"https://bank.de@evil.com/login", "Host evil.com: https://bank.de@evil.com/login"},
      {"https://user:pw@bücher.de/", "Host xn--bcher-kva.de: https://user:pw@xn--bcher-kva.de/"},
      {"https://bank.de@ev_il.com/", "Host ev_il.com: https://bank.de@ev_il.com/"},
      {"http://user@[::1]/", "Host [::1]: http://user@[::1]/"},
      {"http://u@10.0.0.1:81/", "Host 10.0.0.1: http://u@10.0.0.1:81/"},
      {"https://@example.com", "https://example.com/"},
      {"https://bank.de\\@evil.com/", "https://bank.de/@evil.com/"},
      {"https://xn--zzzz-garbage.com/", "https://xn--zzzz-garbage.com/"},
      {"https://xn--.de/", "https://xn--.de/"},
      {"https://xn--ü.de/", "https://xn--%C3%BC.de/"},
      {"https://ü-.de/", "https://%C3%BC-.de/"},
      {"https://exa\u202Emple.com/", "https://exa%E2%80%AEmple.com/"},
      {"https://u@exa\u202Emple.com/", "Host exa%E2%80%AEmple.com: https://u@exa%E2%80%AEmple.com/"},
      {"https://example.com/\u202Egpj.exe", "https://example.com/%E2%80%AEgpj.exe"},
      {"https://example.com/a b%zz%41", "https://example.com/a%20b%25zz%41"},
      {"mailto:someone@example.com", "mailto:someone@example.com"},
      {"file:///C:/x", "file:///C:/x"},
      {"relativ/pfad", "relativ/pfad"},
      {"http://exa mple.com/", "http://exa%20mple.com/"},
      {"http://host:99999/", "http://host:99999/"},
      {"", ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.adresse);
    EXPECT_EQ(U8(Hyperlink::Zieladresse(Adresse::Lies(U16(f.adresse)))), f.anzeige);
  }
}

TEST(Hyperlink, InternationalerHostVersagt) {
  const std::u16string zuLang = u"https://" + std::u16string(60, u'\u00e4') + u".de/";
  // Refused in turn for an empty label, a hyphen at the start, one at the end, hyphens in third
  // and fourth place, a direction control and a lone surrogate.
  const std::u16string_view faelle[] = {
      u"a..b", u"-\u00e4.de", u"\u00e4-.de", u"ab--\u00e4.de", u"\u00e4\u202e.de", u"\xd800.de",
  };
  for (const auto host : faelle) EXPECT_FALSE(Hyperlink::InternationalerHost(host)) << U8(host);
  // 60 characters pass the count of 63, but their Punycode is 4ca and 59 times a, 62 characters,
  // and the prefix makes that 66.
  EXPECT_FALSE(Hyperlink::InternationalerHost(std::u16string(60, u'\u00e4')));
  std::u16string lang;
  for (int i = 0; i < 60; ++i) lang += u"\u00e4.";
  // Each label becomes xn--4ca, 7 characters; 32 of them with 31 dots make 255, so the limit of
  // 253 stops the loop there, well before label 60.
  EXPECT_FALSE(Hyperlink::InternationalerHost(lang));
  // The failure keeps the first form: the host shown escaped, never as look-alike letters.
  EXPECT_EQ(Hyperlink::Zieladresse(Adresse::Lies(zuLang)).substr(0, 14), u"https://%C3%A4");
}

// Very long or random texts must neither throw nor put anything but printable ASCII on display,
// whether or not they can be read as addresses.
TEST(Hyperlink, FeindlicheAdressen) {
  std::vector<std::u16string> texte;
  texte.push_back(u"https://" + std::u16string(65536, u'a') + u".com/");
  texte.push_back(u"https://" + std::u16string(65536, u'\u00e4') + u".com/");
  // The last @ is the divider, so the other 65535 become user information and evil.com remains the
  // host.
  texte.push_back(u"https://" + std::u16string(65536, u'@') + u"evil.com/");
  texte.push_back(std::u16string(65536, u'\u202e'));
  std::u16string punkte = u"https://";
  for (int i = 0; i < 20000; ++i) punkte += u"\u00e4.";
  texte.push_back(punkte);
  std::u16string zufall = u"https://";
  // The fixed seed gives the same sequence on every run. The product wraps modulo 2^32 and its
  // upper 16 bits become the code unit, so control characters and lone surrogates can occur.
  std::uint32_t z = 12345;
  for (int i = 0; i < 65536; ++i) {
    z = z * 1103515245u + 12345u;
    zufall.push_back(static_cast<char16_t>(z >> 16));
  }
  texte.push_back(zufall);
  for (const auto& t : texte) {
    std::u16string anzeige;
    EXPECT_NO_THROW(anzeige = Hyperlink::Zieladresse(Adresse::Lies(t)));
    for (const char16_t c : anzeige) ASSERT_TRUE(c >= 0x20 && c < 0x7F);
  }
  // Index 2 is the text of @ signs, so the pushes above must keep their order. The 20 characters
  // reach from the named host to the scheme behind it.
  const auto boese = Hyperlink::Zieladresse(Adresse::Lies(texte[2]));
  EXPECT_EQ(boese.substr(0, 20), u"Host evil.com: https");
}

}  // namespace
}  // namespace varnek::ui

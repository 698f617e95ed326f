#include "ui/core/Zwischenablageverlauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "basis/Fehler.h"

namespace varnek::ui {
namespace {

using ::testing::ElementsAre;

struct Ablage : IZwischenablage {
  bool nimmt = true;
  std::optional<std::u16string> text;
  std::optional<std::u16string> LeseText() override { return text; }
  bool SchreibeText(const std::u16string& t) override {
    if (nimmt) text = t;
    return nimmt;
  }
};

// The history is shared by the whole process: each test looks at the entries it wrote last.
std::vector<std::u16string> Neueste(std::size_t n) {
  auto alle = Zwischenablageverlauf::Eintraege();
  alle.resize(std::min(n, alle.size()));
  return alle;
}

TEST(Zwischenablageverlauf, NeuesteZuerstOhneDoppelte) {
  auto dienst = Zwischenablageverlauf::Umhuelle(std::make_shared<Ablage>());
  dienst->SchreibeText(u"verlauf-x");
  dienst->SchreibeText(u"verlauf-y");
  dienst->SchreibeText(u"verlauf-x");
  EXPECT_THAT(Neueste(2), ElementsAre(u"verlauf-x", u"verlauf-y"));
  EXPECT_NE(Neueste(3).back(), u"verlauf-x");
  dienst->SchreibeText(u"VERLAUF-X");
  EXPECT_THAT(Neueste(2), ElementsAre(u"VERLAUF-X", u"verlauf-x"));
}

TEST(Zwischenablageverlauf, HoechstensZwanzig) {
  for (int i = 0; i < 21; ++i)
    Zwischenablageverlauf::Merke(u"zwanzig-" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
  const auto alle = Zwischenablageverlauf::Eintraege();
  ASSERT_EQ(alle.size(), 20u);
  EXPECT_EQ(alle.front(), u"zwanzig-u");
  EXPECT_EQ(alle.back(), u"zwanzig-b");
}

TEST(Zwischenablageverlauf, WasNichtAufgenommenWird) {
  Zwischenablageverlauf::Merke(u"merker-vorher");
  struct Fall {
    const char* name;
    std::u16string text;
    bool aufgenommen;
  } faelle[] = {
      {"leer", u"", false},
      {"nur Leerraum", u" \t\r\n\u00A0\u3000", false},
      {"ein sichtbares Zeichen, nicht gekürzt", u"  \n x \t", true},
      {"1 048 576 Zeichen", std::u16string(1048576, u'l'), true},
      {"1 048 577 Zeichen", std::u16string(1048577, u'm'), false},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Zwischenablageverlauf::Merke(u"merker");
    Zwischenablageverlauf::Merke(fall.text);
    EXPECT_EQ(Neueste(1).front(), fall.aufgenommen ? fall.text : u"merker");
  }
  // A text the host refuses does not enter.
  auto ablage = std::make_shared<Ablage>();
  ablage->nimmt = false;
  auto dienst = Zwischenablageverlauf::Umhuelle(ablage);
  Zwischenablageverlauf::Merke(u"merker");
  EXPECT_FALSE(dienst->SchreibeText(u"abgelehnt"));
  EXPECT_EQ(Neueste(1).front(), u"merker");
}

TEST(Zwischenablageverlauf, HuelleUndInnen) {
  auto ablage = std::make_shared<Ablage>();
  auto huelle = Zwischenablageverlauf::Umhuelle(ablage);
  EXPECT_NE(huelle, ablage);
  EXPECT_EQ(Zwischenablageverlauf::Umhuelle(huelle), huelle);
  EXPECT_EQ(Zwischenablageverlauf::Innen(huelle), ablage);
  EXPECT_EQ(Zwischenablageverlauf::Innen(ablage), ablage);
  EXPECT_TRUE(huelle->SchreibeText(u"gelesen"));
  EXPECT_EQ(huelle->LeseText(), u"gelesen");
  ablage->text.reset();
  EXPECT_EQ(huelle->LeseText(), std::nullopt);
  EXPECT_THROW(Zwischenablageverlauf::Umhuelle(nullptr), basis::ArgumentNullFehler);
}

TEST(Zwischenablageverlauf, MehrereFaeden) {
  std::vector<std::thread> faeden;
  for (int t = 0; t < 4; ++t)
    faeden.emplace_back([t] {
      for (int i = 0; i < 200; ++i)
        Zwischenablageverlauf::Merke(u"faden-" + std::u16string(1, static_cast<char16_t>(u'0' + t)) +
                                     std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
    });
  for (auto& f : faeden) f.join();
  const auto alle = Zwischenablageverlauf::Eintraege();
  EXPECT_EQ(alle.size(), 20u);
  for (std::size_t i = 0; i < alle.size(); ++i)
    for (std::size_t j = i + 1; j < alle.size(); ++j) EXPECT_NE(alle[i], alle[j]);
}

}  // namespace
}  // namespace varnek::ui

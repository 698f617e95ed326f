/*
 * Checks the word splitter against a table of texts, then the spell-check pass against a fake
 * checker that records each question. The table compares whole words, so spans are first cut back
 * out of the text, while one text also pins the raw offsets and walks the same range twice.
 * Recording the questions lets the pass be judged by what it asked as well as by what it reported.
 */
#include "text/unicode/Textpruefung.h"

#include <gtest/gtest.h>

#include <vector>

#include "basis/Fehler.h"
#include "text/unicode/Woerterbuch.h"

namespace varnek::text {
namespace {

std::vector<std::u16string> Woerter(std::u16string_view text, std::u16string_view extra = u"") {
  std::vector<std::u16string> aus;
  // A span holds offsets only, so it must be cut from the same `text` that was split.
  for (const auto& [start, laenge] : Woerterbuch::Zerlege(text, extra))
    aus.emplace_back(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(laenge)));
  return aus;
}

TEST(Woerterbuch, Splitting) {
  struct Fall {
    std::u16string_view text, extra;
    std::vector<std::u16string> woerter;
  };
  const Fall faelle[] = {
      {u"Hallo, Welt", u"", {u"Hallo", u"Welt"}},
      {u"don't e-mail z.B. Ende.", u"", {u"don't", u"e-mail", u"z.B", u"Ende"}},
      {u"'zitiert' \u2018so\u2019", u"", {u"zitiert", u"so"}},
      {u"rock\u2019n\u2019roll", u"", {u"rock\u2019n\u2019roll"}},
      {u"a--b -c d- .e", u"", {u"a", u"b", u"c", u"d", u"e"}},
      {u"1234 abc 3.14", u"", {u"1234", u"abc", u"3.14"}},
      {u"Cafe\u0301 \u0915\u093F", u"", {u"Cafe\u0301", u"\u0915\u093F"}},  // Mn and Mc belong to the word
      {u"a\U0001D400b", u"", {u"a", u"b"}},                                 // a letter beyond the BMP is two surrogates
      {u"C++ und C#", u"+#", {u"C++", u"und", u"C#"}},
      {u"x_y", u"", {u"x", u"y"}},
      {u"", u"", {}},
      {u"  ,;  ", u"", {}},
  };
  for (const Fall& f : faelle) {
    // Each unit is narrowed to a char for the trace alone; the comparison below works on full
    // UTF-16.
    SCOPED_TRACE(std::string(f.text.begin(), f.text.end()));
    EXPECT_EQ(Woerter(f.text, f.extra), f.woerter);
  }
  const auto w = Woerterbuch::Zerlege(u"Hallo, Welt", u"");
  // The second word starts at 7 because five letters, the comma and the space come before it.
  EXPECT_EQ(std::vector<Wortspanne>(w.begin(), w.end()), (std::vector<Wortspanne>{{0, 5}, {7, 4}}));
  EXPECT_EQ(std::vector<Wortspanne>(w.begin(), w.end()), (std::vector<Wortspanne>{{0, 5}, {7, 4}}))
      << "a second walk gives the same words";
}

// With `allesFalsch` set every word is wrong; cleared, only "Fehlr" is.
struct Pruefer : IRechtschreibpruefer {
  std::vector<std::u16string> gefragt;
  bool allesFalsch = true;
  bool IstRichtig(std::u16string_view wort) override {
    gefragt.emplace_back(wort);
    return !allesFalsch && wort != u"Fehlr";
  }
  std::int32_t Aenderungen() const override { return 0; }
  std::vector<std::u16string> Vorschlaege(std::u16string_view) override { return {}; }
  void IgnoriereUeberall(std::u16string_view) override {}
  void NimmAuf(std::u16string_view) override {}
};

TEST(Textpruefung, Pass) {
  Pruefer p;
  p.allesFalsch = false;
  // "3.14" is one word without a letter and is skipped, while "x1" has a letter and is asked.
  // "Fehlr" starts at 13, after "1234 abc ein " with its three spaces.
  const auto fehler = Textpruefung::PruefeText(&p, u"1234 abc ein Fehlr 3.14 x1", 10);
  EXPECT_EQ(p.gefragt, (std::vector<std::u16string>{u"abc", u"ein", u"Fehlr", u"x1"})) << "digits are never asked";
  ASSERT_EQ(fehler.size(), 1u);
  EXPECT_EQ(fehler[0], (Rechtschreibfehler{u"Fehlr", 13, 5}));
  EXPECT_EQ(fehler[0].Text(), "Rechtschreibfehler { Start = 13, Laenge = 5, Wort = Fehlr }");

  // This fake rejects everything, so "eins" and "zwei" fill the list of two.
  Pruefer alles;
  const auto zwei = Textpruefung::PruefeText(&alles, u"eins zwei drei vier fuenf", 2);
  EXPECT_EQ(zwei.size(), 2u);
  EXPECT_EQ(alles.gefragt.size(), 2u) << "stops once the list is full";
  EXPECT_TRUE(Textpruefung::PruefeText(&alles, u"", 5).empty());
  EXPECT_THROW(Textpruefung::PruefeText(nullptr, u"abc", 5), basis::ArgumentNullFehler);
}

}  // namespace
}  // namespace varnek::text

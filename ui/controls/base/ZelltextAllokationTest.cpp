// Cells are drawn in large numbers and re-set often: an identical text, a redraw of unchanged
// cells into a reused list and a new fast-path text no longer than the last allocate nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basis/Allokationen.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/base/testhilfe/Zellprobe.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"

namespace varnek::ui {
namespace {

using basis::allokationen::Zaehle;

// Entry i of both lists belongs together: the tests lay z[i] out at breiten[i], so the two must
// grow in step.
struct Zellen {
  std::vector<std::shared_ptr<test::OffenerZelltext>> z;
  std::vector<double> breiten;
};

// Fast and full path, whole and trimmed, with and without the face's own ellipsis.
Zellen Mischung(const std::shared_ptr<text::Schriftbibliothek>& b) {
  Zellen m;
  const struct {
    const char16_t* text;
    const char16_t* familie;
    double breite;
  } arten[] = {
      {u"31", u"DejaVu Sans", 40},
      {u"Mittwoch, 12. März 2025", u"DejaVu Sans", 60},
      {u"Spalte 12 Summe", u"Noto Sans Math", 40},
      {u"\u0627\u0644\u0633\u0628\u062A", u"DejaVu Sans", 200},
      {u"Woche e\u0301 und noch mehr", u"DejaVu Sans", 50},
  };
  // Five kinds twenty times over give 100 cells, so a single allocation per cell would show up as
  // 100 in the count.
  for (int i = 0; i < 20; ++i)
    for (const auto& a : arten) {
      m.z.push_back(test::Zelle(b, a.text, a.familie));
      m.breiten.push_back(a.breite);
    }
  return m;
}

TEST(ZelltextAllokation, GleicherTextNeuGesetzt) {
  VARNEK_ZELLBIBLIOTHEK(b);
  auto m = Mischung(b);
  std::vector<std::u16string> texte;
  // Layout and the text copies come before the count, so only SetzeText itself is measured. The
  // copy is taken from Text(), the form the cell keeps, which makes each later call a true repeat.
  for (std::size_t i = 0; i < m.z.size(); ++i) {
    test::Lege(*m.z[i], m.breiten[i], 30);
    texte.push_back(m.z[i]->Text());
  }
  EXPECT_EQ(Zaehle([&] {
              for (std::size_t i = 0; i < m.z.size(); ++i) m.z[i]->SetzeText(texte[i]);
            }).Anforderungen,
            0);
}

TEST(ZelltextAllokation, UnveraenderteZellenInWiederverwendeterListe) {
  VARNEK_ZELLBIBLIOTHEK(b);
  auto m = Mischung(b);
  auto liste = DrawingList::CreateReusable();
  DrawingContext dc;
  auto runde = [&] {
    dc.Open(liste);
    for (std::size_t i = 0; i < m.z.size(); ++i) {
      test::Lege(*m.z[i], m.breiten[i], 30);
      m.z[i]->OnRender(dc);
    }
    dc.Close();
  };
  // Three uncounted rounds let the list and the cells reach their working size; the counted fourth
  // round must then find everything in place.
  for (int i = 0; i < 3; ++i) runde();
  const auto befehle = liste->Commands().size();
  EXPECT_EQ(Zaehle(runde).Anforderungen, 0);
  // Without this comparison a round that recorded nothing would also pass with zero allocations.
  EXPECT_EQ(liste->Commands().size(), befehle);
}

TEST(ZelltextAllokation, KuerzereSchnelleTexte) {
  VARNEK_ZELLBIBLIOTHEK(b);
  auto z = test::Zelle(b, u"Donnerstag, 31. Dezember 2026");
  auto liste = DrawingList::CreateReusable();
  DrawingContext dc;
  const std::u16string texte[] = {u"Mo", u"Dienstag, 30. Dezember", u"1", u"", u"Sa, 3. Jänner", u"Woche 52 – 2026"};
  auto runde = [&](std::u16string_view text, double breite) {
    z->SetzeText(text);
    test::Lege(*z, breite, 30);
    dc.Open(liste);
    z->OnRender(dc);
    dc.Close();
  };
  // The longest text runs first at a wide and a narrow width, so what whole and trimmed drawing
  // need is allocated before counting starts.
  for (double w : {500.0, 60.0}) runde(u"Donnerstag, 31. Dezember 2026", w);
  for (double w : {500.0, 60.0, 20.0}) {
    SCOPED_TRACE(w);
    for (const auto& t : texte) {
      // Going back to the longest text makes each counted step a real change from it, the empty
      // text included.
      runde(u"Donnerstag, 31. Dezember 2026", w);
      EXPECT_EQ(Zaehle([&] { runde(t, w); }).Anforderungen, 0);
      EXPECT_TRUE(z->Schnell());
    }
  }
}

}  // namespace
}  // namespace varnek::ui

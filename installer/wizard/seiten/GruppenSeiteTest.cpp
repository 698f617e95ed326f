#include "installer/wizard/seiten/GruppenSeite.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "basis/Fehler.h"
#include "installer/wizard/Zeichenwandel.h"
#include "installer/wizard/seiten/testhilfe/Seitenprobe.h"
#include "installer/wizard/testhilfe/Lauftakt.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/fenster/testhilfe/Hostfenster.h"
#include "ui/core/Dispatcher.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

using test::PumpeBis;

using Gruppe = Einrichtungsangaben::Gruppe;

struct Zeile {
  ui::StackPanel* reihe;
  ui::TextBox* name;
  ui::TextBox* ordner;
  ui::Button* waehlen;
  ui::Button* entfernen;
};

Zeile ZeileVon(GruppenSeite& s, std::int32_t i) {
  auto* r = dynamic_cast<ui::StackPanel*>(s.Reihen().Children()[i]);
  if (!r || r->Children().Count() != 4) throw std::runtime_error("keine Zeile");
  return {r, dynamic_cast<ui::TextBox*>(r->Children()[0]), dynamic_cast<ui::TextBox*>(r->Children()[1]),
          dynamic_cast<ui::Button*>(r->Children()[2]), dynamic_cast<ui::Button*>(r->Children()[3])};
}

// Groups are checked against both folders of the choice, which must be set.
Installationswahl Wahl() { return Installationswahl::Vorgabe(Orte{"/opt/fristwerk", "/home/anna/Fristwerk"}); }

std::string Text(const ui::TextBox& b) { return Zeichenwandel::Utf8(*b.Text()); }

ui::Button* Hinzufuegen(GruppenSeite& s) {
  auto* rolle = dynamic_cast<ui::ScrollViewer*>(s.Content().Element());
  auto* p = rolle ? dynamic_cast<ui::StackPanel*>(rolle->Content()) : nullptr;
  return p ? dynamic_cast<ui::Button*>(p->Children()[p->Children().Count() - 1]) : nullptr;
}

TEST(GruppenSeite, VorgabeUndZeilen) {
  WahlZustand z(nullptr, Wahl());
  auto s = ui::FrameworkElement::Neu<GruppenSeite>(&z);
  EXPECT_EQ(s->Titel(), "Gruppen");
  EXPECT_EQ(s->Fehler(), std::nullopt);
  ASSERT_EQ(s->Reihen().Children().Count(), 2);
  EXPECT_EQ(s->Reihen().Spacing(), 8);
  const Zeile a = ZeileVon(*s, 0), b = ZeileVon(*s, 1);
  ASSERT_TRUE(a.name && a.ordner && a.waehlen && a.entfernen);
  EXPECT_EQ(Text(*a.name), "Steuern");
  EXPECT_EQ(Text(*b.name), "Gerichtsfälle");
  EXPECT_EQ(Text(*a.ordner), "");
  EXPECT_EQ(Text(*b.ordner), "");
  EXPECT_EQ(a.name->MinWidth(), 180);
  EXPECT_EQ(a.ordner->MinWidth(), 360);
  EXPECT_EQ(a.waehlen->Content().Textform(), u"Ordner …");
  EXPECT_EQ(a.entfernen->Content().Textform(), u"Entfernen");
  ASSERT_NE(Hinzufuegen(*s), nullptr);
  EXPECT_EQ(Hinzufuegen(*s)->Content().Textform(), u"Gruppe hinzufügen");

  // Folders shown joined by "; "; names as stored.
  Installationswahl w = Wahl();
  w.Gruppen = {{" Miete ", {"/srv/a", "/srv/b"}}};
  WahlZustand z2(nullptr, w);
  auto s2 = ui::FrameworkElement::Neu<GruppenSeite>(&z2);
  EXPECT_EQ(Text(*ZeileVon(*s2, 0).name), " Miete ");
  EXPECT_EQ(Text(*ZeileVon(*s2, 0).ordner), "/srv/a; /srv/b");
}

// The folders box splits at ";", trims each piece and drops the empty ones; names stay as
// typed. Each change goes to its own group, the other groups stay the same values.
TEST(GruppenSeite, OrdnerlisteUndName) {
  struct Fall {
    const char16_t* text;
    std::vector<std::string> ordner;
  };
  for (const Fall& f : {Fall{u"/srv/post", {"/srv/post"}}, Fall{u" /srv/a ;; /srv/b ", {"/srv/a", "/srv/b"}},
                        Fall{u";; ;", {}}, Fall{u"", {}}, Fall{u"\u00A0/srv/c\u3000;\t/srv/d\n", {"/srv/c", "/srv/d"}},
                        Fall{u"/srv/Akten; Miete", {"/srv/Akten", "Miete"}}}) {
    SCOPED_TRACE(Zeichenwandel::Utf8(f.text));
    WahlZustand z(nullptr, Wahl());
    auto s = ui::FrameworkElement::Neu<GruppenSeite>(&z);
    int meldungen = 0;
    auto abo = s->Geaendert().Abonniere([&](AssistentSeite&) { ++meldungen; });
    ZeileVon(*s, 1).ordner->SetText(u"x");
    ZeileVon(*s, 1).ordner->SetText(f.text);
    EXPECT_EQ(z.Wahl.Gruppen[1].Ordner, f.ordner);
    EXPECT_EQ(z.Wahl.Gruppen[1].Name, "Gerichtsfälle");
    EXPECT_EQ(z.Wahl.Gruppen[0], (Gruppe{"Steuern", {}}));
    EXPECT_EQ(meldungen, 2);
  }

  WahlZustand z(nullptr, Wahl());
  auto s = ui::FrameworkElement::Neu<GruppenSeite>(&z);
  ZeileVon(*s, 0).name->SetText(u"  Steuern 2026 ");
  EXPECT_EQ(z.Wahl.Gruppen[0].Name, "  Steuern 2026 ");
  EXPECT_EQ(s->Fehler(), std::nullopt);
  ZeileVon(*s, 0).name->SetText(u"gerichtsfälle");
  EXPECT_EQ(s->Fehler(), "Gruppe „Gerichtsfälle“: Eine Gruppe „gerichtsfälle“ gibt es schon.");
  ZeileVon(*s, 0).name->SetText(u"");
  EXPECT_EQ(s->Fehler(), "Gruppe „“: Bitte einen Namen für die Gruppe eingeben.");
  ZeileVon(*s, 0).name->SetText(u"Steuern");
  ZeileVon(*s, 1).ordner->SetText(u"relativ/ordner");
  EXPECT_EQ(s->Fehler(),
            "Gruppe „Gerichtsfälle“: Bitte einen vollständigen Pfad angeben (etwa D:\\Akten\\Ablage oder "
            "/daten/ablage).");
  ZeileVon(*s, 1).ordner->SetText(u"/srv/post\u0001");
  EXPECT_EQ(s->Fehler(), "Gruppe „Gerichtsfälle“: Der Pfad ist ungültig: Der Pfad enthält ein Steuerzeichen.");
}

TEST(GruppenSeite, HinzufuegenUndEntfernenBauenNeu) {
  WahlZustand z(nullptr, Wahl());
  auto s = ui::FrameworkElement::Neu<GruppenSeite>(&z);
  int meldungen = 0;
  auto abo = s->Geaendert().Abonniere([&](AssistentSeite&) { ++meldungen; });
  Hinzufuegen(*s)->Klicke();
  ASSERT_EQ(z.Wahl.Gruppen.size(), 3u);
  EXPECT_EQ(z.Wahl.Gruppen[2], (Gruppe{"", {}}));
  ASSERT_EQ(s->Reihen().Children().Count(), 3);
  EXPECT_EQ(Text(*ZeileVon(*s, 2).name), "");
  EXPECT_EQ(s->Fehler(), "Gruppe „“: Bitte einen Namen für die Gruppe eingeben.");
  ZeileVon(*s, 2).name->SetText(u"Miete");
  EXPECT_EQ(z.Wahl.Gruppen[2].Name, "Miete");
  EXPECT_EQ(s->Fehler(), std::nullopt);

  // Removing the first row moves the others up; their boxes now edit their new places.
  ZeileVon(*s, 0).entfernen->Klicke();
  EXPECT_EQ(z.Wahl.Gruppen, (std::vector<Gruppe>{{"Gerichtsfälle", {}}, {"Miete", {}}}));
  ASSERT_EQ(s->Reihen().Children().Count(), 2);
  EXPECT_EQ(Text(*ZeileVon(*s, 1).name), "Miete");
  ZeileVon(*s, 1).ordner->SetText(u"/srv/miete");
  EXPECT_EQ(z.Wahl.Gruppen[1], (Gruppe{"Miete", {"/srv/miete"}}));
  EXPECT_EQ(z.Wahl.Gruppen[0], (Gruppe{"Gerichtsfälle", {}}));
  ZeileVon(*s, 0).entfernen->Klicke();
  ZeileVon(*s, 0).entfernen->Klicke();
  EXPECT_TRUE(z.Wahl.Gruppen.empty());
  EXPECT_EQ(s->Reihen().Children().Count(), 0);
  EXPECT_EQ(s->Fehler(), std::nullopt);
  EXPECT_EQ(meldungen, 6);
}

TEST(GruppenSeite, AendereErsetztNurEinenEintrag) {
  WahlZustand z(nullptr, Wahl());
  auto s = ui::FrameworkElement::Neu<GruppenSeite>(&z);
  const auto* ordnerVorher = &z.Wahl.Gruppen[0];
  s->Aendere(1, [](const Gruppe& g) { return Gruppe{g.Name + " alt", {"/srv/alt"}}; });
  EXPECT_EQ(z.Wahl.Gruppen, (std::vector<Gruppe>{{"Steuern", {}}, {"Gerichtsfälle alt", {"/srv/alt"}}}));
  (void)ordnerVorher;
  // Rows stay until an add or remove.
  EXPECT_EQ(Text(*ZeileVon(*s, 1).name), "Gerichtsfälle");
  s->Zeilen();
  EXPECT_EQ(Text(*ZeileVon(*s, 1).name), "Gerichtsfälle alt");
  EXPECT_EQ(Text(*ZeileVon(*s, 1).ordner), "/srv/alt");
  const Installationswahl vorher = z.Wahl;
  EXPECT_THROW(s->Aendere(2, [](const Gruppe& g) { return g; }), basis::BereichFehler);
  EXPECT_THROW(s->Aendere(-1, [](const Gruppe& g) { return g; }), basis::BereichFehler);
  EXPECT_THROW(s->Aendere(0, nullptr), basis::ArgumentNullFehler);
  EXPECT_EQ(z.Wahl, vorher);
}

// Typing changes the choice and leaves the rows and the keyboard focus where they are.
TEST(GruppenSeite, TippenBehaeltZeileUndFokus) {
  WahlZustand z(nullptr, Wahl());
  auto s = ui::FrameworkElement::Neu<GruppenSeite>(&z);
  test::Seitenfenster f(s);
  const Zeile vorher = ZeileVon(*s, 1);
  ASSERT_TRUE(vorher.ordner->Focus());
  f.Tippe(U"/srv/gericht; /srv/scan");
  EXPECT_EQ(z.Wahl.Gruppen[1].Ordner, (std::vector<std::string>{"/srv/gericht", "/srv/scan"}));
  const Zeile nachher = ZeileVon(*s, 1);
  EXPECT_EQ(nachher.reihe, vorher.reihe);
  EXPECT_EQ(nachher.ordner, vorher.ordner);
  EXPECT_TRUE(vorher.ordner->IsFocused());
}

TEST(GruppenSeite, ZweihundertGruppen) {
#ifdef _WIN32
  GTEST_SKIP() << "Die Eingangsordner dieser Probe sind POSIX-Pfade.";
#endif
  Installationswahl w = Wahl();
  w.Gruppen.clear();
  for (int i = 1; i <= 200; ++i)
    w.Gruppen.push_back({"Gruppe " + std::to_string(i), {"/srv/eingang/" + std::to_string(i)}});
  WahlZustand z(nullptr, w);
  auto s = ui::FrameworkElement::Neu<GruppenSeite>(&z);
  ASSERT_EQ(s->Reihen().Children().Count(), 200);
  EXPECT_EQ(s->Fehler(), std::nullopt);
  ZeileVon(*s, 199).ordner->SetText(u"/srv/eingang/1/neu");
  EXPECT_EQ(s->Fehler(),
            "Gruppe „Gruppe 200“: Der Ordner überschneidet sich mit dem Eingangsordner /srv/eingang/1 der "
            "Gruppe „Gruppe 1“.");
  Hinzufuegen(*s)->Klicke();
  EXPECT_EQ(s->Reihen().Children().Count(), 201);
  EXPECT_EQ(Text(*ZeileVon(*s, 200).name), "");
}

// A folder picker that answers once the test lets it.
class Probewahl : public ui::IDateiauswahl {
public:
  std::vector<std::shared_ptr<const ui::Ordner>> WaehleOrdnerAsync(const ui::OrdnerOptionen& o,
                                                                   const basis::Abbruch&) override {
    std::unique_lock s(m_);
    titel_.push_back(o.Titel.value_or(u""));
    start_.push_back(o.Startpfad.value_or(u"?"));
    cv_.notify_all();
    cv_.wait(s, [&] { return frei_ > 0; });
    --frei_;
    std::vector<std::shared_ptr<const ui::Ordner>> ordner;
    if (antwort_) ordner.push_back(std::make_shared<ui::Pfadordner>(*antwort_));
    ++zurueck_;
    cv_.notify_all();
    return ordner;
  }
  void Gib(std::optional<std::u16string> a) {
    std::lock_guard s(m_);
    antwort_ = std::move(a);
    ++frei_;
    cv_.notify_all();
  }
  bool WarteAufRueckkehr(int n) {
    std::unique_lock s(m_);
    return cv_.wait_for(s, std::chrono::seconds(10), [&] { return zurueck_ >= n; });
  }
  std::vector<std::u16string> Titel() {
    std::lock_guard s(m_);
    return titel_;
  }
  std::vector<std::u16string> Start() {
    std::lock_guard s(m_);
    return start_;
  }

private:
  std::mutex m_;
  std::condition_variable cv_;
  std::optional<std::u16string> antwort_;
  int frei_ = 0, zurueck_ = 0;
  std::vector<std::u16string> titel_, start_;
};

// A picked folder stands alone in an empty box and is appended with "; " to a filled one; a
// cancel changes nothing; an answer for a row removed meanwhile goes nowhere.
TEST(GruppenSeite, EingangsordnerWaehlen) {
#ifdef _WIN32
  GTEST_SKIP() << "Die Eingangsordner dieser Probe sind POSIX-Pfade.";
#endif
  auto d = ui::Dispatcher::Erzeuge();
  {
    ui::test::Hostfenster h;
    h.Zeige();
    Probewahl wahl;
    h.Eingabe().SetzeDateiauswahl(&wahl);
    WahlZustand z(h.Fenster.get(), Wahl());
    auto s = ui::FrameworkElement::Neu<GruppenSeite>(&z);
    int antworten = 0;

    const Zeile steuern = ZeileVon(*s, 0);
    steuern.name->SetText(u"Steuern 2026");
    steuern.waehlen->Klicke();
    wahl.Gib(u"/srv/post/steuern");
    ASSERT_TRUE(wahl.WarteAufRueckkehr(++antworten));
    ASSERT_TRUE(PumpeBis(*d, [&] { return !z.Wahl.Gruppen[0].Ordner.empty(); }));
    EXPECT_EQ(Text(*steuern.ordner), "/srv/post/steuern");
    EXPECT_EQ(z.Wahl.Gruppen[0].Ordner, std::vector<std::string>{"/srv/post/steuern"});

    steuern.waehlen->Klicke();
    wahl.Gib(u"/srv/scan");
    ASSERT_TRUE(wahl.WarteAufRueckkehr(++antworten));
    ASSERT_TRUE(PumpeBis(*d, [&] { return z.Wahl.Gruppen[0].Ordner.size() == 2; }));
    EXPECT_EQ(Text(*steuern.ordner), "/srv/post/steuern; /srv/scan");
    EXPECT_EQ(z.Wahl.Gruppen[0].Ordner, (std::vector<std::string>{"/srv/post/steuern", "/srv/scan"}));
    EXPECT_EQ(wahl.Titel(), (std::vector<std::u16string>{u"Eingangsordner für „Steuern 2026“",
                                                         u"Eingangsordner für „Steuern 2026“"}));
    EXPECT_EQ(wahl.Start(), (std::vector<std::u16string>{u"", u""}));

    // Cancelled.
    const Installationswahl vorher = z.Wahl;
    steuern.waehlen->Klicke();
    wahl.Gib(std::nullopt);
    ASSERT_TRUE(wahl.WarteAufRueckkehr(++antworten));
    for (int i = 0; i < 20; ++i) d->Abarbeiten();
    EXPECT_EQ(z.Wahl, vorher);

    // The second row asks, then the first row is removed while the dialog is open: the
    // answer must not land in the group that moved into row 0.
    ZeileVon(*s, 1).waehlen->Klicke();
    ZeileVon(*s, 0).entfernen->Klicke();
    ASSERT_EQ(z.Wahl.Gruppen.size(), 1u);
    wahl.Gib(u"/srv/spaet");
    ASSERT_TRUE(wahl.WarteAufRueckkehr(++antworten));
    for (int i = 0; i < 50; ++i) {
      d->Abarbeiten();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(z.Wahl.Gruppen, (std::vector<Gruppe>{{"Gerichtsfälle", {}}}));
    h.Eingabe().SetzeDateiauswahl(nullptr);
    h.Fenster->Close();
  }
  d->Dispose();
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard

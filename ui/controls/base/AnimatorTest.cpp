// The animator on a fake clock: the frame ticks come from the input manager with chosen
// times. Progress, retargeting, parking, level 5, stopping, subtree removal, dying elements
// and managers, the mixes and the errors.
#include "ui/controls/base/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "basis/Allokationen.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Interpolationen.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;
namespace zaehler = basis::allokationen;

// Uebernimm divides the count by 10,000 to get milliseconds, so 830,000 is 83 ms.
constexpr Zeitspanne Ms83{830'000};
const Color Rot{255, 255, 0, 0};
const Color Blau{255, 0, 0, 255};

// Every call makes a new brush object. Tests can so tell "the same colour" (FarbeVon) from "the
// same object" (comparing the pointers).
Pinsel Voll(Color c) { return std::make_shared<SolidColorBrush>(c); }
// A missing brush or one that is not solid gives the default colour, so a wrong brush shows up as
// a failed comparison and not as a null access.
Color FarbeVon(const Pinsel& p) {
  const auto* s = dynamic_cast<const SolidColorBrush*>(p.get());
  return s ? s->Color() : Color{};
}

// A window without a host: a root with its input manager, and a border below it.
struct Fenster {
  // The member order matters: the manager is built from the root, so the root is declared first
  // and, as members die in reverse, outlives the manager. The body runs after all members exist,
  // so the border is ready to be added.
  Fenster() { wurzel->AddVisualChild(rand); }
  std::shared_ptr<test::Knoten> wurzel = test::Knoten::Neu();
  std::unique_ptr<EingabeVerwaltung> m = std::make_unique<EingabeVerwaltung>(wurzel.get());
  std::shared_ptr<Border> rand = FrameworkElement::Neu<Border>();
};

// Starte takes a transition by address but the run stores a copy, so one shared object serves all
// tests here.
const Uebergang<Pinsel> Pinselweg(Ms83, &Interpolationen::Pinselmischung);
const Uebergang<double> Zahlweg(Ms83, &Interpolationen::Zahl);

// Creates the store if there is none, so a check for an empty list also holds on an element that
// never ran an animation.
Animator::Laeufe& LaeufeVon(UIElement& e) { return Animator::LaeufeVon(e); }

TEST(Uebergang, DauerZwischenNullUndEinerMinute) {
  // Both ends are allowed: 600,000,000 ticks at 10,000 per millisecond are exactly 60 seconds, and
  // one tick more is refused, as is one below zero.
  const struct {
    std::int64_t Ticks;
    bool Gut;
  } faelle[] = {{0, true}, {600'000'000, true}, {-1, false}, {600'000'001, false}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Ticks);
    const std::string text =
        ErwarteFehler<std::exception>([&] { Uebergang<double>(Zeitspanne{f.Ticks}, &Interpolationen::Zahl); });
    EXPECT_EQ(text, f.Gut ? "kein Fehler" : "Die Dauer muss zwischen 0 und 00:01:00 liegen. (Parameter „dauer“)");
  }
  EXPECT_THROW(Uebergang<double>(Ms83, nullptr), basis::ArgumentNullFehler);
  EXPECT_EQ(Uebergang<double>(Ms83, &Interpolationen::Zahl).Beschleunigung(), &Beschleunigungen::Linear);
  // Cubic ease-out: 1 - (1 - 0.5)^3 = 1 - 0.125 = 0.875.
  EXPECT_DOUBLE_EQ(Beschleunigungen::KubischAus(0.5), 0.875);
}

// Colours are weighted by their alpha. In the first case white has alpha 0 and adds nothing, so
// the result stays black while alpha falls to 127.5, rounded to 128. In the last one alpha is 200
// * 0.01 = 2 and the colour is kept in full. Progress outside 0 to 1 is held at the ends, NaN
// counts as the start, and two fully transparent colours give all zeros although there is no alpha
// to divide by.
TEST(Interpolationen, MischeVormultipliziert) {
  const struct {
    Color A, B;
    double T;
    Color Erwartet;
  } faelle[] = {
      {{255, 0, 0, 0}, {0, 255, 255, 255}, 0.5, {128, 0, 0, 0}},  // fades without drifting to white
      {Rot, Blau, 0.5, {255, 128, 0, 128}},
      {Rot, Blau, NAN, Rot},
      {Rot, Blau, -3, Rot},
      {Rot, Blau, 7, Blau},
      {{0, 0, 0, 0}, {0, 9, 9, 9}, 0.5, {0, 0, 0, 0}},
      {{0, 10, 200, 30}, {200, 10, 200, 30}, 0.01, {2, 10, 200, 30}},  // fading in keeps the colour
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.T);
    EXPECT_EQ(Interpolationen::Mische(f.A, f.B, f.T), f.Erwartet);
  }
}

TEST(Interpolationen, MischePinselOhneUndMitVerlauf) {
  EXPECT_EQ(Interpolationen::MischePinsel(nullptr, nullptr, 0.5, nullptr), nullptr);
  const Pinsel rot = Voll(Rot);
  // A missing brush acts as the other brush's colour at alpha 0, so only alpha moves: 255 * 0.25 =
  // 63.75 gives 64, and the way back 255 * 0.75 = 191.25 gives 191.
  EXPECT_EQ(FarbeVon(Interpolationen::MischePinsel(nullptr, rot, 0.25, nullptr)), (Color{64, 255, 0, 0}));
  EXPECT_EQ(FarbeVon(Interpolationen::MischePinsel(rot, nullptr, 0.25, nullptr)), (Color{191, 255, 0, 0}));
  const GradientStop stufen[] = {{0, Rot}, {1, Blau}};
  const Pinsel verlauf = std::make_shared<LinearGradientBrush>(stufen, Point{0, 0}, Point{1, 0});
  // A solid brush and a gradient have no common mix. The result is one of the two objects,
  // switching at exactly 0.5.
  EXPECT_EQ(Interpolationen::MischePinsel(rot, verlauf, 0.49, nullptr), rot);
  EXPECT_EQ(Interpolationen::MischePinsel(rot, verlauf, 0.5, nullptr), verlauf);
  EXPECT_EQ(Interpolationen::MischePinsel(rot, verlauf, 1, nullptr), verlauf);
  // Each side is mixed on its own: 0 to 10 gives 5, 2 stays 2, 4 to 0 gives 2 and 8 to 0 gives 4.
  const Thickness r = Interpolationen::Randmischung({0, 2, 4, 8}, {10, 2, 0, 0}, 0.5);
  EXPECT_EQ(r, (Thickness{5, 2, 2, 4}));
}

// The buffer hands out its two brushes in turn, so a frame does not recolour the object the
// element is showing. Schritt calls Meide with the shown brush before each mix for the same
// reason.
TEST(PinselPuffer, WechseltUndMeidetDenGezeigten) {
  PinselPuffer p;
  for (const auto* b : {p.Erster().get(), p.Zweiter().get(), p.Startpinsel().get()}) {
    EXPECT_TRUE(b->Veraenderlich());
    EXPECT_EQ(b->Color(), Color{});
  }
  const auto* a = p.Zwischen(Rot).get();
  const auto* b = p.Zwischen(Blau).get();
  EXPECT_EQ(a, p.Erster().get());
  EXPECT_EQ(b, p.Zweiter().get());
  // The second brush was handed out last, so the first would be next. Avoiding the first makes the
  // second come again.
  p.Meide(p.Erster().get());
  EXPECT_EQ(p.Zwischen(Rot).get(), p.Zweiter().get());
  // A brush of the buffer becomes the start brush; other changeable ones a fixed copy.
  EXPECT_EQ(p.FestAnfang(p.Erster()), p.Startpinsel());
  // The first brush was last coloured red, by the first Zwischen call, and the start brush has
  // taken over that colour. The start thus stays fixed when the first brush is recoloured for a
  // later frame.
  EXPECT_EQ(p.Startpinsel()->Color(), Rot);
  const Pinsel fremd = SolidColorBrush::Veraenderliche(Blau);
  const Pinsel kopie = p.FestAnfang(fremd);
  EXPECT_NE(kopie, fremd);
  EXPECT_FALSE(static_cast<const SolidColorBrush&>(*kopie).Veraenderlich());
  const Pinsel fest = Voll(Rot);
  EXPECT_EQ(p.FestAnfang(fest), fest);
  EXPECT_EQ(PinselPuffer::FestZiel(fest), fest);
  // A target that could still change is copied, since a run must end on the colour it was given.
  // The fixed brush above is passed through as the same object, which lets a finished run show the
  // caller's own brush.
  EXPECT_NE(PinselPuffer::FestZiel(fremd), fremd);
}

TEST(Animator, Fehler) {
  Fenster f;
  Border* b = f.rand.get();
  // Animiere checks element and property itself, because it reads the present value before it
  // hands over to Starte. A missing transition is found only in Starte.
  EXPECT_THROW(Animator::Animiere<double>(nullptr, Visual::OpacityProperty, 0.5, &Zahlweg, Vorrang::Lokal),
               basis::ArgumentNullFehler);
  EXPECT_THROW(Animator::Animiere<double>(b, nullptr, 0.5, &Zahlweg, Vorrang::Lokal), basis::ArgumentNullFehler);
  EXPECT_EQ(ErwarteFehler<std::exception>(
                [&] { Animator::Animiere<double>(b, Visual::OpacityProperty, 0.5, nullptr, Vorrang::Lokal); }),
            "Der Wert darf nicht fehlen. (Parameter „uebergang“)");
  // The property is a bool, so a mix of its own is needed merely to form a valid transition. The
  // read-only check throws before any run is made.
  const Uebergang<bool> schalter(Ms83, [](const bool& a, const bool& z, double t) { return t < 0.5 ? a : z; });
  EXPECT_EQ(ErwarteFehler<std::exception>([&] {
              Animator::Animiere<bool>(b, UIElement::IsPointerOverProperty, true, &schalter, Vorrang::Lokal);
            }),
            "UIElement.IsPointerOver ist nur lesbar und kann nicht animiert werden. (Parameter „eigenschaft“)");
  // 0 and 1 lie below Theme and 7 lies above Lokal. The loop further down takes the two ends of
  // the range, which are both allowed.
  for (int stufe : {0, 1, 7}) {
    SCOPED_TRACE(stufe);
    EXPECT_EQ(ErwarteFehler<std::exception>([&] {
                Animator::Animiere<double>(b, Visual::OpacityProperty, 0.5, &Zahlweg, static_cast<Vorrang>(stufe));
              }),
              "Animierbar sind die Stufen Theme bis Lokal. (Parameter „stufe“)");
  }
  for (Vorrang stufe : {Vorrang::Theme, Vorrang::Lokal})
    EXPECT_NO_THROW(Animator::Animiere<double>(b, Visual::OpacityProperty, 0.5, &Zahlweg, stufe));
  EXPECT_THROW(Animator::Stoppe(nullptr, Visual::OpacityProperty), basis::ArgumentNullFehler);
  EXPECT_THROW(Animator::Stoppe(b, nullptr), basis::ArgumentNullFehler);
}

TEST(Animator, OhneFensterOderDauerSofort) {
  auto frei = FrameworkElement::Neu<Border>();
  // The border has no root with a manager, so there is nothing to tick a run and the target is
  // written within the call.
  Animator::Animiere<double>(frei.get(), Visual::OpacityProperty, 0.25, &Zahlweg, Vorrang::Lokal);
  EXPECT_EQ(frei->Opacity(), 0.25);
  // The 0.5 at level 5 covers the local 0.25. Clearing that level instead of writing 0.75 lets
  // 0.25 show again.
  frei->SetValue(Visual::OpacityProperty, 0.5, Vorrang::Animation);
  Animator::Animiere<double>(frei.get(), Visual::OpacityProperty, 0.75, &Zahlweg, Vorrang::Animation);
  EXPECT_EQ(frei->Opacity(), 0.25) << "level 5 is cleared, not written";

  Fenster f;
  // Here there is a manager, but a zero duration takes the same direct path, so no tick
  // participant is registered.
  const Uebergang<double> null(Zeitspanne{0}, &Interpolationen::Zahl);
  Animator::Animiere<double>(f.rand.get(), Visual::OpacityProperty, 0.3, &null, Vorrang::Lokal);
  EXPECT_EQ(f.rand->Opacity(), 0.3);
  EXPECT_EQ(f.m->TaktTeilnehmerZahl(), 0);
}

// Each frame of an 83 ms fade shows the mix at its progress; the first frame at or past
// 83 ms shows the exact target.
TEST(Animator, PinselblendeJeBildUndExaktesZiel) {
  Fenster f;
  f.rand->SetBackground(Voll(Rot));
  const Pinsel blau = Voll(Blau);
  Animator::Animiere(f.rand.get(), Border::BackgroundProperty, blau, &Pinselweg, Vorrang::Lokal);
  ASSERT_EQ(f.m->TaktTeilnehmerZahl(), 1);
  EXPECT_EQ(FarbeVon(f.rand->Background()), Rot) << "nothing moves before the first frame";
  const std::int64_t start = 5000;
  // Frames fall at 0, 16, 32, 48, 64, 80 and 96 ms after the first tick. 80 is still a mix at
  // 80/83, and 96 is the first frame past the end, where Takt reports that nothing is left to
  // tick.
  for (std::int64_t ms = 0; ms <= 96; ms += 16) {
    SCOPED_TRACE(ms);
    const bool weiter = f.m->Takt(start + ms);
    if (ms < 83) {
      EXPECT_TRUE(weiter);
      EXPECT_EQ(FarbeVon(f.rand->Background()), Interpolationen::Mische(Rot, Blau, ms / 83.0));
      if (ms > 0) {
        EXPECT_TRUE(static_cast<const SolidColorBrush&>(*f.rand->Background()).Veraenderlich());
      }
    } else {
      EXPECT_FALSE(weiter);
      // The last step writes the stored target without mixing. Because Voll makes a fixed brush,
      // the run kept that object and not a copy.
      EXPECT_EQ(f.rand->Background(), blau) << "the target object itself";
      break;
    }
  }
  EXPECT_TRUE(LaeufeVon(*f.rand).Animationen.empty());
  ASSERT_EQ(LaeufeVon(*f.rand).Laufablage.size(), 1u);
  // The cast is valid because the only run started here is one for a brush property.
  const auto& geparkt = static_cast<const Animator::Lauf<Pinsel>&>(*LaeufeVon(*f.rand).Laufablage[0]);
  EXPECT_EQ(geparkt.Von(), nullptr) << "parked runs hold no values";
  EXPECT_EQ(geparkt.Nach(), nullptr);
}

TEST(Animator, GleichesZielBehaeltFortschrittNeuesStartetVomSchirm) {
  Fenster f;
  f.rand->SetBackground(Voll(Rot));
  Animator::Animiere(f.rand.get(), Border::BackgroundProperty, Voll(Blau), &Pinselweg, Vorrang::Lokal);
  f.m->Takt(100);
  // 32 ms into the run, so the screen shows neither end of the fade when the next starts arrive.
  f.m->Takt(132);
  const auto lauf = LaeufeVon(*f.rand).Animationen.at(0);
  const std::int32_t generation = lauf->Generation();
  // A new brush object of the colour already targeted leaves the run alone.
  Animator::Animiere(f.rand.get(), Border::BackgroundProperty, Voll(Blau), &Pinselweg, Vorrang::Lokal);
  // Solid brushes are compared by colour, so Starte returns before Setze and Beginne. Otherwise a
  // caller repeating the same target would restart the fade each time.
  EXPECT_EQ(lauf->Generation(), generation);
  EXPECT_EQ(lauf->Startzeit(), 100);

  // Kept as a colour and not as a brush, since the shown brush belongs to the buffer and may be
  // recoloured by later frames.
  const Color geschirm = FarbeVon(f.rand->Background());
  const Color gruen{255, 0, 200, 0};
  Animator::Animiere(f.rand.get(), Border::BackgroundProperty, Voll(gruen), &Pinselweg, Vorrang::Lokal);
  EXPECT_EQ(lauf->Generation(), generation + 1);
  // Beginne puts the start time back to -1 until a tick sets it. The tick at 140 becomes the new
  // zero, so the one 41 ms later is at 41/83.
  EXPECT_EQ(lauf->Startzeit(), -1);
  ASSERT_EQ(LaeufeVon(*f.rand).Animationen.size(), 1u);
  f.m->Takt(140);
  EXPECT_EQ(FarbeVon(f.rand->Background()), geschirm) << "the first frame after the retarget is progress 0";
  f.m->Takt(140 + 41);
  EXPECT_EQ(FarbeVon(f.rand->Background()), Interpolationen::Mische(geschirm, gruen, 41 / 83.0));

  // The value on screen as new target: the run ends and the value is written at once.
  const Pinsel jetzt = Voll(FarbeVon(f.rand->Background()));
  // Start and target have the same colour, so there is nothing left to move. The run leaves the
  // list and the manager first, and only then is the new brush written.
  Animator::Animiere(f.rand.get(), Border::BackgroundProperty, jetzt, &Pinselweg, Vorrang::Lokal);
  EXPECT_EQ(f.rand->Background(), jetzt);
  EXPECT_TRUE(LaeufeVon(*f.rand).Animationen.empty());
  EXPECT_EQ(f.m->TaktTeilnehmerZahl(), 0);
}

TEST(Animator, StufeFuenfRaeumtStoppeUndEntfernenBehaltenSonst) {
  for (Vorrang stufe : {Vorrang::Theme, Vorrang::Trigger, Vorrang::Animation, Vorrang::Lokal}) {
    SCOPED_TRACE(static_cast<int>(stufe));
    // The three ways a run can end: 0 stops it by call, 1 removes the element from the tree, 2
    // lets it reach its time, with the tick at 123 lying 123 ms after the start.
    for (int art = 0; art < 3; ++art) {
      Fenster f;
      f.rand->SetValue(Visual::OpacityProperty, 1.0, Vorrang::Style);
      Animator::Animiere<double>(f.rand.get(), Visual::OpacityProperty, 0.0, &Zahlweg, stufe);
      f.m->Takt(0);
      f.m->Takt(40);
      const double mitte = 1 - 40 / 83.0;
      // Above the style value only while the level is above it.
      const double erwartetLaufend = stufe > Vorrang::Style ? mitte : 1.0;
      EXPECT_DOUBLE_EQ(f.rand->Opacity(), erwartetLaufend);
      if (art == 0) {
        EXPECT_TRUE(Animator::Stoppe(f.rand.get(), Visual::OpacityProperty));
        EXPECT_FALSE(Animator::Stoppe(f.rand.get(), Visual::OpacityProperty));
      } else if (art == 1) {
        f.wurzel->RemoveVisualChild(f.rand.get());
      } else {
        f.m->Takt(123);
      }
      EXPECT_EQ(f.m->TaktTeilnehmerZahl(), 0);
      // A run cut short leaves its last mix at its level, while one that reached its time leaves
      // the target 0. Only at level 5 is the value taken away, which uncovers the style's 1.0.
      const double ende = art == 2 ? 0.0 : mitte;
      if (stufe == Vorrang::Animation)
        EXPECT_EQ(f.rand->Opacity(), 1.0) << "level 5 is cleared";
      else
        EXPECT_DOUBLE_EQ(f.rand->Opacity(), stufe > Vorrang::Style ? ende : 1.0);
      EXPECT_EQ(LaeufeVon(*f.rand).Laufablage.size(), art == 2 ? 1u : 0u) << "only finished runs are parked";
    }
  }
}

// Two properties at four levels make eight runs and the border brush adds a ninth. Each pair of
// property and level occurs once, so no start can take a parked run and each one adds its own.
TEST(Animator, NeunFertigeLassenAchtGeparkt) {
  Fenster f;
  const VarnekProperty<double>* o = Visual::OpacityProperty;
  const VarnekProperty<Pinsel>* h = Border::BackgroundProperty;
  std::int64_t zeit = 0;
  std::vector<const Animator::Lauf<>*> reihe;
  const auto fertig = [&](auto&& start) {
    start();
    // Read before the ticks, because finishing moves the run to the parking list. A new run is
    // appended, so it is the last entry.
    reihe.push_back(LaeufeVon(*f.rand).Animationen.back().get());
    f.m->Takt(zeit);
    // The first tick sets the start and this one lies 100 ms later, past the 83 ms, so two ticks
    // finish a run.
    f.m->Takt(zeit + 100);
    zeit += 1000;
  };
  for (Vorrang s : {Vorrang::Theme, Vorrang::Style, Vorrang::Trigger, Vorrang::Lokal}) {
    // Each level gets a different target. With a target equal to the present value Starte would
    // write it at once and no run would exist to be parked.
    fertig([&] { Animator::Animiere<double>(f.rand.get(), o, 0.5 - static_cast<int>(s) * 0.01, &Zahlweg, s); });
    fertig([&] {
      Animator::Animiere(f.rand.get(), h, Voll(Color{255, static_cast<std::uint8_t>(s), 0, 0}), &Pinselweg, s);
    });
  }
  fertig(
      [&] { Animator::Animiere(f.rand.get(), Border::BorderBrushProperty, Voll(Blau), &Pinselweg, Vorrang::Lokal); });
  const auto& ablage = LaeufeVon(*f.rand).Laufablage;
  ASSERT_EQ(ablage.size(), 8u);
  // The ninth run pushed out the one at index 0, so entry i of the parking list is start number i
  // + 1.
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(ablage[i].get(), reihe[i + 1]) << "the oldest went first";
}

TEST(Animator, WiederholtesSchwebenNutztGeparkteLaeufe) {
  Fenster f;
  const Pinsel hell = Voll(Color{255, 240, 240, 240});
  const Pinsel dunkel = Voll(Color{255, 40, 40, 40});
  f.rand->SetBackground(hell);
  std::int64_t zeit = 0;
  const Animator::Lauf<>* erster = nullptr;
  long allokationen = -1;
  for (int runde = 0; runde < 6; ++runde) {
    // The first two rounds may allocate: they create the run, its buffer and the lists' storage.
    // From the third round on, everything needed is already there.
    const bool messen = runde >= 2;
    zaehler::anforderungen = 0;
    zaehler::zaehlen = messen;
    Animator::Animiere(f.rand.get(), Border::BackgroundProperty, runde % 2 ? hell : dunkel, &Pinselweg, Vorrang::Lokal);
    const Animator::Lauf<>* lauf = LaeufeVon(*f.rand).Animationen.back().get();
    // Eight frames of 16 ms reach 112 ms after the first one, so the run has ended and is parked
    // before the next round begins.
    for (int bild = 0; bild < 8; ++bild) f.m->Takt(zeit += 16);
    zaehler::zaehlen = false;
    if (!erster) erster = lauf;
    EXPECT_EQ(lauf, erster) << "the parked run comes back";
    if (messen) allokationen = std::max(allokationen, zaehler::anforderungen.load());
  }
  EXPECT_EQ(allokationen, 0) << "a start from the parked run and its frames allocate nothing";
}

// A handler that starts a new animation from inside the run's own write finds that same run still
// listed. It is retargeted in place, so the manager neither loses it nor gets it twice.
TEST(Animator, HandlerLenktDenLaufUmDerIhnRuft) {
  Fenster f;
  int schritte = 0;
  auto abo = f.rand->Abonniere(Visual::OpacityProperty, [&](VarnekObject&, const double&, const double&) {
    // Only the first change retargets. Without the count, each later frame would call Animiere
    // from here again.
    if (++schritte == 1)
      Animator::Animiere<double>(f.rand.get(), Visual::OpacityProperty, 1.0, &Zahlweg, Vorrang::Lokal);
  });
  Animator::Animiere<double>(f.rand.get(), Visual::OpacityProperty, 0.0, &Zahlweg, Vorrang::Lokal);
  const auto lauf = LaeufeVon(*f.rand).Animationen.at(0);
  EXPECT_TRUE(f.m->Takt(0));
  EXPECT_TRUE(f.m->Takt(50)) << "retargeted inside its own step: it goes on";
  // Exactly one restart happened, as Beginne raises the number each time. The start time is open
  // again, so the tick at 60 is progress 0 and shows the value already on screen.
  EXPECT_EQ(lauf->Generation(), 1);
  EXPECT_EQ(static_cast<const Animator::Lauf<double>&>(*lauf).Nach(), 1.0);
  EXPECT_EQ(f.m->TaktTeilnehmerZahl(), 1);
  const double gezeigt = f.rand->Opacity();
  f.m->Takt(60);
  EXPECT_EQ(f.rand->Opacity(), gezeigt) << "restarted from the value on screen";
  f.m->Takt(60 + 83);
  EXPECT_EQ(f.rand->Opacity(), 1.0);
}

TEST(Animator, BeschleunigungOhneZahlHeisstZiel) {
  Fenster f;
  const Uebergang<double> kaputt(Ms83, &Interpolationen::Zahl,
                                 [](double) { return std::numeric_limits<double>::quiet_NaN(); });
  Animator::Animiere<double>(f.rand.get(), Visual::OpacityProperty, 0.0, &kaputt, Vorrang::Lokal);
  f.m->Takt(0);
  // An easing result that is not finite counts as 1, so even the first frame shows the target.
  // Whether the run is over depends on the elapsed time alone, which is why it still ticks at 10
  // ms.
  EXPECT_EQ(f.rand->Opacity(), 0.0);
  EXPECT_TRUE(f.m->Takt(10)) << "the run ends only when its time is up";
  EXPECT_FALSE(f.m->Takt(90));
}

TEST(Animator, FehlerImHandlerBeendetDenLauf) {
  Fenster f;
  test::TestSenke senke;
  auto abo = f.rand->Abonniere(Visual::OpacityProperty, [&](VarnekObject&, const double&, const double& neu) {
    // The first tick is at progress 0 with opacity 1 and passes. At 40 ms the value is about
    // 0.518, so the handler throws out of the run's own step.
    if (neu < 0.9) throw basis::OperationFehler("kaputt");
  });
  Animator::Animiere<double>(f.rand.get(), Visual::OpacityProperty, 0.0, &Zahlweg, Vorrang::Lokal);
  f.m->Takt(0);
  EXPECT_THROW(f.m->Takt(40), basis::OperationFehler);
  EXPECT_EQ(f.m->TaktTeilnehmerZahl(), 0);
  EXPECT_TRUE(LaeufeVon(*f.rand).Animationen.empty());
  // After an error Takt takes the run off the running list and out of the manager, then passes the
  // error on. It never gets to the parking step, so a later start makes a fresh run.
  EXPECT_TRUE(LaeufeVon(*f.rand).Laufablage.empty());
}

TEST(Animator, VerschwundenesElementEndetBeimNaechstenTakt) {
  Fenster f;
  Animator::Animiere<double>(f.rand.get(), Visual::OpacityProperty, 0.0, &Zahlweg, Vorrang::Lokal);
  EXPECT_TRUE(f.m->Takt(0));
  // Held weakly, so that the test itself does not keep the run alive and can see when the last
  // owner lets go.
  const std::weak_ptr<Animator::Lauf<>> lauf = LaeufeVon(*f.rand).Animationen.at(0);
  // What the element's end does to its store, while the manager still holds the run.
  f.rand->Animationsfach().reset();
  ASSERT_FALSE(lauf.expired());
  EXPECT_EQ(lauf.lock()->Element(), nullptr);
  // The tick finds no element, writes nothing and reports the end. The manager, the last owner
  // left, then drops the run.
  EXPECT_FALSE(f.m->Takt(16)) << "the element is gone";
  EXPECT_EQ(f.m->TaktTeilnehmerZahl(), 0);
  EXPECT_TRUE(lauf.expired());
}

TEST(Animator, EntfernenEndetDieLaeufeDesTeilbaums) {
  Fenster f;
  auto innen = FrameworkElement::Neu<Border>();
  f.rand->SetChild(innen);
  Animator::Animiere<double>(innen.get(), Visual::OpacityProperty, 0.0, &Zahlweg, Vorrang::Lokal);
  Animator::Animiere<double>(f.rand.get(), Visual::OpacityProperty, 0.0, &Zahlweg, Vorrang::Animation);
  EXPECT_EQ(f.m->TaktTeilnehmerZahl(), 2);
  f.m->Takt(0);
  f.m->Takt(20);
  // Only the outer border is removed. The inner one's run ends because the walk goes down the tree
  // from the removed element.
  f.wurzel->RemoveVisualChild(f.rand.get());
  EXPECT_EQ(f.m->TaktTeilnehmerZahl(), 0);
  // The two borders show both endings after 20 ms: at Lokal the mix of about 0.759 stays, at
  // Animation the value is cleared and the default 1 shows.
  EXPECT_NEAR(innen->Opacity(), 1 - 20 / 83.0, 1e-12) << "the last value stays at Lokal";
  EXPECT_EQ(f.rand->Opacity(), 1.0) << "level 5 is cleared";
  EXPECT_TRUE(LaeufeVon(*innen).Laufablage.empty()) << "ended runs are not parked";
}

TEST(Animator, EndendeVerwaltungLaesstKeinenVerweis) {
  Fenster f;
  Animator::Animiere<double>(f.rand.get(), Visual::OpacityProperty, 0.0, &Zahlweg, Vorrang::Lokal);
  const auto lauf = LaeufeVon(*f.rand).Animationen.at(0);
  // The manager dies before the run has ended. It must clear the run's raw pointer, or a later
  // Beende would deregister at a destroyed manager.
  f.m.reset();
  EXPECT_EQ(lauf->Verwaltung(), nullptr);
  // In another window the old run is replaced without touching the old manager.
  auto neu = test::Knoten::Neu();
  EingabeVerwaltung m2(neu.get());
  f.wurzel->RemoveVisualChild(f.rand.get());
  neu->AddVisualChild(f.rand);
  // The old run names no manager, so it does not match the new one and cannot be retargeted.
  // Starte drops it from the list and registers a new run, leaving one run with one tick
  // participant.
  Animator::Animiere<double>(f.rand.get(), Visual::OpacityProperty, 0.5, &Zahlweg, Vorrang::Lokal);
  EXPECT_EQ(m2.TaktTeilnehmerZahl(), 1);
  EXPECT_EQ(LaeufeVon(*f.rand).Animationen.size(), 1u);
}

}  // namespace
}  // namespace varnek::ui

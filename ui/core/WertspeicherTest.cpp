#include "ui/core/Wertspeicher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/VarnekObject.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

struct Rand {
  double Links = 0, Oben = 0, Rechts = 0, Unten = 0;
  std::string Text() const { return "Rand"; }
};
bool WertGleich(const Rand& a, const Rand& b) {
  return GleichDouble(a.Links, b.Links) && GleichDouble(a.Oben, b.Oben) && GleichDouble(a.Rechts, b.Rechts) &&
         GleichDouble(a.Unten, b.Unten);
}

enum class Ausrichtung : std::uint8_t { Links, Mitte, Rechts };
struct Pinsel {
  int farbe;
};  // no equality of its own: compared by identity

struct Ding : VarnekObject {
  VARNEK_TYP(Ding, VarnekObject)
};

// One kind of value per row: the default and three values different from each other.
template <typename T>
struct Art;
template <>
struct Art<bool> {
  static std::vector<bool> Werte() { return {false, true, false, true}; }
};
template <>
struct Art<Ausrichtung> {
  static std::vector<Ausrichtung> Werte() {
    return {Ausrichtung::Links, Ausrichtung::Mitte, Ausrichtung::Rechts, Ausrichtung::Mitte};
  }
};
template <>
struct Art<std::int32_t> {
  static std::vector<std::int32_t> Werte() { return {0, -7, 1 << 30, 12}; }
};
template <>
struct Art<char16_t> {
  static std::vector<char16_t> Werte() { return {u'\0', u'*', u'\u25CF', u'x'}; }
};
template <>
struct Art<double> {
  static std::vector<double> Werte() { return {0.0, std::nan(""), 2.5, -1e300}; }
};
template <>
struct Art<std::optional<std::int32_t>> {
  static std::vector<std::optional<std::int32_t>> Werte() { return {std::nullopt, 0, 5, std::nullopt}; }
};
template <>
struct Art<Rand> {
  static std::vector<Rand> Werte() {
    return {Rand{}, Rand{1, 2, 3, std::nan("")}, Rand{0, 0, 0, 1}, Rand{-0.0, 0, 0, 0}};
  }
};
template <>
struct Art<std::shared_ptr<const std::u16string>> {
  static std::vector<std::shared_ptr<const std::u16string>> Werte() {
    return {nullptr, std::make_shared<const std::u16string>(u"a"), std::make_shared<const std::u16string>(u"b"),
            nullptr};
  }
};
template <>
struct Art<std::shared_ptr<Pinsel>> {
  static std::vector<std::shared_ptr<Pinsel>> Werte() {
    return {nullptr, std::make_shared<Pinsel>(Pinsel{1}), std::make_shared<Pinsel>(Pinsel{1}),
            std::make_shared<Pinsel>(Pinsel{2})};
  }
};

int nummer = 0;

template <typename T>
class Vorrangtabelle : public ::testing::Test {};
using Arten = ::testing::Types<bool, Ausrichtung, std::int32_t, char16_t, double, std::optional<std::int32_t>, Rand,
                               std::shared_ptr<const std::u16string>, std::shared_ptr<Pinsel>>;
TYPED_TEST_SUITE(Vorrangtabelle, Arten);

// Sets every public level in a fixed mixed order and clears them again; after each step the
// highest set level must be in force and exactly the changes of the effective value notified.
TYPED_TEST(Vorrangtabelle, HoechsteGesetzteStufeGewinnt) {
  using T = TypeParam;
  const auto werte = Art<T>::Werte();
  auto* p =
      VarnekProperty<T>::template Register<Ding>("Wert" + std::to_string(nummer++), PropertyMetadata<T>(werte[0]));
  Ding d;
  int meldungen = 0;
  T gemeldetAlt{}, gemeldetNeu{};
  auto abo = d.Abonniere(p, [&](VarnekObject&, const T& alt, const T& neu) {
    ++meldungen;
    gemeldetAlt = alt;
    gemeldetNeu = neu;
  });
  EXPECT_TRUE(Gleich(d.GetValue(p), werte[0]));

  std::optional<T> stufen[7];
  auto wirksam = [&] {
    for (int s = 6; s >= 2; --s)
      if (stufen[s]) return *stufen[s];
    return werte[0];
  };
  const int folge[] = {3, 6, 2, 5, 4};
  int schritt = 0;
  auto pruefe = [&](auto aenderung) {
    const T vorher = wirksam();
    const int meldungenVorher = meldungen;
    aenderung();
    const T nachher = wirksam();
    EXPECT_TRUE(Gleich(d.GetValue(p), nachher)) << "Schritt " << schritt;
    const bool geaendert = !Gleich(vorher, nachher);
    EXPECT_EQ(meldungen - meldungenVorher, geaendert ? 1 : 0) << "Schritt " << schritt;
    if (geaendert) {
      EXPECT_TRUE(Gleich(gemeldetAlt, vorher));
      EXPECT_TRUE(Gleich(gemeldetNeu, nachher));
    }
    ++schritt;
  };
  for (int i = 0; i < 5; ++i) {
    const int s = folge[i];
    const T wert = werte[1 + (i % 3)];
    pruefe([&] {
      d.SetValue(p, wert, static_cast<Vorrang>(s));
      stufen[s] = wert;
    });
  }
  for (int s : {4, 6, 2, 5, 3}) {
    pruefe([&] {
      d.ClearValue(p, static_cast<Vorrang>(s));
      stufen[s].reset();
    });
    pruefe([&] { d.ClearValue(p, static_cast<Vorrang>(s)); });  // not set: nothing
  }
  EXPECT_TRUE(Gleich(d.GetValue(p), werte[0]));
  EXPECT_EQ(d.Speicher().size(), 1u) << "the store stays after its last level was cleared";
}

TEST(Wertgleichheit, WasAlsUnveraendertGilt) {
  EXPECT_TRUE(Gleich(std::nan(""), std::nan("")));
  EXPECT_TRUE(Gleich(0.0, -0.0));
  EXPECT_FALSE(Gleich(0.0, std::nan("")));
  EXPECT_TRUE(Gleich(Rand{std::nan(""), 0, 0, 0}, Rand{std::nan(""), -0.0, 0, 0}));
  EXPECT_FALSE(Gleich(Rand{1, 0, 0, 0}, Rand{0, 0, 0, 1}));
  EXPECT_FALSE(Gleich(std::optional<int>(), std::optional<int>(0)));
  EXPECT_TRUE(Gleich(std::optional<double>(std::nan("")), std::optional<double>(std::nan(""))));
  auto a = std::make_shared<const std::u16string>(u"gleich");
  auto b = std::make_shared<const std::u16string>(u"gleich");
  EXPECT_TRUE(Gleich(a, b)) << "texts compare by value";
  EXPECT_FALSE(Gleich(a, std::shared_ptr<const std::u16string>()));
  auto x = std::make_shared<Pinsel>(Pinsel{1});
  auto y = std::make_shared<Pinsel>(Pinsel{1});
  EXPECT_FALSE(Gleich(x, y)) << "without an equality of its own by identity";
  EXPECT_TRUE(Gleich(x, x));
  EXPECT_TRUE(Gleich(std::shared_ptr<Pinsel>(), std::shared_ptr<Pinsel>()));
}

TEST(Wertspeicher, GleicherReferenzwertBehaeltDasAlteObjekt) {
  using Text = std::shared_ptr<const std::u16string>;
  auto* p = VarnekProperty<Text>::Register<Ding>("Beschriftung");
  Ding d;
  auto erster = std::make_shared<const std::u16string>(u"OK");
  d.SetValue(p, erster);
  int meldungen = 0;
  auto abo = d.Abonniere(p, [&](VarnekObject&, const Text&, const Text&) { ++meldungen; });
  d.SetValue(p, std::make_shared<const std::u16string>(u"OK"));
  EXPECT_EQ(meldungen, 0);
  EXPECT_EQ(d.GetValue(p), erster);
}

TEST(Wertspeicher, BegrenzungLaeuftBeiJederNeuberechnung) {
  double obergrenze = 10;
  int aufrufe = 0;
  auto* p = VarnekProperty<double>::Register<Ding>(
      "Begrenzt", PropertyMetadata<double>(20).MitBegrenze([&](VarnekObject&, const double& x) {
        ++aufrufe;
        return std::min(x, obergrenze);
      }));
  Ding d;
  int meldungen = 0;
  auto abo = d.Abonniere(p, [&](VarnekObject&, const double&, const double&) { ++meldungen; });
  EXPECT_EQ(d.GetValue(p), 20) << "a new store shows its default uncoerced";
  d.SetValue(p, 50);
  EXPECT_EQ(d.GetValue(p), 10);
  EXPECT_EQ(meldungen, 1);
  d.SetValue(p, 70);
  EXPECT_EQ(meldungen, 1) << "the clamped value did not change";
  aufrufe = 0;
  d.SetValue(p, 3, Vorrang::Theme);
  EXPECT_EQ(aufrufe, 1) << "coerced again although a lower level changed";
  EXPECT_EQ(meldungen, 1);

  obergrenze = 5;
  d.CoerceValue(p);
  EXPECT_EQ(d.GetValue(p), 5);
  EXPECT_EQ(meldungen, 2);

  d.ClearValue(p, Vorrang::Lokal);
  d.ClearValue(p, Vorrang::Theme);
  EXPECT_EQ(d.GetValue(p), 20) << "the default is coerced only when the metadata asks";
  d.CoerceValue(p);
  EXPECT_EQ(d.GetValue(p), 20) << "a store without set levels is not coerced again";

  Ding ohne;
  d.CoerceValue(p);
  ohne.CoerceValue(p);
  EXPECT_TRUE(ohne.Speicher().empty()) << "coercion creates no store";
}

TEST(Wertspeicher, BegrenzterStandardErstNachDerErstenNeuberechnung) {
  auto* p = VarnekProperty<int>::Register<Ding>(
      "BegrenzterStandard", PropertyMetadata<int>(100)
                                .MitBegrenze([](VarnekObject&, const int& x) { return std::min(x, 10); })
                                .MitBegrenzeStandard());
  Ding d;
  auto abo = d.Abonniere(p, [](VarnekObject&, const int&, const int&) {});
  EXPECT_EQ(d.GetValue(p), 100);
  d.SetValue(p, 3);
  d.ClearValue(p, Vorrang::Lokal);
  EXPECT_EQ(d.GetValue(p), 10);
}

TEST(Wertspeicher, FehlerDerBegrenzungLaesstDenSpeicherUnveraendert) {
  auto* p = VarnekProperty<int>::Register<Ding>("Wirft",
                                                PropertyMetadata<int>(1).MitBegrenze([](VarnekObject&, const int& x) {
                                                  if (x < 0) throw std::runtime_error("negativ");
                                                  return x;
                                                }));
  Ding d;
  d.SetValue(p, 4, Vorrang::Style);
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { d.SetValue(p, -1); }), "negativ");
  auto* speicher = d.Finde(*p);
  ASSERT_TRUE(speicher);
  EXPECT_EQ(speicher->Maske, 1u << 3);
  EXPECT_EQ(speicher->Wert, 4);
  EXPECT_FALSE(d.HasLocalValue(p));
}

TEST(Wertspeicher, StufeUeber6IstEinIndexfehler) {
  auto* p = VarnekProperty<int>::Register<Ding>("Stufe7");
  Ding d;
  EXPECT_THROW(d.SetzeStufe(*p, 3, static_cast<Vorrang>(7), -1), basis::BereichFehler);
  EXPECT_EQ(d.Finde(*p)->Maske, 0);
  d.LoescheStufe(*p, static_cast<Vorrang>(7), -1);  // not set: nothing happens
}

TEST(Wertspeicher, TabelleBleibtNachIndexSortiert) {
  auto* a = VarnekProperty<int>::Register<Ding>("SortA");
  auto* b = VarnekProperty<int>::Register<Ding>("SortB");
  auto* c = VarnekProperty<int>::Register<Ding>("SortC");
  auto* ohne = VarnekProperty<int>::Register<Ding>("SortOhne");
  Ding d;
  d.SetValue(c, 1);
  d.SetValue(a, 1);
  d.SetValue(b, 1);
  const auto& tabelle = d.Speicher();
  ASSERT_EQ(tabelle.size(), 3u);
  EXPECT_EQ(tabelle[0]->Index, a->Index());
  EXPECT_EQ(tabelle[1]->Index, b->Index());
  EXPECT_EQ(tabelle[2]->Index, c->Index());
  EXPECT_EQ(d.Finde(*ohne), nullptr);
  EXPECT_EQ(VarnekObject::Suche(tabelle, ohne->Index()), ~3);
  EXPECT_EQ(VarnekObject::Suche(tabelle, a->Index() - 1), ~0);
}

}  // namespace
}  // namespace varnek::ui

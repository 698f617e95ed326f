#pragma once
// One property's values on one object: a slot per precedence level, the mask of set levels,
// the object's default and the cached effective value. Touched only on the owner thread.
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "basis/Fehler.h"
#include "ui/core/Vorrang.h"
#include "ui/core/Vorwaerts.h"
#include "ui/core/Wertgleichheit.h"

namespace varnek::ui {

template <>
class Wertspeicher<void> {
public:
  explicit Wertspeicher(std::int32_t index) : Index(index) {}
  virtual ~Wertspeicher() = default;
  Wertspeicher(const Wertspeicher&) = delete;
  Wertspeicher& operator=(const Wertspeicher&) = delete;

  bool Hat(std::uint8_t stufe) const noexcept { return stufe < 8 && (Maske >> stufe) & 1u; }
  bool Hat(Vorrang stufe) const noexcept { return Hat(static_cast<std::uint8_t>(stufe)); }
  // Removes the subscriber with this number; false when it is not there.
  virtual bool EntferneAbonnent(std::uint64_t nummer) = 0;

  const std::int32_t Index;
  std::uint8_t Maske = 0;
};

template <typename T>
class Wertspeicher final : public Wertspeicher<void> {
public:
  using Abonnent = std::function<void(VarnekObject&, const T&, const T&)>;
  struct Eintrag {
    std::uint64_t Nummer;
    Abonnent Rueckruf;
  };
  // Replaced whole on every change, so that a running notification keeps its list.
  using Abonnentenliste = std::shared_ptr<const std::vector<Eintrag>>;

  Wertspeicher(const VarnekProperty<T>& eigenschaft, const T& standard)
      : Wertspeicher<void>(eigenschaft.Index()), Standardwert(standard), Wert(standard), Eigenschaft(&eigenschaft) {}

  bool Setze(VarnekObject& objekt, std::uint8_t stufe, const T& wert, T& alt) {
    const std::uint8_t maske = static_cast<std::uint8_t>(Maske | (1u << (stufe & 7)));
    T neu = Berechne(objekt, maske, stufe, wert);
    if (stufe > 6) throw basis::BereichFehler("stufe");
    Stufen[stufe] = wert;
    Maske = maske;
    return Uebernimm(std::move(neu), alt);
  }

  bool Loesche(VarnekObject& objekt, std::uint8_t stufe, T& alt) {
    alt = Wert;
    if (!Hat(stufe)) return false;
    const std::uint8_t maske = static_cast<std::uint8_t>(Maske & ~(1u << stufe));
    T neu = Berechne(objekt, maske, stufe, T{});
    Stufen[stufe] = T{};
    Maske = maske;
    return Uebernimm(std::move(neu), alt);
  }

  // The effective value that `maske` would give, `wert` standing in for level `stufe`.
  T Berechne(VarnekObject& objekt, std::uint8_t maske, std::uint8_t stufe, const T& wert) const {
    const auto& begrenze = Eigenschaft->Metadaten().Begrenze;
    if (maske != 0) {
      const int oben = std::bit_width(static_cast<unsigned>(maske)) - 1;
      const T& kandidat = oben == stufe ? wert : Stufen[oben];
      return begrenze ? begrenze(objekt, kandidat) : kandidat;
    }
    if (begrenze && Eigenschaft->Metadaten().BegrenzeStandard) return begrenze(objekt, Standardwert);
    return Standardwert;
  }

  bool Uebernimm(T neu, T& alt) {
    alt = Wert;
    if (Gleich(neu, Wert)) return false;
    Wert = std::move(neu);
    return true;
  }

  bool BegrenzeNeu(VarnekObject& objekt, T& alt) {
    alt = Wert;
    if (Maske == 0) return false;
    const int oben = std::bit_width(static_cast<unsigned>(Maske)) - 1;
    const auto& begrenze = Eigenschaft->Metadaten().Begrenze;
    T neu = begrenze ? begrenze(objekt, Stufen[oben]) : Stufen[oben];
    return Uebernimm(std::move(neu), alt);
  }

  const T& Lies(std::uint8_t stufe) const {
    if (stufe > 6) throw basis::BereichFehler("stufe");
    return Stufen[stufe];
  }

  std::uint64_t HaengeAbonnent(Abonnent rueckruf) {
    auto neu = std::make_shared<std::vector<Eintrag>>();
    if (Abonnenten) {
      neu->reserve(Abonnenten->size() + 1);
      *neu = *Abonnenten;
    }
    const std::uint64_t nummer = ++naechsteNummer_;
    neu->push_back({nummer, std::move(rueckruf)});
    Abonnenten = std::move(neu);
    return nummer;
  }

  bool EntferneAbonnent(std::uint64_t nummer) override {
    if (!Abonnenten) return false;
    auto neu = std::make_shared<std::vector<Eintrag>>();
    bool gefunden = false;
    for (const auto& e : *Abonnenten) {
      if (e.Nummer == nummer && !gefunden)
        gefunden = true;
      else
        neu->push_back(e);
    }
    if (!gefunden) return false;
    Abonnenten = neu->empty() ? nullptr : Abonnentenliste(std::move(neu));
    return true;
  }

  T Standardwert;
  T Wert;
  const VarnekProperty<T>* Eigenschaft;
  Abonnentenliste Abonnenten;
  T Stufen[7] = {};

private:
  std::uint64_t naechsteNummer_ = 0;
};

}  // namespace varnek::ui

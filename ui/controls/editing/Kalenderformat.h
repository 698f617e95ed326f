#pragma once
// An immutable set of names, patterns and week rules that shows dates in one language and
// region. The toolkit formats every date through one of these; it never asks the system.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/editing/DatumZeit.h"
#include "ui/controls/editing/Kalendertexte.h"

namespace varnek::ui {

enum class Wochenzaehlung : std::uint8_t { Iso = 0, ErsterTag = 1, ViertageWoche = 2, VolleWoche = 3 };

class Kalenderformat {
public:
  // Absent texts and lists are none; the constructor checks them in a fixed order.
  using Text = std::optional<std::u16string>;
  using Namen = std::optional<std::vector<Text>>;

  static constexpr std::int32_t HoechstName = 32;
  static constexpr std::int32_t HoechstMuster = 128;

  Kalenderformat(const Text& name, const Text& sprache, const Namen& monate, const Namen& monateKurz,
                 const Namen& wochentage, const Namen& wochentageKurz, const Namen& wochentageKnapp,
                 const Namen& wochentageBuchstabe, std::int32_t ersterWochentag, std::int32_t wochenzaehlung,
                 const Text& kurzesDatum, const Text& langesDatum, const Text& monatJahr, const Text& kurzeZeit,
                 const Text& langeZeit, const Text& vormittag, const Text& nachmittag);

  // A bounded writer: checks space before every write and sets its flag instead of failing.
  class Schreiber {
  public:
    explicit Schreiber(std::span<char16_t> ziel) noexcept : ziel_(ziel) {}
    void Zeichen(char16_t c) noexcept;
    void Text(std::u16string_view text) noexcept;
    void Zahl(std::int64_t wert, std::int32_t mindestStellen) noexcept;
    std::int32_t Position() const noexcept { return static_cast<std::int32_t>(position_); }
    bool Ueberlauf() const noexcept { return ueberlauf_; }

  private:
    std::span<char16_t> ziel_;
    std::size_t position_ = 0;
    bool ueberlauf_ = false;
  };

  const std::u16string& Name() const noexcept { return name_; }
  const std::u16string& Sprache() const noexcept { return sprache_; }
  std::span<const std::u16string, 12> Monate() const noexcept { return monate_; }
  std::span<const std::u16string, 12> MonateKurz() const noexcept { return monateKurz_; }
  std::span<const std::u16string, 7> Wochentage() const noexcept { return wochentage_; }
  std::span<const std::u16string, 7> WochentageKurz() const noexcept { return wochentageKurz_; }
  std::span<const std::u16string, 7> WochentageKnapp() const noexcept { return wochentageKnapp_; }
  std::span<const std::u16string, 7> WochentageBuchstabe() const noexcept { return wochentageBuchstabe_; }
  std::int32_t ErsterWochentag() const noexcept { return ersterWochentag_; }
  Wochenzaehlung WochenzaehlungDesFormats() const noexcept { return wochenzaehlung_; }
  const std::u16string& KurzesDatum() const noexcept { return kurzesDatum_; }
  const std::u16string& LangesDatum() const noexcept { return langesDatum_; }
  const std::u16string& MonatJahr() const noexcept { return monatJahr_; }
  const std::u16string& KurzeZeit() const noexcept { return kurzeZeit_; }
  const std::u16string& LangeZeit() const noexcept { return langeZeit_; }
  const std::u16string& Vormittag() const noexcept { return vormittag_; }
  const std::u16string& Nachmittag() const noexcept { return nachmittag_; }
  const std::u16string& Trenner() const noexcept { return trenner_; }
  bool ZwoelfStunden() const noexcept { return zwoelfStunden_; }
  const std::u16string& WocheKurz() const noexcept;

  // The characters written, or -1 when the destination was too small.
  std::int32_t Formatiere(DatumZeit datum, std::u16string_view muster, std::span<char16_t> ziel) const noexcept;
  std::u16string Formatiere(DatumZeit datum, std::u16string_view muster) const;
  // One field of a pattern.
  void Teil(DatumZeit datum, char16_t buchstabe, std::int32_t anzahl, Schreiber& schreiber) const noexcept;

  // 1 to 54; `ersterTag` outside 0 to 6 means the format's own first day.
  std::int32_t Woche(DatumZeit datum, std::int32_t ersterTag) const noexcept;
  static std::int32_t ZeugenSpalte(Wochenzaehlung regel, std::int32_t ersterTag) noexcept;

  static std::u16string FindeTrenner(std::u16string_view kurzesDatum);
  static bool EnthaeltStundeZwoelf(std::u16string_view kurzeZeit) noexcept;

  // The ten built-in templates, the same objects on every call.
  static std::span<const std::shared_ptr<const Kalenderformat>> Vorlagen();
  // None for an unknown name.
  static std::shared_ptr<const Kalenderformat> Vorlage(std::u16string_view name);
  // "de", "fr", "it" their Swiss templates, anything else (none too) "en-CH"; case-sensitive.
  static std::shared_ptr<const Kalenderformat> StandardFuer(std::optional<std::u16string_view> sprache);
  // Follows the built-in-text language on every call.
  static std::shared_ptr<const Kalenderformat> Aktuell();

  // Subscribers of "the current format may have changed". A handler with a target is kept only
  // while the target lives and is called with the target held; nothing unsubscribes explicitly.
  static void AbonniereAktuellGeaendert(std::function<void()> handler);
  static void AbonniereAktuellGeaendert(std::weak_ptr<const void> ziel, std::function<void()> handler);
  static void SpracheHatGewechselt();
  // Live targets of the registry (diagnostics and tests).
  static std::size_t LebendeZiele();

private:
  std::u16string name_, sprache_;
  std::array<std::u16string, 12> monate_, monateKurz_;
  std::array<std::u16string, 7> wochentage_, wochentageKurz_, wochentageKnapp_, wochentageBuchstabe_;
  std::int32_t ersterWochentag_ = 1;
  Wochenzaehlung wochenzaehlung_ = Wochenzaehlung::Iso;
  std::u16string kurzesDatum_, langesDatum_, monatJahr_, kurzeZeit_, langeZeit_;
  std::u16string vormittag_, nachmittag_, trenner_;
  bool zwoelfStunden_ = false;
};

}  // namespace varnek::ui

#pragma once
// The accessibility tree of one window root. While a client listens it turns the window's
// elements and their peers into immutable snapshots, reports each rebuild's differences as
// events and runs the actions clients ask for. Everything but FuehreAus and reading the
// published snapshot belongs to the window's thread.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "basis/Ereignis.h"
#include "basis/Fehler.h"
#include "ui/accessibility/baum/BarriereStand.h"
#include "ui/accessibility/daten/AutomationPeer.h"
#include "ui/core/IBarrierebeobachter.h"
#include "ui/hosts/IBarrierebaum.h"

namespace varnek::ui {

class Dispatcher;
class Fensterwurzel;
class UIElement;
class Visual;

// One rebuild's snapshot with its own copy of the events: the headless window keeps these.
class BarriereLieferung final : public IBarriereLieferung {
public:
  BarriereLieferung(std::shared_ptr<const BarriereStand> stand, std::vector<BarriereEreignis> ereignisse)
      : stand_(std::move(stand)), ereignisse_(std::move(ereignisse)) {}
  std::int32_t Anzahl() const override { return static_cast<std::int32_t>(ereignisse_.size()); }
  const std::shared_ptr<const BarriereStand>& Stand() const noexcept { return stand_; }
  std::span<const BarriereEreignis> Ereignisse() const noexcept { return ereignisse_; }

private:
  std::shared_ptr<const BarriereStand> stand_;
  std::vector<BarriereEreignis> ereignisse_;
};

class Barrierebaum final : public IBarrierebaum, public IBarrierebeobachter {
public:
  static constexpr std::int32_t HoechsteKnoten = 10'000;
  static constexpr std::int32_t HoechsteTiefe = 255;
  static constexpr std::int32_t HoechsteVorfahren = 256;
  static constexpr std::int32_t HoechsteFokusschritte = 4;
  static constexpr std::int32_t HoechsteNamenlaenge = 4096;
  static constexpr std::int32_t HoechsteWertlaenge = 65'536;
  static constexpr std::int32_t HoechsteAuswahl = 10'000;
  static constexpr std::int32_t HoechsteEreignisse = 64;
  static constexpr std::int32_t MeldungenJeLauf = 4;
  static constexpr std::int32_t HoechsteMeldungen = 16;
  static constexpr std::int32_t HoechsteWartende = 64;

  // wurzel null: argument-null error naming "wurzel". Starts switched off.
  explicit Barrierebaum(Fensterwurzel* wurzel);
  ~Barrierebaum() override;
  Barrierebaum(const Barrierebaum&) = delete;
  Barrierebaum& operator=(const Barrierebaum&) = delete;

  // Makes this tree the one the window bindings create.
  static void Installiere();

  // --- life (window thread) -------------------------------------------------------------
  void Aktiviere();
  void Deaktiviere() override;
  bool Aktualisiere() override;
  // Asks for one frame until the next update.
  void FordereAn();
  void NimmMeldung(UIElement* element, std::u16string_view text, AutomationLiveSetting dringlichkeit);
  bool Aktiv() const noexcept override { return aktiv_.load(std::memory_order_acquire); }
  std::int32_t Klienten() const noexcept override { return Aktiv() ? 1 : 0; }
  void MarkiereNeubau() override { neubau_ = true; }
  void ElementGeaendert() override;
  basis::Ereignis<>& AktualisierungAngefordert() noexcept override { return angefordert_; }
  basis::Ereignis<const std::shared_ptr<const IBarriereLieferung>&>& Ereignisse() noexcept override {
    return ereignisse_;
  }

  // The published snapshot, or none; any thread.
  std::shared_ptr<const BarriereStand> Stand() const noexcept { return stand_.load(std::memory_order_acquire); }
  // The events of the last update.
  std::span<const BarriereEreignis> Ereignisliste() const noexcept { return liste_; }

  // --- build (window thread) ------------------------------------------------------------
  std::shared_ptr<const BarriereStand> Baue();
  // The node of the element in the snapshot: the element or its nearest ancestor with one,
  // else the root.
  static std::int32_t KnotenVon(const BarriereStand& stand, const Visual* element);
  // Sorts the entries of existing nodes with a key >= 0 among their own places, unless they
  // are in order already.
  static void OrdneStellen(std::vector<std::int32_t>& kinder, const Knotenkarte& karte,
                           const std::function<std::int64_t(const BarriereKnoten&)>& schluessel);
  // Cells by row and column, then headers, then rows by position.
  static void OrdneNachLage(std::vector<std::int32_t>& kinder, const Knotenkarte& karte);

  // --- node building (window thread) ----------------------------------------------------
  AutomationPeer* Peer(UIElement& element);
  AutomationRolle Rolle(AutomationPeer& peer, UIElement& element);
  BarriereKnoten Knoten(AutomationPeer& peer, UIElement& element, AutomationRolle rolle, std::int32_t eltern,
                        std::vector<std::int32_t> kinder, const std::u16string* name);
  // Runs the getter; after a failure the fallback, the failure reported once per peer (an
  // unhandled report propagates).
  template <typename F, typename T>
  T Sicher(AutomationPeer& peer, F&& getter, T fallback) {
    try {
      return getter();
    } catch (...) {
      Versagt(peer.Id(), std::current_exception());
      return fallback;
    }
  }
  BarriereText LiesText(UIElement& element, ITextProvider& text);
  std::vector<std::int32_t> Kennungen(std::span<UIElement* const> elemente) const;

  // Cuts to the limit in UTF-16 units with "…", never splitting a surrogate pair.
  static std::u16string Begrenze(std::u16string_view text, std::int32_t grenze);
  static double Endlich(double x) noexcept;
  // -1..100; -1 for a non-finite value.
  static double Prozent(double x) noexcept;
  static bool Bedienbar(BarriereMuster muster, AutomationZustand zustand) noexcept;
  // The rectangle in window root coordinates; all zero stays zero, a non-finite result too.
  static Rect ImFenster(const Visual& element, const Rect& rechteck);

  // --- updates ----------------------------------------------------------------------------
  void Vergleiche(const BarriereStand& alt, const BarriereStand& neu);

  // --- actions and text queries -------------------------------------------------------------
  // Any thread: runs the action on the window's thread, at once there, else posted. True when
  // it ran without error or was posted.
  bool FuehreAus(std::int32_t id, std::uint8_t code, double x, double y, std::u16string_view text);
  // Window thread: runs it now.
  bool FuehreAusHier(std::int32_t id, std::uint8_t code, double x, double y, std::u16string_view text);
  static bool Passt(BarriereMuster muster, std::uint8_t code) noexcept;
  // The peer's pattern object of that kind, else an invalid-operation error.
  template <typename P>
  static P& Muster(AutomationPeer& peer, PatternInterface nummer) {
    if (auto* p = dynamic_cast<P*>(peer.GetPattern(nummer))) return *p;
    throw basis::OperationFehler("Das Element bietet diese Aktion nicht mehr an.");
  }
  static ScrollAmount Menge(double x) noexcept;
  static std::int32_t Ganz(double x) noexcept;
  // The character's rectangle in window root coordinates; off the window's thread, or for a
  // node without a text element, the node's rectangle.
  Rect ZeichenRechteck(std::int32_t id, std::int32_t index);
  // The text attribute provider of the node's live peer; window thread only, else none.
  ITextAttributeProvider* Attribute(std::int32_t id);
  // The attributes at the index and their run; anfang and ende are the index unless the
  // provider answers. None without a provider (so off the window's thread) and after a
  // failure the application marked handled.
  std::optional<Textattribute> TextAttribute(std::int32_t id, std::int32_t index, std::int32_t& anfang,
                                             std::int32_t& ende);
  std::optional<Textspanne> TextZeile(std::int32_t id, std::int32_t index);
  std::optional<Textspanne> TextAbsatz(std::int32_t id, std::int32_t index);
  std::int32_t WartendeAktionen() const noexcept { return wartend_.load(); }

private:
  struct Meldung {
    const UIElement* Element;
    std::u16string Text;
    AutomationLiveSetting Dringlichkeit;
  };

  void Versagt(std::int32_t id, std::exception_ptr fehler);
  void Sammle(Visual* element, std::int32_t eltern, std::int32_t tiefe);
  void SammleKinder(Visual* element, std::int32_t eltern, std::int32_t tiefe);
  std::int32_t Anker(const Visual* besitzer, std::int32_t wurzelId) const;
  static std::int32_t Tiefe(const Visual* element);
  void OhneKopftext(std::vector<std::int32_t>& kinder, const std::u16string& kopfname);
  void NachAufbau(const std::shared_ptr<const BarriereStand>& alt, const std::shared_ptr<const BarriereStand>& neu);
  bool AufBesitzer() const noexcept;
  // The peer of the id in the current map while its element still hangs in the window.
  AutomationPeer* LebenderPeer(std::int32_t id) const;

  Fensterwurzel& wurzel_;
  std::atomic<bool> aktiv_{false};
  std::atomic<std::int32_t> besitzer_{0};
  std::atomic<Dispatcher*> dispatcher_{nullptr};
  std::atomic<std::int32_t> wartend_{0};
  std::atomic<bool> ueberlaufGemeldet_{false};
  // Posted actions hold it weakly: they find the tree gone when it went before them.
  std::shared_ptr<char> lebt_ = std::make_shared<char>();
  std::atomic<std::shared_ptr<const BarriereStand>> stand_;

  std::unordered_map<std::int32_t, AutomationPeer*> peers_, peersNaechst_;
  std::unordered_set<std::int32_t> gemeldet_, gemeldetNaechst_;
  std::unordered_set<const UIElement*> fehlend_, fehlendNaechst_;
  std::unique_ptr<Knotenkarte> karte_;
  std::vector<std::int32_t> stapel_;
  std::unordered_map<std::int32_t, std::vector<std::int32_t>> extras_;
  std::int32_t zahl_ = 0;
  bool gekuerzt_ = false;
  bool kuerzungGemeldet_ = false;
  std::int64_t nummer_ = 0;

  std::vector<BarriereEreignis> liste_;
  std::deque<Meldung> meldungen_;
  std::int32_t offeneMeldungen_ = 0;
  bool neubau_ = false;
  bool angefragt_ = false;

  basis::Ereignis<> angefordert_;
  basis::Ereignis<const std::shared_ptr<const IBarriereLieferung>&> ereignisse_;
};

}  // namespace varnek::ui

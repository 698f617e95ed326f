#pragma once
// The selection of a list of items, independent of any control: the selected items in the
// order they were selected, the current item, the anchor of ranges and the index selected
// last. It knows the list only through the item count and the item at an index.
//
// Every change runs as one action inside a batch that nets out items added and removed again
// and keeps an undo log: a failing action leaves selection and indexes as they were and
// announces nothing. Deselected items stay in the ordered list, pending removal, until the
// batch has closed; compacting while a batch is open would make an undone removal lose its
// place, so compaction waits for the end of the batch.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "basis/Ereignis.h"
#include "ui/controls/base/Objekt.h"
#include "ui/core/Tasten.h"

namespace varnek::ui {

enum class SelectionMode : std::uint8_t { Single = 0, Multiple = 1, Extended = 2 };

class Auswahlmodell {
public:
  using Anzahlfunktion = std::function<std::int32_t()>;
  using Elementfunktion = std::function<Objekt(std::int32_t)>;
  using Liste = std::vector<Objekt>;
  using Ereignis = basis::Ereignis<const Liste&, const Liste&>;

  Auswahlmodell(Anzahlfunktion anzahl, Elementfunktion element);
  Auswahlmodell(const Auswahlmodell&) = delete;
  Auswahlmodell& operator=(const Auswahlmodell&) = delete;

  // Readers: callers run Pruefe and Verdichte first.
  const Liste& Gewaehlte() const noexcept { return gewaehlte_; }
  bool IstGewaehlt(const Objekt& element) const { return menge_.count(element) > 0; }
  std::size_t Zahl() const noexcept { return menge_.size(); }
  std::int32_t Aktuell() const noexcept { return aktuell_; }
  std::int32_t Anker() const noexcept { return anker_; }
  std::int32_t ZuletztGewaehlt() const noexcept { return zuletzt_; }
  SelectionMode Modus() const noexcept { return modus_; }
  bool BatchOffen() const noexcept { return static_cast<bool>(batch_); }

  void Pruefe() const;
  bool Gueltig(std::int32_t index) const;
  void Verdichte();
  void Begrenze();

  // Gestures.
  void Klicke(std::int32_t index, ModifierKeys modifikatoren);
  void Navigiere(std::int32_t index, ModifierKeys modifikatoren);
  void Leertaste(ModifierKeys modifikatoren);
  void AlleAuswaehlen();
  bool SetzeAktuell(std::int32_t index);

  // Programmatic changes.
  void Waehle(const Objekt& element, std::int32_t index);
  void Fuege(const Objekt& element);
  void Entferne(const Objekt& element);
  void Leere();
  void SetModus(SelectionMode modus);
  void Verschiebe(std::int32_t bei, std::int32_t delta);
  void Bereinige(const std::function<bool(const Objekt&)>& nochDa, const std::function<std::int32_t()>& ersatz);
  void Bereinige(const Liste* entfernte, const std::function<bool(const Objekt&)>& nochDa,
                 const std::function<std::int32_t()>& ersatz);

  Ereignis& Geaendert() noexcept { return geaendert_; }

  // For item functions whose answers change without an item change (a read that fails, a
  // source that changes unannounced): the next range reads every item again instead of only
  // the difference to the last range.
  void VergissBereich() noexcept {
    bereich_.reset();
    ++unstet_;
  }

  // Runs one action in the current batch or a new one.
  void Aktion(const std::function<void()>& aktion);

  // Element operations, inside an action.
  void Nimm(const Objekt& element);
  void Lass(const Objekt& element);
  void Setze(const Objekt& element, std::int32_t index);
  void Schalte(const Objekt& element, std::int32_t index);
  void Bereich(std::int32_t a, std::int32_t b, bool andereBehalten);
  void Ersetze(const Objekt& element, std::int32_t von, std::int32_t bis, bool andereBehalten, bool mitElement);

private:
  struct Logeintrag {
    Objekt Element;
    bool Hinzu;
    bool WarAusstehend;
  };
  // What the last range made of the selection while no item changed since: exactly the items
  // at Von..Bis, each once, none pending, the ordered list being these runs of indexes one
  // after the other (a run goes from Anfang to Ende in steps of one, up or down). A range
  // that grows or shrinks from it then touches only the difference.
  struct Lauf {
    std::int32_t Anfang, Ende;
  };
  struct Bereichsstand {
    std::int32_t Von, Bis;
    std::vector<Lauf> Laeufe;
  };
  static constexpr std::size_t GroessteLaufzahl = 64;
  struct Batch {
    Liste Hinzu;
    std::unordered_set<Objekt> HinzuMenge;
    Liste Weg;
    std::unordered_set<Objekt> WegMenge;
    std::vector<Logeintrag> Log;
  };

  void Vermerke(const Objekt& element, bool hinzu);
  void Zuruecknehmen();
  void VerdichteJetzt();
  void Durchlaufe(std::int32_t von, std::int32_t bis);
  bool Versetze(std::int32_t von, std::int32_t bis);
  static void Haenge(std::vector<Lauf>& laeufe, std::int32_t anfang, std::int32_t ende);
  void WaehleErsatz(const std::function<std::int32_t()>& ersatz);
  static Liste Fertig(const Liste& liste, const std::unordered_set<Objekt>& menge);
  std::int32_t Anzahl() const;

  Anzahlfunktion anzahl_;
  Elementfunktion element_;
  Liste gewaehlte_;
  std::unordered_set<Objekt> menge_;
  std::unordered_set<Objekt> ausstehend_;
  std::unique_ptr<Batch> batch_;
  std::optional<Bereichsstand> bereich_;
  bool imBereich_ = false;
  std::uint32_t unstet_ = 0;
  Ereignis geaendert_;
  std::int32_t thread_;
  std::int32_t aktuell_ = -1;
  std::int32_t anker_ = -1;
  std::int32_t zuletzt_ = -1;
  SelectionMode modus_ = SelectionMode::Single;
};

std::string Textform(SelectionMode modus);

}  // namespace varnek::ui

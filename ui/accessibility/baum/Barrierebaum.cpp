/*
 * Turns the window's visual tree into a new BarriereStand. Baue walks the content first and the
 * overlay entries after it, then settles the focus, adds the root node and takes over the maps
 * filled on the way. Sammle works depth first: children enter karte_ before their parent, and
 * their ids travel upward on the shared stapel_. The ordering helpers at the end bring table
 * children into reading order. Baue returns the snapshot without storing it in stand_.
 */
#include "ui/accessibility/baum/Barrierebaum.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "basis/Fehler.h"
#include "ui/accessibility/daten/AutomationBeobachtung.h"
#include "ui/accessibility/daten/UIElementAutomationPeer.h"
#include "ui/accessibility/windows/Uiaanschluss.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/OverlayEintrag.h"
#include "ui/core/Threadkennung.h"

namespace varnek::ui {

namespace {

Fensterwurzel& NichtLeer(Fensterwurzel* wurzel) {
  if (!wurzel) throw basis::ArgumentNullFehler("wurzel");
  return *wurzel;
}

// Keeps NaN and infinite window sizes out of the root rectangle.
double EndlichOderNull(double x) { return std::isfinite(x) ? x : 0; }

}  // namespace

Barrierebaum::Barrierebaum(Fensterwurzel* wurzel) : wurzel_(NichtLeer(wurzel)) {}

Barrierebaum::~Barrierebaum() {
  if (aktiv_) {
    // Another observer may have taken the place since, and it must stay registered.
    if (wurzel_.Beobachter() == this) wurzel_.SetBeobachter(nullptr);
    AutomationBeobachtung::Zaehle(-1);
  }
}

void Barrierebaum::Installiere() {
  IBarrierebaum::SetzeFabrik([](Fensterwurzel& wurzel) { return std::make_shared<Barrierebaum>(&wurzel); });
  InstalliereUiaBruecke();
}

// --- build ---------------------------------------------------------------------------------

std::shared_ptr<const BarriereStand> Barrierebaum::Baue() {
  const auto vorher = Stand();
  karte_ = std::make_unique<Knotenkarte>(std::max<std::size_t>(16, vorher ? vorher->Knoten.Anzahl() : 0));
  gekuerzt_ = false;
  // The root counts from the start, so with a limit of 10000 there is room for 9999 further nodes.
  zahl_ = 1;
  stapel_.clear();
  extras_.clear();
  // A build that ended in an error leaves nothing behind for this one.
  peersNaechst_.clear();

  AutomationPeer* wurzelPeer = UIElementAutomationPeer::CreatePeerForElement(&wurzel_);
  const std::int32_t wurzelId = wurzelPeer->Id();
  peersNaechst_[wurzelId] = wurzelPeer;

  const EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&wurzel_);
  const UIElement* fokussiert = eingabe ? eingabe->Fokus() : nullptr;

  std::u16string name;
  if (UIElement* inhalt = wurzel_.Inhalt()) {
    if (inhalt->Automation().Rolle() == AutomationRolle::Fenster) {
      // The window element is merged into the root node.
      if (AutomationPeer* p = Peer(*inhalt))
        name = Sicher(
            *p, [&] { return p->GetName(); }, inhalt->Automation().Name());
      else
        name = inhalt->Automation().Name();
      // The children get the root as their parent, because the window element has no node of its
      // own.
      SammleKinder(inhalt, wurzelId, 1);
    } else {
      Sammle(inhalt, wurzelId, 1);
    }
  }

  if (OverlayEbene* ebene = wurzel_.Ebene()) {
    for (std::int32_t i = 0; i < ebene->KinderZahl(); ++i) {
      auto* eintrag = dynamic_cast<OverlayEintrag*>(ebene->GetVisualChild(i));
      if (!eintrag) continue;
      const FrameworkElement* besitzer = eintrag->Besitzer();
      // Anker searches karte_, so the content has to be collected before the overlays. An owner
      // inside an earlier overlay entry is found too. The root is not in the map yet and comes
      // back as the fallback.
      const std::int32_t anker = Anker(besitzer, wurzelId);
      if (anker == wurzelId) {
        // The ids stay on stapel_ and so become children of the root.
        Sammle(eintrag, wurzelId, 1);
        continue;
      }
      const std::size_t anfang = stapel_.size();
      Sammle(eintrag, anker, Tiefe(besitzer) + 1);
      // Ids for another anchor are taken off stapel_, or they would end up under the root as well.
      // They wait in extras_ until the loop is done and are then appended after the anchor's own
      // children.
      auto& extra = extras_[anker];
      extra.insert(extra.end(), stapel_.begin() + static_cast<std::ptrdiff_t>(anfang), stapel_.end());
      stapel_.resize(anfang);
    }
  }
  for (auto& [anker, ids] : extras_)
    if (BarriereKnoten* k = karte_->Finde(anker)) k->Kinder.insert(k->Kinder.end(), ids.begin(), ids.end());
  extras_.clear();

  std::int32_t fokus = 0;
  {
    // The focused element may have no node, so the nearest ancestor with one takes the focus; 0
    // means no focus.
    const Visual* v = fokussiert;
    for (std::int32_t i = 0; v && i < HoechsteVorfahren; ++i, v = v->VisualParent()) {
      const auto* e = dynamic_cast<const UIElement*>(v);
      const AutomationPeer* p = e ? e->GespeicherterPeer() : nullptr;
      if (p && karte_->Enthaelt(p->Id())) {
        fokus = p->Id();
        break;
      }
    }
  }
  // A focused control can point to a peer below it that really has the focus. The step limit ends
  // chains that run in a circle, and a target without a node leaves the focus at the last one that
  // has one.
  for (std::int32_t schritt = 0; fokus != 0 && schritt < HoechsteFokusschritte; ++schritt) {
    const auto it = peersNaechst_.find(fokus);
    if (it == peersNaechst_.end()) break;
    AutomationPeer* p = it->second;
    AutomationPeer* nachfahre = Sicher(
        *p, [&] { return p->GetFokusNachfahre(); }, static_cast<AutomationPeer*>(nullptr));
    if (!nachfahre || nachfahre->Id() == fokus || !karte_->Enthaelt(nachfahre->Id())) break;
    fokus = nachfahre->Id();
  }

  BarriereKnoten wurzel;
  wurzel.Id = wurzelId;
  wurzel.Rolle = AutomationRolle::Fenster;
  wurzel.Name = Begrenze(name, HoechsteNamenlaenge);
  wurzel.Zustand = AutomationZustand::Aktiv;
  wurzel.Rechteck = {0, 0, EndlichOderNull(wurzel_.Lage().Width), EndlichOderNull(wurzel_.Lage().Height)};
  wurzel.Kinder = std::move(stapel_);
  stapel_.clear();
  // Stores a copy, since wurzel itself is moved into the snapshot further down.
  karte_->Setze(wurzel);

  // The swap waits until the nodes are complete, so an error during the walk leaves the maps of
  // the previous build in place.
  std::swap(peers_, peersNaechst_);
  peersNaechst_.clear();
  std::swap(gemeldet_, gemeldetNaechst_);
  gemeldetNaechst_.clear();
  std::swap(fehlend_, fehlendNaechst_);
  fehlendNaechst_.clear();

  auto stand = std::make_shared<BarriereStand>();
  stand->Knoten = std::move(*karte_);
  karte_.reset();
  stand->Wurzel = std::move(wurzel);
  stand->Fokus = fokus;
  stand->Gekuerzt = gekuerzt_;

  if (!gekuerzt_) {
    // A build that fits again arms the report, so a row of shortened builds is reported once.
    kuerzungGemeldet_ = false;
  } else if (!kuerzungGemeldet_) {
    kuerzungGemeldet_ = true;
    try {
      // Thrown and caught on the spot to get an exception pointer. If the application does not
      // handle it, it goes on to the caller and no snapshot is returned. The flag is already set
      // by then, so the next shortened build succeeds.
      throw basis::OperationFehler("Der Barrierebaum wurde gekürzt (mehr als 10000 Knoten oder 256 Ebenen).");
    } catch (...) {
      if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    }
  }
  stand->Nummer = ++nummer_;
  return stand;
}

void Barrierebaum::SammleKinder(Visual* element, std::int32_t eltern, std::int32_t tiefe) {
  const std::int32_t n = element->KinderZahl();
  for (std::int32_t i = 0; i < n; ++i)
    if (Visual* kind = element->GetVisualChild(i)) Sammle(kind, eltern, tiefe);
}

void Barrierebaum::Sammle(Visual* element, std::int32_t eltern, std::int32_t tiefe) {
  // Comes before the limits, so a hidden subtree never marks the snapshot as shortened.
  if (element->Visibility() != Visibility::Visible) return;
  if (tiefe > HoechsteTiefe || zahl_ >= HoechsteKnoten) {
    gekuerzt_ = true;
    return;
  }
  auto* ui = dynamic_cast<UIElement*>(element);
  AutomationPeer* peer = ui ? Peer(*ui) : nullptr;
  const AutomationRolle rolle = peer ? Rolle(*peer, *ui) : AutomationRolle::Keine;
  if (rolle == AutomationRolle::Keine) {
    // Without a role the element gets no node and its children go to the parent above. The level
    // still counts towards the depth limit.
    SammleKinder(element, eltern, tiefe + 1);
    return;
  }
  ++zahl_;
  // Marks where this element's children begin on the shared stack. With 7 on it and children 8 and
  // 9, the stack grows to 7, 8, 9; the part from the mark becomes the child list, and after the
  // cut the element 5 is pushed, leaving 7, 5.
  const std::size_t anfang = stapel_.size();
  SammleKinder(element, peer->Id(), tiefe + 1);
  std::vector<std::int32_t> kinder(stapel_.begin() + static_cast<std::ptrdiff_t>(anfang), stapel_.end());
  std::u16string kopfname;
  if (rolle == AutomationRolle::Spaltenkopf) {
    kopfname = Begrenze(Sicher(
                            *peer, [&] { return peer->GetName(); }, ui->Automation().Name()),
                        HoechsteNamenlaenge);
    if (!kinder.empty()) OhneKopftext(kinder, kopfname);
  }
  // Sorting reads the child nodes from karte_, which works because the children were stored during
  // the walk above.
  if (rolle == AutomationRolle::Tabelle || rolle == AutomationRolle::Tabellenzeile) OrdneNachLage(kinder, *karte_);
  stapel_.resize(anfang);
  // An image with neither name nor children gets no node. Its place in the count is given back,
  // and the stack has already been cut.
  if (rolle == AutomationRolle::Bild && kinder.empty() &&
      Sicher(
          *peer, [&] { return peer->GetName(); }, ui->Automation().Name())
          .empty()) {
    --zahl_;
    return;
  }
  const std::int32_t id = peer->Id();
  karte_->Setze(Knoten(*peer, *ui, rolle, eltern, std::move(kinder),
                       rolle == AutomationRolle::Spaltenkopf ? &kopfname : nullptr));
  peersNaechst_[id] = peer;
  stapel_.push_back(id);
}

void Barrierebaum::OhneKopftext(std::vector<std::int32_t>& kinder, const std::u16string& kopfname) {
  std::erase_if(kinder, [&](std::int32_t id) {
    const BarriereKnoten* k = karte_->Finde(id);
    // Only a childless text with exactly the header's name goes, since it would repeat the header.
    // The map, the peers and the count are reduced together.
    if (!k || k->Rolle != AutomationRolle::Text || !k->Kinder.empty() || k->Name != kopfname) return false;
    karte_->Entferne(id);
    peersNaechst_.erase(id);
    --zahl_;
    return true;
  });
}

std::int32_t Barrierebaum::Anker(const Visual* besitzer, std::int32_t wurzelId) const {
  const Visual* v = besitzer;
  for (std::int32_t i = 0; v && i < HoechsteVorfahren; ++i, v = v->VisualParent()) {
    const auto* e = dynamic_cast<const UIElement*>(v);
    const AutomationPeer* p = e ? e->GespeicherterPeer() : nullptr;
    if (p && karte_->Enthaelt(p->Id())) return p->Id();
  }
  return wurzelId;
}

// Counts the ancestors without the element itself: with a parent and a grandparent the result is
// 2, and for null it is 0.
std::int32_t Barrierebaum::Tiefe(const Visual* element) {
  std::int32_t n = 0;
  for (const Visual* v = element ? element->VisualParent() : nullptr; v && n < HoechsteVorfahren; v = v->VisualParent())
    ++n;
  return n;
}

std::int32_t Barrierebaum::KnotenVon(const BarriereStand& stand, const Visual* element) {
  const Visual* v = element;
  for (std::int32_t i = 0; v && i < HoechsteVorfahren; ++i, v = v->VisualParent()) {
    const auto* e = dynamic_cast<const UIElement*>(v);
    const AutomationPeer* p = e ? e->GespeicherterPeer() : nullptr;
    if (p && stand.Knoten.Enthaelt(p->Id())) return p->Id();
  }
  return stand.Wurzel.Id;
}

// Entries without a node or with a negative key keep their places. For keys 2, none, 1 the places
// 0 and 2 are sorted, so the first and last entries swap and the middle one stays. Equal keys keep
// their order.
void Barrierebaum::OrdneStellen(std::vector<std::int32_t>& kinder, const Knotenkarte& karte,
                                const std::function<std::int64_t(const BarriereKnoten&)>& schluessel) {
  std::vector<std::size_t> stellen;
  std::vector<std::pair<std::int64_t, std::int32_t>> teil;
  bool geordnet = true;
  for (std::size_t i = 0; i < kinder.size(); ++i) {
    const BarriereKnoten* k = karte.Finde(kinder[i]);
    if (!k) continue;
    const std::int64_t s = schluessel(*k);
    if (s < 0) continue;
    if (!teil.empty() && s < teil.back().first) geordnet = false;
    stellen.push_back(i);
    teil.emplace_back(s, kinder[i]);
  }
  if (teil.size() < 2 || geordnet) return;
  std::stable_sort(teil.begin(), teil.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t j = 0; j < stellen.size(); ++j) kinder[stellen[j]] = teil[j].second;
}

void Barrierebaum::OrdneNachLage(std::vector<std::int32_t>& kinder, const Knotenkarte& karte) {
  if (kinder.size() < 2) return;
  // The passes run one after another, and each moves entries only among the places of its own
  // group, so headers and rows are not mixed.
  OrdneStellen(kinder, karte, [](const BarriereKnoten& k) -> std::int64_t {
    if (k.Zeile < 0) return -1;
    // The row fills the upper half of the key, so row 1, column 0 (4294967296) comes after any
    // column of row 0. A negative column counts as 0.
    return static_cast<std::int64_t>(k.Zeile) * (std::int64_t{1} << 32) + std::max(k.Spalte, 0);
  });
  OrdneStellen(kinder, karte, [](const BarriereKnoten& k) -> std::int64_t {
    return k.Rolle == AutomationRolle::Spaltenkopf ? k.PositionImSatz : -1;
  });
  OrdneStellen(kinder, karte, [](const BarriereKnoten& k) -> std::int64_t {
    return k.Rolle == AutomationRolle::Tabellenzeile ? k.PositionImSatz : -1;
  });
}

}  // namespace varnek::ui

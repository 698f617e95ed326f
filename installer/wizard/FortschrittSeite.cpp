/*
 * Runs the installer steps on a worker thread while the page shows their states, a progress bar, a
 * log and a cancel button. The constructor remembers the dispatcher of its own thread; reports
 * from the worker go through Poste to that thread, where a weak reference tells whether the page
 * still exists. LaufeAsync returns a pending result at once, and Abbrechen reaches the worker
 * through the token taken at the start. Dispose gives up the cancel source, after which no new run
 * can begin.
 */
#include "installer/wizard/FortschrittSeite.h"

#include <thread>
#include <utility>

#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "installer/ablauf/Kontext.h"
#include "installer/ablauf/Schrittfolge.h"
#include "installer/wizard/Bausteine.h"
#include "installer/wizard/Schrittliste.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/Expander.h"
#include "ui/core/Dispatcher.h"

namespace varnek::fristwerk::installer::wizard {

// What a worker needs to reach the page's thread; never the page itself.
struct FortschrittSeite::Anschluss {
  // Tells two cases apart that an empty weak pointer alone could not: false means there never was
  // a dispatcher and work runs in place; true with an expired pointer means the thread has ended
  // and work is dropped.
  bool hatDispatcher = false;
  std::weak_ptr<ui::Dispatcher> dispatcher;
};

namespace {
// Called from the constructor, so a null step fails there and not later on the worker.
std::vector<std::string> NamenVon(const FortschrittSeite::Schritte& schritte) {
  std::vector<std::string> namen;
  namen.reserve(schritte.size());
  for (const auto& s : schritte) {
    if (!s) throw basis::ArgumentNullFehler("schritte");
    namen.push_back(s->Name());
  }
  return namen;
}

// No outcome yet means the step is running. A cancelled step looks like a failed one in the list;
// only the result number tells them apart, 3 against 2.
Schrittzustand ZustandVon(const std::optional<Ausgang>& ausgang) {
  if (!ausgang) return Schrittzustand::Laeuft;
  switch (*ausgang) {
    case Ausgang::Fertig: return Schrittzustand::Fertig;
    case Ausgang::Uebersprungen: return Schrittzustand::Uebersprungen;
    case Ausgang::Fehler:
    case Ausgang::Abgebrochen: return Schrittzustand::Fehler;
  }
  // The switch has no default, so a compiler can warn about an outcome it does not name; such a
  // value shows as an error.
  return Schrittzustand::Fehler;
}

int CodeVon(Ausgang a) {
  switch (a) {
    case Ausgang::Fertig: return 0;
    case Ausgang::Abgebrochen: return 3;
    default: return 2;
  }
}
}  // namespace

FortschrittSeite::FortschrittSeite(std::string titel, Schritte schritte)
    : schritte_(std::move(schritte)), quelle_(std::make_unique<basis::AbbruchQuelle>()) {
  auto anschluss = std::make_shared<Anschluss>();
  if (ui::Dispatcher* d = ui::Dispatcher::Aktueller()) {
    anschluss->hatDispatcher = true;
    anschluss->dispatcher = d->weak_from_this();
  }
  anschluss_ = std::move(anschluss);

  // Reads the member, since the parameter has already been moved from. Row i stands for step i,
  // which is why Melde can use the runner's index as the row.
  liste_ = ui::FrameworkElement::Neu<Schrittliste>(NamenVon(schritte_));
  protokoll_ = ui::FrameworkElement::Neu<ui::TextBlock>();
  protokoll_->SetTextWrapping(ui::TextWrapping::Wrap);
  protokoll_->SetOpacity(0.75);
  protokoll_->SetFontSize(11);
  auto rollbar = ui::FrameworkElement::Neu<ui::ScrollViewer>();
  // A long log scrolls inside its own box and does not push the cancel button ever further down.
  rollbar->SetMaxHeight(180);
  rollbar->SetContent(protokoll_);
  bereich_ = ui::FrameworkElement::Neu<ui::Expander>();
  bereich_->SetHeader(ui::Objekt(u"Protokoll"));
  bereich_->SetContent(ui::Objekt(rollbar));
  // A raw this, because a shared pointer would keep the page alive through its own button.
  abbrechen_ = Bausteine::Knopf("Abbrechen", [this] { Abbrechen(); });

  auto spalte = ui::FrameworkElement::Neu<ui::StackPanel>();
  spalte->SetMargin({24, 24, 24, 24});
  spalte->SetSpacing(10);
  spalte->Children().Add(Bausteine::Titel(titel));
  spalte->Children().Add(liste_);
  spalte->Children().Add(bereich_);
  spalte->Children().Add(abbrechen_);
  auto aussen = ui::FrameworkElement::Neu<ui::ScrollViewer>();
  aussen->SetContent(spalte);
  SetContent(ui::Objekt(aussen));
}

FortschrittSeite::~FortschrittSeite() = default;

void FortschrittSeite::Poste(const std::shared_ptr<const Anschluss>& a, std::function<void()> arbeit) {
  if (!a->hatDispatcher) {
    arbeit();
    return;
  }
  // Holds the dispatcher until Post has returned, even if its thread is ending meanwhile.
  const std::shared_ptr<ui::Dispatcher> d = a->dispatcher.lock();
  if (!d) return;  // the page's thread has ended: nobody is left to show it
  // Already on the page's thread: the work is done before the call returns, with no trip through
  // the queue.
  if (d.get() == ui::Dispatcher::Aktueller()) {
    arbeit();
    return;
  }
  d->Post(ui::DispatcherPrioritaet::Normal, std::move(arbeit));
}

void FortschrittSeite::Im(std::function<void()> arbeit) {
  // Checked on the caller's thread, where the mistake was made. The page itself is not guarded
  // here: work that touches it must check that it still exists.
  if (!arbeit) throw basis::ArgumentNullFehler("arbeit");
  Poste(anschluss_, std::move(arbeit));
}

// The sink holds no strong reference to the page and may outlive it; lines that arrive later are
// dropped. Each line is copied, since the caller's string may be gone when the posted work runs.
std::function<void(const std::string&)> FortschrittSeite::Zeilensenke() {
  return [a = anschluss_, w = weak_from_this()](const std::string& zeile) {
    Poste(a, [w, zeile] {
      if (auto s = w.lock()) s->HaengeAn(zeile);
    });
  };
}

void FortschrittSeite::Protokollzeile(const std::string& zeile) {
  Poste(anschluss_, [w = weak_from_this(), zeile] {
    if (auto s = w.lock()) s->HaengeAn(zeile);
  });
}

void FortschrittSeite::HaengeAn(const std::string& zeile) {
  zeilen_.push_back(basis::Utf16(zeile, basis::Schlecht::Ersetzen));
  while (zeilen_.size() > HoechstZeilen) zeilen_.pop_front();
  // Counts one unit per line for the breaks: lines of 3 and 5 units reserve 10, of which 9 are
  // used.
  std::size_t laenge = 0;
  for (const auto& z : zeilen_) laenge += z.size() + 1;
  std::u16string text;
  text.reserve(laenge);
  for (std::size_t i = 0; i < zeilen_.size(); ++i) {
    if (i > 0) text += u'\n';
    text += zeilen_[i];
  }
  protokoll_->SetText(text);
}

void FortschrittSeite::Melde(std::int32_t index, std::optional<Ausgang> ausgang, const Stand& stand) {
  // The runner has no absent text: an empty one keeps the row's text.
  std::optional<std::string> text;
  if (!stand.Text.empty()) text = stand.Text;
  liste_->Setze(index, ZustandVon(ausgang), text);
  // A closing report leaves the bar alone; only a running step moves it.
  if (!ausgang) liste_->Balken(stand.Teil, stand.Gesamt);
  // Kept even when empty, unlike the row's text; a later failure replaces an earlier one.
  if (ausgang == Ausgang::Fehler || ausgang == Ausgang::Abgebrochen) letzterFehler_ = stand.Text;
}

std::shared_ptr<ui::Ausstehend<int>> FortschrittSeite::LaufeAsync(std::shared_ptr<Kontext> k) {
  if (!quelle_) throw ui::BeendetFehler("FortschrittSeite", "Die Fortschrittsseite ist schon freigegeben.");
  if (!k) throw basis::ArgumentNullFehler("k");
  // Taken here on the calling thread, so the worker never touches quelle_, which Dispose may reset
  // during a run.
  const basis::Abbruch token = quelle_->Token();
  auto ergebnis = ui::Ausstehend<int>::Neu();
  Schrittfolge::Meldung melde = [a = anschluss_, w = weak_from_this()](int index, std::optional<Ausgang> ausgang,
                                                                       const Stand& stand) {
    Poste(a, [w, index, ausgang, stand] {
      if (auto s = w.lock()) s->Melde(index, ausgang, stand);
    });
  };
  // Captures no this: the thread is detached and may outlive the page, so it holds its own copy of
  // the step list and shares the context and the result.
  std::thread([schritte = schritte_, k = std::move(k), melde = std::move(melde), token, ergebnis] {
    try {
      ergebnis->Erfuelle(CodeVon(Schrittfolge::LaufeAsync(schritte, *k, melde, token)));
    } catch (...) {
      // An exception leaving a thread's function would end the process, so it is handed to whoever
      // waits for the result.
      ergebnis->Scheitere(std::current_exception());
    }
  }).detach();
  return ergebnis;
}

// Only requests the stop and does not wait for the worker; after Dispose it does nothing.
void FortschrittSeite::Abbrechen() {
  if (quelle_) quelle_->Abbrechen();
}

bool FortschrittSeite::AbbruchAngefordert() const noexcept { return quelle_ && quelle_->Angefordert(); }

// Can be called more than once. Afterwards AbbruchAngefordert is false even if a cancel had been
// requested.
void FortschrittSeite::Dispose() { quelle_.reset(); }

}  // namespace varnek::fristwerk::installer::wizard

/*
 * Runs steps in order on the calling thread and maps how each one ends to a log line, a final
 * report and an outcome. Success and a skip lead to the next step; an error or a requested
 * cancellation ends the run. Progress passes through a Melder, whose latest record may become the
 * final text of a successful step. Errors from the report callback or the log are kept apart from
 * step errors and leave the runner as exceptions.
 */
#include "installer/ablauf/Schrittfolge.h"

#include <exception>

namespace varnek::fristwerk::installer {

namespace {
// Compares the bytes of the suffix. The size check comes first, because the subtraction would wrap
// around for a text shorter than the ellipsis.
bool EndetMitAuslassung(const std::string& text) {
  static constexpr std::string_view auslassung = "\u2026";
  return text.size() >= auslassung.size() &&
         text.compare(text.size() - auslassung.size(), auslassung.size(), auslassung) == 0;
}
}  // namespace

// Keeps a reference to the callback, so the callback must outlive this object.
Schrittfolge::Melder::Melder(int index, const Meldung& melde, Stand erstes)
    : index_(index), melde_(melde), letzter_(std::move(erstes)) {}

void Schrittfolge::Melder::operator()(const Stand& stand) {
  {
    std::lock_guard s(sperre_);
    letzter_ = stand;
  }
  // Called after the lock is released, so a slow callback does not block Letzter, and a callback
  // that reports again does not deadlock. Reports from several threads may therefore reach it at
  // the same time.
  melde_(index_, std::nullopt, stand);
}

Stand Schrittfolge::Melder::Letzter() const {
  std::lock_guard s(sperre_);
  return letzter_;
}

Ausgang Schrittfolge::LaufeAsync(const std::vector<std::shared_ptr<Schritt>>& schritte, Kontext& k,
                                 const Meldung& melde, const basis::Abbruch& abbruch) {
  if (!melde) throw basis::ArgumentNullFehler("melde");
  // The whole list is checked before the first step runs, so a missing entry cannot stop a run
  // halfway.
  for (const auto& s : schritte)
    if (!s) throw basis::ArgumentNullFehler("schritte");

  const int n = static_cast<int>(schritte.size());
  for (int i = 0; i < n; ++i) {
    // Checked before each step. A cancellation seen here gives no final report, as the step has
    // not started; one that comes during the last step, which still ends normally, leaves the
    // outcome at Fertig.
    if (abbruch.Angefordert()) return Ausgang::Abgebrochen;
    Schritt& s = *schritte[static_cast<std::size_t>(i)];
    const std::string name = s.Name();
    const std::string p = "[" + std::to_string(i + 1) + "/" + std::to_string(n) + "] " + name;
    const auto schluss = [&](Ausgang a, const std::string& text) { melde(i, a, Stand{text, 0, 0}); };

    // Preset with the step's name, so a step that reports nothing is recognised below by that
    // text.
    Melder melder(i, melde, Stand{name, 0, 0});
    melde(i, std::nullopt, Stand{name, 0, 0});
    k.Protokoll()(p);

    // A failure of the caller's own callback inside a progress report ends the run as that
    // error; it is not the step's failure.
    std::exception_ptr meldeFehler;
    auto sink = [&melder, &meldeFehler](const Stand& stand) {
      try {
        melder(stand);
      } catch (...) {
        // Remembered outside the step as well: even if the step swallows the rethrown error, the
        // run still ends with it.
        if (!meldeFehler) meldeFehler = std::current_exception();
        throw;
      }
    };

    std::exception_ptr fehler;
    try {
      s.AusfuehrenAsync(k, sink, abbruch);
    } catch (...) {
      fehler = std::current_exception();
    }
    // Comes before the step's own result is looked at, so a broken callback is neither logged as
    // FEHLER nor reported to that callback again.
    if (meldeFehler) std::rethrow_exception(meldeFehler);

    if (!fehler) {
      const Stand letzter = melder.Letzter();
      // The last text serves as the final one if it reads like a result, such as "Schon da.". The
      // bare name, a counter like 7 of 10, or a text ending in an ellipsis describes work under
      // way and becomes "Fertig.".
      const bool nurFertig = letzter.Text == name || letzter.Gesamt > 0 || EndetMitAuslassung(letzter.Text);
      k.Protokoll()(p + ": fertig");
      schluss(Ausgang::Fertig, nurFertig ? std::string("Fertig.") : letzter.Text);
      continue;
    }

    try {
      std::rethrow_exception(fehler);
    } catch (const Uebersprungen& u) {
      k.Protokoll()(p + ": übersprungen \u2013 " + u.Grund());
      schluss(Ausgang::Uebersprungen, u.Grund());
      continue;
    } catch (const basis::AbbruchFehler&) {
      // Without a requested cancellation, this error is the step's own; control leaves the
      // handlers and goes on to the failure path below.
      if (abbruch.Angefordert()) {
        k.Protokoll()(p + ": abgebrochen");
        schluss(Ausgang::Abgebrochen, "Abgebrochen.");
        return Ausgang::Abgebrochen;
      }
    } catch (...) {
    }

    k.Protokoll()(p + ": FEHLER " + FehlerVolltext(fehler));
    // The log has the full error chain by now; this second pass picks the shorter text for the
    // user.
    try {
      std::rethrow_exception(fehler);
    } catch (const Schrittfehler& e) {
      schluss(Ausgang::Fehler, e.Was() + ": " + e.Warum() + " " + e.Abhilfe());
    } catch (const std::exception& e) {
      schluss(Ausgang::Fehler, name + " ist gescheitert: " + e.what() + " Das Protokoll nennt Einzelheiten.");
    } catch (...) {
      schluss(Ausgang::Fehler, name + " ist gescheitert: unbekannter Fehler. Das Protokoll nennt Einzelheiten.");
    }
    return Ausgang::Fehler;
  }
  return Ausgang::Fertig;
}

}  // namespace varnek::fristwerk::installer

/*
 * Polls the service's health address about once a second until it answers "ok" and the set-up file
 * has disappeared from the program folder. Each round makes one request with its own time limit,
 * then either returns, fails at the overall bound or reports progress and waits. A failure tells a
 * silent service from one that runs but has not taken in the file; for the silent one an excerpt
 * of its logs is added. Time comes from the context's clock, so slow requests count towards the
 * bound too.
 */
#include "installer/schritte/Warten.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Texthilfen.h"
#include "installer/ablauf/Kontext.h"
#include "installer/ablauf/Protokolle.h"
#include "installer/laden/Netz.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr std::size_t Rumpfgrenze = 65536;

// Thrown by Sammler::Daten to break off a reply; GesundAsync catches it and counts the service as
// not healthy.
struct ZuLang {};

class Sammler final : public HttpEmpfaenger {
public:
  void Kopf(const HttpAntwort&) override {}
  void Daten(std::span<const std::uint8_t> teil) override {
    // Checked before appending, so the buffer never grows past the limit; a body of exactly 65536
    // bytes still passes.
    if (rumpf.size() + teil.size() > Rumpfgrenze) throw ZuLang{};
    rumpf.append(reinterpret_cast<const char*>(teil.data()), teil.size());
  }
  std::string rumpf;
};

// An error while looking counts as "not there" and is not raised.
bool Gibt(const fs::path& pfad) {
  std::error_code ec;
  return fs::exists(pfad, ec);
}

// Cuts white space at the end but keeps it at the start: for "  a b " the core begins at 2 and is
// 3 long, so the first 5 characters stay. This needs Getrimmt to return a view into the same text.
std::string OhneEndraum(const std::string& text) {
  const std::string_view kern = basis::Getrimmt(text);
  if (kern.empty()) return {};
  return text.substr(0, static_cast<std::size_t>(kern.data() - text.data()) + kern.size());
}

}  // namespace

bool Warten::GesundAsync(HttpKlient* http, const std::string& adresse, const basis::Abbruch& abbruch,
                         std::chrono::milliseconds frist) {
  if (!http) throw basis::ArgumentNullFehler("http");
  abbruch.Pruefe();
  // This source follows the caller's token and is also fired by the timer, so one token given to
  // the request covers both cancellation and time limit.
  basis::AbbruchQuelle quelle(abbruch);
  basis::Wecker wecker(quelle, frist);
  Sammler sammler;
  try {
    const HttpAntwort antwort = http->Hole(HttpAnfrage{adresse, {}}, sammler, quelle.Token());
    wecker.Halt();
    if (antwort.Status < 200 || antwort.Status > 299) return false;
    const std::string text = Netz::Dekodiere(sammler.rumpf, Netz::Zeichensatz(antwort.Inhaltstyp));
    return basis::Getrimmt(text) == "ok";
  } catch (const basis::AbbruchFehler&) {
    // Both causes arrive as the same exception; only the caller's own token tells a cancellation,
    // which must go up, from a time limit, which means "not healthy".
    if (abbruch.Angefordert()) throw;
  } catch (const HttpFehler&) {
  } catch (const basis::ZeitFehler&) {
  } catch (const ZuLang&) {
  }
  // A cancelled request may also surface as one of the other errors above, so the caller's token
  // is asked once more.
  if (abbruch.Angefordert()) throw basis::AbbruchFehler();
  return false;
}

std::string Warten::Auszug(const std::string& protokollordner) {
  for (const char* name : {"dienst.fehler.log", "dienst.log"}) {
    const fs::path datei = basis::PfadAus(protokollordner) / name;
    if (!Gibt(datei)) continue;
    std::vector<std::string> zeilen;
    try {
      zeilen = Protokolle::LetzteZeilen(basis::PfadText(datei), 20, 65536);
    } catch (const basis::EinAusgabeFehler&) {
      continue;  // an excerpt that cannot be read must not hide the step's own error
    } catch (const basis::ZugriffFehler&) {
      continue;
    }
    // Also true for an empty list, so an empty log is passed over just like one with blank lines
    // only.
    if (std::all_of(zeilen.begin(), zeilen.end(), [](const std::string& z) { return basis::Getrimmt(z).empty(); }))
      continue;
    std::string verbunden;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
      if (i) verbunden += " | ";
      verbunden += zeilen[i];
    }
    return "Aus " + std::string(name) + ": " + verbunden;
  }
  return {};
}

void Warten::AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) {
  if (!p) throw basis::ArgumentNullFehler("p");
  if (!k.Zeit()) throw basis::ArgumentNullFehler("k.Zeit");
  const std::chrono::milliseconds grenze = Grenze.value_or(Standardgrenze);
  const Zeitgeber& zeit = *k.Zeit();
  const auto anfang = zeit.Jetzt();

  const std::string adresse = "http://127.0.0.1:" + std::to_string(k.Port()) + "/gesund";
  const fs::path ordner = basis::PfadAus(k.Wahl().Programmordner);
  const fs::path einrichtung = ordner / "einrichtung.json";
  for (;;) {
    const bool gesund = GesundAsync(k.Http().get(), adresse, abbruch);
    // Both conditions are needed: the service can answer before it has taken in the set-up file.
    if (gesund && !Gibt(einrichtung)) return;
    const auto vergangen = std::chrono::duration_cast<std::chrono::milliseconds>(zeit.Jetzt() - anfang);
    // Tested after the request, so even a bound of zero allows one attempt.
    if (vergangen >= grenze) {
      const std::string protokolle = basis::PfadText(ordner / "protokolle");
      if (!gesund)
        throw Schrittfehler("Fristwerk antwortet nicht",
                            OhneEndraum(adresse + " antwortet nicht. " + Auszug(protokolle)),
                            "Die Protokolle liegen in " + protokolle + ".");
      throw Schrittfehler("Kennwort und Gruppen fehlen",
                          "Der Dienst läuft, hat aber " + basis::PfadText(einrichtung) + " nicht eingelesen.",
                          "Bitte die Gruppen in der Oberfläche anlegen; Einzelheiten in " + protokolle + ".");
    }
    if (gesund)
      p(Stand{"Der Dienst richtet Kennwort und Gruppen ein …"});
    else
      p(Stand{"Warte auf die Oberfläche (" +
              std::to_string(std::chrono::duration_cast<std::chrono::seconds>(vergangen).count()) + " s) …"});
    // The last wait is cut to the time left, so one more request falls on the bound itself: with
    // 2500 ms the waits are 1 s, 1 s and 500 ms.
    zeit.Warte(std::min<std::chrono::milliseconds>(1s, grenze - vergangen), abbruch);
  }
}

}  // namespace varnek::fristwerk::installer

/*
 * Fetches revocation lists and asks them about one certificate, trying its addresses in turn until
 * one gives a definite verdict. Pruefe() takes a list from the shared cache or through Hole(),
 * which turns download failures into an empty optional. The mutex guards the cache and is not held
 * during a download, so a slow server does not block other callers, though two threads may fetch
 * the same list.
 */
#include "trust/Sperrlisten.h"

#include "basis/Fehler.h"
#include "trust/Sperrliste.h"

namespace varnek::trust {
Sperrlisten::Sperrlisten(SperrAbruf http, Uhr zeit) : http_(std::move(http)), zeit_(std::move(zeit)) {
  if (!http_) throw basis::ArgumentNullFehler("http");
  if (!zeit_) zeit_ = [] { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); };
}

std::optional<std::vector<std::uint8_t>> Sperrlisten::Hole(const std::string& adresse,
                                                           std::chrono::milliseconds zeitlimit) {
  basis::AbbruchQuelle quelle;
  // The limit covers the whole exchange.
  basis::Wecker wecker(quelle, zeitlimit);
  const basis::Abbruch abbruch = quelle.Token();
  try {
    SperrAntwort antwort = http_(adresse, abbruch);
    if (antwort.Status < 200 || antwort.Status > 299) return std::nullopt;
    // A declared length above the limit ends the exchange before any of the body is read; the loop
    // below applies the limit again to the bytes received.
    if (antwort.Laenge && *antwort.Laenge > Sperrliste::MaxGroesse) return std::nullopt;
    std::vector<std::uint8_t> daten;
    // Without a reader the body counts as empty, which is still a download and not a failure.
    if (!antwort.Lies) return daten;
    std::vector<std::uint8_t> puffer(81'920);
    while (true) {
      // Lies does not get the token, so the time limit is checked between reads.
      abbruch.Pruefe();
      const std::size_t n = antwort.Lies(puffer);
      if (n == 0) break;
      if (daten.size() + n > Sperrliste::MaxGroesse) return std::nullopt;
      daten.insert(daten.end(), puffer.begin(), puffer.begin() + static_cast<std::ptrdiff_t>(n));
    }
    abbruch.Pruefe();
    return daten;
  } catch (const basis::EinAusgabeFehler&) {
  } catch (const basis::ZeitFehler&) {
  } catch (const basis::AbbruchFehler&) {
  } catch (const basis::OperationFehler&) {
  } catch (const basis::NichtUnterstuetztFehler&) {
  }
  // The empty handlers end here, so the caller cannot tell a time-out from a bad status. Other
  // exceptions pass through.
  return std::nullopt;
}

Sperrstand Sperrlisten::Pruefe(const Zertifikat* zertifikat, const Zertifikat* aussteller,
                               std::chrono::milliseconds zeitlimit) {
  if (!zertifikat) throw basis::ArgumentNullFehler("zertifikat");
  if (!aussteller) throw basis::ArgumentNullFehler("aussteller");
  const auto jetzt = zeit_();
  for (const std::string& adresse : Sperrliste::Adressen(*zertifikat)) {
    std::optional<std::vector<std::uint8_t>> daten;
    {
      std::lock_guard sperre(mutex_);
      const auto it = speicher_.find(adresse);
      if (it != speicher_.end() && jetzt < it->second.ablauf) daten = it->second.daten;
    }
    // The limit applies per address: three silent servers at 10 s can take about 30 s.
    if (!daten) daten = Hole(adresse, zeitlimit);
    if (!daten) continue;
    std::optional<std::chrono::sys_seconds> naechste;
    // Cached bytes are evaluated again because the cache holds lists, not verdicts, and one list
    // can answer for many certificates.
    const Sperrstand stand = Sperrliste::Pruefe(*daten, *aussteller, *zertifikat, jetzt, naechste);
    std::lock_guard sperre(mutex_);
    // An undecided list is dropped, so the next call downloads it again.
    if (stand == Sperrstand::Unbekannt) {
      speicher_.erase(adresse);
      continue;
    }
    if (speicher_.size() >= MaxEintraege) speicher_.clear();
    // With jetzt at 12:00, a list without naechste gets 13:00 and one due in seven days gets 12:00
    // the next day.
    auto ablauf = naechste ? *naechste : jetzt + std::chrono::hours(1);
    ablauf = std::min(ablauf, jetzt + std::chrono::hours(24));
    speicher_[adresse] = {std::move(*daten), ablauf};
    return stand;
  }
  return Sperrstand::Unbekannt;
}

}  // namespace varnek::trust

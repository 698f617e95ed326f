/*
 * Lets installer steps run without network or real waiting. The clock moves forward by each
 * completed wait and records its length, so a test can check pauses and timeouts at once. The
 * client records each requested address and lets the matching route answer. Both guard their
 * records with a mutex, so a test may read them while a run is going on.
 */
#pragma once
// Tests only: an HTTP client that answers from routes in memory, and a clock that moves
// only when a step waits (or when a route moves it).
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "basis/Abbruch.h"
#include "installer/ablauf/Zeitgeber.h"
#include "installer/http/HttpKlient.h"

namespace varnek::fristwerk::installer::test {

class Probeuhr final : public Zeitgeber {
public:
  std::chrono::steady_clock::time_point Jetzt() const override {
    return std::chrono::steady_clock::time_point{} + std::chrono::milliseconds(ms_.load());
  }
  void Warte(std::chrono::milliseconds dauer, const basis::Abbruch& abbruch) const override {
    abbruch.Pruefe();
    {
      std::lock_guard l(m_);
      wartezeiten_.push_back(dauer);
    }
    // Runs outside the lock, so the callback may call Wartezeiten. If it cancels the run, the
    // check below throws: the wait is already recorded, but the clock has not moved.
    if (beimWarten_) beimWarten_();
    abbruch.Pruefe();
    ms_ += dauer.count();
  }
  // Moves the clock without recording a wait, for example from a route that plays a slow server.
  void Vor(std::chrono::milliseconds dauer) { ms_ += dauer.count(); }
  std::vector<std::chrono::milliseconds> Wartezeiten() const {
    std::lock_guard l(m_);
    return wartezeiten_;
  }
  // Runs inside each wait (for instance to cancel the run there).
  void BeimWarten(std::function<void()> f) { beimWarten_ = std::move(f); }

private:
  mutable std::atomic<long long> ms_ = 0;
  mutable std::mutex m_;
  mutable std::vector<std::chrono::milliseconds> wartezeiten_;
  std::function<void()> beimWarten_;
};

class Probeklient final : public HttpKlient {
public:
  using Route = std::function<HttpAntwort(const HttpAnfrage&, HttpEmpfaenger&, const basis::Abbruch&)>;

  // Hands a whole answer to the receiver, as the real clients do.
  static HttpAntwort Antworte(HttpEmpfaenger& e, int status, const std::string& rumpf,
                              const std::string& inhaltstyp = "") {
    HttpAntwort a;
    a.Status = status;
    a.Laenge = rumpf.size();
    a.Inhaltstyp = inhaltstyp;
    e.Kopf(a);
    // An empty body gives the receiver a head with length 0 and no data call.
    if (!rumpf.empty()) e.Daten({reinterpret_cast<const std::uint8_t*>(rumpf.data()), rumpf.size()});
    return a;
  }
  static Route Fest(int status, std::string rumpf) {
    // The route owns copies of status and body, so it can answer any number of requests.
    return [status, rumpf](const HttpAnfrage&, HttpEmpfaenger& e, const basis::Abbruch&) {
      return Antworte(e, status, rumpf);
    };
  }

  void Setze(const std::string& adresse, Route route) {
    std::lock_guard l(m_);
    routen_[adresse] = std::move(route);
  }
  std::vector<std::string> Anfragen() const {
    std::lock_guard l(m_);
    return anfragen_;
  }

  HttpAntwort Hole(const HttpAnfrage& anfrage, HttpEmpfaenger& e, const basis::Abbruch& abbruch) override {
    Route route;
    {
      std::lock_guard l(m_);
      anfragen_.push_back(anfrage.Adresse);
      const auto it = routen_.find(anfrage.Adresse);
      // An address without a route acts like a refused connection, not like a 404. It is already
      // recorded, and it fails this way even when the run is cancelled.
      if (it == routen_.end()) throw HttpFehler("Verbindung abgelehnt");
      // Copied so that the route runs without the lock and may itself call Setze or Anfragen.
      route = it->second;
    }
    abbruch.Pruefe();
    return route(anfrage, e, abbruch);
  }

private:
  mutable std::mutex m_;
  std::map<std::string, Route> routen_;
  std::vector<std::string> anfragen_;
};

}  // namespace varnek::fristwerk::installer::test

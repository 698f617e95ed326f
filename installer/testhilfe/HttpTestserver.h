/*
 * Accepts loopback connections on one thread and serves each on a thread of its own. A worker
 * reads the request head, looks up the route by path and lets its handler send raw bytes, or
 * answers 404. The mutex guards the routes, the open sockets and the worker list while the server
 * runs. The destructor stops accepting first, then wakes and joins the workers, and closes the
 * sockets last.
 */
#pragma once
// Test helper: a small HTTP/1.1 server on 127.0.0.1 with routes of raw answers. Each
// connection serves one request and is closed.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "installer/testhilfe/Schleifensockel.h"

namespace varnek::fristwerk::installer::test {

struct Anfrage {
  std::string Pfad;
  std::string Kopf;  // the whole request head
};

class Verbindung {
public:
  explicit Verbindung(schleifensockel::Sockel s) : s_(s) {}
  bool Sende(const std::string& daten) { return schleifensockel::Sende(s_, daten.data(), daten.size()); }
  // Waits until the client closes the connection (or the server stops).
  void WarteAufEnde() {
    char b[512];
    while (schleifensockel::Empfange(s_, b, sizeof b) > 0) {
    }
  }

private:
  schleifensockel::Sockel s_;
};

using Behandler = std::function<void(const Anfrage&, Verbindung&)>;

class Testserver {
public:
  Testserver() {
    lauscher_ = schleifensockel::Lausche(port_);
    annehmer_ = std::thread([this] { Annehmen(); });
  }
  ~Testserver() {
    stopp_ = true;
    schleifensockel::BeendeLauscher(lauscher_);
    // Once this thread has ended no worker can be added, so the list is joined below without the
    // lock.
    annehmer_.join();
    std::vector<schleifensockel::Sockel> offen;
    {
      std::lock_guard l(m_);
      // Taking the list over makes the erase in Bediene find nothing, which leaves closing to the
      // destructor. The sockets stay open until the workers are joined, so no handler uses a
      // closed one.
      offen.swap(offen_);
    }
    // Wakes handlers still waiting for a client that never closes.
    for (auto s : offen) {
      schleifensockel::Beende(s);
      schleifensockel::BeendeLauscher(s);
    }
    for (auto& t : arbeiter_) t.join();
    for (auto s : offen) schleifensockel::Schliesse(s);
    schleifensockel::Schliesse(lauscher_);
  }
  void Route(const std::string& pfad, Behandler b) {
    std::lock_guard l(m_);
    routen_[pfad] = std::move(b);
  }
  std::string Adresse(const std::string& pfad) const { return "http://127.0.0.1:" + std::to_string(port_) + pfad; }
  std::string Host() const { return "127.0.0.1"; }
  int Anfragen() const { return anfragen_; }

  static std::string Antwort(int status, const std::string& rumpf, const std::string& kopf = "",
                             bool mitLaenge = true) {
    std::string a = "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\n" + kopf;
    // Without a length the client has to read the body until the connection closes.
    if (mitLaenge) a += "Content-Length: " + std::to_string(rumpf.size()) + "\r\n";
    return a + "\r\n" + rumpf;
  }

private:
  void Annehmen() {
    while (!stopp_) {
      const auto s = schleifensockel::Nimm(lauscher_);
      if (s == schleifensockel::Keiner) return;
      std::lock_guard l(m_);
      offen_.push_back(s);
      arbeiter_.emplace_back([this, s] { Bediene(s); });
    }
  }
  void Bediene(schleifensockel::Sockel s) {
    std::string kopf;
    char b[4096];
    // Reads until the blank line after the head, the end of the connection or at least 65536
    // bytes. Body bytes that arrive in the same read stay in `kopf`.
    while (kopf.find("\r\n\r\n") == std::string::npos && kopf.size() < 65536) {
      const auto n = schleifensockel::Empfange(s, b, sizeof b);
      if (n <= 0) break;
      kopf.append(b, static_cast<std::size_t>(n));
    }
    Anfrage a;
    a.Kopf = kopf;
    const std::size_t p1 = kopf.find(' '), p2 = kopf.find(' ', p1 + 1);
    // "GET /a?x=1 HTTP/1.1" has its spaces at 3 and 10, which gives the 6 characters "/a?x=1". The
    // route is looked up as "/a", while the handler still sees the query.
    if (p1 != std::string::npos && p2 != std::string::npos) a.Pfad = kopf.substr(p1 + 1, p2 - p1 - 1);
    ++anfragen_;
    Behandler b2;
    {
      std::lock_guard l(m_);
      auto it = routen_.find(a.Pfad.substr(0, a.Pfad.find('?')));
      // The handler is copied and runs outside the lock; a waiting one would otherwise block new
      // connections and the destructor.
      if (it != routen_.end()) b2 = it->second;
    }
    Verbindung v(s);
    if (b2)
      b2(a, v);
    else
      v.Sende(Antwort(404, "nicht da"));
    schleifensockel::Beende(s);
    std::lock_guard l(m_);
    if (std::erase(offen_, s)) schleifensockel::Schliesse(s);  // else the destructor closes it
  }

  schleifensockel::Sockel lauscher_ = schleifensockel::Keiner;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopp_ = false;
  std::atomic<int> anfragen_ = 0;
  std::mutex m_;
  std::map<std::string, Behandler> routen_;
  std::vector<schleifensockel::Sockel> offen_;
  std::vector<std::thread> arbeiter_;
  std::thread annehmer_;
};

}  // namespace varnek::fristwerk::installer::test

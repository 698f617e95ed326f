/*
 * Stands in for the network and the operating system so that component steps run without either.
 * The file server answers from a map of address to content, and the system keeps its state in
 * public fields. A test fills these fields beforehand and reads them afterwards to see what a step
 * fetched or installed.
 */
#pragma once
// Tests only: a file server and an operating system for the component steps.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "installer/http/HttpKlient.h"
#include "installer/integration/ISystem.h"

namespace varnek::fristwerk::installer {

class ProbeDateien : public HttpKlient {
public:
  HttpAntwort Hole(const HttpAnfrage& a, HttpEmpfaenger& e, const basis::Abbruch&) override {
    // Recorded before the lookup, so addresses that end in 404 are listed too, in call order and
    // with repeats.
    geholt.push_back(a.Adresse);
    HttpAntwort antwort;
    const auto it = inhalt.find(a.Adresse);
    antwort.Status = it == inhalt.end() ? 404 : 200;
    antwort.Grund = it == inhalt.end() ? "Not Found" : "OK";
    if (it != inhalt.end()) antwort.Laenge = it->second.size();
    // The receiver gets the head before any data. A 404 has neither length nor data, while an
    // empty file has length 0 and one empty data call.
    e.Kopf(antwort);
    if (it != inhalt.end())
      e.Daten(std::span(reinterpret_cast<const std::uint8_t*>(it->second.data()), it->second.size()));
    return antwort;
  }
  std::map<std::string, std::string> inhalt;
  std::vector<std::string> geholt;
};

class ProbeSystem : public ISystem {
public:
  std::string LaufzeitRid() const override { return "win-x64"; }
  std::string ProgrammRid() const override { return "win-x64"; }
  void AnhaltenAsync(const std::string&, const basis::Abbruch&) override {}
  // Answers from the flag that TesseractAsync sets, so a step that looks again after installing
  // finds the program.
  std::optional<std::string> Tesseractpfad() override {
    return installiert ? std::optional<std::string>("tesseract") : std::nullopt;
  }
  void TesseractAsync(Kontext*, const std::function<void(const Stand&)>&, const basis::Abbruch&) override {
    // Counts calls, so a test can tell a skipped installation (0) from a repeated one (2).
    ++installationen;
    installiert = true;
  }
  std::optional<std::string> Claudepfad() override { return claude; }
  void ClaudeCodeAsync(Kontext*, const std::string& skript, const std::function<void(const Stand&)>&,
                       const basis::Abbruch&) override {
    // Keeps only the script of the last call. `claude` is not changed, so Claudepfad answers the
    // same as before unless the test sets it.
    claudeSkript = skript;
  }
  void Autostart(Kontext*) override {}
  bool HatAutostart(const std::string&) override { return false; }
  void AutostartEntfernen(const std::string&) override {}
  void Startmenueeintrag(Kontext*) override {}
  void Verknuepfungen(Kontext*) override {}
  void VerknuepfungenEntfernen(const std::string&) override {}
  bool HatVerknuepfungen(const std::string&) override { return false; }
  void Eintrag(Kontext*) override {}
  void EintragEntfernen() override {}
  void WaechterStarten(const std::string&) override {}
  bool installiert = false;
  int installationen = 0;
  std::optional<std::string> claude;
  std::string claudeSkript;
};

}  // namespace varnek::fristwerk::installer

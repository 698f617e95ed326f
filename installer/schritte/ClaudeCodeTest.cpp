#include "installer/schritte/ClaudeCode.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basis/Pfad.h"
#include "installer/ablauf/Kontext.h"
#include "installer/testhilfe/KomponentenProbe.h"
#include "installer/testhilfe/Probeordner.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

struct Aufbau {
  Probeordner ordner;
  std::shared_ptr<ProbeDateien> http = std::make_shared<ProbeDateien>();
  std::shared_ptr<ProbeSystem> system = std::make_shared<ProbeSystem>();
  Kontext k;

  Aufbau()
      : k(
            Installationswahl::Vorgabe({ordner.Unter("Programm"), ordner.Unter("Briefe")}), system,
            [](const std::string&) {}, http, nullptr) {}

  fs::path Skript() const { return basis::PfadAus(k.Temp()) / "claude" / "claude-install.ps1"; }

  std::string Lauf() {
    ClaudeCode schritt("https://quelle.example/");
    try {
      schritt.AusfuehrenAsync(k, [](const Stand&) {}, {});
    } catch (const Uebersprungen& u) {
      return "übersprungen: " + u.Grund();
    } catch (const Schrittfehler& f) {
      return "Fehler: " + f.Was();
    }
    return "fertig";
  }
};

TEST(ClaudeCode, Ueberspringen) {
  Aufbau a;
  Installationswahl w = a.k.Wahl();
  w.Ki = KiWeg::ApiSchluessel;
  a.k.SetWahl(w);
  a.system->claude = "C:\\claude.exe";  // the Ki check comes first
  EXPECT_EQ(a.Lauf(), "übersprungen: Nur mit dem Claude-Abo nötig.");
  w.Ki = KiWeg::ClaudeAbo;
  a.k.SetWahl(w);
  EXPECT_EQ(a.Lauf(), "übersprungen: Schon da.");
  a.system->claude.reset();
  w.ClaudeCode = false;
  a.k.SetWahl(w);
  EXPECT_EQ(a.Lauf(), "übersprungen: Nicht gewählt.");
  EXPECT_TRUE(a.http->geholt.empty());
}

TEST(ClaudeCode, FehlendesSkriptWirdZumHinweis) {
  Aufbau a;
  const std::string grund = a.Lauf();
  EXPECT_EQ(grund.rfind("übersprungen: Das Skript für Claude Code liess sich nicht laden: ", 0), 0u) << grund;
  EXPECT_NE(grund.find(" Claude Code bitte später selbst nach der Anleitung von Anthropic einrichten."),
            std::string::npos);
  EXPECT_EQ(a.http->geholt, std::vector<std::string>{"https://quelle.example/downloads/claude-install.ps1"});
  EXPECT_FALSE(fs::exists(a.Skript()));
}

TEST(ClaudeCode, FremdeSignaturScheitertUndLoeschtDasSkript) {
  Aufbau a;
  a.http->inhalt["https://quelle.example/downloads/claude-install.ps1"] = "Write-Host 'fremd'";
  a.http->inhalt["https://quelle.example/downloads/claude-install.ps1.paket"] = "keine Signatur";
  const std::string ergebnis = a.Lauf();
  EXPECT_EQ(ergebnis.rfind("Fehler: ", 0), 0u) << ergebnis;
  EXPECT_FALSE(fs::exists(a.Skript()));
  EXPECT_TRUE(a.system->claudeSkript.empty());  // never run
}

}  // namespace
}  // namespace varnek::fristwerk::installer

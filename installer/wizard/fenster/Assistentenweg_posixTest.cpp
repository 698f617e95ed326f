// The wizard walked as a user walks it: clicks at the centres of the controls, typing, Tab,
// Space and Enter, on the headless host over the real set-up pages. Once with an install from
// the example package on the Linux stand-in system (a picture of every page and of the finish
// screen), once per answer set against the choice file with the same answers, and per answer
// set installed both through the window and silently.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "basis/Base64.h"
#include "basis/Datei.h"
#include "basis/Json.h"
#include "basis/Utf.h"
#include "basis/testhilfe/Ausgabe.h"
#include "installer/Still.h"
#include "installer/http/HttpKlient.h"
#include "installer/integration/Ersatzsystem.h"
#include "installer/testhilfe/Testsockel.h"
#include "installer/wahl/Kennworthash.h"
#include "installer/wahl/Wahldatei.h"
#include "installer/wizard/FortschrittSeite.h"
#include "installer/wizard/Schrittliste.h"
#include "installer/wizard/Zeichenwandel.h"
#include "installer/wizard/fenster/FertigSeite.h"
#include "installer/wizard/fenster/WillkommenSeite.h"
#include "installer/wizard/fenster/testhilfe/Fensterprobe.h"
#include "installer/wizard/seiten/ApiSchluesselSeite.h"
#include "installer/wizard/seiten/AutostartSeite.h"
#include "installer/wizard/seiten/ClaudeCodeSeite.h"
#include "installer/wizard/seiten/Einrichtungsseiten.h"
#include "installer/wizard/seiten/GruppenSeite.h"
#include "installer/wizard/seiten/KennwortSeite.h"
#include "installer/wizard/seiten/KiSeite.h"
#include "installer/wizard/seiten/LandSeite.h"
#include "installer/wizard/seiten/LokalesTextmodellSeite.h"
#include "installer/wizard/seiten/OllamaSeite.h"
#include "installer/wizard/seiten/PortSeite.h"
#include "installer/wizard/seiten/RegionSeite.h"
#include "installer/wizard/seiten/SprachenSeite.h"
#include "installer/wizard/seiten/TesseractSeite.h"
#include "installer/wizard/seiten/VerknuepfungenSeite.h"
#include "installer/wizard/seiten/ZusammenfassungSeite.h"
#include "installer/wizard/seiten/testhilfe/Seitenprobe.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/RadioButton.h"
#include "ui/controls/editing/PasswordBox.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/listen/ComboBox.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

namespace fs = std::filesystem;

// What a user answers on the pages; what is not set is left as the page shows it.
struct Antworten {
  std::u32string port{};
  int ki = 0;              // the AI page's option, in its order
  int anbieterRunter = 0;  // Down presses in the provider list
  std::u32string schluessel{};
  std::u32string ollamaModell{};
  bool tesseractAus = false, claudeCodeAus = false, autostartAus = false, verknuepfungenAus = false;
  int land = 0;                                                          // CH, DE, AT
  std::string region{};                                                  // picked by arrow keys until the list shows it
  std::vector<int> sprachen{};                                           // boxes clicked, by their place on the page
  std::vector<std::u32string> ordner{};                                  // inbox folders typed into the rows there are
  std::vector<std::pair<std::u32string, std::u32string>> neueGruppen{};  // name, folders
  std::u32string kennwort{};
};

std::u32string U32(const std::string& s) {
  const std::u16string t = basis::Utf16(s, basis::Schlecht::Ablehnen);
  std::u32string aus;
  for (char16_t c : t) aus.push_back(c);  // the tests' texts are all in the BMP
  return aus;
}

struct Weg {
  test::Fensterprobe& p;
  // Pages already photographed, by place in the list, and the pictures' prefix ("" none).
  std::set<std::size_t> fotografiert;
  std::string bilder;
  int schritte = 0;

  Assistent& A() const {
    Assistent* a = p.f->AssistentOderNichts();
    if (!a || p.f->Inhalt().Content().Element() != a) throw std::runtime_error("Der Assistent ist nicht zu sehen.");
    return *a;
  }
  AssistentSeite& Seite() const { return *A().SeitenListe()[A().Index()]; }
  template <typename T>
  T* Auf() const {
    return dynamic_cast<T*>(&Seite());
  }

  void Foto() {
    if (bilder.empty() || !fotografiert.insert(A().Index()).second) return;
    const std::size_t n = A().Index() + 1;
    p.Foto(bilder + (n < 10 ? "0" : "") + std::to_string(n));
  }
  // Replaces a text box's text as typed: click into it, select all, type.
  void Schreibe(ui::UIElement& box, std::u32string_view text) {
    p.Klicke(box);
    p.Taste(ui::Key::A, ui::ModifierKeys::Control);
    p.Tippe(text);
  }
  void Leertaste(ui::UIElement& e) {
    ASSERT_TRUE(p.TabBis(e));
    p.Taste(ui::Key::Space);
  }
  // Forward, by turns with a click and with Tab to the button and Enter.
  void Weiter() {
    const std::size_t vorher = A().Index();
    ui::Button& knopf = *A().Weiterknopf();
    if (schritte++ % 2 == 0) {
      p.Klicke(knopf);
    } else {
      ASSERT_TRUE(p.TabBis(knopf));
      p.Taste(ui::Key::Enter);
    }
    if (p.f->AssistentOderNichts() && p.f->Inhalt().Content().Element() == p.f->AssistentOderNichts()) {
      ASSERT_NE(A().Index(), vorher) << basis::Utf8(A().Fehlerzeile()->Text(), basis::Schlecht::Ersetzen);
    }
  }
  void Zurueck() {
    const std::size_t vorher = A().Index();
    p.Klicke(*A().Zurueckknopf());
    ASSERT_NE(A().Index(), vorher);
  }

  // Answers the page shown.
  void Beantworte(const Antworten& a) {
    WahlZustand& z = p.f->Zustand();
    if (auto* s = Auf<PortSeite>(); s && !a.port.empty()) {
      Schreibe(*test::Alle<ui::TextBox>(*s).at(0), a.port);
    } else if (auto* ki = Auf<KiSeite>()) {
      p.Klicke(*test::Alle<ui::RadioButton>(*ki).at(static_cast<std::size_t>(a.ki)));
    } else if (auto* api = Auf<ApiSchluesselSeite>()) {
      ASSERT_TRUE(p.TabBis(api->Anbieterliste()));
      for (int i = 0; i < a.anbieterRunter; ++i) p.Taste(ui::Key::Down);
      p.Klicke(api->Schluesselfeld());
      p.Tippe(a.schluessel);
    } else if (auto* o = Auf<OllamaSeite>(); o && !a.ollamaModell.empty()) {
      Schreibe(*test::Alle<ui::TextBox>(*o).at(1), a.ollamaModell);
    } else if (auto* t = Auf<TesseractSeite>(); t && a.tesseractAus) {
      Leertaste(t->Kasten());
    } else if (auto* c = Auf<ClaudeCodeSeite>(); c && a.claudeCodeAus) {
      Leertaste(c->Kasten());
    } else if (auto* s = Auf<AutostartSeite>(); s && a.autostartAus) {
      Leertaste(s->Kasten());
    } else if (auto* v = Auf<VerknuepfungenSeite>(); v && a.verknuepfungenAus) {
      Leertaste(v->Kasten());
    } else if (auto* l = Auf<LandSeite>()) {
      p.Klicke(*test::Alle<ui::RadioButton>(*l).at(static_cast<std::size_t>(a.land)));
    } else if (auto* r = Auf<RegionSeite>(); r && !a.region.empty()) {
      ASSERT_TRUE(p.TabBis(r->Auswahl()));
      p.Taste(ui::Key::Home);
      for (int i = 0; i < 40 && z.Wahl.Region != a.region; ++i) p.Taste(ui::Key::Down);
    } else if (auto* sp = Auf<SprachenSeite>()) {
      for (int i : a.sprachen) p.Klicke(*sp->Haekchen().at(static_cast<std::size_t>(i)));
    } else if (auto* g = Auf<GruppenSeite>()) {
      for (std::size_t i = 0; i < a.ordner.size(); ++i) Schreibe(*Zeile(*g, i).at(1), a.ordner[i]);
      for (const auto& [name, ordner] : a.neueGruppen) {
        p.Klicke(*test::Alle<ui::Button>(*g).back());
        const auto felder = Zeile(*g, static_cast<std::size_t>(g->Reihen().Children().Count() - 1));
        Schreibe(*felder.at(0), name);
        Schreibe(*felder.at(1), ordner);
      }
    } else if (auto* k = Auf<KennwortSeite>(); k && !a.kennwort.empty()) {
      p.Klicke(k->Kennwort());
      p.Tippe(a.kennwort);
      p.Klicke(k->Wiederholung());
      p.Tippe(a.kennwort);
    }
  }
  // The name and folder boxes of a group row.
  static std::vector<ui::TextBox*> Zeile(GruppenSeite& g, std::size_t i) {
    return test::Alle<ui::TextBox>(*g.Reihen().Children()[static_cast<std::int32_t>(i)]);
  }

  // From the page shown to the summary, answering each page on the way.
  void BisZurZusammenfassung(const Antworten& a) {
    for (int n = 0; n < 40 && !Auf<ZusammenfassungSeite>(); ++n) {
      Beantworte(a);
      if (::testing::Test::HasFatalFailure()) return;
      Foto();
      Weiter();
      if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(Auf<ZusammenfassungSeite>());
    Foto();
  }
};

// The window on the welcome screen, then the first page by a click on "Los".
void Oeffne(test::Fensterprobe& p) {
  p.seitenquelle = [](WahlZustand& z) { return Einrichtungsseiten::Fuer(&z); };
  p.Oeffne();
  auto* willkommen = p.Bildschirm<WillkommenSeite>();
  ASSERT_NE(willkommen, nullptr);
  p.Klicke(willkommen->LosKnopf());
  ASSERT_NE(p.f->AssistentOderNichts(), nullptr);
}

// The example package of the demo: a product whose service stand-in answers "/gesund", ends on
// its stop file or when its folder is gone, and keeps the set-up file it takes in as
// "protokolle/einrichtung.eingelesen.json".
void Beispielpaket(const Probeordner& o) {
  o.Schreibe("paket/FASSUNG", "2.4.0\n");
  o.Schreibe("paket/LIESMICH.txt", "Fristwerk – Beispielpaket\n");
  o.Schreibe("paket/dienst/Fristwerk.Dienst.dll", "dienst\n");
  o.Schreibe("paket/datenbank/schema.sql", "create table akten (id integer);\n");
  o.Schreibe("paket/einstellungen.beispiel", "# Einstellungen von Fristwerk\nFWK_PORT=18080\nFWK_KI=abo:claude\n");
  o.Schreibe("paket/dienst/dienst.py", R"py(import http.server, pathlib, sys, time
app = pathlib.Path(sys.argv[1])
class H(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b'ok\n' if self.path == '/gesund' else b'Fristwerk\n'
        self.send_response(200)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *a):
        pass
s = http.server.HTTPServer(('127.0.0.1', int(sys.argv[2])), H)
# Takes in the set-up file and keeps what it took in, for the tests to read.
einrichtung = app / 'einrichtung.json'
if einrichtung.exists():
    einrichtung.replace(app / 'protokolle' / 'einrichtung.eingelesen.json')
s.timeout = 0.2
ende = time.time() + 120
while time.time() < ende and app.exists() and not (app / 'stopp').exists():
    s.handle_request()
)py");
  o.Schreibe("paket/starten.sh", R"sh(#!/bin/sh
cd "$(dirname "$0")"
port=$(sed -n 's/^FWK_PORT=//p' einstellungen.env | tr -d '\r' | head -n 1)
mkdir -p protokolle
exec python3 programm/dienst/dienst.py "$(pwd)" "$port" >protokolle/dienst.log 2>&1
)sh");
  fs::permissions(o.pfad / "paket" / "starten.sh", fs::perms::owner_all, fs::perm_options::add);
  // No network here: the runtime is in place beforehand, and the source is a closed port.
  fs::create_directories(o.pfad / "Programm" / "dotnet" / "shared" / "Microsoft.AspNetCore.App" / "10.0.0");
}

TEST(Assistentenweg, JedeSeiteUndEinrichtungAusDemBeispielpaket) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "ohne python3 kein Dienst";
  VARNEK_PROBEBIBLIOTHEK(schriften);
  test::Fensterprobe p(Art::Fenster, true);
  Beispielpaket(p.ordner);
  p.u.System = std::make_shared<Ersatzsystem>();
  p.u.Http = std::make_shared<const HttpFabrik>([] { return NeuerHttpKlient(std::chrono::seconds(5)); });
  p.u.Auftrag.Paket = p.ordner.Unter("paket");
  p.u.Auftrag.Quelle = "http://127.0.0.1:9/";
  p.installieren = Hauptfenster::Dienste::Echt().Installieren;
  // The service stand-in ends on its stop file.
  struct Stopp {
    const Probeordner& o;
    ~Stopp() {
      try {
        o.Schreibe("Programm/stopp", "");
      } catch (...) {
      }
    }
  } stopp{p.ordner};

  p.seitenquelle = [](WahlZustand& z) { return Einrichtungsseiten::Fuer(&z); };
  p.Oeffne(false);
  p.Schriften(schriften);
  p.f->Lade();
  p.Foto("weg_willkommen");
  ASSERT_NO_FATAL_FAILURE(p.Klicke(p.Bildschirm<WillkommenSeite>()->LosKnopf()));
  Weg w{p, {}, "weg_seite_"};

  const std::int32_t port = FreierPort();
  const std::string eingang = p.ordner.Unter("Post/Steuern");
  fs::create_directories(basis::PfadAus(eingang));
  Antworten a;
  a.port = U32(std::to_string(port));
  a.tesseractAus = a.claudeCodeAus = true;
  a.land = 1;
  a.region = "BY";
  a.sprachen = {3};
  a.ordner = {U32(eingang)};
  a.kennwort = U"richtig-lang-1";

  // Up to the AI page; there each other path once, for the pages only it shows.
  for (int n = 0; n < 5 && !w.Auf<KiSeite>(); ++n) {
    w.Beantworte(a);
    w.Foto();
    ASSERT_NO_FATAL_FAILURE(w.Weiter());
  }
  ASSERT_TRUE(w.Auf<KiSeite>());
  w.Foto();
  const auto wege = test::Alle<ui::RadioButton>(*w.Auf<KiSeite>());
  ASSERT_EQ(wege.size(), 4u);
  p.Klicke(*wege[1]);
  ASSERT_NO_FATAL_FAILURE(w.Weiter());
  ASSERT_TRUE(w.Auf<ApiSchluesselSeite>());
  p.Klicke(w.Auf<ApiSchluesselSeite>()->Schluesselfeld());
  p.Tippe(U"sk-probe");
  w.Foto();
  ASSERT_NO_FATAL_FAILURE(w.Zurueck());
  p.Klicke(*wege[2]);
  ASSERT_NO_FATAL_FAILURE(w.Weiter());
  ASSERT_TRUE(w.Auf<OllamaSeite>());
  w.Foto();
  ASSERT_NO_FATAL_FAILURE(w.Zurueck());
  p.Klicke(*wege[3]);
  for (int n = 0; n < 4 && !w.Auf<LokalesTextmodellSeite>(); ++n) {
    w.Foto();
    ASSERT_NO_FATAL_FAILURE(w.Weiter());
  }
  ASSERT_TRUE(w.Auf<LokalesTextmodellSeite>());
  w.Foto();
  while (!w.Auf<KiSeite>()) ASSERT_NO_FATAL_FAILURE(w.Zurueck());
  // Back on the Claude path, through to the summary.
  ASSERT_NO_FATAL_FAILURE(w.BisZurZusammenfassung(a));
  EXPECT_EQ(w.fotografiert.size(), 18u);
  const Installationswahl gewaehlt = p.f->Zustand().Wahl;
  EXPECT_EQ(gewaehlt.Ki, KiWeg::ClaudeAbo);
  EXPECT_EQ(gewaehlt.Port, port);
  EXPECT_EQ(gewaehlt.Region, "BY");

  ASSERT_NO_FATAL_FAILURE(w.Weiter());
  ASSERT_TRUE(p.pumpe.Bis([&] { return p.Bildschirm<FertigSeite>() != nullptr; })) << p.Protokoll();
  p.Foto("weg_fertig");
  EXPECT_EQ(p.Bildschirm<FertigSeite>()->Code(), 0) << p.Protokoll();
  const fs::path app = p.ordner.pfad / "Programm";
  EXPECT_EQ(basis::LiesDatei(app / "LIESMICH.txt"), "Fristwerk – Beispielpaket\n");
  EXPECT_NE(basis::LiesDatei(app / "einstellungen.env").find("FWK_PORT=" + std::to_string(port)), std::string::npos);
}

// The answer sets, each as the walk gives it and as a choice file says it.
struct Antwortsatz {
  const char* name;
  std::function<Antworten(const Probeordner&)> antworten;
  std::function<std::string(const Probeordner&)> datei;
};

std::vector<Antwortsatz> Antwortsaetze() {
  const auto nur = [](Antworten a) { return [a](const Probeordner&) { return a; }; };
  const auto json = [](std::string t) { return [t](const Probeordner&) { return t; }; };
  return {
      {"Vorgabe", nur({}), json("{}")},
      {"API-Schlüssel mit Anbieter", nur({.ki = 1, .anbieterRunter = 2, .schluessel = U"sk-probe-42"}),
       json(R"({"ki": "api", "anbieter": "google", "schluessel": "sk-probe-42"})")},
      {"Ollama", nur({.ki = 2, .ollamaModell = U"llama3.1"}), json(R"({"ki": "ollama", "ollamaModell": "llama3.1"})")},
      {"Lokal", nur({.ki = 3}), json(R"({"ki": "lokal", "lokalesTextmodell": true})")},
      {"DE/BY", nur({.land = 1, .region = "BY"}), json(R"({"land": "DE", "region": "BY"})")},
      {"AT", nur({.land = 2}), json(R"({"land": "AT", "region": null})")},
      {"Drei Gruppen mit Eingangsordnern",
       [](const Probeordner& o) {
         Antworten a;
         a.ordner = {U32(o.Unter("Post/Steuern")), U32(o.Unter("Post/Gericht") + "; " + o.Unter("Scan"))};
         a.neueGruppen = {{U"Miete", U32(o.Unter("Post/Miete"))}};
         return a;
       },
       [](const Probeordner& o) {
         return R"({"gruppen": [{"name": "Steuern", "ordner": [")" + o.Unter("Post/Steuern") +
                R"("]}, {"name": "Gerichtsfälle", "ordner": [")" + o.Unter("Post/Gericht") + R"(", ")" +
                o.Unter("Scan") + R"("]}, {"name": "Miete", "ordner": [")" + o.Unter("Post/Miete") + R"("]}]})";
       }},
      {"Kennwort", nur({.kennwort = U"richtig-lang-1"}), json(R"({"kennwort": "richtig-lang-1"})")},
      {"Tesseract, Claude Code, Autostart und Verknüpfungen aus",
       nur({.tesseractAus = true, .claudeCodeAus = true, .autostartAus = true, .verknuepfungenAus = true}),
       json(R"({"tesseract": false, "claudeCode": false, "autostart": false, "verknuepfungen": false})")},
  };
}

void Eingangsordner(const Probeordner& o) {
  for (const char* ordner : {"Post/Steuern", "Post/Gericht", "Post/Miete", "Scan"})
    fs::create_directories(o.pfad / ordner);
}

// Equal answers give an equal choice: the walk's against the choice file's on the same default.
TEST(Assistentenweg, GleicheAntwortenGleicheWahl) {
  for (const Antwortsatz& f : Antwortsaetze()) {
    SCOPED_TRACE(f.name);
    test::Fensterprobe p;
    Eingangsordner(p.ordner);
    const Installationswahl vorgabe = p.u.Vorgabe();
    ASSERT_NO_FATAL_FAILURE(Oeffne(p));
    Weg w{p, {}, ""};
    ASSERT_NO_FATAL_FAILURE(w.BisZurZusammenfassung(f.antworten(p.ordner)));
    const Installationswahl erwartet = Wahldatei::Lies(f.datei(p.ordner), vorgabe);
    EXPECT_EQ(p.f->Zustand().Wahl, erwartet) << p.f->Zustand().Wahl.Text() << "\n" << erwartet.Text();
  }
}

// The steps reach only the service stand-in: any other address fails at once, as without a
// network, so that nothing is fetched from outside and no transport's timing enters a text.
class NurDerDienst final : public HttpKlient {
public:
  explicit NurDerDienst(std::int32_t port) : dienst_("http://127.0.0.1:" + std::to_string(port) + "/") {}
  HttpAntwort Hole(const HttpAnfrage& anfrage, HttpEmpfaenger& e, const basis::Abbruch& abbruch) override {
    if (!anfrage.Adresse.starts_with(dienst_))
      throw HttpFehler("Die Verbindung liess sich nicht herstellen: " + anfrage.Adresse + " ist im Test gesperrt.");
    return echt_->Hole(anfrage, e, abbruch);
  }

private:
  std::string dienst_;
  std::unique_ptr<HttpKlient> echt_ = NeuerHttpKlient(std::chrono::seconds(5));
};

std::shared_ptr<const HttpFabrik> NurZumDienst(std::int32_t port) {
  return std::make_shared<const HttpFabrik>([port] { return std::make_unique<NurDerDienst>(port); });
}

// What one install left: its code, the steps' results, the program folder. Texts are compared
// with the run's own folder and port written as "‹ordner›" and "‹port›".
struct Einrichtung {
  std::string ordner;
  std::int32_t port = 0;
  int code = -1;
  std::string protokoll{};             // the log file's text
  std::vector<std::string> gezeigt{};  // "[i/n] step: its last text", as the user reads it at the end

  fs::path App() const { return basis::PfadAus(ordner) / "Programm"; }

  std::string Allgemein(std::string text) const {
    for (std::size_t i = 0; (i = text.find(ordner, i)) != std::string::npos;) {
      text.replace(i, ordner.size(), "‹ordner›");
      i += std::string_view("‹ordner›").size();
    }
    const std::string zahl = std::to_string(port);
    const auto ziffer = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    for (std::size_t i = 0; (i = text.find(zahl, i)) != std::string::npos;) {
      if ((i > 0 && ziffer(i - 1)) || ziffer(i + zahl.size())) {
        i += zahl.size();
        continue;
      }
      text.replace(i, zahl.size(), "‹port›");
      i += std::string_view("‹port›").size();
    }
    return text;
  }

  // Each step's result as the runner logs it: "[i/n] name: fertig", ": übersprungen – why",
  // ": FEHLER …" or ": abgebrochen".
  std::vector<std::string> Schritte() const {
    std::vector<std::string> aus;
    std::istringstream zeilen(protokoll);
    for (std::string z; std::getline(zeilen, z);) {
      if (!z.empty() && z.back() == '\r') z.pop_back();
      const std::size_t anfang = Schrittanfang(z);
      if (anfang == std::string::npos) continue;
      const std::string_view rest = std::string_view(z).substr(anfang);
      if (rest.ends_with(": fertig") || rest.ends_with(": abgebrochen") ||
          rest.find(": übersprungen – ") != std::string_view::npos || rest.find(": FEHLER ") != std::string_view::npos)
        aus.push_back(Allgemein(std::string(rest)));
    }
    return aus;
  }
  // Where "[i/n] " begins in a log line.
  static std::size_t Schrittanfang(std::string_view z) {
    const auto ziffern = [&](std::size_t& i) {
      const std::size_t von = i;
      while (i < z.size() && z[i] >= '0' && z[i] <= '9') ++i;
      return i > von;
    };
    for (std::size_t a = z.find('['); a != std::string_view::npos; a = z.find('[', a + 1)) {
      std::size_t i = a + 1;
      if (ziffern(i) && i < z.size() && z[i] == '/' && ziffern(++i) && z.substr(i, 2) == "] ") return a;
    }
    return std::string::npos;
  }
  std::vector<std::string> Gezeigt() const {
    std::vector<std::string> aus;
    for (const std::string& z : gezeigt) aus.push_back(Allgemein(z));
    return aus;
  }
  // Every name below the program folder, folders with a trailing "/".
  std::vector<std::string> Namen() const {
    std::vector<std::string> aus;
    for (const auto& e : fs::recursive_directory_iterator(App()))
      aus.push_back(fs::relative(e.path(), App()).generic_string() + (e.is_directory() ? "/" : ""));
    std::sort(aus.begin(), aus.end());
    return aus;
  }
  // The settings line by line, without the database's random password, which must be there.
  std::vector<std::string> Einstellungen() const {
    std::vector<std::string> aus;
    int geheim = 0;
    std::istringstream zeilen(basis::LiesDatei(App() / "einstellungen.env"));
    for (std::string z; std::getline(zeilen, z);) {
      if (z.starts_with(Zufallsschluessel)) {
        EXPECT_GT(z.size(), std::string_view(Zufallsschluessel).size() + 1) << z;
        ++geheim;
        continue;
      }
      aus.push_back(Allgemein(z));
    }
    EXPECT_EQ(geheim, 1) << ordner;
    return aus;
  }
  static constexpr const char* Zufallsschluessel = "VARNEKSQL_SA_PASSWORD=";

  // The set-up file as the service took it in.
  nlohmann::json Aufgenommen() const {
    nlohmann::json j;
    std::string grund;
    const std::string text = basis::LiesDatei(App() / "protokolle" / "einrichtung.eingelesen.json");
    EXPECT_TRUE(basis::LiesJson(text, 8, j, grund)) << grund << "\n" << text;
    return j;
  }
  std::vector<std::string> Gruppen() const {
    std::vector<std::string> aus;
    for (const auto& g : Aufgenommen().value("gruppen", nlohmann::json::array())) {
      std::string zeile = g.at("name").get<std::string>() + ":";
      for (const auto& o : g.at("ordner")) zeile += " " + Allgemein(o.get<std::string>());
      aus.push_back(zeile);
    }
    return aus;
  }
};

// The chosen groups written as Einrichtung::Gruppen writes them.
std::vector<std::string> Gruppen(const Installationswahl& w, const Einrichtung& e) {
  std::vector<std::string> aus;
  for (const Einrichtungsangaben::Gruppe& g : w.Gruppen) {
    std::string zeile = g.Name + ":";
    for (const std::string& o : g.Ordner) zeile += " " + e.Allgemein(o);
    aus.push_back(zeile);
  }
  return aus;
}

// Whether the stored hash is that of `kennwort`, by the installer's own hash over the salt
// written beside it.
bool Verifiziert(const std::string& hash, const std::string& kennwort) {
  const std::string_view vorsatz = Kennworthash::Vorsatz;
  if (!hash.starts_with(vorsatz)) return false;
  const std::size_t trenner = hash.find('$', vorsatz.size());
  if (trenner == std::string::npos) return false;
  const std::vector<std::uint8_t> salz = basis::LiesBase64(hash.substr(vorsatz.size(), trenner - vorsatz.size()));
  const std::vector<std::uint8_t> wert = basis::LiesBase64(hash.substr(trenner + 1));
  const auto neu = Kennworthash::Wert(std::optional<std::string>(kennwort), salz);
  return wert == std::vector<std::uint8_t>(neu.begin(), neu.end());
}

// The window's install: the walk with the answers, then "Installieren".
void ImFenster(test::Fensterprobe& p, const Antwortsatz& f, Einrichtung& e) {
  Beispielpaket(p.ordner);
  Eingangsordner(p.ordner);
  p.u.System = std::make_shared<Ersatzsystem>();
  p.u.Http = NurZumDienst(e.port);
  p.u.Auftrag.Paket = p.ordner.Unter("paket");
  p.u.Auftrag.Quelle = "http://127.0.0.1:9/";
  p.u.Auftrag.Port = e.port;
  p.installieren = Hauptfenster::Dienste::Echt().Installieren;
  ASSERT_NO_FATAL_FAILURE(Oeffne(p));
  Weg w{p, {}, ""};
  ASSERT_NO_FATAL_FAILURE(w.BisZurZusammenfassung(f.antworten(p.ordner)));
  // A click on "Installieren", then pumped one round at a time: the progress page is caught
  // before a quick run can replace it.
  const ui::Button& knopf = *w.A().Weiterknopf();
  const ui::Point mitte = knopf.LokalZuWurzel().Transform({knopf.Lage().Width / 2, knopf.Lage().Height / 2});
  for (const auto& [art, tasten, geaendert] :
       {std::tuple{ui::EingabeArt::ZeigerBewegt, ui::ZeigerTasten::None, ui::ZeigerTasten::None},
        std::tuple{ui::EingabeArt::ZeigerGedrueckt, ui::ZeigerTasten::Links, ui::ZeigerTasten::Links},
        std::tuple{ui::EingabeArt::ZeigerLosgelassen, ui::ZeigerTasten::None, ui::ZeigerTasten::Links}})
    p.Hf().Gib(ui::EingabeEreignis::Zeiger(art, 1, ui::ZeigerArt::Maus, mitte, tasten, geaendert,
                                           ui::ModifierKeys::None, ++p.zeit, 0.5f));
  ASSERT_TRUE(test::PumpeBis(*p.pumpe.dispatcher, [&] {
    return p.f->Inhalt().Content().Element() != p.f->AssistentOderNichts();
  })) << "Der Assistent bleibt nach „Installieren“ stehen.";
  FortschrittSeite* laufend = p.Bildschirm<FortschrittSeite>();
  ASSERT_NE(laufend, nullptr) << "Statt der Fortschrittsseite: "
                              << (p.Bildschirm<FertigSeite>() ? "die Abschlussseite" : "ein anderer Bildschirm");
  const std::shared_ptr<FortschrittSeite> seite = laufend->shared_from_this();
  ASSERT_TRUE(p.pumpe.Bis([&] { return p.Bildschirm<FertigSeite>() != nullptr; })) << p.Protokoll();
  e.code = p.Bildschirm<FertigSeite>()->Code();
  e.protokoll = p.Protokoll();
  const auto& zeilen = seite->Schritteliste().Zeilen();
  for (std::size_t i = 0; i < zeilen.size(); ++i)
    e.gezeigt.push_back("[" + std::to_string(i + 1) + "/" + std::to_string(zeilen.size()) + "] " +
                        basis::Utf8(zeilen[i].Name->Text(), basis::Schlecht::Ersetzen) + ": " +
                        basis::Utf8(zeilen[i].Detail->Text(), basis::Schlecht::Ersetzen));
}

// The silent install with the choice file of the same answers.
void StillerLauf(const Probeordner& o, const Antwortsatz& f, Einrichtung& e) {
  Beispielpaket(o);
  Eingangsordner(o);
  Umgebung u;
  u.Auftrag = {.Art = Art::StillInstallieren,
               .WahlDatei = o.Schreibe("wahl.json", f.datei(o)),
               .Paket = o.Unter("paket"),
               .Programmordner = o.Unter("Programm"),
               .Briefe = o.Unter("Briefe"),
               .Port = e.port,
               .Quelle = "http://127.0.0.1:9/"};
  u.System = std::make_shared<Ersatzsystem>();
  u.Http = NurZumDienst(e.port);
  u.Protokolldatei = o.Unter("installer.log");
  u.NebenInstaller = o.Unter("neben");
  std::vector<std::string> zeilen;
  e.code = installer::Still::LaufeAsync(&u, [&](const std::string& z) { zeilen.push_back(z); }, {});
  e.protokoll = basis::LiesDatei(basis::PfadAus(u.Protokolldatei));
  for (const std::string& z : zeilen)
    if (z.starts_with("[")) e.gezeigt.push_back(z);
}

// The same answers installed through the window and silently, each into its own folders with its
// own port: the same results step by step and, once installed, the same program folder, the
// same settings but for the random database password, and a set-up file with the same groups
// and a password hash of the same password.
void InstalliereBeideWege(const Antwortsatz& f, const fs::path& unter) {
  test::Fensterprobe p(Art::Fenster, false, unter);
  const Probeordner stillOrdner(unter);
  // The services end once their folders are gone; the stop file ends them sooner.
  struct Stopp {
    std::vector<fs::path> apps;
    ~Stopp() {
      for (const fs::path& app : apps) {
        std::error_code ec;
        if (fs::is_directory(app, ec)) basis::ErsetzeDatei(app / "stopp", "");
      }
    }
  } stopp{{p.ordner.pfad / "Programm", stillOrdner.pfad / "Programm"}};

  Einrichtung fenster{.ordner = p.ordner.Text(), .port = FreierPort()};
  Einrichtung still{.ordner = stillOrdner.Text(), .port = FreierPort()};
  while (still.port == fenster.port) still.port = FreierPort();
  ASSERT_NO_FATAL_FAILURE(ImFenster(p, f, fenster));
  ASSERT_NO_FATAL_FAILURE(StillerLauf(stillOrdner, f, still));

  const std::vector<std::string> schritte = fenster.Schritte();
  EXPECT_EQ(schritte.size(), 13u) << fenster.protokoll;
  EXPECT_EQ(schritte, still.Schritte()) << fenster.protokoll << "\n" << still.protokoll;
  EXPECT_EQ(fenster.Gezeigt(), still.Gezeigt());
  ASSERT_EQ(fenster.code, 0) << fenster.protokoll;
  ASSERT_EQ(still.code, 0) << still.protokoll;

  const std::vector<std::string> namen = fenster.Namen();
  EXPECT_EQ(namen, still.Namen());
  EXPECT_EQ(basis::LiesDatei(fenster.App() / "LIESMICH.txt"), "Fristwerk – Beispielpaket\n");
  for (const std::string& name : namen) {
    if (name.ends_with("/") || name == "einstellungen.env" || name == "protokolle/einrichtung.eingelesen.json")
      continue;
    std::error_code ec;
    if (!fs::is_regular_file(still.App() / name, ec)) continue;  // already told by the names
    // The copy of the running installer (this test binary, above a gigabyte) by its size.
    if (name == "fristwerk-installer.exe")
      EXPECT_EQ(fs::file_size(fenster.App() / name), fs::file_size(still.App() / name));
    else
      EXPECT_EQ(basis::LiesDatei(fenster.App() / name), basis::LiesDatei(still.App() / name)) << name;
  }
  EXPECT_EQ(fenster.Einstellungen(), still.Einstellungen());

  const Installationswahl& wahl = p.f->Zustand().Wahl;
  EXPECT_EQ(fenster.Gruppen(), Gruppen(wahl, fenster));
  EXPECT_EQ(still.Gruppen(), fenster.Gruppen());
  const nlohmann::json a = fenster.Aufgenommen(), b = still.Aufgenommen();
  const bool mitKennwort = wahl.Kennwort && !wahl.Kennwort->empty();
  ASSERT_EQ(a.contains("kennwortHash"), mitKennwort) << a.dump();
  ASSERT_EQ(b.contains("kennwortHash"), mitKennwort) << b.dump();
  if (mitKennwort) {
    const std::string ha = a.at("kennwortHash").get<std::string>(), hb = b.at("kennwortHash").get<std::string>();
    EXPECT_NE(ha, hb);  // salted
    EXPECT_TRUE(Verifiziert(ha, *wahl.Kennwort)) << ha;
    EXPECT_TRUE(Verifiziert(hb, *wahl.Kennwort)) << hb;
    EXPECT_FALSE(Verifiziert(hb, *wahl.Kennwort + "!")) << hb;
  }
}

TEST(Assistentenweg, GleicheWahlGleicheEinrichtung) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "ohne python3 kein Dienst";
  const fs::path unter = basis::test::Ausgabepfad("gleichewahl");
  for (const Antwortsatz& f : Antwortsaetze()) {
    SCOPED_TRACE(f.name);
    InstalliereBeideWege(f, unter);
  }
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard

/*
 * Checks the compositor, its backend choice and the per-window attachment without a GPU. Fake
 * texture, target and device write their calls as text into one shared Welt, so a test compares a
 * single list that also proves the order across the three objects. Welt can throw a chosen kind of
 * error at a named call, which drives the failure paths. The choice tests replace the opening by a
 * callback and keep their store in a temporary folder; the attachment tests count openings through
 * Oeffnungen. The fakes hold Welt by reference, so it has to be declared before whatever owns
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "basis/Fehler.h"
#include "basis/ObjektEntsorgtFehler.h"
#include "basis/Zufall.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "gpu/GpuException.h"
#include "ui/hosts/GpuAnschluss.h"
#include "ui/hosts/GpuZusammensetzer.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

namespace fs = std::filesystem;
using gpu::GpuSchnittstelle;

// What the fake GPU was asked, as text, and where it fails.
struct Welt {
  std::vector<std::string> rufe;
  const std::uint8_t* anfang = nullptr;  // the surface's first byte
  // Together with anfang this describes the surface constructed last; FalscheTextur checks uploads
  // against it.
  std::size_t laenge = 0;
  std::string wirfBei;
  int fehlerart = 0;  // 0 GpuException, 1 argument, 2 disposed, 3 anything else

  void Ruf(const std::string& name, const std::string& text = {}) {
    // Recorded before the throw, so a failing call still shows up in the list.
    rufe.push_back(text.empty() ? name : name + " " + text);
    // Compares the bare name without its text, so "Schreibe" fails for whichever rectangle comes
    // first.
    if (name != wirfBei) return;
    switch (fehlerart) {
      case 0: throw gpu::GpuException("kaputt");
      case 1: throw basis::ArgumentFehler("schlecht", "x");
      case 2: throw basis::ObjektEntsorgtFehler();
      default: throw std::logic_error("anders");
    }
  }
};

class FalscheTextur : public gpu::IGpuTextur {
public:
  FalscheTextur(Welt& w, std::int32_t b, std::int32_t h) : w_(w), b_(b), h_(h) {}
  void Schreibe(std::int32_t x, std::int32_t y, std::int32_t breite, std::int32_t hoehe,
                std::span<const std::uint8_t> daten, std::int32_t zeilenlaenge) override {
    // The bytes must be the surface's own, from the offset to its end.
    const auto versatz = daten.data() - w_.anfang;
    EXPECT_EQ(static_cast<std::size_t>(versatz) + daten.size(), w_.laenge);
    // Position, size, byte offset into the surface and row pitch: "Schreibe 1,1 2x1 @20 /16".
    w_.Ruf("Schreibe", std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(breite) + "x" +
                           std::to_string(hoehe) + " @" + std::to_string(versatz) + " /" +
                           std::to_string(zeilenlaenge));
  }
  void Dispose() override { w_.Ruf("Textur.Dispose", std::to_string(b_) + "x" + std::to_string(h_)); }
  std::int32_t Breite() const override { return b_; }
  std::int32_t Hoehe() const override { return h_; }
  gpu::GpuFormat Format() const override { return gpu::GpuFormat::Bgra8; }

private:
  Welt& w_;
  std::int32_t b_, h_;
};

std::string Text(const gpu::GpuRechteck& r) {
  // Cuts to whole numbers, because to_string on a float would print six decimals; the tests use
  // whole coordinates only.
  auto z = [](float f) { return std::to_string(static_cast<int>(f)); };
  return z(r.X) + "," + z(r.Y) + " " + z(r.Breite) + "x" + z(r.Hoehe);
}

class FalschesZiel : public gpu::IGpuZiel {
public:
  explicit FalschesZiel(Welt& w) : w_(w) {}
  void Groesse(std::int32_t b, std::int32_t h) override {
    w_.Ruf("Groesse", std::to_string(b) + "x" + std::to_string(h));
  }
  void Beginne(const gpu::GpuFarbe& f) override {
    // The log line leaves the colour out, so it is checked here: a frame has to begin with all
    // four components zero.
    EXPECT_EQ(f, (gpu::GpuFarbe{0, 0, 0, 0}));
    w_.Ruf("Beginne");
  }
  void Zeichne(gpu::IGpuTextur& t, const gpu::GpuRechteck& quelle, const gpu::GpuRechteck& ziel, float d) override {
    // The texture's own size is logged beside the rectangles, so drawing a stale texture after a
    // size change would show.
    w_.Ruf("Zeichne", std::to_string(t.Breite()) + "x" + std::to_string(t.Hoehe()) + " " + Text(quelle) + " -> " +
                          Text(ziel) + " " + std::to_string(d));
  }
  void Zeige() override { w_.Ruf("Zeige"); }
  void Dispose() override { w_.Ruf("Ziel.Dispose"); }

private:
  Welt& w_;
};

class FalschesGeraet : public gpu::IGpuGeraet {
public:
  explicit FalschesGeraet(Welt& w) : w_(w) {}
  std::shared_ptr<gpu::IGpuTextur> NeueTextur(std::int32_t b, std::int32_t h, gpu::GpuFormat f) override {
    w_.Ruf("NeueTextur", std::to_string(b) + "x" + std::to_string(h) + " " + gpu::Name(f));
    return std::make_shared<FalscheTextur>(w_, b, h);
  }
  // Not logged: Neu hands the compositor its target directly.
  std::shared_ptr<gpu::IGpuZiel> NeuesFensterziel(const gpu::GpuFenster&, std::int32_t, std::int32_t) override {
    return std::make_shared<FalschesZiel>(w_);
  }
  void Dispose() override { w_.Ruf("Geraet.Dispose"); }

private:
  Welt& w_;
};

// A compositor without a texture yet; target and device report to the same Welt.
std::unique_ptr<GpuZusammensetzer> Neu(Welt& w) {
  return std::make_unique<GpuZusammensetzer>(std::make_shared<FalschesZiel>(w), std::make_shared<FalschesGeraet>(w));
}

struct Flaeche {
  PixelFlaeche f;
  Flaeche(std::int32_t b, std::int32_t h, Welt& w) : f(b, h) {
    // Constructing a Flaeche redirects the byte check in Welt to it, so the surface to be shown
    // must be the latest one built on that Welt.
    w.anfang = reinterpret_cast<const std::uint8_t*>(f.Pixel().data());
    // Four bytes per pixel, as in Bgra8.
    w.laenge = f.Pixel().size() * 4;
  }
};

using Rufe = std::vector<std::string>;

// A surface with a zero side counts as shown without any GPU call, even when a rectangle is given.
// A null surface throws out of Zeige instead of becoming false, unlike argument errors raised by
// the GPU calls.
TEST(GpuZusammensetzer, LeereFlaecheBeruehrtDieGpuNicht) {
  Welt w;
  auto z = Neu(w);
  const PixelFlaeche leer(0, 0), flach(5, 0);
  const PixelRechteck r{0, 0, 5, 5};
  EXPECT_TRUE(z->Zeige({&r, 1}, &leer));
  EXPECT_TRUE(z->Zeige({}, &flach));
  EXPECT_EQ(w.rufe, Rufe{});
  EXPECT_THROW(z->Zeige({}, nullptr), basis::ArgumentNullFehler);
}

// Walks one compositor through its life: first frame, partial update, redraw without upload, two
// size changes, release. The list is cleared between the steps so that each comparison covers one
// step only.
TEST(GpuZusammensetzer, GanzBeimErstenUndNachGroessenwechselSonstNurRechtecke) {
  Welt w;
  auto z = Neu(w);
  Flaeche a(4, 3, w);
  const std::vector<PixelRechteck> bereiche = {{1, 1, 2, 1}};
  ASSERT_TRUE(z->Zeige(bereiche, &a.f));
  // The rectangle covers only 2x1 pixels, but a new texture has no content yet, so all 4x3 are
  // uploaded. The pitch is 4 pixels times 4 bytes, 16.
  EXPECT_EQ(w.rufe, (Rufe{"NeueTextur 4x3 Bgra8", "Groesse 4x3", "Schreibe 0,0 4x3 @0 /16", "Beginne",
                          "Zeichne 4x3 0,0 4x3 -> 0,0 4x3 1.000000", "Zeige"}));

  w.rufe.clear();
  const std::vector<PixelRechteck> geschnitten = {
      {1, 1, 2, 1},    // inside
      {-2, -2, 3, 3},  // clipped to 0,0 1x1
      {3, 2, 5, 5},    // clipped to 3,2 1x1
      {10, 10, 1, 1},  // outside: skipped
      {2, 0, 0, 3},    // empty: skipped
  };
  ASSERT_TRUE(z->Zeige(geschnitten, &a.f));
  // The offset is y times pitch plus x times 4: 1*16+1*4 = 20 and 2*16+3*4 = 44. The rectangle
  // from -2,-2 of size 3x3 ends at 1,1, which leaves one pixel at the origin.
  EXPECT_EQ(w.rufe, (Rufe{"Schreibe 1,1 2x1 @20 /16", "Schreibe 0,0 1x1 @0 /16", "Schreibe 3,2 1x1 @44 /16", "Beginne",
                          "Zeichne 4x3 0,0 4x3 -> 0,0 4x3 1.000000", "Zeige"}));

  w.rufe.clear();
  ASSERT_TRUE(z->Zeige({}, &a.f));
  // Without rectangles the texture keeps its content and is still drawn and presented.
  EXPECT_EQ(w.rufe, (Rufe{"Beginne", "Zeichne 4x3 0,0 4x3 -> 0,0 4x3 1.000000", "Zeige"}));

  // A new size: a new texture and the whole surface, whatever the rectangles say.
  w.rufe.clear();
  Flaeche b(5, 2, w);
  ASSERT_TRUE(z->Zeige(geschnitten, &b.f));
  // The old texture is released before the new one is requested, and the target is resized before
  // the upload.
  EXPECT_EQ(w.rufe, (Rufe{"Textur.Dispose 4x3", "NeueTextur 5x2 Bgra8", "Groesse 5x2", "Schreibe 0,0 5x2 @0 /20",
                          "Beginne", "Zeichne 5x2 0,0 5x2 -> 0,0 5x2 1.000000", "Zeige"}));
  Flaeche c(5, 3, w);
  w.rufe.clear();
  ASSERT_TRUE(z->Zeige({}, &c.f));
  // Entry 0 is the release of the 5x2 texture; a change in one dimension is enough to replace it.
  EXPECT_EQ(w.rufe.at(1), "NeueTextur 5x3 Bgra8") << "nur die Höhe geändert";

  w.rufe.clear();
  z->Dispose();
  // The release order is fixed: texture, then target, then device.
  EXPECT_EQ(w.rufe, (Rufe{"Textur.Dispose 5x3", "Ziel.Dispose", "Geraet.Dispose"}));
  w.rufe.clear();
  // After the release Zeige reports false, and a second Dispose releases nothing again.
  EXPECT_FALSE(z->Zeige({}, &c.f)) << "nach der Freigabe";
  z->Dispose();
  EXPECT_EQ(w.rufe, Rufe{});
}

// Lets each of the six calls of a first frame fail with each of the four kinds of error, then
// shows the same surface again on the same compositor.
TEST(GpuZusammensetzer, FehlerBeimZeigen) {
  const std::vector<PixelRechteck> bereiche = {{0, 0, 1, 1}};
  for (const char* bei : {"NeueTextur", "Groesse", "Schreibe", "Beginne", "Zeichne", "Zeige"}) {
    for (int art = 0; art < 4; ++art) {
      SCOPED_TRACE(std::string(bei) + " Art " + std::to_string(art));
      Welt w;
      auto z = Neu(w);
      Flaeche a(2, 2, w);
      w.wirfBei = bei;
      w.fehlerart = art;
      if (art == 3) {
        // Only the GPU, argument and disposed-object errors become false; swallowing others would
        // hide programming errors.
        EXPECT_THROW(z->Zeige(bereiche, &a.f), std::logic_error) << "andere Fehler gehen weiter";
        continue;
      }
      EXPECT_FALSE(z->Zeige(bereiche, &a.f));
      // A texture that never got the whole surface is not kept: the next try starts over.
      w.wirfBei.clear();
      w.rufe.clear();
      ASSERT_TRUE(z->Zeige(bereiche, &a.f));
      // Failing up to the upload forces a whole 2x2 upload at the retry. Failing from "Beginne" on
      // leaves a filled texture, so the retry uploads just the 1x1 rectangle and the count is 0.
      const bool ganz =
          std::string(bei) == "NeueTextur" || std::string(bei) == "Groesse" || std::string(bei) == "Schreibe";
      EXPECT_EQ(std::count(w.rufe.begin(), w.rufe.end(), "Schreibe 0,0 2x2 @0 /8"), ganz ? 1 : 0);
    }
  }
}

// --- the backend choice -----------------------------------------------------------------------

class GpuWaehle : public ::testing::Test {
protected:
  // Only names the folder, with a random part so that parallel runs do not collide; nothing is
  // created here.
  void SetUp() override { ordner_ = fs::temp_directory_path() / ("gpuwahl-" + basis::ZufallsKennung()); }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps cleanup from throwing, also when the folder cannot be removed.
    fs::remove_all(ordner_, ec);
  }
  fs::path ordner_;
};

// The choice for an unset variable: it tries D3D11, Vulkan, OpenGLES in this order and uses the
// store.
GpuWahl Standard() { return *GpuWahl::AusUmgebung(std::nullopt); }

// A remembered interface goes first only if the choice contains it, and is not tried twice. A
// success with another interface overwrites the entry; if the remembered one was tried and nothing
// opens, the entry is removed. An entry that was never tried survives a total failure, and a
// forced choice neither reads nor writes the store.
TEST_F(GpuWaehle, GemerkteSchnittstelleUndReihe) {
  using S = GpuSchnittstelle;
  const auto d = S::D3D11, v = S::Vulkan, g = S::OpenGLES;
  struct Fall {
    const char* name;
    GpuWahl wahl;
    // What the store holds before the choice.
    std::optional<std::u16string> gemerkt;
    // The interfaces whose attempt succeeds.
    std::set<S> geht;
    // The attempts expected, in order; the list ends with the first success.
    std::vector<S> versuche;
    // What the store must hold afterwards. The text "2" leads to Vulkan and stays "2" after
    // success, while "vulkan" is not recognised and is replaced by "Vulkan" once the normal order
    // gets there.
    std::optional<std::u16string> danach;
  } faelle[] = {
      {"gemerktes OpenGLES zuerst", Standard(), u"OpenGLES", {d, v, g}, {g}, u"OpenGLES"},
      {"gemerktes scheitert: D3D11, dann Vulkan", Standard(), u"OpenGLES", {v}, {g, d, v}, u"Vulkan"},
      {"gemerktes Metal: übergangen", Standard(), u"Metal", {v}, {d, v}, u"Vulkan"},
      {"gemerktes Metal bleibt, wenn nichts geht", Standard(), u"Metal", {}, {d, v, g}, u"Metal"},
      {"gles erzwungen lässt Vulkan stehen", *GpuWahl::AusUmgebung("gles"), u"Vulkan", {d, v, g}, {g}, u"Vulkan"},
      {"gles erzwungen scheitert", *GpuWahl::AusUmgebung("gles"), u"Vulkan", {v}, {g}, u"Vulkan"},
      {"nichts geht: entfernt", Standard(), u"OpenGLES", {}, {g, d, v}, std::nullopt},
      {"eine Zahl", Standard(), u"2", {d, v, g}, {v}, u"2"},
      {"eine Zahl, die scheitert", Standard(), u"3", {d}, {g, d}, u"D3D11"},
      {"Metal als Zahl", Standard(), u"4", {g}, {d, v, g}, u"OpenGLES"},
      {"keine Schnittstelle", Standard(), u"7", {}, {d, v, g}, u"7"},
      {"andere Schreibung", Standard(), u"vulkan", {v}, {d, v}, u"Vulkan"},
      {"nichts gemerkt", Standard(), std::nullopt, {g}, {d, v, g}, u"OpenGLES"},
      {"leer gemerkt", Standard(), u"", {d}, {d}, u"D3D11"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const DateiMerkspeicher speicher(ordner_ / f.name);
    speicher.Schreibe(u"gpu.schnittstelle", f.gemerkt);
    Welt w;
    std::vector<S> versuche;
    auto z = GpuZusammensetzer::Waehle(f.wahl, &speicher, [&](S s) -> std::unique_ptr<GpuZusammensetzer> {
      versuche.push_back(s);
      return f.geht.count(s) ? Neu(w) : nullptr;
    });
    EXPECT_EQ(versuche, f.versuche);
    // Only the last attempt can have succeeded, so its interface decides whether a compositor is
    // expected.
    EXPECT_EQ(z != nullptr, !f.geht.empty() && f.geht.count(f.versuche.back()));
    EXPECT_EQ(speicher.Lies(u"gpu.schnittstelle"), f.danach);
  }
}

TEST_F(GpuWaehle, OhneSpeicherUndMitKaputtemSpeicher) {
  std::vector<GpuSchnittstelle> versuche;
  Welt w;
  auto versuch = [&](GpuSchnittstelle s) -> std::unique_ptr<GpuZusammensetzer> {
    versuche.push_back(s);
    return s == GpuSchnittstelle::OpenGLES ? Neu(w) : nullptr;
  };
  EXPECT_NE(GpuZusammensetzer::Waehle(Standard(), nullptr, versuch), nullptr);
  // D3D11 and Vulkan are refused first, so OpenGLES is the third attempt.
  EXPECT_EQ(versuche.size(), 3u);
  // The store's folder is a file: nothing can be read or written, and nothing fails.
  fs::create_directories(ordner_);
  // The temporary stream closes at the end of the statement, so the file exists before the store
  // touches it.
  std::ofstream(ordner_ / "datei") << "x";
  const DateiMerkspeicher kaputt(ordner_ / "datei");
  EXPECT_EQ(GpuZusammensetzer::LiesSicher(&kaputt), std::nullopt);
  EXPECT_NO_THROW(GpuZusammensetzer::SchreibeSicher(&kaputt, u"Vulkan"));
  versuche.clear();
  EXPECT_NE(GpuZusammensetzer::Waehle(Standard(), &kaputt, versuch), nullptr);
  // The broken store costs neither an attempt nor the result.
  EXPECT_EQ(versuche.size(), 3u);
  // A key file that is a folder reads as none.
  const DateiMerkspeicher speicher(ordner_ / "s");
  fs::create_directories(speicher.Datei(u"gpu.schnittstelle"));
  EXPECT_EQ(GpuZusammensetzer::LiesSicher(&speicher), std::nullopt);
}

TEST(GpuZusammensetzer, OeffnenOhneWahlUndUnbekannteSchnittstellen) {
  // A missing choice is a caller's error and throws, whereas interfaces that cannot be opened
  // merely give null below.
  EXPECT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { GpuZusammensetzer::Oeffne({}, 10, 10, std::nullopt, nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „wahl“)");
  EXPECT_EQ(GpuZusammensetzer::Versuche(GpuSchnittstelle::Metal, {}, 10, 10), nullptr);
  EXPECT_EQ(GpuZusammensetzer::Versuche(static_cast<GpuSchnittstelle>(9), {}, 10, 10), nullptr);
  // AusUmgebung must yield a choice for "metal", since a missing one would throw as above; its
  // attempt then fails quietly.
  EXPECT_EQ(GpuZusammensetzer::Oeffne({}, 10, 10, GpuWahl::AusUmgebung("metal"), nullptr), nullptr);
}

// --- the per-window attachment ----------------------------------------------------------------

struct Oeffnungen {
  Welt w;
  // Counts failed openings too, as it is raised before gelingt is looked at.
  int anzahl = 0;
  std::vector<gpu::GpuFenster> fenster;
  std::vector<std::pair<int, int>> groessen;
  bool gelingt = true;
  GpuAnschluss::Oeffner Oeffner() {
    // Captures this, so the Oeffnungen object must stay in place and outlive the GpuAnschluss
    // using it; gelingt is read at each call.
    return [this](const gpu::GpuFenster& f, std::int32_t b, std::int32_t h, const std::optional<GpuWahl>& wahl,
                  const DateiMerkspeicher*) -> std::unique_ptr<GpuZusammensetzer> {
      // GpuAnschluss may not call the opener without a choice.
      EXPECT_TRUE(wahl.has_value());
      ++anzahl;
      fenster.push_back(f);
      groessen.emplace_back(b, h);
      return gelingt ? Neu(w) : nullptr;
    };
  }
};

// Its fields are only compared, since the opener here creates no real target.
const gpu::GpuFenster einFenster{0, 0x1234, gpu::GpuFensterArt::Win32};

// The window is asked for and opened once, at the first Zeige. After an error the attachment drops
// its compositor for good and reports false, which leaves the drawing to the caller; only a new
// GpuAnschluss tries again.
TEST(GpuAnschluss, EinVersuchJeFensterUndNachDemFehlerNurNochBlitten) {
  Oeffnungen o;
  GpuAnschluss a(Standard(), nullptr, o.Oeffner());
  int gefragt = 0;
  auto fenster = [&] {
    ++gefragt;
    return einFenster;
  };
  Flaeche f(3, 2, o.w);
  const PixelRechteck r{0, 0, 1, 1};
  EXPECT_FALSE(a.ZeigeNeu(&f.f)) << "noch kein Zusammensetzer";
  ASSERT_TRUE(a.Zeige(fenster, {&r, 1}, &f.f));
  EXPECT_TRUE(a.Zeige(fenster, {&r, 1}, &f.f));
  EXPECT_EQ(o.anzahl, 1);
  EXPECT_EQ(gefragt, 1);
  EXPECT_EQ(o.fenster.at(0), einFenster);
  // The opening size is that of the surface passed to the first Zeige.
  EXPECT_EQ(o.groessen.at(0), (std::pair<int, int>(3, 2)));
  o.w.rufe.clear();
  EXPECT_TRUE(a.ZeigeNeu(&f.f));
  EXPECT_EQ(o.w.rufe, (Rufe{"Beginne", "Zeichne 3x2 0,0 3x2 -> 0,0 3x2 1.000000", "Zeige"})) << "ohne Hochladen";

  // Fails at the last call of the frame, when upload and drawing are already done.
  o.w.wirfBei = "Zeige";
  o.w.rufe.clear();
  EXPECT_FALSE(a.Zeige(fenster, {&r, 1}, &f.f));
  EXPECT_FALSE(a.HatZusammensetzer());
  EXPECT_EQ(o.w.rufe.back(), "Geraet.Dispose") << "der gescheiterte Zusammensetzer ist freigegeben";
  o.w.wirfBei.clear();
  EXPECT_FALSE(a.Zeige(fenster, {&r, 1}, &f.f));
  EXPECT_FALSE(a.ZeigeNeu(&f.f));
  // The fake GPU works again by now, so the unchanged count shows that the failure is remembered.
  EXPECT_EQ(o.anzahl, 1) << "nie wieder für dieses Fenster";

  GpuAnschluss neu(Standard(), nullptr, o.Oeffner());
  EXPECT_TRUE(neu.Zeige(fenster, {&r, 1}, &f.f)) << "ein neues Fenster versucht es wieder";
  EXPECT_EQ(o.anzahl, 2);
  o.w.rufe.clear();
  neu.Dispose();
  EXPECT_EQ(o.w.rufe, (Rufe{"Textur.Dispose 3x2", "Ziel.Dispose", "Geraet.Dispose"}));
  EXPECT_FALSE(neu.HatZusammensetzer());
}

// Without a choice no attempt is made or noted; with a failing opener the single attempt is noted,
// and the second Zeige does not repeat it.
TEST(GpuAnschluss, OhneWahlUndOhneGeraet) {
  Oeffnungen o;
  Flaeche f(3, 2, o.w);
  GpuAnschluss aus(std::nullopt, nullptr, o.Oeffner());
  EXPECT_FALSE(aus.Zeige([] { return einFenster; }, {}, &f.f));
  EXPECT_FALSE(aus.Versucht());
  EXPECT_EQ(o.anzahl, 0) << "ohne Wahl nie eine GPU";
  o.gelingt = false;
  GpuAnschluss keins(Standard(), nullptr, o.Oeffner());
  EXPECT_FALSE(keins.Zeige([] { return einFenster; }, {}, &f.f));
  EXPECT_FALSE(keins.Zeige([] { return einFenster; }, {}, &f.f));
  EXPECT_EQ(o.anzahl, 1);
  EXPECT_TRUE(keins.Versucht());
}

TEST(GpuAnschluss, FehlendeArgumente) {
  Oeffnungen o;
  GpuAnschluss a(Standard(), nullptr, o.Oeffner());
  const PixelFlaeche f(1, 1);
  // Each call lacks exactly one argument, so the name in the message shows which check fired.
  for (const auto& [name, ruf] : std::vector<std::pair<std::string, std::function<void()>>>{
           {"fenster", [&] { a.Zeige({}, {}, &f); }},
           {"flaeche", [&] { a.Zeige([] { return einFenster; }, {}, nullptr); }},
       }) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>(ruf), "Der Wert darf nicht fehlen. (Parameter „" + name + "“)");
  }
  // The arguments are checked before anything is opened.
  EXPECT_EQ(o.anzahl, 0);
}

}  // namespace
}  // namespace varnek::ui

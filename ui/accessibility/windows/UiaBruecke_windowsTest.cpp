/*
 * Runs the bridge on a real tree of probe elements while the UI Automation calls go to a recording
 * table, so no window or client is needed. Aufbau installs the table and builds tree and bridge. A
 * test then sends the root request, which switches the tree on, changes elements, calls Neubau and
 * reads the recorded calls. The record and the listening flag are shared by the whole file and
 * reset by each Aufbau; tests clear the record again after setup calls they do not want to see.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/accessibility/baum/testhilfe/Probeelement.h"
#include "ui/accessibility/windows/UiaBruecke.h"
#include "ui/accessibility/windows/UiaElement.h"
#include "ui/accessibility/windows/UiaNativ.h"
#include "ui/accessibility/windows/UiaTextBereich.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/hosts/windows/ComObjekt.h"

namespace varnek::ui {
namespace {

using test::Probeelement;
using R = AutomationRolle;

// What the recording table saw, in order.
struct Ruf {
  std::string Name;
  void* Provider = nullptr;
  std::int32_t A = 0, B = 0;
  std::u16string Text;
};
// The table's functions capture nothing and can write only here. Two Aufbau objects alive at once
// would mix their entries.
std::vector<Ruf> protokoll;

void Notiere(std::string name, void* provider, std::int32_t a = 0, std::int32_t b = 0, std::u16string text = {}) {
  protokoll.push_back(Ruf{std::move(name), provider, a, b, std::move(text)});
}
bool hoeren = true;
// Must not be null, because the bridge makes no disconnect or host calls for a null handle.
const HWND kFenster = reinterpret_cast<HWND>(static_cast<std::intptr_t>(0x4711));

UiaNativ::Quellen Aufzeichnung(bool mitAnsage) {
  // Starts from the system's functions and replaces only some. Those that free a VARIANT, BSTR or
  // SAFEARRAY stay real, and the tests use them on what they receive.
  UiaNativ::Quellen q = UiaNativ::System();
  q.UiaReturnRawElementProvider = [](HWND, WPARAM, LPARAM l, IRawElementProviderSimple* p) -> LRESULT {
    Notiere("Return", p, static_cast<std::int32_t>(l));
    // 77 marks an answered request, so a test can tell it from the 0 of a refused one.
    return p ? 77 : 0;
  };
  q.UiaHostProviderFromHwnd = [](HWND, IRawElementProviderSimple** aus) -> HRESULT {
    *aus = nullptr;
    return E_FAIL;
  };
  q.UiaDisconnectProvider = [](IRawElementProviderSimple* p) -> HRESULT {
    Notiere("Disconnect", p);
    return S_OK;
  };
  q.UiaClientsAreListening = []() -> BOOL { return hoeren; };
  q.UiaRaiseAutomationEvent = [](IRawElementProviderSimple* p, EVENTID e) -> HRESULT {
    Notiere("Event", p, e);
    return S_OK;
  };
  q.UiaRaiseAutomationPropertyChangedEvent = [](IRawElementProviderSimple* p, PROPERTYID e, VARIANT,
                                                VARIANT) -> HRESULT {
    Notiere("Property", p, e);
    return S_OK;
  };
  q.UiaRaiseStructureChangedEvent = [](IRawElementProviderSimple* p, int art, int* id, int n) -> HRESULT {
    // Keeps the node id out of the runtime id {3, id}. Any other shape is recorded as -999, which
    // makes the comparison with the expected id fail.
    Notiere("Structure", p, art, n == 2 && id[0] == 3 ? id[1] : -999);
    return S_OK;
  };
  // Null stands for a system that lacks this function.
  q.UiaRaiseNotificationEvent = nullptr;
  if (mitAnsage)
    q.UiaRaiseNotificationEvent = [](IRawElementProviderSimple* p, int art, int verarbeitung, BSTR text,
                                     BSTR kennung) -> HRESULT {
      Notiere(
          "Notification", p, art, verarbeitung,
          std::u16string(reinterpret_cast<const char16_t*>(text)) + u"|" + reinterpret_cast<const char16_t*>(kennung));
      return S_OK;
    };
  return q;
}

// A switched-off tree over a panel with a check box and a button; the bridge on a window
// handle that only the recording table ever sees.
struct Aufbau {
  explicit Aufbau(bool mitAnsage = true) : ersatz(Aufzeichnung(mitAnsage)) {
    protokoll.clear();
    hoeren = true;
    // The check box may be toggled and counts how often its action ran.
    schalter->Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::Umschalten);
    schalter->Automation().SetAktion([this](AutomationAktionen) { ++umgeschaltet; });
    inhalt->Children().Add(schalter);
    inhalt->Children().Add(knopf);
    bruecke = UiaBruecke::Erzeuge(kFenster, baum, [] { return 1.5; });
  }
  // Trenne comes first, while the recording table is still in place and takes its calls. The
  // members go afterwards in reverse order, ersatz last.
  ~Aufbau() {
    bruecke->Trenne();
    baum->Deaktiviere();
    dispatcher->Dispose();
  }
  // Rebuilds at once, so the resulting calls are already recorded when it returns.
  void Neubau() {
    baum->MarkiereNeubau();
    baum->Aktualisiere();
  }
  // Gives 0 for an element without a peer, and Element(0) returns null. The tests therefore read
  // ids after the first root request.
  std::int32_t Id(const UIElement& e) const { return e.GespeicherterPeer() ? e.GespeicherterPeer()->Id() : 0; }
  std::vector<std::string> Namen() const {
    std::vector<std::string> n;
    for (const Ruf& r : protokoll) n.push_back(r.Name);
    return n;
  }

  // The order of these members matters: the table is in place before anything can call it, wurzel
  // takes inhalt, and baum takes a plain pointer to wurzel.
  UiaNativ::Ersatz ersatz;
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  std::shared_ptr<StackPanel> inhalt = FrameworkElement::Neu<StackPanel>();
  std::shared_ptr<Fensterwurzel> wurzel = std::make_shared<Fensterwurzel>(inhalt);
  std::shared_ptr<Barrierebaum> baum = std::make_shared<Barrierebaum>(wurzel.get());
  std::shared_ptr<Probeelement> schalter = Probeelement::Neu(R::Kontrollkaestchen, u"Lizenz", {0, 0, 40, 20});
  std::shared_ptr<Probeelement> knopf = Probeelement::Neu(R::Schaltflaeche, u"Weiter", {0, 30, 40, 20});
  std::shared_ptr<UiaBruecke> bruecke;
  int umgeschaltet = 0;
};

using Halt = ComHalt<UiaElement>;

// Copies the string before VariantClear frees it. A failure or a value of another type gives a
// question mark, with the HRESULT left in hr for the caller.
std::u16string Name(UiaElement& e, HRESULT* hr = nullptr) {
  VARIANT v;
  const HRESULT r = e.GetPropertyValue(30005, &v);
  if (hr) *hr = r;
  if (r != S_OK || v.vt != VT_BSTR) return u"?";
  std::u16string s(reinterpret_cast<const char16_t*>(v.bstrVal));
  UiaNativ::Aktuell().VariantClear(&v);
  return s;
}

TEST(UiaBruecke, NurDieWurzelanfrageSchaltetDenBaumEin) {
  Aufbau a;
  EXPECT_EQ(a.bruecke->Antworte(0, -4), 0);  // OBJID_CLIENT
  EXPECT_FALSE(a.baum->Aktiv());
  EXPECT_TRUE(protokoll.empty());
  EXPECT_EQ(a.bruecke->Antworte(0, -25), 77);
  EXPECT_TRUE(a.baum->Aktiv());
  ASSERT_EQ(protokoll.size(), 1u);
  void* erste = protokoll[0].Provider;
  // As a 64-bit number this is 4294967271; only its low half read as signed gives -25. The
  // provider must be the same as before, since the root comes from the cache.
  EXPECT_EQ(a.bruecke->Antworte(0, 0xFFFFFFE7), 77);  // -25 in the low 32 bits
  ASSERT_EQ(protokoll.size(), 2u);
  EXPECT_EQ(protokoll[1].Provider, erste);
}

TEST(UiaBruecke, EinProviderJeKnotenUndSeineEigenschaften) {
  Aufbau a;
  a.bruecke->Antworte(0, -25);
  const std::int32_t id = a.Id(*a.schalter);
  // Both hold the same object, but each call added its own reference and each Halt gives one back.
  Halt e1(a.bruecke->Element(id)), e2(a.bruecke->Element(id));
  ASSERT_NE(e1.get(), nullptr);
  EXPECT_EQ(e1.get(), e2.get());
  EXPECT_EQ(Name(*e1.get()), u"Lizenz");
  VARIANT v;
  ASSERT_EQ(e1->GetPropertyValue(30012, &v), S_OK);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(v.bstrVal)), u"Varnek.UI.Kontrollkaestchen");
  UiaNativ::Aktuell().VariantClear(&v);
  // Ids that are not known are no error: the call succeeds with an empty VARIANT.
  for (PROPERTYID falsch : {0, -1, 99999}) {
    ASSERT_EQ(e1->GetPropertyValue(falsch, &v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY) << falsch;
  }
  // The pointer starts as 1 rather than null, so a null afterwards proves that the call wrote it.
  // The fragment pointer below follows the same pattern.
  IUnknown* muster = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(e1->GetPatternProvider(10008, &muster), S_OK);
  EXPECT_EQ(muster, nullptr);
  EXPECT_EQ(e1->GetPatternProvider(10015, &muster), S_OK);  // toggle
  EXPECT_NE(muster, nullptr);
  if (muster) muster->Release();
  IRawElementProviderFragment* f = reinterpret_cast<IRawElementProviderFragment*>(1);
  EXPECT_EQ(e1->Navigate(static_cast<NavigateDirection>(5), &f), S_OK);
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(e1->Navigate(NavigateDirection_NextSibling, &f), S_OK);
  ASSERT_NE(f, nullptr);
  // Halt takes over the reference that Navigate handed out. Siblings follow the order in the
  // panel: check box, button, then none.
  Halt knopf(static_cast<UiaElement*>(f));
  EXPECT_EQ(Name(*knopf.get()), u"Weiter");
  EXPECT_EQ(knopf->Navigate(NavigateDirection_NextSibling, &f), S_OK);
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(knopf->Invoke(), static_cast<HRESULT>(0x80131509));  // no invoke bit on the probe
}

TEST(UiaBruecke, EntfernterKnotenAntwortetNichtMehrUndWirdGetrennt) {
  Aufbau a;
  a.bruecke->Antworte(0, -25);
  const std::int32_t id = a.Id(*a.knopf);
  // Held across the removal, so the provider outlives its cache entry and can still be asked.
  Halt e(a.bruecke->Element(id));
  hoeren = false;
  protokoll.clear();
  a.inhalt->Children().Remove(a.knopf.get());
  a.Neubau();
  // Nobody listens: nothing raised, yet the provider left the cache and was disconnected.
  ASSERT_EQ(a.Namen(), (std::vector<std::string>{"Disconnect"}));
  // The cast matters: the table recorded an interface pointer, and in an object with several COM
  // interfaces this address can differ from that of the object itself.
  EXPECT_EQ(protokoll[0].Provider, static_cast<IRawElementProviderSimple*>(e.get()));
  HRESULT hr = S_OK;
  Name(*e.get(), &hr);
  EXPECT_EQ(hr, static_cast<HRESULT>(0x80040201));
  SAFEARRAY* rid = nullptr;
  // The runtime id is still answered after the node has gone, unlike the name above.
  ASSERT_EQ(e->GetRuntimeId(&rid), S_OK);
  ASSERT_NE(rid, nullptr);
  std::int32_t* werte = nullptr;
  ASSERT_EQ(UiaNativ::Aktuell().SafeArrayAccessData(rid, reinterpret_cast<void**>(&werte)), S_OK);
  EXPECT_EQ(werte[0], 3);
  EXPECT_EQ(werte[1], id);
  // A SAFEARRAY cannot be destroyed while its data is locked, so access ends first.
  UiaNativ::Aktuell().SafeArrayUnaccessData(rid);
  UiaNativ::Aktuell().SafeArrayDestroy(rid);
}

TEST(UiaBruecke, EntferntOhneProviderMeldetAnDerWurzel) {
  Aufbau a;
  a.bruecke->Antworte(0, -25);
  const std::int32_t id = a.Id(*a.knopf);
  protokoll.clear();
  // The test never asked for the button's provider, so no parent is noted and Melde falls back to
  // the root. The removed node can then be recognised only by the id inside the runtime id.
  a.inhalt->Children().Remove(a.knopf.get());
  a.Neubau();
  bool gefunden = false;
  for (const Ruf& r : protokoll)
    if (r.Name == "Structure" && r.A == 1) {
      gefunden = true;
      EXPECT_EQ(r.B, id);
    }
  EXPECT_TRUE(gefunden);
}

TEST(UiaBruecke, OhneAnsagefunktionGehenDieAnderenEreignisseHinaus) {
  Aufbau a(false);
  a.bruecke->Antworte(0, -25);
  protokoll.clear();
  // An announcement and a name change in one rebuild: the name change still goes out.
  a.baum->NimmMeldung(a.schalter.get(), u"Nicht möglich.", AutomationLiveSetting::Assertive);
  a.schalter->name = u"Lizenz gelesen";
  a.Neubau();
  // A second announcement in a later rebuild must pass as quietly as the first.
  a.baum->NimmMeldung(a.schalter.get(), u"Noch einmal.", AutomationLiveSetting::Polite);
  a.Neubau();
  EXPECT_TRUE(UiaNativ::OhneAnsagen());
  bool name = false;
  for (const Ruf& r : protokoll) {
    EXPECT_NE(r.Name, "Notification");
    if (r.Name == "Property" && r.A == 30005) name = true;
  }
  EXPECT_TRUE(name);
}

TEST(UiaBruecke, AnsagenTragenDieKennung) {
  Aufbau a;
  a.bruecke->Antworte(0, -25);
  protokoll.clear();
  a.baum->NimmMeldung(a.schalter.get(), u"Gespeichert.", AutomationLiveSetting::Assertive);
  a.Neubau();
  bool gefunden = false;
  for (const Ruf& r : protokoll)
    if (r.Name == "Notification") {
      gefunden = true;
      // Assertive arrives as 1 in the second number, where polite would be 2. The recorded text
      // joins the message and the activity id with a bar.
      EXPECT_EQ(r.A, 4);
      EXPECT_EQ(r.B, 1);
      EXPECT_EQ(r.Text, u"Gespeichert.|Varnek.UI.Ansage");
    }
  EXPECT_TRUE(gefunden);
}

TEST(UiaBruecke, TrennenTrenntAlleUndHaeltGehalteneProviderSicher) {
  Aufbau a;
  a.bruecke->Antworte(0, -25);
  // This reference keeps the provider alive beyond Trenne, and through it the bridge and the tree.
  Halt e(a.bruecke->Element(a.Id(*a.schalter)));
  protokoll.clear();
  a.bruecke->Trenne();
  std::vector<std::string> n = a.Namen();
  ASSERT_FALSE(n.empty());
  // Disconnects come first; the last call passes the null provider for the window, just before the
  // bridge forgets the handle.
  EXPECT_EQ(n.back(), "Return");
  EXPECT_EQ(protokoll.back().Provider, nullptr);
  a.baum->Deaktiviere();
  HRESULT hr = S_OK;
  // The held provider now has no node to speak for. Name, toggle and rectangle all answer with the
  // same error code as for a removed node.
  Name(*e.get(), &hr);
  EXPECT_EQ(hr, static_cast<HRESULT>(0x80040201));
  EXPECT_EQ(e->Toggle(), static_cast<HRESULT>(0x80040201));
  UiaRect r{1, 1, 1, 1};
  EXPECT_EQ(e->get_BoundingRectangle(&r), static_cast<HRESULT>(0x80040201));
}

TEST(UiaBruecke, UmschaltenUndGrenzfaelleDerMuster) {
  Aufbau a;
  a.bruecke->Antworte(0, -25);
  Halt e(a.bruecke->Element(a.Id(*a.schalter)));
  EXPECT_EQ(e->Toggle(), S_OK);
  EXPECT_EQ(a.umgeschaltet, 1);
  // Refused on a disabled node: the node-disabled error (the refusal also becomes an
  // announcement of the tree).
  a.schalter->SetIsEnabled(false);
  a.Neubau();
  // The refusal comes before the action, so the count stays at 1.
  EXPECT_EQ(e->Toggle(), static_cast<HRESULT>(0x80040200));
  EXPECT_EQ(a.umgeschaltet, 1);
  a.schalter->SetIsEnabled(true);
  a.Neubau();
  double d = 0;
  // A check box has no numeric value, so reading and writing fail with the same code, and NaN as
  // the new value changes nothing about that.
  EXPECT_EQ(e->get_Value(&d), static_cast<HRESULT>(0x80131509));
  EXPECT_EQ(e->SetValue(std::numeric_limits<double>::quiet_NaN()), static_cast<HRESULT>(0x80131509));
  IRawElementProviderFragment* f = reinterpret_cast<IRawElementProviderFragment*>(1);
  EXPECT_EQ(e->ElementProviderFromPoint(std::numeric_limits<double>::quiet_NaN(), 0, &f), S_OK);
  ASSERT_NE(f, nullptr);  // the root: no child holds (-1, -1)
  Halt w(static_cast<UiaElement*>(f));
  EXPECT_TRUE(w->IstWurzel());
  // Infinity is treated like NaN and ends at the root, which again is the cached object.
  EXPECT_EQ(e->ElementProviderFromPoint(std::numeric_limits<double>::infinity(), 0, &f), S_OK);
  Halt w2(static_cast<UiaElement*>(f));
  EXPECT_EQ(w2.get(), w.get());
}

TEST(UiaBruecke, TextbereichLiestDasPortfeld) {
  Aufbau a;
  auto port = Probeelement::Neu(R::Eingabefeld, u"Port", {0, 60, 80, 20});
  auto anderes = Probeelement::Neu(R::Eingabefeld, u"Host", {0, 90, 80, 20});
  test::Probewert wert, wert2;
  wert.wert = u"8080";
  wert2.wert = u"localhost";
  test::Probetext text, text2;
  // The length has to agree with the value's text: 8080 has 4 units, localhost 9.
  text.laenge = 4;
  text2.laenge = 9;
  port->muster[PatternInterface::Value] = &wert;
  port->muster[PatternInterface::Text] = &text;
  anderes->muster[PatternInterface::Value] = &wert2;
  anderes->muster[PatternInterface::Text] = &text2;
  a.inhalt->Children().Add(port);
  a.inhalt->Children().Add(anderes);
  a.bruecke->Antworte(0, -25);
  Halt e(a.bruecke->Element(a.Id(*port))), f(a.bruecke->Element(a.Id(*anderes)));
  ASSERT_NE(e.get(), nullptr);
  IUiaTextRange* roh = nullptr;
  ASSERT_EQ(e->get_DocumentRange(&roh), S_OK);
  // The getter hands over a reference, which ComHalt gives back at the end of the test.
  ComHalt<IUiaTextRange> bereich(roh);
  BSTR t = nullptr;
  ASSERT_EQ(bereich->GetText(-1, &t), S_OK);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(t)), u"8080");
  UiaNativ::Aktuell().SysFreeString(t);
  // -1 asks for the whole text; a smaller limit is an argument error.
  EXPECT_EQ(bereich->GetText(-2, &t), E_INVALIDARG);
  int bewegt = 0;
  ASSERT_EQ(bereich->Clone(&roh), S_OK);
  ComHalt<IUiaTextRange> kopie(roh);
  // Moving the clone leaves bereich on the full text for the later checks.
  ASSERT_EQ(kopie->Move(0, std::numeric_limits<int>::max(), &bewegt), S_OK);
  EXPECT_EQ(bewegt, 4);  // at most length + 1 steps, stopping at the end
  ASSERT_EQ(f->get_DocumentRange(&roh), S_OK);
  ComHalt<IUiaTextRange> fremd(roh);
  int vergleich = 7;
  // Ranges of two different fields have no common order, so comparing their ends is an argument
  // error.
  EXPECT_EQ(bereich->CompareEndpoints(0, fremd.get(), 0, &vergleich), E_INVALIDARG);
  EXPECT_EQ(bereich->AddToSelection(), static_cast<HRESULT>(0x80131509));
  // The node gone: every normalising call answers that.
  a.inhalt->Children().Remove(port.get());
  // The bridge looks nodes up in the tree's snapshot, so the removal takes effect only with the
  // rebuild.
  a.Neubau();
  EXPECT_EQ(bereich->GetText(-1, &t), static_cast<HRESULT>(0x80040201));
}

// Reads the whole range and frees the string after copying it. A failed call gives a question
// mark, which none of the expected texts equals.
std::u16string Text(IUiaTextRange& b) {
  BSTR t = nullptr;
  if (b.GetText(-1, &t) != S_OK) return u"?";
  std::u16string s(reinterpret_cast<const char16_t*>(t));
  UiaNativ::Aktuell().SysFreeString(t);
  return s;
}

// A field over "kurz", LF, "fett" whose text pattern tells its runs (the second bold and
// italic) and its lines (each with its line feed): the ranges follow the tree's answers.
TEST(UiaBruecke, TextbereichFolgtDenLaeufenUndZeilenDesBaums) {
  Aufbau a;
  auto feld = Probeelement::Neu(R::Eingabefeld, u"Hinweis", {0, 60, 80, 40});
  test::Probewert wert;
  wert.wert = u"kurz\nfett";
  test::Probeformat format;
  format.laenge = 9;
  Textattribute fett;
  fett.Gewicht = 700;
  fett.Kursiv = true;
  // The line feed at 4 belongs to the bold run {4, 9} but to the first line {0, 5}. This overlap
  // lets the checks below tell an expansion by format from one by line.
  format.laeufe = {{{0, 4}, Textattribute{}}, {{4, 9}, fett}};
  format.zeilen = {{0, 5}, {5, 9}};
  format.absaetze = {{0, 9}};
  feld->muster[PatternInterface::Value] = &wert;
  feld->muster[PatternInterface::Text] = &format;
  a.inhalt->Children().Add(feld);
  a.bruecke->Antworte(0, -25);
  Halt e(a.bruecke->Element(a.Id(*feld)));
  ASSERT_NE(e.get(), nullptr);
  IUiaTextRange* roh = nullptr;
  ASSERT_EQ(e->get_DocumentRange(&roh), S_OK);
  ComHalt<IUiaTextRange> bereich(roh);

  VARIANT v;
  // The two runs differ in weight, so a reserved object comes back instead of a number; it is
  // recognised by its address.
  ASSERT_EQ(bereich->GetAttributeValue(40007, &v), S_OK);
  ASSERT_NE(UiaNativ::Gemischt(), nullptr);
  EXPECT_EQ(v.vt, VT_UNKNOWN);
  EXPECT_EQ(v.vt == VT_UNKNOWN ? v.punkVal : nullptr, UiaNativ::Gemischt());
  UiaNativ::Aktuell().VariantClear(&v);

  ASSERT_EQ(bereich->Clone(&roh), S_OK);
  ComHalt<IUiaTextRange> zeile(roh);
  ASSERT_EQ(zeile->ExpandToEnclosingUnit(3), S_OK);  // Line
  EXPECT_EQ(Text(*zeile.get()), u"kurz\n");
  int bewegt = 0;
  // The range has content, so after one step it covers the whole next line, {5, 9}.
  ASSERT_EQ(zeile->Move(3, 1, &bewegt), S_OK);
  EXPECT_EQ(bewegt, 1);
  EXPECT_EQ(Text(*zeile.get()), u"fett");
  ASSERT_EQ(zeile->GetAttributeValue(40007, &v), S_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 700);
  // The start, 5, lies inside the run {4, 9}, so the expansion reaches back over the feed.
  ASSERT_EQ(zeile->ExpandToEnclosingUnit(1), S_OK);  // Format: the bold run with its line feed
  EXPECT_EQ(Text(*zeile.get()), u"\nfett");

  VARIANT kursiv = Variante::Wahr(true);
  // Only line feeds at the end of a match are trimmed; this one stands at its start and stays.
  ASSERT_EQ(bereich->FindAttribute(40014, kursiv, FALSE, &roh), S_OK);
  ASSERT_NE(roh, nullptr);
  ComHalt<IUiaTextRange> fund(roh);
  EXPECT_EQ(Text(*fund.get()), u"\nfett");

  // The same questions from another thread: the tree answers none there, the range its own
  // rules (the line stops before the line feed, one run, attributes not supported).
  std::u16string fremdeZeile;
  VARIANT fremd = Variante::Leer();
  // The join comes before the checks, so the locals captured by reference are complete and no
  // longer written when they are read.
  std::thread([&] {
    IUiaTextRange* r = nullptr;
    // Leaving early keeps fremdeZeile empty, so the check after the join reports the failure.
    if (bereich->Clone(&r) != S_OK) return;
    ComHalt<IUiaTextRange> k(r);
    if (k->ExpandToEnclosingUnit(3) == S_OK) fremdeZeile = Text(*k.get());
    k->GetAttributeValue(40007, &fremd);
  }).join();
  EXPECT_EQ(fremdeZeile, u"kurz");
  EXPECT_EQ(fremd.vt, VT_UNKNOWN);
  EXPECT_EQ(fremd.vt == VT_UNKNOWN ? fremd.punkVal : nullptr, UiaNativ::NichtUnterstuetzt());
  UiaNativ::Aktuell().VariantClear(&fremd);
}
}  // namespace
}  // namespace varnek::ui

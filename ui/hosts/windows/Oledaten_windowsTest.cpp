/*
 * Checks both directions of the OLE data exchange and the drag source's key rules without running
 * a real drag. Fremdobjekt plays a foreign source whose formats and medium each test sets, while
 * WindowsDatenobjekt is queried directly through its COM methods. Failures of global memory and
 * calls to ReleaseStgMedium are made visible by swapping the OleNativ table for the length of a
 * test. Tests that mark an own drag must clear it again, because that state belongs to the thread
 * and would outlive them.
 */
#include "ui/hosts/windows/Oledaten.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/hosts/windows/Formatwandler.h"
#include "ui/hosts/windows/OleNativ.h"
#include "ui/hosts/windows/WindowsZiehquelle.h"

namespace varnek::ui {
namespace {

using Bytes = Formatwandler::Bytes;

// A foreign data object: serves the given formats in global memory, or in another medium.
class Fremdobjekt final : public ComObjekt<IDataObject> {
public:
  Fremdobjekt() : ComObjekt(ole_ids::IDataObject_) {}
  // The keys are the offered formats, the values their raw bytes; QueryGetData accepts just these
  // keys.
  std::map<UINT, Bytes> formate;
  // The medium type GetData reports; any value but TYMED_HGLOBAL plays a source that answers with
  // the wrong medium.
  DWORD medium = TYMED_HGLOBAL;
  // Counts the GetData calls that succeeded, so a test can tell whether a reader asked at all.
  int gegeben = 0;

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override {
    // Also guards the lookup below, since at() throws for a missing key.
    if (QueryGetData(f) != S_OK) return DV_E_FORMATETC;
    *m = STGMEDIUM{};
    const Bytes& b = formate.at(f->cfFormat);
    m->hGlobal = static_cast<HGLOBAL>(Formatwandler::BaueSpeicher(b));
    m->tymed = medium;
    if (medium != TYMED_HGLOBAL) {
      // Wrong medium: hand out the memory as it would free it.
      GlobalFree(m->hGlobal);
      m->hGlobal = nullptr;
    }
    ++gegeben;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override {
    return f && formate.count(f->cfFormat) ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
};

Bytes Utf16Bytes(std::u16string_view t) { return Formatwandler::TextBytes(t); }

// Builds a CF_HTML block with its fragment at byte 110. For the 11 bytes of <b>fett</b> the header
// gets EndFragment:121.
Bytes CfHtml(const std::string& fragment) {
  const std::string kopf = "Version:0.9\r\nStartHTML:0000000100\r\nStartFragment:0000000110\r\nEndFragment:";
  std::string b = kopf + std::to_string(110 + fragment.size()) + "\r\n";
  // Pads the header with blanks, so that the fragment begins where StartFragment says. This holds
  // as long as the header is shorter than 110 bytes.
  b.resize(110, ' ');
  b += fragment;
  b += "<!--EndFragment-->";
  return Bytes(b.begin(), b.end());
}

Bytes Liste(const std::vector<std::u16string>& pfade) { return Formatwandler::Dropfiles(&pfade); }

// Fetches one format the way a drop target would and copies the bytes out before the release frees
// them. A failed read shows up as an empty vector.
Bytes Hole(IDataObject* o, UINT format) {
  FORMATETC f = Formatangabe::Hglobal(static_cast<CLIPFORMAT>(format));
  STGMEDIUM m{};
  EXPECT_EQ(o->GetData(&f, &m), S_OK);
  auto b = Formatwandler::LiesSpeicher(m.hGlobal, 1 << 20);
  ReleaseStgMedium(&m);
  return b.value_or(Bytes{});
}

// The expected order is marker, files, address, text, whatever order the data was set in.
TEST(WindowsDatenobjekt, FormateInIhrerReihenfolge) {
  // Sixteen different bytes; this test only needs some identity to be present, not a registered
  // one.
  const Oledaten::Kennung kennung{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  struct Fall {
    const char* name;
    std::function<void(DataObject&)> fuelle;
    bool mitKennung;
    std::optional<std::u16string> marke;
    std::vector<UINT> erwartet;
  } faelle[] = {
      {"nur Text", [](DataObject& d) { d.SetText(u"hallo"); }, false, std::nullopt, {CF_UNICODETEXT}},
      {"nur Adresse",
       [](DataObject& d) { d.SetAdressen({u"https://beispiel.de/x"}); },
       false,
       std::nullopt,
       {Oledaten::Url(), CF_UNICODETEXT}},
      {"alles mit Kennung",
       [](DataObject& d) {
         d.SetText(u"t");
         d.SetFiles({u"C:\\a"});
         d.SetAdressen({u"https://b.de"});
       },
       true,
       std::nullopt,
       {Oledaten::Marke(), CF_HDROP, Oledaten::Url(), CF_UNICODETEXT}},
      {"Markenordner statt allem",
       [](DataObject& d) {
         d.SetText(u"t");
         d.SetAdressen({u"https://b.de"});
       },
       true,
       u"C:\\temp\\Varnek.UI.Ziehen.x",
       {Oledaten::Marke(), CF_HDROP}},
      {"leer", [](DataObject&) {}, false, std::nullopt, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto d = std::make_shared<DataObject>();
    f.fuelle(*d);
    ComHalt<WindowsDatenobjekt> o(
        WindowsDatenobjekt::Neu(d, f.mitKennung ? std::optional(kennung) : std::nullopt, f.marke));
    // An address alone yields two formats, as it also stands in for the missing text. The marker
    // folder hides the text and address that were set as well.
    EXPECT_EQ(o->Formate(), f.erwartet);
  }
}

TEST(WindowsDatenobjekt, NurAdresseGibtZweimalDieAbsoluteForm) {
  auto d = std::make_shared<DataObject>();
  // The capital scheme and the blank make the absolute form differ from the input, so handing the
  // raw text through would fail.
  d->SetAdressen({u"HTTPS://beispiel.de/a b"});
  ComHalt<WindowsDatenobjekt> o(WindowsDatenobjekt::Neu(d, std::nullopt, std::nullopt));
  EXPECT_EQ(Formatwandler::Utf16(Hole(o.get(), Oledaten::Url())), u"https://beispiel.de/a%20b");
  EXPECT_EQ(Formatwandler::Utf16(Hole(o.get(), CF_UNICODETEXT)), u"https://beispiel.de/a%20b");
}

// QueryGetData and GetData must agree on each request, since both rest on Bietet.
TEST(WindowsDatenobjekt, AngabenDieNichtPassen) {
  auto d = std::make_shared<DataObject>();
  d->SetText(u"x");
  ComHalt<WindowsDatenobjekt> o(WindowsDatenobjekt::Neu(d, std::nullopt, std::nullopt));
  struct Fall {
    const char* name;
    FORMATETC f;
    HRESULT erwartet;
  } faelle[] = {
      {"global", {CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, S_OK},
      {"mehrere Medien", {CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_ISTREAM}, S_OK},
      {"Aspekt 0", {CF_UNICODETEXT, nullptr, 0, -1, TYMED_HGLOBAL}, S_OK},
      {"nur Strom", {CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM}, DV_E_FORMATETC},
      {"Vorschaubild", {CF_UNICODETEXT, nullptr, DVASPECT_THUMBNAIL, -1, TYMED_HGLOBAL}, DV_E_FORMATETC},
      {"fremdes Format", {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, DV_E_FORMATETC},
  };
  for (Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(o->QueryGetData(&f.f), f.erwartet);
    STGMEDIUM m{};
    // An arbitrary value other than 0, so the check below proves that GetData cleared the medium
    // even when it refuses.
    m.tymed = 77;
    const HRESULT hr = o->GetData(&f.f, &m);
    EXPECT_EQ(hr, f.erwartet);
    if (hr == S_OK) {
      EXPECT_EQ(m.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
      EXPECT_EQ(m.pUnkForRelease, nullptr);
      // A successful call hands the block to the caller, who has to free it.
      ReleaseStgMedium(&m);
    } else {
      EXPECT_EQ(m.tymed, 0u);
    }
  }
  FORMATETC f = Formatangabe::Hglobal(CF_UNICODETEXT);
  // A missing medium is refused with the same code as an unknown format.
  EXPECT_EQ(o->GetData(&f, nullptr), DV_E_FORMATETC);
  EXPECT_EQ(o->QueryGetData(nullptr), DV_E_FORMATETC);
  EXPECT_EQ(o->GetDataHere(&f, nullptr), E_NOTIMPL);
  EXPECT_EQ(o->SetData(&f, nullptr, FALSE), E_NOTIMPL);
  EXPECT_EQ(o->DAdvise(&f, 0, nullptr, nullptr), OLE_E_ADVISENOTSUPPORTED);
  EXPECT_EQ(o->DUnadvise(0), OLE_E_ADVISENOTSUPPORTED);
  EXPECT_EQ(o->EnumDAdvise(nullptr), OLE_E_ADVISENOTSUPPORTED);
  FORMATETC aus{};
  // Some pointer other than null, never followed; it only makes the clearing of ptd visible.
  aus.ptd = reinterpret_cast<DVTARGETDEVICE*>(&f);
  EXPECT_EQ(o->GetCanonicalFormatEtc(&f, &aus), DATA_S_SAMEFORMATETC);
  EXPECT_EQ(aus.ptd, nullptr);
}

TEST(WindowsDatenobjekt, AufzaehlungDerFormate) {
  auto d = std::make_shared<DataObject>();
  d->SetText(u"x");
  d->SetFiles({u"C:\\a"});
  ComHalt<WindowsDatenobjekt> o(WindowsDatenobjekt::Neu(d, std::nullopt, std::nullopt));
  EXPECT_EQ(o->EnumFormatEtc(DATADIR_GET, nullptr), E_POINTER);
  // Not a real object: the refused call must replace it with null, or a caller might release
  // garbage.
  IEnumFORMATETC* e = reinterpret_cast<IEnumFORMATETC*>(1);
  EXPECT_EQ(o->EnumFormatEtc(DATADIR_SET, &e), E_NOTIMPL);
  EXPECT_EQ(e, nullptr);
  ASSERT_EQ(o->EnumFormatEtc(DATADIR_GET, &e), S_OK);
  // Takes over the reference from EnumFormatEtc, so an early return from an ASSERT still releases
  // the enumerator.
  ComHalt<IEnumFORMATETC> halt(e);
  // Room for four where two are expected, so a surplus format would show in n.
  FORMATETC f[4]{};
  ULONG n = 0;
  e->Next(4, f, &n);
  ASSERT_EQ(n, 2u);
  EXPECT_EQ(f[0].cfFormat, CF_HDROP);
  EXPECT_EQ(f[1].cfFormat, CF_UNICODETEXT);
  EXPECT_EQ(f[1].tymed, static_cast<DWORD>(TYMED_HGLOBAL));
  EXPECT_EQ(f[1].lindex, -1);
}

TEST(WindowsDatenobjekt, OhneDatenNenntDaten) {
  // The missing argument is reported as an exception from Neu, before any COM object exists, and
  // the message names the parameter.
  EXPECT_EQ(basis::test::ErwarteFehler<basis::ArgumentNullFehler>(
                [&] { WindowsDatenobjekt::Neu(nullptr, std::nullopt, std::nullopt); }),
            "Der Wert darf nicht fehlen. (Parameter „daten“)");
}

// Global memory that fails on request.
struct Speicherfehler {
  // Static, because the table holds plain function pointers that cannot carry an object along.
  static inline bool allokation = false, sperre = false;
  static HGLOBAL WINAPI Alloc(UINT f, SIZE_T n) {
    if (allokation) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    return ::GlobalAlloc(f, n);
  }
  static LPVOID WINAPI Lock(HGLOBAL h) { return sperre ? nullptr : ::GlobalLock(h); }
  // Starts from the system table, so just the two replaced functions can fail and the rest work as
  // usual.
  OleNativ::Quellen Quellen() const {
    OleNativ::Quellen q = OleNativ::System();
    q.GlobalAlloc = &Alloc;
    q.GlobalLock = &Lock;
    return q;
  }
  // Clears the flags even when a test ends early; otherwise the next user of this struct would
  // start with failing memory.
  ~Speicherfehler() { allokation = sperre = false; }
};

TEST(WindowsDatenobjekt, OhneSpeicherKeinSpeicher) {
  Speicherfehler s;
  // Declared after s and so destroyed before it: the system table is back before the flags are
  // reset.
  OleNativ::Ersatz ersatz(s.Quellen());
  auto d = std::make_shared<DataObject>();
  d->SetText(u"x");
  d->SetFiles({u"C:\\a"});
  ComHalt<WindowsDatenobjekt> o(WindowsDatenobjekt::Neu(d, std::nullopt, std::nullopt));
  // First the allocation fails, then the allocation works and the lock fails. In the second round
  // BaueSpeicher has to free its block and still return null.
  for (bool allokation : {true, false}) {
    SCOPED_TRACE(allokation ? "Allokation" : "Sperre");
    Speicherfehler::allokation = allokation;
    Speicherfehler::sperre = !allokation;
    for (UINT format : {CF_UNICODETEXT, CF_HDROP}) {
      FORMATETC f = Formatangabe::Hglobal(static_cast<CLIPFORMAT>(format));
      STGMEDIUM m{};
      EXPECT_EQ(o->GetData(&f, &m), E_OUTOFMEMORY);
      // No half-built block may be left in the medium after a failure.
      EXPECT_EQ(m.hGlobal, nullptr);
    }
  }
  Speicherfehler::allokation = true;
  EXPECT_EQ(Formatwandler::BaueSpeicher(Bytes{1}), nullptr);
  // The code set by the replaced function must survive until after BaueSpeicher has returned.
  EXPECT_EQ(OleNativ::LetzterFehler(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  Speicherfehler::allokation = false;
  Speicherfehler::sperre = false;
  void* h = Formatwandler::BaueSpeicher(Bytes{});
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Formatwandler::LiesSpeicher(h, 100), Bytes{0});  // one zeroed byte for an empty block
  // The block itself is valid now, so the empty result comes from the failed lock alone.
  Speicherfehler::sperre = true;
  EXPECT_EQ(Formatwandler::LiesSpeicher(h, 100), std::nullopt);
  EXPECT_EQ(Formatwandler::LiesSpeicher(nullptr, 100), std::nullopt);
  // BaueSpeicher left the block to the test, and no medium is there to release it.
  GlobalFree(h);
}

// ---------------------------------------------------------------------------------------------

TEST(Oledaten, FremdeDatenJedesFormat) {
  Fremdobjekt* o = new Fremdobjekt();
  ComHalt<Fremdobjekt> halt(o);
  // The last character lies outside the basic plane and takes two UTF-16 units, so a reader that
  // splits surrogate pairs would fail.
  o->formate[CF_UNICODETEXT] = Utf16Bytes(u"Grüße\U0001F600");
  // The relative path in the middle stays in GetFiles but yields no file object, so D:\b is entry
  // 1 of GetDateien.
  o->formate[CF_HDROP] = Liste({u"C:\\a.txt", u"relativ.txt", u"D:\\b"});
  // Blanks and a tab around the address check the trimming in Lies.
  o->formate[Oledaten::Url()] = Utf16Bytes(u"  https://beispiel.de/seite  \t");
  o->formate[Oledaten::Html()] = CfHtml("<b>fett</b>");
  const auto d = Oledaten::Lies(o);
  EXPECT_EQ(d->GetText(), u"Grüße\U0001F600");
  EXPECT_EQ(d->GetFiles(), (std::vector<std::u16string>{u"C:\\a.txt", u"relativ.txt", u"D:\\b"}));
  const auto dateien = d->GetDateien();
  ASSERT_EQ(dateien.size(), 2u);
  EXPECT_EQ(dateien[1]->Pfad(), u"D:\\b");
  EXPECT_EQ(d->GetAdressen(), (DataObject::Adressen{u"https://beispiel.de/seite"}));
  const std::any* html = d->GetData(DataObject::HtmlFormat);
  ASSERT_TRUE(html);
  EXPECT_EQ(std::any_cast<std::u16string>(*html), u"<b>fett</b>");
}

// Each damaged format travels with a good text, which must be the one entry that arrives.
TEST(Oledaten, UnlesbaresTraegtNichtsBei) {
  struct Fall {
    const char* name;
    UINT format;
    Bytes bytes;
  } faelle[] = {
      {"relative Adresse", 0, Utf16Bytes(u"  /pfad/seite ")},
      {"HTML ohne Schluessel", 1, Bytes{'<', 'b', '>'}},
      {"leere Dateiliste", CF_HDROP,
       [] {
         Bytes b = Liste({});
         // Two more zero bytes behind the empty list; still no path may come out.
         b.resize(b.size() + 2, 0);
         return b;
       }()},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ComHalt<Fremdobjekt> o(new Fremdobjekt());
    // The table uses 0 and 1 as placeholders for the address and HTML formats, whose numbers are
    // known only after registration.
    const UINT format = f.format == 0 ? Oledaten::Url() : (f.format == 1 ? Oledaten::Html() : f.format);
    o->formate[format] = f.bytes;
    o->formate[CF_UNICODETEXT] = Utf16Bytes(u"bleibt");
    const auto d = Oledaten::Lies(o.get());
    EXPECT_EQ(d->GetText(), u"bleibt");
    // One entry means that the damaged format left nothing behind, not even an empty value.
    EXPECT_EQ(d->Anzahl(), 1u);
  }
  {
    SCOPED_TRACE("falsches Medium");
    ComHalt<Fremdobjekt> o(new Fremdobjekt());
    o->formate[CF_UNICODETEXT] = Utf16Bytes(u"x");
    o->medium = TYMED_ISTREAM;
    // The format is offered and GetData succeeds, yet the medium is not global memory, so even the
    // text is dropped.
    EXPECT_EQ(Oledaten::Lies(o.get())->Anzahl(), 0u);
    EXPECT_EQ(Oledaten::LiesBytes(o.get(), CF_UNICODETEXT, 100), std::nullopt);
  }
}

TEST(Oledaten, ZwoelftausendPfadeGebenZehntausend) {
  std::vector<std::u16string> pfade;
  // The last letter runs through the alphabet, so neighbouring paths differ: entry 9,999 ends in
  // p, the one before in o and the one after in q. An offset by one would fail the last check.
  for (int i = 0; i < 12'000; ++i) pfade.push_back(u"C:\\ordner\\datei" + std::u16string(1, u'a' + i % 26));
  ComHalt<Fremdobjekt> o(new Fremdobjekt());
  o->formate[CF_HDROP] = Liste(pfade);
  const auto gelesen = Oledaten::LiesDateien(o.get());
  // The list is cut at the maximum rather than rejected as a whole.
  ASSERT_EQ(gelesen.size(), 10'000u);
  EXPECT_EQ(gelesen.back(), pfade[9'999]);
}

TEST(Oledaten, HoechstmassUndFreigabe) {
  ComHalt<Fremdobjekt> o(new Fremdobjekt());
  o->formate[CF_UNICODETEXT] = Bytes(64, 'a');
  // A longer block is truncated to the limit: 64 bytes offered, 10 returned.
  EXPECT_EQ(Oledaten::LiesBytes(o.get(), CF_UNICODETEXT, 10)->size(), 10u);
  // Static, since a lambda that becomes a function pointer cannot capture a local; it is reset
  // below in case the test runs repeatedly in one process.
  static int freigaben = 0;
  freigaben = 0;
  OleNativ::Quellen q = OleNativ::System();
  q.ReleaseStgMedium = [](LPSTGMEDIUM m) {
    ++freigaben;
    ::ReleaseStgMedium(m);
  };
  OleNativ::Ersatz ersatz(q);
  Oledaten::LiesBytes(o.get(), CF_UNICODETEXT, 100);
  o->medium = TYMED_ISTREAM;
  EXPECT_EQ(Oledaten::LiesBytes(o.get(), CF_UNICODETEXT, 100), std::nullopt);
  EXPECT_EQ(Oledaten::LiesBytes(o.get(), CF_HDROP, 100), std::nullopt);  // not offered: no GetData
  // Both reads since the swap released their medium, the one with the wrong type included. The
  // first read ran before the swap and is not counted.
  EXPECT_EQ(freigaben, 2);
  // Three reads reached GetData: the truncated one, the full one and the one with the wrong
  // medium.
  EXPECT_EQ(o->gegeben, 3);
}

TEST(Oledaten, EigeneDatenKommenAlsDasselbeObjektZurueck) {
  auto d = std::make_shared<DataObject>();
  d->SetText(u"eigen");
  // Only the very same object can bring this entry back, as no conversion carries it.
  d->SetData(u"Anwendung.Eigenes", 42);  // no Windows counterpart
  const Oledaten::Kennung k = Oledaten::MerkeEigene(d);
  EXPECT_TRUE(Oledaten::HatEigene());
  {
    ComHalt<WindowsDatenobjekt> o(WindowsDatenobjekt::Neu(d, k, std::nullopt));
    // Compares the pointers: the marker matches, so nothing is converted.
    EXPECT_EQ(Oledaten::Lies(o.get()), d);
    EXPECT_EQ(Oledaten::LiesBytes(o.get(), Oledaten::Marke(), 16), Bytes(k.begin(), k.end()));
  }
  {
    SCOPED_TRACE("eine andere Kennung");
    Oledaten::Kennung anders = k;
    // Flips a single bit of the last byte, so a comparison that stops short of 16 bytes would be
    // caught.
    anders[15] ^= 1;
    ComHalt<WindowsDatenobjekt> o(WindowsDatenobjekt::Neu(d, anders, std::nullopt));
    const auto gelesen = Oledaten::Lies(o.get());
    EXPECT_NE(gelesen, d);
    // With a foreign marker the reader falls back to converting, so the text still arrives in a
    // new object.
    EXPECT_EQ(gelesen->GetText(), u"eigen");
  }
  Oledaten::VergissEigene();
  EXPECT_FALSE(Oledaten::HatEigene());
  ComHalt<WindowsDatenobjekt> o(WindowsDatenobjekt::Neu(d, k, std::nullopt));
  // The object still offers the old identity, but the thread has forgotten it, so the data counts
  // as foreign.
  EXPECT_NE(Oledaten::Lies(o.get()), d);
  const Oledaten::Kennung zweite = Oledaten::MerkeEigene(d);
  // The same data marked again gets a fresh identity, so a marker from an earlier drag cannot
  // match a later one.
  EXPECT_NE(zweite, k);
  Oledaten::VergissEigene();
}

// Without an identity the data has to take the whole way through global memory, with one path on a
// drive and one on a network share.
TEST(Oledaten, RundreiseDurchDasEigeneObjekt) {
  auto d = std::make_shared<DataObject>();
  d->SetText(u"text");
  d->SetFiles({u"C:\\eins", u"\\\\srv\\zwei"});
  d->SetAdressen({u"https://beispiel.de"});
  ComHalt<WindowsDatenobjekt> o(WindowsDatenobjekt::Neu(d, std::nullopt, std::nullopt));
  const auto r = Oledaten::Lies(o.get());
  EXPECT_EQ(r->GetText(), u"text");
  EXPECT_EQ(r->GetFiles(), d->GetFiles());
  // The address returns unchanged, so making it absolute adds no trailing slash.
  EXPECT_EQ(r->GetAdressen(), d->GetAdressen());
}

// The drag goes on while the left, right or middle button is held. Shift, Control and the extra
// button do not keep it alive, and Escape cancels even with buttons down.
TEST(WindowsZiehquelle, TastenEntscheiden) {
  struct Fall {
    bool escape;
    DWORD tasten;
    HRESULT erwartet;
  } faelle[] = {
      {false, 0, DRAGDROP_S_DROP},
      {false, MK_LBUTTON, S_OK},
      {false, MK_RBUTTON, S_OK},
      {false, MK_MBUTTON, S_OK},
      {false, MK_SHIFT | MK_CONTROL, DRAGDROP_S_DROP},
      {false, MK_XBUTTON1, DRAGDROP_S_DROP},
      {true, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL},
      {true, 0, DRAGDROP_S_CANCEL},
  };
  ComHalt<WindowsZiehquelle> q(WindowsZiehquelle::Neu());
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.tasten) + (f.escape ? " mit Escape" : ""));
    EXPECT_EQ(q->QueryContinueDrag(f.escape, f.tasten), f.erwartet);
  }
  EXPECT_EQ(q->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
  void* aus = nullptr;
  EXPECT_EQ(q->QueryInterface(ole_ids::IDropSource_, &aus), S_OK);
  EXPECT_EQ(aus, static_cast<IDropSource*>(q.get()));
  // Gives back the reference that the successful QueryInterface added.
  q->Release();
  EXPECT_EQ(q->QueryInterface(ole_ids::IDataObject_, &aus), E_NOINTERFACE);
  // aus still held the earlier pointer, so this shows that a refused request clears it.
  EXPECT_EQ(aus, nullptr);
}

}  // namespace
}  // namespace varnek::ui

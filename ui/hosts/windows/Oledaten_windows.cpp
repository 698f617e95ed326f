/*
 * Translates between OLE data objects and DataObject in both directions and feeds drops to a
 * window. Incoming data passes through Lies, which first looks for this thread's own marker and
 * only then converts format by format. Outgoing data is copied once in Neu; after that Formate
 * decides what is offered, and both the queries and GetData follow it. The drop target sends its
 * four OLE callbacks through Melde, which keeps exceptions away from OLE. For a drag to be
 * recognised as the thread's own, MerkeEigene must run first and its identity must go into Neu.
 */
#include "ui/hosts/windows/Oledaten.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "basis/Fadeneigen.h"
#include "basis/Fehler.h"
#include "basis/Guid.h"
#include "basis/Leerraum.h"
#include "ui/core/Anwendung.h"
#include "ui/hosts/windows/Formatwandler.h"
#include "ui/hosts/windows/OleNativ.h"
#include "ui/hosts/windows/WindowsFenster.h"

namespace varnek::ui {

namespace {

// Two threads may both find 0 and register; Windows returns the same number for the same name, so
// both store an equal value.
UINT Registriert(std::atomic<UINT>& nummer, const wchar_t* name) {
  UINT n = nummer.load();
  if (n == 0) {
    n = OleNativ::RegisterClipboardFormatW(name);
    nummer.store(n);
  }
  return n;
}

std::atomic<UINT> url{0}, html{0}, marke{0};

// Both members are set and cleared together; an empty kennung means that no drag of this thread is
// running.
struct Eigene {
  std::optional<Oledaten::Kennung> kennung;
  std::shared_ptr<DataObject> daten;
};
// One entry per thread, so a drag started on another thread is read like foreign data.
Eigene& DieseEigenen() { return basis::Fadeneigen<Eigene>(); }

// The result is a view into t and lives no longer than the text behind it.
std::u16string_view Gestutzt(std::u16string_view t) {
  while (!t.empty() && basis::IstLeerraum(t.front())) t.remove_prefix(1);
  while (!t.empty() && basis::IstLeerraum(t.back())) t.remove_suffix(1);
  return t;
}

}  // namespace

UINT Oledaten::Url() { return Registriert(url, L"UniformResourceLocatorW"); }
UINT Oledaten::Html() { return Registriert(html, L"HTML Format"); }
UINT Oledaten::Marke() { return Registriert(marke, L"Varnek.UI.Ziehen"); }

Oledaten::Kennung Oledaten::MerkeEigene(std::shared_ptr<DataObject> daten) {
  // The GUID's memory order: the first three fields little-endian, the rest as they stand.
  const basis::Guid g = basis::Guid::Neu();
  GUID guid{};
  // The bytes 01 02 03 04 become Data1 = 0x01020304, which little-endian memory, and so the
  // marker, holds as 04 03 02 01.
  guid.Data1 = (static_cast<DWORD>(g.Bytes[0]) << 24) | (static_cast<DWORD>(g.Bytes[1]) << 16) |
               (static_cast<DWORD>(g.Bytes[2]) << 8) | g.Bytes[3];
  guid.Data2 = static_cast<WORD>((g.Bytes[4] << 8) | g.Bytes[5]);
  guid.Data3 = static_cast<WORD>((g.Bytes[6] << 8) | g.Bytes[7]);
  std::memcpy(guid.Data4, g.Bytes.data() + 8, 8);
  Kennung k{};
  std::memcpy(k.data(), &guid, sizeof(guid));
  DieseEigenen() = Eigene{k, std::move(daten)};
  return k;
}

void Oledaten::VergissEigene() noexcept { DieseEigenen() = Eigene{}; }
bool Oledaten::HatEigene() noexcept { return DieseEigenen().kennung.has_value(); }

std::optional<std::vector<std::uint8_t>> Oledaten::LiesBytes(IDataObject* daten, UINT format, std::size_t hoechstens) {
  // Format 0 means that registering the name failed, so there is nothing to ask for.
  if (!daten || format == 0) return std::nullopt;
  FORMATETC angabe = Formatangabe::Hglobal(static_cast<CLIPFORMAT>(format));
  // Asked first, so that a format the source does not offer never reaches GetData.
  if (daten->QueryGetData(&angabe) != S_OK) return std::nullopt;
  STGMEDIUM medium{};
  if (daten->GetData(&angabe, &medium) != S_OK) return std::nullopt;
  // Declared only after GetData succeeded: from here on every way out releases the medium,
  // including the one for a wrong medium type.
  struct Frei {
    STGMEDIUM* m;
    ~Frei() { OleNativ::ReleaseStgMedium(m); }
  } frei{&medium};
  if (medium.tymed != TYMED_HGLOBAL) return std::nullopt;
  return Formatwandler::LiesSpeicher(medium.hGlobal, hoechstens);
}

std::vector<std::u16string> Oledaten::LiesDateien(IDataObject* daten) {
  if (!daten) return {};
  FORMATETC angabe = Formatangabe::Hglobal(CF_HDROP);
  if (daten->QueryGetData(&angabe) != S_OK) return {};
  STGMEDIUM medium{};
  if (daten->GetData(&angabe, &medium) != S_OK) return {};
  struct Frei {
    STGMEDIUM* m;
    ~Frei() { OleNativ::ReleaseStgMedium(m); }
  } frei{&medium};
  // The null check belongs here because Hdroppfade, unlike LiesSpeicher, passes the handle on
  // unchecked.
  if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) return {};
  return Formatwandler::Hdroppfade(medium.hGlobal, Formatwandler::HoechstePfade);
}

// A format that is absent or unreadable adds nothing and does not disturb the others; null data
// gives an empty DataObject.
std::shared_ptr<DataObject> Oledaten::Lies(IDataObject* daten) {
  // The limit of 16 cuts off bytes that global memory may carry behind the identity; a shorter
  // block fails the size test. Only an exact match with the running drag returns the original
  // object, with entries that have no Windows format.
  if (const auto m = LiesBytes(daten, Marke(), 16); m && m->size() == 16 && DieseEigenen().kennung &&
                                                    std::equal(m->begin(), m->end(), DieseEigenen().kennung->begin()))
    return DieseEigenen().daten;
  auto d = std::make_shared<DataObject>();
  if (const auto t = LiesBytes(daten, CF_UNICODETEXT, HoechsterText)) d->SetText(Formatwandler::Utf16(*t));
  if (const auto pfade = LiesDateien(daten); !pfade.empty()) {
    // The raw paths are stored as they came, next to the file objects made from them.
    d->SetFiles(pfade);
    d->SetDateien(Formatwandler::Dateien(pfade));
  }
  if (const auto a = LiesBytes(daten, Url(), HoechsteAdresse)) {
    // Needs a name of its own, since Gestutzt returns a view into it.
    const std::u16string text = Formatwandler::Utf16(*a);
    if (auto adresse = Formatwandler::AbsoluteAdresse(Gestutzt(text))) d->SetAdressen({std::move(*adresse)});
  }
  if (const auto h = LiesBytes(daten, Html(), HoechsterText))
    if (auto text = Formatwandler::HtmlAusCfHtml(*h)) d->SetData(DataObject::HtmlFormat, std::move(*text));
  return d;
}

// --- the data object that goes out ---------------------------------------------------------

WindowsDatenobjekt::WindowsDatenobjekt() noexcept : ComObjekt(ole_ids::IDataObject_) {}

// Takes a snapshot: the formats are served from these copies, so later changes to daten do not
// show in the object.
WindowsDatenobjekt* WindowsDatenobjekt::Neu(std::shared_ptr<DataObject> daten, std::optional<Oledaten::Kennung> kennung,
                                            std::optional<std::u16string> markenordner) {
  if (!daten) throw basis::ArgumentNullFehler("daten");
  // Holds the first reference, so an exception while copying releases the object; Nimm hands that
  // reference to the caller.
  ComHalt<WindowsDatenobjekt> o(new WindowsDatenobjekt());
  o->kennung_ = kennung;
  // With a marker folder, text and address stay empty and Formate leaves them out.
  if (markenordner) {
    o->pfade_ = {std::move(*markenordner)};
  } else {
    o->pfade_ = daten->AlleDateipfade();
    const DataObject::Adressen adressen = daten->GetAdressen();
    // Only the first address goes out, and only if it has an absolute form.
    if (!adressen.empty()) o->adresse_ = Formatwandler::AbsoluteAdresse(adressen.front());
    o->text_ = daten->GetText();
    // Lets targets that know only text still receive the address.
    if (!o->text_ && o->adresse_) o->text_ = o->adresse_;
  }
  return o.Nimm();
}

// The order counts: EnumFormatEtc lists the formats this way, and drop targets commonly take the
// first one they understand.
std::vector<UINT> WindowsDatenobjekt::Formate() const {
  std::vector<UINT> f;
  if (kennung_) f.push_back(Oledaten::Marke());
  if (!pfade_.empty()) f.push_back(CF_HDROP);
  if (adresse_) f.push_back(Oledaten::Url());
  if (text_) f.push_back(CF_UNICODETEXT);
  return f;
}

bool WindowsDatenobjekt::Bietet(const FORMATETC* angabe) const {
  // tymed is a bit mask, so global memory among several media is enough. The aspects 0 and
  // DVASPECT_CONTENT pass, larger ones such as a thumbnail do not.
  if (!angabe || (angabe->tymed & TYMED_HGLOBAL) == 0 || angabe->dwAspect > DVASPECT_CONTENT) return false;
  const std::vector<UINT> f = Formate();
  return std::find(f.begin(), f.end(), static_cast<UINT>(angabe->cfFormat)) != f.end();
}

HRESULT WindowsDatenobjekt::GetData(FORMATETC* angabe, STGMEDIUM* medium) {
  try {
    if (!medium) return DV_E_FORMATETC;
    *medium = STGMEDIUM{};
    // The medium was emptied before this check, so a refused request leaves tymed 0 and nothing to
    // release.
    if (!Bietet(angabe)) return DV_E_FORMATETC;
    const UINT format = angabe->cfFormat;
    void* speicher = nullptr;
    if (format == CF_UNICODETEXT)
      speicher = Formatwandler::BaueText(*text_);
    else if (format == CF_HDROP)
      speicher = Formatwandler::BaueHdrop(&pfade_);
    else if (adresse_ && format == Oledaten::Url())
      speicher = Formatwandler::BaueText(*adresse_);
    else if (kennung_ && format == Oledaten::Marke())
      speicher = Formatwandler::BaueSpeicher(*kennung_);
    // Null here means that allocating or locking the block failed.
    if (!speicher) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = static_cast<HGLOBAL>(speicher);
    // Without a release object, ReleaseStgMedium frees the block itself, so ownership passes to
    // the receiver.
    medium->pUnkForRelease = nullptr;
    return S_OK;
  } catch (...) {
    return ComFehler(std::current_exception());
  }
}

HRESULT WindowsDatenobjekt::QueryGetData(FORMATETC* angabe) {
  try {
    return Bietet(angabe) ? S_OK : DV_E_FORMATETC;
  } catch (...) {
    return ComFehler(std::current_exception());
  }
}

// The target device plays no part in the data; the result code says so, and a null ptd goes with
// it. The other fields of aus stay untouched.
HRESULT WindowsDatenobjekt::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* aus) {
  if (aus) aus->ptd = nullptr;
  return DATA_S_SAMEFORMATETC;
}

HRESULT WindowsDatenobjekt::EnumFormatEtc(DWORD richtung, IEnumFORMATETC** aus) {
  try {
    if (!aus) return E_POINTER;
    *aus = nullptr;
    // Only the reading direction can be listed, as SetData is not supported; aus is already null
    // by now.
    if (richtung != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> angaben;
    for (UINT f : Formate()) angaben.push_back(Formatangabe::Hglobal(static_cast<CLIPFORMAT>(f)));
    return OleNativ::SHCreateStdEnumFmtEtc(static_cast<UINT>(angaben.size()), angaben.data(), aus);
  } catch (...) {
    return ComFehler(std::current_exception());
  }
}

// --- the drop target -------------------------------------------------------------------------

WindowsAblage::WindowsAblage(std::weak_ptr<WindowsFenster> fenster) noexcept
    : ComObjekt(ole_ids::IDropTarget_), fenster_(std::move(fenster)) {}

WindowsAblage* WindowsAblage::Neu(std::weak_ptr<WindowsFenster> fenster) {
  return new WindowsAblage(std::move(fenster));
}

namespace {
std::int64_t Gepackt(POINTL p) {
  // y fills the upper 32 bits and x the lower. The step through uint32 keeps a negative x from
  // spilling into y: x = -1, y = 2 gives 0x00000002FFFFFFFF.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.y)) << 32) |
                                   static_cast<std::uint32_t>(p.x));
}
}  // namespace

void WindowsAblage::Melde(EingabeArt art, IDataObject* daten, DWORD tasten, std::int64_t punkt, DWORD* effekt) {
  // On entry the effect holds what the source allows, so it is read before the answer overwrites
  // it. The mask keeps the low three bits: 0x80000003 becomes 3.
  const std::int32_t erlaubt = effekt ? static_cast<std::int32_t>(*effekt & 7) : 0;
  std::int32_t ergebnis = 0;
  try {
    std::shared_ptr<DataObject> gelesen = daten ? Oledaten::Lies(daten) : nullptr;
    // If the window is gone, the result stays 0 and the drop is declined.
    if (auto f = fenster_.lock()) ergebnis = f->MeldeAblage(art, std::move(gelesen), tasten, punkt, erlaubt);
  } catch (...) {
    ergebnis = 0;
    try {
      Anwendung::MeldeAusnahme(std::current_exception());
    } catch (...) {
      // The sink's own failure must not reach OLE either.
    }
  }
  if (effekt) *effekt = static_cast<DWORD>(ergebnis);
}

HRESULT WindowsAblage::DragEnter(IDataObject* daten, DWORD tasten, POINTL punkt, DWORD* effekt) {
  Melde(EingabeArt::AblageDarueber, daten, tasten, Gepackt(punkt), effekt);
  return S_OK;
}

HRESULT WindowsAblage::DragOver(DWORD tasten, POINTL punkt, DWORD* effekt) {
  // OLE passes no data object while the pointer moves, so the window gets null here and the data
  // only on entry and on drop.
  Melde(EingabeArt::AblageDarueber, nullptr, tasten, Gepackt(punkt), effekt);
  return S_OK;
}

HRESULT WindowsAblage::DragLeave() {
  // OLE asks for no effect on leaving; this local gives Melde an allowed set of 0 and takes the
  // unused answer.
  DWORD kein = 0;
  Melde(EingabeArt::AblageVerlassen, nullptr, 0, 0, &kein);
  return S_OK;
}

HRESULT WindowsAblage::Drop(IDataObject* daten, DWORD tasten, POINTL punkt, DWORD* effekt) {
  Melde(EingabeArt::AblageAbgelegt, daten, tasten, Gepackt(punkt), effekt);
  return S_OK;
}

}  // namespace varnek::ui

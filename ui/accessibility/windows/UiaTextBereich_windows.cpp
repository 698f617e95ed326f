#include "ui/accessibility/windows/UiaTextBereich.h"

#include <algorithm>
#include <vector>

#include "ui/accessibility/windows/Baumtextfragen.h"
#include "ui/accessibility/windows/UiaBruecke.h"
#include "ui/accessibility/windows/UiaElement.h"
#include "ui/accessibility/windows/UiaFehler.h"
#include "ui/accessibility/windows/UiaNativ.h"

namespace varnek::ui {

namespace {

// Answers only to a range of this process: how a range finds the other one of a call.
constexpr GUID kEigenerBereich = {0x6c1f4a52, 0x0b7e, 0x4d93, {0x9a, 0x31, 0x5e, 0x2b, 0x74, 0xc8, 0x0d, 0x19}};

int Vergleich(std::int32_t a, std::int32_t b) noexcept { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

UiaTextBereich::UiaTextBereich(UiaElement* besitzer, std::shared_ptr<UiaBruecke> bruecke, std::int64_t anfang,
                               std::int64_t ende)
    : ComObjekt<IUiaTextRange>(uia_ids::IUiaTextRange_), besitzer_(besitzer), bruecke_(std::move(bruecke)) {
  besitzer_->AddRef();
  anfang_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(anfang, 0, 0x7FFFFFFF));
  ende_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(ende, anfang_, 0x7FFFFFFF));
  try {
    const auto [stand, k] = Knoten();
    Normalisiere(Textgrenzen(k->Wert));
  } catch (const UiaFehler&) {
    // A range of a vanished node fails at its first use.
  }
}

UiaTextBereich::~UiaTextBereich() { besitzer_->Release(); }

HRESULT UiaTextBereich::QueryInterface(REFIID iid, void** aus) {
  if (aus && IsEqualGUID(iid, kEigenerBereich)) {
    *aus = this;
    return S_OK;  // no reference: used only inside a call that holds the other range
  }
  return ComObjekt<IUiaTextRange>::QueryInterface(iid, aus);
}

std::pair<std::shared_ptr<const BarriereStand>, const BarriereKnoten*> UiaTextBereich::Knoten() {
  return besitzer_->Lies();
}

Textspanne UiaTextBereich::Normalisiere(const Textgrenzen& g) {
  const Textspanne s = g.Normalisiere({anfang_, ende_});
  anfang_ = s.Anfang;
  ende_ = s.Ende;
  return s;
}

UiaTextBereich& UiaTextBereich::Eigener(IUiaTextRange* anderer) const {
  void* roh = nullptr;
  if (anderer && anderer->QueryInterface(kEigenerBereich, &roh) == S_OK && roh) {
    auto* b = static_cast<UiaTextBereich*>(roh);
    if (b->besitzer_ == besitzer_) return *b;
  }
  throw basis::ArgumentFehler("Fremder Bereich.", "targetRange");
}

HRESULT UiaTextBereich::Clone(IUiaTextRange** aus) {
  return UiaAntwort(aus, [&]() -> IUiaTextRange* { return new UiaTextBereich(besitzer_, bruecke_, anfang_, ende_); });
}

HRESULT UiaTextBereich::Compare(IUiaTextRange* anderer, BOOL* aus) {
  return UiaAntwort(aus, [&]() -> BOOL {
    try {
      const UiaTextBereich& b = Eigener(anderer);
      return b.anfang_ == anfang_ && b.ende_ == ende_;
    } catch (const basis::ArgumentFehler&) {
      return FALSE;
    }
  });
}

HRESULT UiaTextBereich::CompareEndpoints(int endpunkt, IUiaTextRange* anderer, int andererEndpunkt, int* aus) {
  return UiaAntwort(aus, [&] {
    const UiaTextBereich& b = Eigener(anderer);
    return Vergleich(endpunkt == 0 ? anfang_ : ende_, andererEndpunkt == 0 ? b.anfang_ : b.ende_);
  });
}

HRESULT UiaTextBereich::ExpandToEnclosingUnit(int einheit) {
  return UiaSchuetze([&] {
    const auto [stand, k] = Knoten();
    Baumtextfragen fragen(bruecke_->Baum(), besitzer_->Id());
    Textgrenzen g(k->Wert, &fragen);
    const Textspanne s = g.Umfasse(Normalisiere(g), einheit);
    anfang_ = s.Anfang;
    ende_ = s.Ende;
  });
}

HRESULT UiaTextBereich::FindAttribute(TEXTATTRIBUTEID attribut, VARIANT wert, BOOL rueckwaerts, IUiaTextRange** aus) {
  return UiaAntwort(aus, [&]() -> IUiaTextRange* {
    const auto [stand, k] = Knoten();
    Baumtextfragen fragen(bruecke_->Baum(), besitzer_->Id());
    Textgrenzen g(k->Wert, &fragen);
    const std::optional<Textspanne> f =
        g.SucheAttribut(Normalisiere(g), attribut, UiaTextattribute::AusVariante(wert), rueckwaerts != FALSE);
    return f ? new UiaTextBereich(besitzer_, bruecke_, f->Anfang, f->Ende) : nullptr;
  });
}

HRESULT UiaTextBereich::FindText(BSTR text, BOOL rueckwaerts, BOOL ohneFall, IUiaTextRange** aus) {
  return UiaAntwort(aus, [&]() -> IUiaTextRange* {
    const auto [stand, k] = Knoten();
    Textgrenzen g(k->Wert);
    const Textspanne b = Normalisiere(g);
    if (!text) return nullptr;
    const std::u16string_view gesucht(reinterpret_cast<const char16_t*>(text),
                                      reinterpret_cast<const std::uint32_t*>(text)[-1] / 2);
    const std::optional<Textspanne> f = g.Suche(b, gesucht, rueckwaerts != FALSE, ohneFall != FALSE);
    return f ? new UiaTextBereich(besitzer_, bruecke_, f->Anfang, f->Ende) : nullptr;
  });
}

HRESULT UiaTextBereich::GetAttributeValue(TEXTATTRIBUTEID attribut, VARIANT* aus) {
  if (!aus) return E_POINTER;
  *aus = Variante::Leer();
  return UiaSchuetze([&] {
    const auto [stand, k] = Knoten();
    Baumtextfragen fragen(bruecke_->Baum(), besitzer_->Id());
    Textgrenzen g(k->Wert, &fragen);
    const Attributantwort a = g.Attributwert(Normalisiere(g), attribut);
    switch (a.Art) {
      case Antwortart::Wert: *aus = UiaTextattribute::AlsVariante(a.Wert); break;
      case Antwortart::Gemischt: *aus = UiaNativ::Vorbehalten(UiaNativ::Gemischt()); break;
      case Antwortart::NichtUnterstuetzt: *aus = UiaNativ::Vorbehalten(UiaNativ::NichtUnterstuetzt()); break;
    }
  });
}

HRESULT UiaTextBereich::GetBoundingRectangles(SAFEARRAY** aus) {
  return UiaAntwort(aus, [&] {
    const auto [stand, k] = Knoten();
    const Textspanne b = Normalisiere(Textgrenzen(k->Wert));
    if (b.Anfang == b.Ende) return UiaNativ::Fuelle(std::span<const double>());
    Barrierebaum& baum = bruecke_->Baum();
    const Rect vereint =
        Rect::Union(baum.ZeichenRechteck(besitzer_->Id(), b.Anfang), baum.ZeichenRechteck(besitzer_->Id(), b.Ende - 1));
    const Rect r = bruecke_->Bildschirm(vereint);
    const double werte[4] = {r.X, r.Y, r.Width, r.Height};
    return UiaNativ::Fuelle(std::span<const double>(werte));
  });
}

HRESULT UiaTextBereich::GetEnclosingElement(IRawElementProviderSimple** aus) {
  return UiaAntwort(aus, [&] {
    besitzer_->AddRef();
    return besitzer_->Einfach();
  });
}

HRESULT UiaTextBereich::GetText(int hoechstens, BSTR* aus) {
  return UiaAntwort(aus, [&] {
    const auto [stand, k] = Knoten();
    Textgrenzen g(k->Wert);
    return Variante::Bstr(g.Ausschnitt(Normalisiere(g), hoechstens));
  });
}

HRESULT UiaTextBereich::Move(int einheit, int anzahl, int* aus) {
  return UiaAntwort(aus, [&] {
    const auto [stand, k] = Knoten();
    Baumtextfragen fragen(bruecke_->Baum(), besitzer_->Id());
    Textgrenzen g(k->Wert, &fragen);
    Textspanne b{anfang_, ende_};
    const std::int32_t bewegt = g.Bewege(b, einheit, anzahl);
    anfang_ = b.Anfang;
    ende_ = b.Ende;
    return bewegt;
  });
}

HRESULT UiaTextBereich::MoveEndpointByUnit(int endpunkt, int einheit, int anzahl, int* aus) {
  return UiaAntwort(aus, [&] {
    const auto [stand, k] = Knoten();
    Baumtextfragen fragen(bruecke_->Baum(), besitzer_->Id());
    Textgrenzen g(k->Wert, &fragen);
    Textspanne b{anfang_, ende_};
    const std::int32_t bewegt = g.BewegeEnde(b, endpunkt, einheit, anzahl);
    anfang_ = b.Anfang;
    ende_ = b.Ende;
    return bewegt;
  });
}

HRESULT UiaTextBereich::MoveEndpointByRange(int endpunkt, IUiaTextRange* anderer, int andererEndpunkt) {
  return UiaSchuetze([&] {
    const UiaTextBereich& o = Eigener(anderer);
    const std::int32_t position = andererEndpunkt == 0 ? o.anfang_ : o.ende_;
    const auto [stand, k] = Knoten();
    Textgrenzen g(k->Wert);
    Textspanne b{anfang_, ende_};
    g.Setze(b, endpunkt, position);
    anfang_ = b.Anfang;
    ende_ = b.Ende;
  });
}

HRESULT UiaTextBereich::Select() {
  return UiaSchuetze([&] {
    bruecke_->Baum().FuehreAus(besitzer_->Id(), static_cast<std::uint8_t>(BarriereAktion::TextWaehlen), anfang_,
                               ende_ - anfang_, {});
  });
}

HRESULT UiaTextBereich::AddToSelection() { return static_cast<HRESULT>(UiaFehler::Ungueltig); }
HRESULT UiaTextBereich::RemoveFromSelection() { return static_cast<HRESULT>(UiaFehler::Ungueltig); }
HRESULT UiaTextBereich::ScrollIntoView(BOOL) { return S_OK; }

HRESULT UiaTextBereich::GetChildren(SAFEARRAY** aus) {
  return UiaAntwort(aus, [] { return UiaNativ::Schnittstellen(std::span<IUnknown* const>()); });
}

}  // namespace varnek::ui

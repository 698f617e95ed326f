#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <new>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/accessibility/windows/UiaNativ.h"

namespace varnek::ui {
namespace {

std::int32_t holen = 0;

UiaNativ::Quellen OhneVorbehalte() {
  UiaNativ::Quellen q = UiaNativ::System();
  q.UiaGetReservedMixedAttributeValue = [](IUnknown** aus) -> HRESULT {
    *aus = nullptr;
    ++holen;
    return E_FAIL;
  };
  q.UiaGetReservedNotSupportedValue = q.UiaGetReservedMixedAttributeValue;
  return q;
}

// An object that counts its references, for the arrays of interface pointers.
struct Zaehler final : IUnknown {
  ULONG n = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** aus) override {
    *aus = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++n; }
  ULONG STDMETHODCALLTYPE Release() override { return --n; }
};

TEST(UiaNativ, FeldhaelterHabenIhreArtUndLaenge) {
  const UiaNativ::Quellen& q = UiaNativ::Aktuell();
  SAFEARRAY* leer = UiaNativ::Fuelle(std::span<const double>());
  ASSERT_NE(leer, nullptr);  // an empty array, not none
  EXPECT_EQ(leer->cDims, 1);
  EXPECT_EQ(leer->rgsabound[0].cElements, 0u);
  EXPECT_EQ(leer->rgsabound[0].lLbound, 0);
  q.SafeArrayDestroy(leer);

  const std::int32_t werte[2] = {3, 42};
  SAFEARRAY* rid = UiaNativ::Fuelle(VT_I4, std::span<const std::int32_t>(werte));
  EXPECT_EQ(rid->cbElements, 4u);
  EXPECT_EQ(rid->rgsabound[0].cElements, 2u);
  std::int32_t* daten = nullptr;
  ASSERT_EQ(q.SafeArrayAccessData(rid, reinterpret_cast<void**>(&daten)), S_OK);
  EXPECT_EQ(daten[0], 3);
  EXPECT_EQ(daten[1], 42);
  q.SafeArrayUnaccessData(rid);
  q.SafeArrayDestroy(rid);

  // The references pass to the array; destroying it releases them.
  Zaehler z;
  z.AddRef();
  IUnknown* zeiger[1] = {&z};
  SAFEARRAY* feld = UiaNativ::Schnittstellen(zeiger);
  EXPECT_EQ(z.n, 2u);
  q.SafeArrayDestroy(feld);
  EXPECT_EQ(z.n, 1u);
}

TEST(UiaNativ, FehlgeschlagenesFeldGibtDieReferenzenZurueck) {
  UiaNativ::Quellen q = UiaNativ::System();
  q.SafeArrayCreateVector = [](VARTYPE, LONG, ULONG) -> SAFEARRAY* { return nullptr; };
  UiaNativ::Ersatz ersatz(q);
  Zaehler z;
  z.AddRef();
  IUnknown* zeiger[2] = {&z, nullptr};
  EXPECT_THROW(UiaNativ::Schnittstellen(zeiger), std::bad_alloc);
  EXPECT_EQ(z.n, 1u);
}

TEST(UiaNativ, VariantenUndTextattribute) {
  VARIANT t = Variante::Text({});
  EXPECT_EQ(t.vt, VT_BSTR);
  ASSERT_NE(t.bstrVal, nullptr);
  EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(t.bstrVal)[-1], 0u);  // the length in bytes
  const UiaNativ::Quellen& q = UiaNativ::Aktuell();
  q.VariantClear(&t);
  VARIANT w = Variante::Wahr(true);
  EXPECT_EQ(w.vt, VT_BOOL);
  EXPECT_EQ(static_cast<std::uint16_t>(w.boolVal), 0xFFFF);
  EXPECT_TRUE(Variante::AlsWahr(w));

  VARIANT kurz = Variante::Leer();
  kurz.vt = VT_I2;
  kurz.iVal = 700;
  EXPECT_TRUE(IstLeer(UiaTextattribute::AusVariante(kurz)));
  VARIANT text = Variante::Text(u"Segoe UI");
  EXPECT_EQ(UiaTextattribute::AusVariante(text), UiaWert(std::u16string(u"Segoe UI")));
  q.VariantClear(&text);
  for (const UiaWert& wert : {UiaWert(std::int32_t{700}), UiaWert(12.0), UiaWert(true), UiaWert{}}) {
    VARIANT v = UiaTextattribute::AlsVariante(wert);
    EXPECT_EQ(UiaTextattribute::AusVariante(v), wert);
    q.VariantClear(&v);
  }
}

TEST(UiaNativ, OhneVorbehalteneWerteBleibtEsLeerUndWirdNeuVersucht) {
  UiaNativ::Ersatz ersatz(OhneVorbehalte());
  holen = 0;
  EXPECT_EQ(UiaNativ::NichtUnterstuetzt(), nullptr);
  EXPECT_EQ(UiaNativ::Gemischt(), nullptr);
  EXPECT_EQ(UiaNativ::NichtUnterstuetzt(), nullptr);
  EXPECT_EQ(holen, 3);
  VARIANT v = UiaNativ::Vorbehalten(UiaNativ::NichtUnterstuetzt());
  EXPECT_EQ(v.vt, VT_EMPTY);
}

TEST(UiaNativ, FehlendeAnsagefunktionWirdEinmalGemerkt) {
  UiaNativ::Quellen q = UiaNativ::System();
  q.UiaRaiseNotificationEvent = nullptr;
  UiaNativ::Ersatz ersatz(q);
  EXPECT_FALSE(UiaNativ::OhneAnsagen());
  UiaNativ::Ansage(nullptr, 4, 2, u"Hallo", u"Varnek.UI.Ansage");
  EXPECT_TRUE(UiaNativ::OhneAnsagen());
  UiaNativ::Ansage(nullptr, 4, 2, u"Noch einmal", u"Varnek.UI.Ansage");
  EXPECT_TRUE(UiaNativ::OhneAnsagen());
}

}  // namespace
}  // namespace varnek::ui

#include "ui/core/Anwendung.h"

#include <array>

#include "basis/Fehler.h"
#include "ui/core/SignalArgs.h"

namespace varnek::ui {

namespace {

std::atomic<bool> beendet{false};
std::atomic<std::int32_t> laufmodus{0};
thread_local std::uint64_t meldungen = 0;

constexpr std::array<std::u16string_view, 19> rechtsNachLinksSprachen = {
    u"ar",  u"arc", u"ckb", u"dv", u"fa", u"glk", u"he", u"iw", u"khw", u"ks",
    u"lrc", u"mzn", u"nqo", u"ps", u"sd", u"syr", u"ug", u"ur", u"yi"};
constexpr std::array<std::u16string_view, 9> rechtsNachLinksSchriften = {u"arab", u"hebr", u"thaa", u"syrc", u"nkoo",
                                                                         u"adlm", u"rohg", u"mand", u"samr"};

char16_t Klein(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

bool GleichOhneFall(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Klein(a[i]) != Klein(b[i])) return false;
  return true;
}

template <std::size_t N>
bool Enthaelt(const std::array<std::u16string_view, N>& liste, std::u16string_view teil) {
  for (auto e : liste)
    if (GleichOhneFall(e, teil)) return true;
  return false;
}

}  // namespace

basis::Ereignis<UnbehandelteAusnahmeEventArgs&>& Anwendung::UnhandledException() {
  static auto* ereignis = new basis::Ereignis<UnbehandelteAusnahmeEventArgs&>();
  return *ereignis;
}

basis::Ereignis<>& Anwendung::Beenden() {
  static auto* ereignis = new basis::Ereignis<>();
  return *ereignis;
}

bool Anwendung::Beendet() noexcept { return beendet.load(); }
void Anwendung::SetzeBeendet(bool wert) noexcept { beendet.store(wert); }
std::int32_t Anwendung::Laufmodus() noexcept { return laufmodus.load(); }
void Anwendung::SetzeLaufmodus(std::int32_t modus) noexcept { laufmodus.store(modus); }

bool Anwendung::Melde(const std::exception_ptr& ausnahme) {
  ++meldungen;
  auto& ereignis = UnhandledException();
  if (ereignis.Anzahl() == 0) return false;
  UnbehandelteAusnahmeEventArgs args{ausnahme, false};
  ereignis.Ausloesen(args);
  return args.Behandelt;
}

bool Anwendung::MeldeAusnahme(const std::exception_ptr& ausnahme) {
  if (!ausnahme) throw basis::ArgumentNullFehler("ausnahme");
  SignalArgs::Bereich bereich;
  return SignalArgs::MeldeEinmal(ausnahme);
}

std::uint64_t Anwendung::MeldungenDiesesThreads() noexcept { return meldungen; }

bool Anwendung::LaeuftWeiter(std::int32_t offeneFenster) noexcept {
  if (Beendet()) return false;
  return offeneFenster > 0 || Laufmodus() == 1;
}

FlowDirection Anwendung::WirksameFlowDirection() { return RichtungDerSprache(UiKulturname()); }

FlowDirection Anwendung::RichtungDerSprache(std::u16string_view name) {
  if (name.empty() || name.size() > 85) return FlowDirection::LeftToRight;
  bool rechts = false;
  bool erster = true;
  std::size_t anfang = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != u'-' && name[i] != u'_') continue;
    const std::u16string_view teil = name.substr(anfang, i - anfang);
    if (erster)
      rechts = Enthaelt(rechtsNachLinksSprachen, teil);
    else if (teil.size() == 4)
      rechts = Enthaelt(rechtsNachLinksSchriften, teil);
    erster = false;
    anfang = i + 1;
  }
  return rechts ? FlowDirection::RightToLeft : FlowDirection::LeftToRight;
}

}  // namespace varnek::ui

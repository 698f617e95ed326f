#pragma once
// The steps that put the control styles into a Fluent theme, one slot each, in the order the
// theme builder runs them. The styles live in libraries above this one, so each library fills
// its slots by an explicit call at start-up (a static library drops self-registering objects);
// once a Fluent theme is being built, the slots are fixed.
#include <cstdint>

namespace varnek::ui {

class Theme;

namespace FluentRegistrierung {

enum class Schritt : std::uint8_t {
  // FluentVorlagen.Trage, in its order.
  ButtonBase,
  CheckBox,
  RadioButton,
  ScrollBar,
  ToolTip,
  Window,
  Listen,  // FluentListen.Trage
  Gitter,  // FluentGitter.Trage
  TeilerStile,
  VerweisStile,
  DialogStile,
  KalenderStile,
  DatumsfeldStile,
  ZeitStile,
  VorschlagStile,
  KlappknopfStile,
  AuswahlknopfStile,
  DrehknopfStile,
  BereichsreglerStile,
  BewertungStile,
  FarbwahlStile,
  LeistenStile,
  BenachrichtigungsStile,
  AndockStile,
  // FluentEingabe.Trage: after the family fillers, and for profiles other than 1 also before
  // the input colours.
  Eingabe,
};
inline constexpr int Schritte = static_cast<int>(Schritt::Eingabe) + 1;

using Eintrag = void (*)(Theme& theme);

// A null entry is an argument-null error naming "eintrag"; a second entry for a step, or any
// entry once a Fluent theme is being built, an invalid-operation error.
void Setze(Schritt schritt, Eintrag eintrag);
bool Belegt(Schritt schritt);

// The steps ButtonBase to AndockStile, each filled slot in turn.
void TrageVorlagen(Theme& theme);
// The step Eingabe, when filled.
void TrageEingabe(Theme& theme);
// Called by the theme builder before its first step: from now on the slots are fixed.
void Schliesse() noexcept;

}  // namespace FluentRegistrierung

}  // namespace varnek::ui

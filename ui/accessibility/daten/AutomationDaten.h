#pragma once
// The accessibility record every element carries: what an assistive client learns of it
// without a peer of its own. Passive: it stores the declared values and reports each change.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "ui/accessibility/daten/AutomationBeobachtung.h"
#include "ui/accessibility/daten/AutomationRolle.h"

namespace varnek::ui {

class UIElement;

// The declared fields, as arguments of AutomationDaten::Setze.
namespace AutomationFeld {
template <typename T, std::size_t N>
struct Art {
  using Typ = T;
  static constexpr std::size_t Platz = N;
};
inline constexpr Art<std::u16string, 0> Name{};
inline constexpr Art<std::u16string, 1> HelpText{};
inline constexpr Art<AutomationZustand, 2> Zustand{};
inline constexpr Art<AutomationRolle, 3> Rolle{};
inline constexpr Art<AutomationLiveSetting, 4> LiveSetting{};
inline constexpr Art<AutomationAktionen, 5> Aktionen{};
}  // namespace AutomationFeld

class AutomationDaten {
public:
  // Carries out one declared action (Ausloesen, Umschalten or AufZuklappen).
  using Handler = std::function<void(AutomationAktionen)>;

  explicit AutomationDaten(UIElement& element) : element_(element) {}
  AutomationDaten(const AutomationDaten&) = delete;
  AutomationDaten& operator=(const AutomationDaten&) = delete;

  UIElement& Element() const noexcept { return element_; }
  const std::u16string& Name() const noexcept { return std::get<0>(felder_); }
  const std::u16string& HelpText() const noexcept { return std::get<1>(felder_); }
  AutomationZustand Zustand() const noexcept { return std::get<2>(felder_); }
  AutomationRolle Rolle() const noexcept { return std::get<3>(felder_); }
  AutomationLiveSetting LiveSetting() const noexcept { return std::get<4>(felder_); }
  AutomationAktionen Aktionen() const noexcept { return std::get<5>(felder_); }
  const Handler& Aktion() const noexcept { return aktion_; }

  // Stores a value and reports the change; an equal value (a text compared by its units)
  // changes and reports nothing. The value is not copied before the comparison, and a stored
  // text keeps its buffer where the new one fits.
  template <typename T, std::size_t N, typename W>
  requires std::is_convertible_v<W&&, T>
  void Setze(AutomationFeld::Art<T, N>, W&& wert) {
    if constexpr (N == AutomationFeld::LiveSetting.Platz) PruefeLiveSetting(wert);
    T& platz = std::get<N>(felder_);
    if (platz == wert) return;
    platz = std::forward<W>(wert);
    AutomationBeobachtung::Geaendert(&element_);
  }
  // Texts are never null: a control without text stores "".
  template <std::size_t N>
  void Setze(AutomationFeld::Art<std::u16string, N>, std::nullptr_t) = delete;
  // Refuses values above Assertive with a range error naming "value".
  void SetLiveSetting(AutomationLiveSetting value) { Setze(AutomationFeld::LiveSetting, value); }
  // Assigned by the control that declares the actions; reports nothing.
  void SetAktion(Handler aktion) noexcept { aktion_ = std::move(aktion); }

private:
  static void PruefeLiveSetting(AutomationLiveSetting value);

  UIElement& element_;
  std::tuple<std::u16string, std::u16string, AutomationZustand, AutomationRolle, AutomationLiveSetting,
             AutomationAktionen>
      felder_{u"",
              u"",
              AutomationZustand::Keiner,
              AutomationRolle::Keine,
              AutomationLiveSetting::Off,
              AutomationAktionen::Keine};
  Handler aktion_;
};

}  // namespace varnek::ui

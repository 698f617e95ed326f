#pragma once
// A named look: one style per element type and one resource dictionary with the theme's
// colours, brushes, measures and fonts. The toolkit's themes are built by `Fluent` and cannot
// be changed once their dictionary is frozen; from then on they are shared by every window.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "ui/core/Typ.h"
#include "ui/graphics/Brush.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/RessourcenSchluessel.h"

namespace varnek::ui {

class Style;

class Theme {
  struct Zugang {};

public:
  using Fabrik = std::function<std::shared_ptr<Style>(Theme&)>;

  // Read by the text elements: the default text colour, font family and size.
  static const RessourcenSchluessel<std::shared_ptr<const Brush>>& Textfarbe();
  static const RessourcenSchluessel<std::u16string>& Schriftfamilie();
  static const RessourcenSchluessel<double>& Schriftgroesse();

  Theme(Zugang, std::string name);
  static std::shared_ptr<Theme> Neu(std::string name) { return std::make_shared<Theme>(Zugang{}, std::move(name)); }
  Theme(const Theme&) = delete;
  Theme& operator=(const Theme&) = delete;

  const std::string& Name() const noexcept { return name_; }
  std::string ToString() const { return name_; }
  ResourceDictionary& Ressourcen() const noexcept { return *ressourcen_; }
  const std::shared_ptr<ResourceDictionary>& RessourcenZeiger() const noexcept { return ressourcen_; }

  void SetzeStil(const Typ* typ, std::shared_ptr<Style> stil);
  // The style registered for the type or, failing that, for its nearest base type.
  std::shared_ptr<Style> StilFuer(const Typ* typ);
  // A default style made by a factory, built once per type and cached, failures included.
  std::shared_ptr<Style> Erweitert(const Typ* typ, const Fabrik& fabrik);

  std::uint8_t Gestaltart = 0;
  bool Dunkel = false;
  // Whether the family fillers draw focused-field edges and separators in the text colour.
  bool KantenInTextfarbe = false;

private:
  static const std::unordered_map<const Typ*, Fabrik>& Fabriken();

  std::string name_;
  std::shared_ptr<ResourceDictionary> ressourcen_;
  std::unordered_map<const Typ*, std::shared_ptr<Style>> stile_;
  std::mutex sperre_;
  std::unordered_map<const Typ*, std::shared_ptr<Style>> standard_;  // under sperre_
};

}  // namespace varnek::ui

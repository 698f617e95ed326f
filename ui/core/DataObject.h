#pragma once
// The toolkit's in-process data package for drag and drop and for data that comes in from
// other applications: values stored under format names (compared exactly), at most 64.
// Typed getters and setters cover the formats the hosts understand; any other format is a
// name with a value of the caller's choice.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/core/Dateiauswahl.h"

namespace varnek::ui {

// A file whose contents are delivered after the drop; this system stores none.
class Dateiversprechen;

class DataObject {
public:
  static constexpr std::size_t HoechsteFormate = 64;

  using Pfade = std::vector<std::u16string>;
  using Dateien = std::vector<std::shared_ptr<const Datei>>;
  using Adressen = std::vector<std::u16string>;
  using Versprechen = std::vector<std::shared_ptr<const Dateiversprechen>>;

  static constexpr std::u16string_view TextFormat = u"Text";
  static constexpr std::u16string_view DateiFormat = u"FileDrop";
  static constexpr std::u16string_view DateienFormat = u"Varnek.Dateien";
  static constexpr std::u16string_view AdressenFormat = u"Varnek.Adressen";
  static constexpr std::u16string_view VersprechenFormat = u"Varnek.Versprechen";
  static constexpr std::u16string_view HtmlFormat = u"text/html";
  static constexpr std::u16string_view EintraegeFormat = u"Varnek.Eintraege";

  DataObject() = default;

  // An empty value removes the format. A new format beyond the 64th raises OperationFehler
  // and changes nothing; an empty name raises ArgumentFehler ("format").
  void SetData(std::u16string_view format, std::any wert);
  // The value under the format, or none.
  const std::any* GetData(std::u16string_view format) const;
  std::size_t Anzahl() const noexcept { return eintraege_.size(); }

  void SetText(std::u16string text);
  std::optional<std::u16string> GetText() const;
  // Stores a copy of the paths.
  void SetFiles(const Pfade& pfade);
  // The dropped paths without drag marker folders.
  Pfade GetFiles() const;
  void SetDateien(const Dateien& dateien);
  Dateien GetDateien() const;
  void SetAdressen(const Adressen& adressen);
  Adressen GetAdressen() const;
  // The promised files, or none.
  const Versprechen* GetVersprechen() const;

  // Every file path the object carries: GetFiles, then the paths of GetDateien not among them.
  Pfade AlleDateipfade() const;
  // Whether another application could take anything of it.
  bool HatSystemformat() const;

private:
  template <typename T>
  const T* Lies(std::u16string_view format) const {
    const std::any* w = GetData(format);
    return w ? std::any_cast<T>(w) : nullptr;
  }

  std::vector<std::pair<std::u16string, std::any>> eintraege_;
};

}  // namespace varnek::ui

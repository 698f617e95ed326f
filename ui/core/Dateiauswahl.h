#pragma once
// The plain types through which the application asks a host for folders and through which
// files and folders travel between hosts and controls: the options of a folder request, the
// start-path check, files and folders and their path-backed forms, and the host's picker.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basis/Abbruch.h"

namespace varnek::ui {

struct OrdnerOptionen {
  static constexpr std::size_t HoechsteTitellaenge = 256;

  std::optional<std::u16string> Titel = std::u16string();
  bool Mehrfach = false;
  std::optional<std::u16string> Startpfad;

  bool operator==(const OrdnerOptionen&) const = default;
  std::size_t Hash() const;
  std::string Text() const;
  // What the hosts work with: a title of at most 256 units (none becomes empty) and a usable
  // start path or none.
  OrdnerOptionen Geprueft() const;
};

namespace Dateiauswahlhilfe {
inline constexpr std::size_t HoechstePfadlaenge = 4096;
// A fully qualified path: a drive path ("C:\…"), a share ("\\…"), and on other systems than
// Windows an absolute path.
bool VollQualifiziert(std::u16string_view pfad);
// The normalised full path of a usable start path, else none.
std::optional<std::u16string> Startpfad(const std::optional<std::u16string>& pfad);
}  // namespace Dateiauswahlhilfe

class Datei {
public:
  virtual ~Datei() = default;
  // The full path, when the file has one.
  virtual std::optional<std::u16string> Pfad() const = 0;
  // The file name: the last component of the path.
  std::string Text() const;
};

class Pfaddatei final : public Datei {
public:
  // Raises ArgumentFehler ("pfad") unless the path is fully qualified.
  explicit Pfaddatei(std::u16string_view pfad);
  std::optional<std::u16string> Pfad() const override { return pfad_; }
  const std::u16string& Vollpfad() const noexcept { return pfad_; }

private:
  std::u16string pfad_;
};

class Ordner {
public:
  virtual ~Ordner() = default;
  virtual std::u16string Name() const = 0;
  std::string Text() const;
};

class Pfadordner final : public Ordner {
public:
  // Raises ArgumentFehler ("pfad") unless the path is fully qualified.
  explicit Pfadordner(std::u16string_view pfad);
  // Without a trailing separator, except the one that belongs to a root.
  const std::u16string& Pfad() const noexcept { return pfad_; }
  // The last component, or the whole path for a root.
  std::u16string Name() const override;

private:
  std::u16string pfad_;
};

// The folder picker of a host window. Blocks the calling (worker) thread until the user has
// chosen; at most one folder unless Mehrfach is set; a cancelled token raises AbbruchFehler.
class IDateiauswahl {
public:
  virtual ~IDateiauswahl() = default;
  virtual std::vector<std::shared_ptr<const Ordner>> WaehleOrdnerAsync(const OrdnerOptionen& optionen,
                                                                       const basis::Abbruch& abbruch) = 0;
};

}  // namespace varnek::ui

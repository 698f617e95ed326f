#pragma once
// One face in the font library's registry. Its identity is the object: two entries of the
// same file and number found in two folders are two entries.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace varnek::text {

class Schrift;

class SchriftEintrag {
public:
  SchriftEintrag(std::u16string familie, std::u16string quelle, std::int32_t index, std::int32_t vorrat,
                 std::int32_t gewicht, std::int32_t breite, bool kursiv,
                 std::shared_ptr<const Schrift> geladen = nullptr);
  SchriftEintrag(const SchriftEintrag&) = delete;
  SchriftEintrag& operator=(const SchriftEintrag&) = delete;

  const std::u16string& Familie() const noexcept { return familie_; }
  // The full file path of a scanned face, the resource name of an application's face.
  const std::u16string& Quelle() const noexcept { return quelle_; }
  std::int32_t Index() const noexcept { return index_; }
  // 0 for the application's own faces, 1 for faces found by scanning.
  std::int32_t Vorrat() const noexcept { return vorrat_; }
  std::int32_t Gewicht() const noexcept { return gewicht_; }
  std::int32_t Breite() const noexcept { return breite_; }
  bool Kursiv() const noexcept { return kursiv_; }

  // The face once loaded; both change only once and for good.
  std::shared_ptr<const Schrift> Geladen() const { return geladen_.load(); }
  bool Unbrauchbar() const noexcept { return unbrauchbar_.load(); }
  void SetGeladen(std::shared_ptr<const Schrift> schrift) { geladen_.store(std::move(schrift)); }
  void SetUnbrauchbar() noexcept { unbrauchbar_.store(true); }

  // The family in the form that family names are compared in (letter case ignored).
  const std::u16string& Schluessel() const noexcept { return schluessel_; }

private:
  std::u16string familie_;
  std::u16string quelle_;
  std::u16string schluessel_;
  std::int32_t index_;
  std::int32_t vorrat_;
  std::int32_t gewicht_;
  std::int32_t breite_;
  bool kursiv_;
  std::atomic<std::shared_ptr<const Schrift>> geladen_;
  std::atomic<bool> unbrauchbar_{false};
};

// Family names compare ordinally without regard to letter case: every code point by its
// simple upper-case mapping.
std::u16string Familienschluessel(std::u16string_view familie);

}  // namespace varnek::text

#pragma once
// Small named texts kept across runs: one UTF-8 file "<key>.txt" per key in a folder. No
// cache: every call goes to the file system. A write becomes visible by one move of a
// complete file, so a reader sees the old or the new value, never a part.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varnek::ui {

class DateiMerkspeicher {
public:
  // The folder need not exist yet; a null folder is an argument-null error on "ordner".
  explicit DateiMerkspeicher(const std::filesystem::path* ordner);
  explicit DateiMerkspeicher(std::filesystem::path ordner);

  // The store of an application: <local application data>/Varnek/<anwendung>/Merkspeicher.
  // The key rule applies to the name; the folder is not touched. Fails with the I/O error
  // when the local application-data folder cannot be determined.
  static std::shared_ptr<DateiMerkspeicher> FuerAnwendung(std::u16string_view anwendung);

  // The value, or none when there is none, it cannot be read or it is longer than allowed.
  // An invalid key is an argument error.
  std::optional<std::u16string> Lies(std::u16string_view schluessel) const;
  // Remembers the value; none forgets it. Key and value are checked before the disk is
  // touched; file-system errors reach the caller.
  void Schreibe(std::u16string_view schluessel, const std::optional<std::u16string>& wert) const;

  const std::filesystem::path& Ordner() const noexcept { return ordner_; }
  std::filesystem::path Datei(std::u16string_view schluessel) const;

  // The user's local (not roaming) application-data folder (platform layer).
  static std::filesystem::path LokaleAnwendungsdaten();

private:
  std::filesystem::path ordner_;
};

}  // namespace varnek::ui

#pragma once
// An absolute or relative address as a link carries it, read by a small reader of our own:
// scheme, user information, host and its kind, port, path, query and fragment.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnek::ui {

enum class Hostart : std::uint8_t {
  Keiner = 0,  // no authority, or an empty host
  Basis = 1,   // a registered name that is no DNS name
  Dns = 2,
  IPv4 = 3,
  IPv6 = 4,
};

class Adresse {
public:
  // Never fails: text that does not read as an absolute address is a relative one.
  static Adresse Lies(std::u16string_view text);

  bool IstAbsolut() const noexcept { return absolut_; }
  const std::u16string& Text() const noexcept { return text_; }
  // The parts as written (the scheme in lower case); empty for a relative address.
  std::u16string_view Schema() const noexcept { return schema_; }
  bool HatAutoritaet() const noexcept { return autoritaet_; }
  std::u16string_view Benutzer() const noexcept { return benutzer_; }
  std::u16string_view Host() const noexcept { return host_; }
  Hostart Art() const noexcept { return art_; }
  // -1 when the address names no port.
  std::int32_t Port() const noexcept { return port_; }
  std::u16string_view Pfad() const noexcept { return pfad_; }
  std::optional<std::u16string_view> Abfrage() const;
  std::optional<std::u16string_view> Fragment() const;

  // The full form with the scheme and host in lower case, the scheme's default port left out,
  // "/" for an empty path after a host, and every character that could hide or reorder what is
  // shown (controls, spaces, bidi marks, all non-ASCII) written as percent-escaped UTF-8. A
  // relative address gives its text in that escaping.
  std::u16string AbsoluteForm() const;
  // The host as the absolute form shows it.
  std::u16string HostForm() const;

  // The same address with another host; none when the result no longer reads with that host.
  std::optional<Adresse> MitHost(std::u16string_view host) const;

  // A character a DNS label may hold besides ASCII letters, digits and "-".
  static bool IstNamenszeichen(char32_t zeichen) noexcept;

private:
  std::u16string text_;
  bool absolut_ = false;
  bool autoritaet_ = false;
  std::u16string schema_;
  std::u16string benutzer_;
  std::u16string host_;
  Hostart art_ = Hostart::Keiner;
  std::int32_t port_ = -1;
  std::u16string pfad_;
  std::optional<std::u16string> abfrage_;
  std::optional<std::u16string> fragment_;

  bool LiesAbsolut();
};

}  // namespace varnek::ui

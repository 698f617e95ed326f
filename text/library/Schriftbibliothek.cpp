/*
 * Fills the registry of faces from folders, files and byte blocks. A scan walks a folder tree and
 * passes font files to HinzufuegenDatei, which has them read or mapped and hands the bytes to
 * Registriere; that parses each face and adds an entry. Expected file and parse errors become
 * messages, while other exceptions pass through. sperre_ guards entries, messages and the family
 * cache; kettenSperre_ guards the chain cache.
 */
#include "text/library/Schriftbibliothek.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Texthilfen.h"
#include "basis/Utf.h"
#include "text/AbgebildeteDatei.h"
#include "text/Schrift.h"
#include "text/library/Schriftdateien.h"
#include "text/library/Systemschriftordner.h"

namespace varnek::text {

namespace {

std::u16string U16(std::string_view utf8) { return basis::Utf16(utf8, basis::Schlecht::Ersetzen); }
std::u16string Quelle(const std::filesystem::path& pfad) { return U16(basis::PfadText(pfad)); }
std::u16string Nachricht(const std::exception& fehler) { return U16(fehler.what()); }
std::u16string Zahl(std::int64_t wert) { return U16(std::to_string(wert)); }

std::u16string Deckel(std::int64_t wert, std::u16string_view was) {
  return u"Deckel von " + Zahl(wert) + u" " + std::u16string(was) + u" erreicht; der Rest wird übersprungen.";
}

std::u16string Zugross(std::int64_t grenze) { return u"Datei grösser als " + Zahl(grenze) + u" Bytes; übersprungen."; }

constexpr std::u16string_view kUnlesbar = u"Keine lesbare reguläre Datei (Gerät oder leer); übersprungen.";

// The errors that a damaged face raises while it is parsed or added.
template <typename F>
bool FaengtSchriftfehler(F&& f, std::u16string& nachricht) {
  // Returns false only if f ran to its end, and leaves the message untouched then. Types not
  // caught here go on to the caller.
  try {
    f();
    return false;
  } catch (const basis::DatenFehler& e) {
    nachricht = Nachricht(e);
  } catch (const basis::ArgumentFehler& e) {
    nachricht = Nachricht(e);
  } catch (const std::out_of_range& e) {
    nachricht = Nachricht(e);
  } catch (const std::overflow_error& e) {
    nachricht = Nachricht(e);
  }
  return true;
}

}  // namespace

Schriftbibliothek::Schriftbibliothek(std::int64_t lesegrenze, std::int32_t hoechstDateien,
                                     std::int32_t hoechstSchriften, std::int64_t abbildungsschwelle,
                                     std::int64_t hoechstgroesse)
    : ersatzkette_(Standardersatzkette(Systemschriftordner::Aktuelle())),
      ketten_(std::make_shared<Kettenkarte>()),
      lesegrenze_(lesegrenze),
      hoechstDateien_(hoechstDateien),
      hoechstSchriften_(hoechstSchriften),
      abbildungsschwelle_(abbildungsschwelle),
      hoechstgroesse_(std::min<std::int64_t>(hoechstgroesse, 2147483647)) {}

Schriftbibliothek::~Schriftbibliothek() = default;

std::size_t Schriftbibliothek::StilHash::operator()(const Stil& s) const noexcept {
  // Going through the unsigned 32-bit type keeps a negative value from spreading its sign over the
  // other fields. The style takes bit 0, the width bits 1 to 32 and the weight the bits above, so
  // weight 400, width 5, italic has 11 in its low bits.
  const auto g = static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.Gewicht));
  const auto b = static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.Breite));
  return std::hash<std::uint64_t>{}((g << 33) ^ (b << 1) ^ (s.Kursiv ? 1u : 0u));
}

bool Schriftbibliothek::IstSchriftdatei(std::string_view dateiname) {
  // The last dot decides: "a.ttf.bak" has the ending ".bak" and is refused.
  const auto punkt = dateiname.rfind('.');
  if (punkt == std::string_view::npos) return false;
  const std::string_view endung = dateiname.substr(punkt);
  return std::any_of(kSchriftendungen.begin(), kSchriftendungen.end(),
                     [&](std::string_view e) { return basis::GleichOhneFallAscii(e, endung); });
}

bool Schriftbibliothek::IstSchriftdatei(const std::filesystem::path& datei) {
  // The explicit view selects the overload for names instead of calling this one again.
  return IstSchriftdatei(std::string_view(basis::PfadText(datei.filename())));
}

bool Schriftbibliothek::IstDateifehler(const std::exception& fehler) {
  // The casts also match derived types. The callers here rethrow whatever does not match.
  return dynamic_cast<const basis::EinAusgabeFehler*>(&fehler) || dynamic_cast<const basis::ZugriffFehler*>(&fehler) ||
         dynamic_cast<const basis::ArgumentFehler*>(&fehler) ||
         dynamic_cast<const basis::NichtUnterstuetztFehler*>(&fehler);
}

void Schriftbibliothek::Melde(std::u16string_view quelle, std::u16string_view text) {
  std::lock_guard sperre(sperre_);
  MeldeUnterSperre(quelle, text);
}

void Schriftbibliothek::MeldeUnterSperre(std::u16string_view quelle, std::u16string_view text) {
  if (meldungen_.size() < static_cast<std::size_t>(kHoechstMeldungen)) {
    meldungen_.push_back({std::u16string(quelle), std::u16string(text)});
  } else if (!unterdrueckt_) {
    // The message that meets the full list is dropped and this note takes its place under the same
    // source. The flag keeps it to one note, so 1000 messages grow to 1001 entries at most.
    meldungen_.push_back(
        {std::u16string(quelle), u"Weitere Meldungen unterdrückt (Deckel " + Zahl(kHoechstMeldungen) + u")."});
    unterdrueckt_ = true;
  }
}

std::vector<SchriftMeldung> Schriftbibliothek::Meldungen() const {
  std::lock_guard sperre(sperre_);
  return meldungen_;
}

std::vector<std::shared_ptr<SchriftEintrag>> Schriftbibliothek::Eintraege() const {
  std::lock_guard sperre(sperre_);
  return eintraege_;
}

bool Schriftbibliothek::EintraegeVoll() const {
  std::lock_guard sperre(sperre_);
  // A negative limit counts as 0; cast directly to an unsigned size it would become huge and never
  // be reached.
  return eintraege_.size() >= static_cast<std::size_t>(std::max(hoechstSchriften_, 0));
}

std::int32_t Schriftbibliothek::DurchsucheSystemschriften() {
  std::int32_t anzahl = 0;
  for (const auto& ordner : Systemschriftordner::Ermittle()) anzahl += DurchsucheOrdner(basis::PfadAus(ordner), 1);
  return anzahl;
}

std::int32_t Schriftbibliothek::DurchsucheOrdner(const std::filesystem::path& ordner, std::int32_t vorrat) {
  const std::u16string wurzel = Quelle(ordner);
  if (!Schriftdateien::OrdnerDa(ordner)) {
    Melde(wurzel, u"Ordner nicht gefunden.");
    return 0;
  }
  std::vector<std::pair<std::filesystem::path, std::int32_t>> stapel{{ordner, 0}};
  // Counts the entries of the whole walk, not of one folder.
  std::int64_t gesehen = 0;
  std::int32_t anzahl = 0;
  bool fertig = false;
  while (!stapel.empty() && !fertig) {
    // Plain variables: clang 14 cannot capture structured bindings in the lambda below.
    const auto aktuell = std::move(stapel.back().first);
    const auto stufe = stapel.back().second;
    // Path and depth are taken out first, since popping destroys the element and the listing below
    // may reallocate the stack.
    stapel.pop_back();
    try {
      Schriftdateien::Liste(aktuell, [&](const Schriftdateien::Ordnereintrag& eintrag) {
        if (++gesehen > kHoechstOrdnereintraege) {
          Melde(wurzel, Deckel(kHoechstOrdnereintraege, u"Einträgen"));
          // Ends the loop over the stack too; the return value concerns only the current listing.
          fertig = true;
          return false;
        }
        try {
          if (eintrag.Ordner) {
            // A folder at depth 16 is still listed, but its subfolders are not pushed. Entries
            // marked as links are not followed, so a link to a parent folder cannot make the walk
            // circle.
            if (stufe < kHoechstTiefe && !eintrag.Verweis) stapel.emplace_back(eintrag.Pfad, stufe + 1);
            return true;
          }
          if (!IstSchriftdatei(eintrag.Pfad)) return true;
          // Tested before reading, so a full registry costs no more file access. Registriere tests
          // again under its lock, because other threads may add faces in between.
          if (EintraegeVoll()) {
            Melde(wurzel, Deckel(hoechstSchriften_, u"Schriften"));
            fertig = true;
            return false;
          }
          // fetch_add returns the old value, so with a limit of 2 the third font file gives 3 and
          // ends the scan. The counter belongs to the library and adds up over several folders,
          // unreadable files included.
          if (dateizaehler_.fetch_add(1) + 1 > hoechstDateien_) {
            Melde(wurzel, Deckel(hoechstDateien_, u"Schriftdateien"));
            fertig = true;
            return false;
          }
          anzahl += HinzufuegenDatei(eintrag.Pfad, vorrat);
        } catch (const std::exception& e) {
          // A bad file is recorded under its own path and the listing goes on. The outer handler
          // does the same for a folder that cannot be listed.
          if (!IstDateifehler(e)) throw;
          Melde(Quelle(eintrag.Pfad), Nachricht(e));
        }
        return true;
      });
    } catch (const std::exception& e) {
      if (!IstDateifehler(e)) throw;
      Melde(Quelle(aktuell), Nachricht(e));
    }
  }
  return anzahl;
}

std::int32_t Schriftbibliothek::HinzufuegenDatei(const std::filesystem::path& pfad, std::int32_t vorrat) {
  Gelesen gelesen = LeseDatei(pfad);
  if (!gelesen.Lesbar) return 0;
  // Releases the mapping on leaving the function, even by an exception. This is possible because
  // Registriere is called with behalten false, so no entry keeps a face over these bytes. Being
  // declared after gelesen, the guard is destroyed first and its reference stays valid.
  struct Freigabe {
    std::shared_ptr<AbgebildeteDatei>& abbildung;
    ~Freigabe() {
      if (abbildung) abbildung->Dispose();
    }
  } freigabe{gelesen.Abbildung};
  return Registriere(gelesen.Bytes, Quelle(pfad), vorrat, false);
}

Schriftbibliothek::Gelesen Schriftbibliothek::LeseDatei(const std::filesystem::path& pfad) {
  const std::u16string quelle = Quelle(pfad);
  try {
    // Testing the path before opening it matters for devices, as merely opening one can block.
    const auto stand = Schriftdateien::Pruefe(pfad);
    if (stand.Art == Schriftdateien::Dateiart::Fehlt) {
      Melde(quelle, u"Datei nicht gefunden.");
      return {};
    }
    if (stand.Art == Schriftdateien::Dateiart::Geraet || stand.Laenge == 0) {
      Melde(quelle, kUnlesbar);
      return {};
    }
    const Schriftdateien::OffeneDatei datei(pfad);
    // The open file has the last word: a link's target, or a file replaced since the test.
    if (!datei.Regulaer() || datei.Laenge() == 0) {
      Melde(quelle, kUnlesbar);
      return {};
    }
    return LeseInhalt(pfad, datei, datei.Laenge());
  } catch (const std::exception& e) {
    if (!IstDateifehler(e)) throw;
    Melde(quelle, Nachricht(e));
    return {};
  }
}

Schriftbibliothek::Gelesen Schriftbibliothek::LeseInhalt(const std::filesystem::path& pfad,
                                                         const Schriftdateien::OffeneDatei& datei,
                                                         std::int64_t laenge) {
  if (laenge < 0) throw basis::BereichFehler("laenge");
  // With the defaults, a file of 10 MiB is mapped, and read whole if mapping fails. One of 200 MiB
  // is skipped if mapping fails, being over the read limit of 128 MiB, and one of 2 GiB is refused
  // before any attempt.
  if (laenge >= abbildungsschwelle_) {
    if (laenge > hoechstgroesse_) {
      Melde(Quelle(pfad), Zugross(hoechstgroesse_));
      return {};
    }
    std::u16string grund;
    try {
      auto abbildung = AbgebildeteDatei::Oeffne(Dateigriff{datei.Griff()}, laenge);
      Gelesen gelesen;
      gelesen.Lesbar = true;
      // Bytes takes its share of the mapping first, because the move on the next line empties the
      // local pointer.
      gelesen.Bytes = basis::Bytespeicher(std::shared_ptr<const basis::Speicherverwalter>(abbildung));
      gelesen.Abbildung = std::move(abbildung);
      return gelesen;
    } catch (const basis::EinAusgabeFehler& e) {
      grund = Nachricht(e);
    } catch (const basis::ZugriffFehler& e) {
      grund = Nachricht(e);
    } catch (const basis::NichtUnterstuetztFehler& e) {
      grund = Nachricht(e);
    }
    if (laenge <= lesegrenze_) return LiesGanz(datei, laenge);
    Melde(Quelle(pfad), u"Abbilden gescheitert (" + grund + u"); zum Lesen zu gross, übersprungen.");
    return {};
  }
  // Reached only below the mapping threshold, so it refuses something only if the read limit was
  // set lower than that threshold.
  if (laenge > lesegrenze_) {
    Melde(Quelle(pfad), Zugross(lesegrenze_));
    return {};
  }
  return LiesGanz(datei, laenge);
}

Schriftbibliothek::Gelesen Schriftbibliothek::LiesGanz(const Schriftdateien::OffeneDatei& datei, std::int64_t laenge) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(laenge));
  std::size_t gelesen = 0;
  // A single read may deliver fewer bytes than asked for. If the file has shrunk, a read of 0 ends
  // the loop and the buffer is cut to what arrived.
  while (gelesen < bytes.size()) {
    const std::size_t n =
        datei.Lies(static_cast<std::int64_t>(gelesen), std::span<std::uint8_t>(bytes).subspan(gelesen));
    if (n == 0) break;
    gelesen += n;
  }
  bytes.resize(gelesen);
  Gelesen ergebnis;
  ergebnis.Lesbar = true;
  ergebnis.Bytes = basis::Bytespeicher(std::move(bytes));
  return ergebnis;
}

std::int32_t Schriftbibliothek::Registriere(const basis::Bytespeicher& bytes, std::u16string_view quelle,
                                            std::int32_t vorrat, bool behalten) {
  std::int32_t anzahl = 0;
  try {
    anzahl = Schrift::AnzahlInSammlung(bytes.Span());
  } catch (const basis::DatenFehler& e) {
    Melde(quelle, Nachricht(e));
    return 0;
  }
  std::int32_t registriert = 0;
  for (std::int32_t i = 0; i < anzahl; ++i) {
    bool voll = false;
    std::u16string nachricht;
    // Each member is caught separately, so a damaged face in a collection does not cost the
    // others.
    const bool fehler = FaengtSchriftfehler(
        [&] {
          auto schrift = Schrift::Laden(bytes, i);
          auto eintrag = std::make_shared<SchriftEintrag>(std::u16string(schrift->Familie()), std::u16string(quelle), i,
                                                          vorrat, schrift->Gewicht(), schrift->Breite(),
                                                          schrift->Kursiv(), behalten ? schrift : nullptr);
          // Parsing is done by now, so the lock covers only the limit check, the insertion and the
          // cache reset.
          std::lock_guard sperre(sperre_);
          if (eintraege_.size() >= static_cast<std::size_t>(std::max(hoechstSchriften_, 0))) {
            MeldeUnterSperre(quelle, Deckel(hoechstSchriften_, u"Schriften"));
            // The return below leaves only the lambda; this flag makes the function stop as well.
            voll = true;
            return;
          }
          eintraege_.push_back(std::move(eintrag));
          // A new face can change any cached answer, including a cached miss, so both caches are
          // dropped.
          familien_.clear();
          {
            // Taken while sperre_ is held. Code that locked the two in the opposite order could
            // deadlock.
            std::lock_guard kettensperre(kettenSperre_);
            ketten_ = std::make_shared<Kettenkarte>();
          }
          ++registriert;
        },
        nachricht);
    if (voll) return registriert;
    if (fehler) {
      std::u16string mitglied(quelle);
      // Only members of a real collection get a number, counted from 0, so the third one ends in "
      // #2".
      if (anzahl > 1) mitglied += u" #" + Zahl(i);
      Melde(mitglied, nachricht);
    }
  }
  return registriert;
}

std::vector<std::u16string> Schriftbibliothek::Standardersatzkette(std::int32_t art) {
  switch (art) {
    case 1:
      return {u"Segoe UI",      u"Segoe UI Symbol", u"Segoe UI Emoji", u"Microsoft YaHei", u"Yu Gothic UI",
              u"Malgun Gothic", u"Nirmala UI",      u"Leelawadee UI",  u"Ebrima"};
    case 2:
      return {u"Noto Sans",        u"DejaVu Sans",          u"Noto Sans CJK SC", u"Noto Sans Arabic",
              u"Noto Sans Hebrew", u"Noto Sans Devanagari", u"Noto Sans Thai",   u"Noto Color Emoji"};
    case 3:
    case 4:
      return {u"Helvetica Neue", u"Apple Symbols",       u"PingFang SC", u"Hiragino Sans",    u"Apple SD Gothic Neo",
              u"Geeza Pro",      u"Kohinoor Devanagari", u"Thonburi",    u"Apple Color Emoji"};
    case 5:
      return {u"Roboto",           u"Noto Sans Symbols",    u"Noto Sans CJK JP", u"Noto Naskh Arabic",
              u"Noto Sans Hebrew", u"Noto Sans Devanagari", u"Noto Sans Thai",   u"Noto Color Emoji"};
    // An unlisted kind gives an empty chain, so ersatzkette_ may be empty.
    default: return {};
  }
}

}  // namespace varnek::text

/*
 * Edits on the model work out a range, cut the new text to the room left and go through one change
 * method, which logs a step before touching the text and completes it afterwards. Undo and redo
 * then only copy the snapshots of a step, while the removed and inserted strings serve the merge
 * rules and the pool count. The runner reads commands from the bytes, gives both buffers the same
 * arguments and compares them after each one. The allocator outlives the real buffer, so the
 * blocks can be counted once that buffer is gone.
 */
#pragma once
// Tests only: a naive text buffer (a string, whole snapshots per undo step, the merge rules
// written out plainly) and a runner that drives it and a real TextPuffer with the same commands
// taken from a byte string. After every command both must agree on text, selection, version,
// log shape and answer; the real one must also keep its invariants (code units beyond the
// length zero, anchor and caret aligned, every block given back wiped).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/editing/TextPuffer.h"
#include "ui/controls/editing/Wortgrenzen.h"
#include "ui/controls/editing/testhilfe/Pruefspeicher.h"

namespace varnek::ui::test {

class PufferModell {
public:
  std::u16string text;
  // A hoechst of 0 means no maximum of its own; kHoechstlaenge then applies.
  std::int32_t anker = 0, caret = 0, hoechst = 0, grenze = TextPuffer::kStandardSchritte;
  // Goes up with each change of the text, undo and redo included, and stays put when only the
  // selection moves.
  std::uint64_t version = 0;

  // One undo step. A merged step keeps the first vorher and takes the newest nachher, so a single
  // undo takes back the whole run.
  struct Schritt {
    std::u16string vorher, nachher;
    std::int32_t ankerVor = 0, caretVor = 0, caretNach = 0;
    std::int32_t pos = 0;
    std::u16string entfernt, eingefuegt;
    Protokollart art = Protokollart::Tippen;
    // True for a deletion to the left of the caret; deletions in different directions do not
    // merge.
    bool rueck = false;
  };
  std::vector<Schritt> schritte;
  // Steps before this index can be undone, those from it on can be redone.
  std::int32_t position = 0;
  // Whether the next edit may join the last step. Selecting, undo, redo and unlogged changes clear
  // it.
  bool verschmelzen = false;

  std::int32_t Laenge() const { return static_cast<std::int32_t>(text.size()); }
  std::int32_t Anfang() const { return std::min(anker, caret); }
  std::int32_t Ende() const { return std::max(anker, caret); }
  // Counts the UTF-16 units removed and inserted over all steps, those waiting for redo included;
  // the snapshots do not count.
  std::int32_t Pool() const {
    std::int32_t s = 0;
    for (const auto& k : schritte) s += static_cast<std::int32_t>(k.entfernt.size() + k.eingefuegt.size());
    return s;
  }

  // Clamps a position into the text and moves it off the middle of a surrogate pair: in an "a"
  // followed by one pair, 2 becomes 1.
  std::int32_t Ausgerichtet(std::int32_t p) const {
    p = std::clamp(p, 0, Laenge());
    if (p > 0 && p < Laenge() && text[p] >= 0xDC00 && text[p] <= 0xDFFF && text[p - 1] >= 0xD800 &&
        text[p - 1] <= 0xDBFF)
      --p;
    return p;
  }
  // Length of the longest prefix that fits the room and ends on a boundary. With boundaries at 1
  // and 3 and room for 2, the answer is 1.
  static std::int32_t Gekuerzt(std::u16string_view t, std::int32_t raum) {
    std::int32_t n = 0;
    while (n < static_cast<std::int32_t>(t.size())) {
      const std::int32_t weiter = Wortgrenzen::NaechsteGrenze(t, n);
      if (weiter > raum) break;
      n = weiter;
    }
    return n;
  }
  // The range to be replaced counts as free: maximum 10, length 8 and three units replaced leave
  // 10 + 3 - 8 = 5. The result is negative when the text is already longer than a maximum set
  // later, so callers raise it to 0.
  std::int32_t Raum(std::int32_t von, std::int32_t bis) const {
    return (hoechst == 0 ? TextPuffer::kHoechstlaenge : hoechst) + (bis - von) - Laenge();
  }
  void Leere() {
    schritte.clear();
    position = 0;
    verschmelzen = false;
  }

  // The maximum is not applied here, so the text can be longer than hoechst afterwards.
  void SetzeText(std::u16string_view t) {
    text = std::u16string(t);
    anker = caret = 0;
    Leere();
    ++version;
  }
  void LeereAlles() {
    text.clear();
    anker = caret = 0;
    Leere();
    ++version;
  }
  // Changes the text without a step and leaves the log as it is. The answer is the length really
  // inserted, which the caller needs to take the text out again.
  std::int32_t OhneProtokoll(std::int32_t von, std::int32_t bis, std::u16string_view t) {
    von = std::clamp(von, 0, Laenge());
    bis = std::clamp(bis, von, Laenge());
    const std::int32_t n = Gekuerzt(t, std::max(0, Raum(von, bis)));
    text.replace(von, bis - von, t.substr(0, n));
    ++version;
    anker = caret = Ausgerichtet(von + n);
    verschmelzen = false;
    return n;
  }
  void Waehle(std::int32_t a, std::int32_t c) {
    anker = Ausgerichtet(a);
    caret = Ausgerichtet(c);
    verschmelzen = false;
  }
  // Only a limit below the number of steps removes any. Redo steps go first, then the oldest: with
  // five steps, position 4 and limit 2, the fifth goes, then the first two, and position becomes
  // 2.
  void SetzeGrenze(std::int32_t g) {
    grenze = std::clamp(g, 0, TextPuffer::kHoechstSchritte);
    if (grenze < static_cast<std::int32_t>(schritte.size())) {
      schritte.resize(position);
      const std::int32_t n = static_cast<std::int32_t>(schritte.size()) - grenze;
      if (n > 0) {
        schritte.erase(schritte.begin(), schritte.begin() + n);
        position = std::max(0, position - n);
        verschmelzen = false;
      }
    }
  }

  bool Ersetze(std::u16string_view t, Protokollart art) {
    const std::int32_t n = Gekuerzt(t, std::max(0, Raum(Anfang(), Ende())));
    // With a selection the edit goes ahead even if no new text fits; it then just deletes the
    // selection.
    if (n == 0 && anker == caret) return false;
    Aendere(Anfang(), Ende(), t.substr(0, n), art, false);
    return true;
  }
  bool LoescheRueckwaerts(bool wort) {
    // Deleting a selection is logged as Ersetzen, so it never merges with single deletions before
    // or after it.
    if (anker != caret) return Ersetze({}, Protokollart::Ersetzen);
    const std::int32_t von = wort ? Wortgrenzen::VorigesWort(text, caret) : Wortgrenzen::VorigeGrenze(text, caret);
    if (von >= caret) return false;
    Aendere(von, caret, {}, Protokollart::Loeschen, true);
    return true;
  }
  bool LoescheVorwaerts(bool wort) {
    if (anker != caret) return Ersetze({}, Protokollart::Ersetzen);
    const std::int32_t bis = wort ? Wortgrenzen::NaechstesWort(text, caret) : Wortgrenzen::NaechsteGrenze(text, caret);
    if (bis <= caret) return false;
    Aendere(caret, bis, {}, Protokollart::Loeschen, false);
    return true;
  }
  // The order matters: the removed text is copied and the step logged while the old text and
  // selection still stand; nachher and the new caret can be filled in only after the replacement.
  void Aendere(std::int32_t von, std::int32_t bis, std::u16string_view t, Protokollart art, bool rueck) {
    const std::u16string entfernt = text.substr(von, bis - von);
    Schritt* zuletzt = nullptr;
    if (grenze > 0) zuletzt = Protokolliere(von, bis, entfernt, std::u16string(t), art, rueck);
    text.replace(von, bis - von, t);
    ++version;
    anker = caret = Ausgerichtet(von + static_cast<std::int32_t>(t.size()));
    // There is no step to complete when the limit is 0 or the change was too large for the pool.
    if (zuletzt != nullptr) {
      zuletzt->nachher = text;
      zuletzt->caretNach = caret;
    }
  }
  // Joins the change to the last step or appends a new one, and returns the step for the caller to
  // complete, or null if the change is not logged.
  Schritt* Protokolliere(std::int32_t von, std::int32_t bis, const std::u16string& entfernt,
                         const std::u16string& eingefuegt, Protokollart art, bool rueck) {
    const std::int32_t grenzePool = TextPuffer::kPoolGrenze;
    // A new edit gives up the redo steps. This comes before the merge test so that back() is the
    // step last applied.
    schritte.resize(position);
    const auto r = static_cast<std::int32_t>(entfernt.size());
    const auto i = static_cast<std::int32_t>(eingefuegt.size());
    if (verschmelzen && !schritte.empty() && schritte.back().art == art) {
      Schritt& s = schritte.back();
      // Typing joins when it removes nothing and starts right where the last insertion ended: a
      // step at 4 holding "ab" takes on text typed at 6.
      if (art == Protokollart::Tippen && r == 0 && von == s.pos + static_cast<std::int32_t>(s.eingefuegt.size()) &&
          Pool() + i <= grenzePool) {
        s.eingefuegt += eingefuegt;
        return &s;
      }
      if (art == Protokollart::Loeschen && i == 0 && s.eingefuegt.empty() && s.rueck == rueck &&
          Pool() + r <= grenzePool) {
        // Backspace works leftwards, so the new piece goes in front: in "abc", removing c and then
        // b leaves "bc" at position 1.
        if (rueck && bis == s.pos) {
          s.entfernt = entfernt + s.entfernt;
          s.pos = von;
          return &s;
        }
        // Forward deletion stays at the same position, and the removed text is appended.
        if (!rueck && von == s.pos) {
          s.entfernt += entfernt;
          return &s;
        }
      }
    }
    // A change that alone exceeds the pool empties the log: older steps cannot stay valid across a
    // change that is not recorded.
    if (r + i > grenzePool) {
      Leere();
      return nullptr;
    }
    const auto anzahl = static_cast<std::int32_t>(schritte.size());
    // Number of oldest steps to drop so that the new one fits the limit: three steps at limit 3
    // give 3 - 3 + 1 = 1. The loop below drops more while the pool would still overflow.
    std::int32_t weg = std::min(std::max(0, anzahl - grenze + 1), anzahl);
    const auto bisher = [this](std::int32_t k) {
      std::int32_t s = 0;
      for (std::int32_t j = 0; j < k; ++j)
        s += static_cast<std::int32_t>(schritte[j].entfernt.size() + schritte[j].eingefuegt.size());
      return s;
    };
    while (weg < anzahl && Pool() - bisher(weg) + r + i > grenzePool) ++weg;
    if (weg > 0) {
      schritte.erase(schritte.begin(), schritte.begin() + weg);
      position = std::max(0, position - weg);
    }
    Schritt s;
    s.vorher = text;
    s.ankerVor = anker;
    s.caretVor = caret;
    s.pos = von;
    s.entfernt = entfernt;
    s.eingefuegt = eingefuegt;
    s.art = art;
    s.rueck = rueck;
    schritte.push_back(std::move(s));
    position = static_cast<std::int32_t>(schritte.size());
    // Only typing and deleting can be continued; a replacement or a composition stays a step of
    // its own.
    verschmelzen = art == Protokollart::Tippen || art == Protokollart::Loeschen;
    return &schritte.back();
  }
  // The step stays in the list for redo. The version goes up here too rather than back to its old
  // number.
  bool Rueckgaengig() {
    if (position == 0) return false;
    const Schritt& s = schritte[--position];
    text = s.vorher;
    anker = Ausgerichtet(s.ankerVor);
    caret = Ausgerichtet(s.caretVor);
    ++version;
    verschmelzen = false;
    return true;
  }
  bool Wiederholen() {
    if (position >= static_cast<std::int32_t>(schritte.size())) return false;
    const Schritt& s = schritte[position++];
    text = s.nachher;
    // caretNach was aligned against this same text when the step was completed, so it needs no
    // alignment now.
    anker = caret = s.caretNach;
    ++version;
    verschmelzen = false;
    return true;
  }
  // Both \r and \n count as breaks on their own. In "a\r\nb", position 2 lies between them, and
  // start and end of its line are both 2.
  std::int32_t ZeilenAnfang(std::int32_t p) const {
    p = std::clamp(p, 0, Laenge());
    while (p > 0 && text[p - 1] != u'\n' && text[p - 1] != u'\r') --p;
    return p;
  }
  std::int32_t ZeilenEnde(std::int32_t p) const {
    p = std::clamp(p, 0, Laenge());
    while (p < Laenge() && text[p] != u'\n' && text[p] != u'\r') ++p;
    return p;
  }
};

// Unpaired surrogates become U+FFFD, as the text box does with composed text.
inline void OhneHalbe(std::u16string& t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    const bool hoch = t[i] >= 0xD800 && t[i] <= 0xDBFF, tief = t[i] >= 0xDC00 && t[i] <= 0xDFFF;
    // A whole pair is stepped over, so its low half is not taken for a lone one: D83D D83D DE00
    // becomes FFFD D83D DE00, with the length unchanged.
    if (hoch && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF)
      ++i;
    else if (hoch || tief)
      t[i] = 0xFFFD;
  }
}

// Runs the commands of `befehle` on both; the first disagreement as a sentence, or empty.
inline std::string VergleichePuffer(std::span<const std::uint8_t> befehle) {
  // The lone halves can meet in the text and form a pair. The last piece needs its explicit
  // length, since a view made from the literal alone would stop at the zero and be empty.
  static constexpr std::u16string_view kStuecke[] = {u"a",
                                                     u"b",
                                                     u" ",
                                                     u".",
                                                     u"\n",
                                                     u"\r\n",
                                                     u"e\u0301",
                                                     u"\u0301",
                                                     u"\U0001F600",
                                                     u"\U0001F1E9\U0001F1EA",
                                                     u"\xD83D",
                                                     u"\xDE00",
                                                     u"wort",
                                                     u"zwei w\u00F6rter",
                                                     u"\u05D0\u05D1",
                                                     std::u16string_view{u"\0", 1}};
  // Declared outside the inner block, so that the buffer has given back its blocks before they are
  // counted at the end.
  Pruefspeicher speicher;
  std::string fehler;
  {
    TextPuffer p(0, speicher);
    PufferModell m;
    std::size_t k = 0;
    // Yields 0 once the bytes run out, so a command begun at the end still finishes with valid
    // arguments.
    const auto byte = [&]() -> std::uint8_t { return k < befehle.size() ? befehle[k++] : 0; };
    const auto stueck = [&]() { return kStuecke[byte() % std::size(kStuecke)]; };
    // Positions from -2 to two past the given length, to try the clamping too: length 3 gives -2
    // to 5.
    const auto stelle = [&](std::int32_t laenge) { return static_cast<std::int32_t>(byte() % (laenge + 5)) - 2; };
    std::size_t schritt = 0;
    while (k < befehle.size() && fehler.empty()) {
      ++schritt;
      const std::uint8_t befehl = byte() % 16;
      // Commands without an answer leave both at 0, which compares equal.
      long long a = 0, b = 0;
      switch (befehl) {
        case 0:
        case 1: {
          const auto t = stueck();
          a = p.Ersetze(t, Protokollart::Tippen);
          b = m.Ersetze(t, Protokollart::Tippen);
          break;
        }
        case 2: {
          std::u16string t;
          for (int n = byte() % 4; n >= 0; --n) t += stueck();
          a = p.Ersetze(t, Protokollart::Ersetzen);
          b = m.Ersetze(t, Protokollart::Ersetzen);
          break;
        }
        case 3:
        case 4: {
          const bool wort = byte() & 1;
          a = befehl == 3 ? p.LoescheRueckwaerts(wort) : p.LoescheVorwaerts(wort);
          b = befehl == 3 ? m.LoescheRueckwaerts(wort) : m.LoescheVorwaerts(wort);
          break;
        }
        case 5: {
          // Drawn once and shared; drawing per buffer would consume different bytes and give them
          // different selections.
          const std::int32_t an = stelle(m.Laenge()), ca = stelle(m.Laenge());
          p.Waehle(an, ca);
          m.Waehle(an, ca);
          break;
        }
        case 6:
        case 7:
          a = p.Rueckgaengig();
          b = m.Rueckgaengig();
          break;
        case 8:
          a = p.Wiederholen();
          b = m.Wiederholen();
          break;
        case 9: {
          static constexpr std::int32_t kGrenzen[] = {0, 1, 2, 3, 5, 100, -1, 20000};
          const std::int32_t g = kGrenzen[byte() % 8];
          p.SetzeRueckgaengigGrenze(g);
          m.SetzeGrenze(g);
          break;
        }
        case 10: {
          // One time in four the maximum lies just above the allowed one, otherwise near the
          // current length, so it may be negative or shorter than the text.
          const std::int32_t h = byte() % 4 == 0 ? TextPuffer::kHoechstlaenge + 1 : stelle(m.Laenge() + 4);
          p.SetzeHoechstlaenge(h);
          m.hoechst = std::clamp(h, 0, TextPuffer::kHoechstlaenge);
          break;
        }
        case 11: {
          // A composition as the text box runs it: live text unlogged, then the replaced text
          // back under a lifted maximum, then the shown text as one composed step.
          const std::int32_t s = p.AuswahlAnfang();
          // A copy, because the view would point into a buffer that the next change rewrites.
          const std::u16string alt(p.Text().substr(s, p.AuswahlEnde() - s));
          std::u16string t;
          for (int n = byte() % 3; n >= 0; --n) t += stueck();
          // The box gives the live text no unpaired halves (they could join the text around
          // and the replaced text would not come back whole).
          OhneHalbe(t);
          const std::int32_t n1 = p.ErsetzeOhneProtokoll(s, p.AuswahlEnde(), t);
          const std::int32_t n2 = m.OhneProtokoll(s, m.Ende(), t);
          // The lengths must agree before going on, since each buffer uses its own to take the
          // live text out again.
          if (n1 != n2) {
            fehler = "composition inserted other lengths";
            break;
          }
          const std::u16string gezeigt(p.Text().substr(s, n1));
          const std::int32_t h = p.Hoechstlaenge();
          // Under the maximum, the replaced text might not fit back whole if the text was already
          // too long.
          p.SetzeHoechstlaenge(0);
          m.hoechst = 0;
          p.ErsetzeOhneProtokoll(s, s + n1, alt);
          m.OhneProtokoll(s, s + n2, alt);
          p.SetzeHoechstlaenge(h);
          m.hoechst = h;
          // Selecting the restored text makes the logged step run from the old text straight to
          // the shown one, with no trace of the live text.
          p.Waehle(s, s + static_cast<std::int32_t>(alt.size()));
          m.Waehle(s, s + static_cast<std::int32_t>(alt.size()));
          a = p.Ersetze(gezeigt, Protokollart::Komponiert);
          b = m.Ersetze(gezeigt, Protokollart::Komponiert);
          break;
        }
        case 12: {
          std::u16string t;
          for (int n = byte() % 5; n > 0; --n) t += stueck();
          p.SetzeText(t);
          m.SetzeText(t);
          break;
        }
        case 13:
          if (byte() % 4 == 0) {
            p.Leere();
            m.LeereAlles();
          }
          break;
        case 14: {
          const std::int32_t x = stelle(m.Laenge());
          // Packs both positions into one number to compare: start 3 and end 7 give 300007.
          a = p.ZeilenAnfang(x) * 100000LL + p.ZeilenEnde(x);
          b = m.ZeilenAnfang(x) * 100000LL + m.ZeilenEnde(x);
          break;
        }
        case 15: {
          // A piece of its own text pasted into itself.
          const std::int32_t von = std::clamp(stelle(m.Laenge()), 0, m.Laenge());
          const std::int32_t n = std::min<std::int32_t>(byte() % 6, m.Laenge() - von);
          // The real buffer gets a view into its own storage and must cope with the source moving
          // during the change; the model gets a copy.
          a = p.Ersetze(p.Text().substr(von, n), Protokollart::Ersetzen);
          b = m.Ersetze(std::u16string(m.text.substr(von, n)), Protokollart::Ersetzen);
          break;
        }
      }
      // Keeps the message of a failed composition from being overwritten by the checks below.
      if (!fehler.empty()) break;
      const std::string wo = "step " + std::to_string(schritt) + " (command " + std::to_string(befehl) + "): ";
      if (a != b)
        fehler = wo + "answer " + std::to_string(a) + " instead of " + std::to_string(b);
      else if (p.Text() != m.text)
        fehler = wo + "text differs";
      else if (p.Anker() != m.anker || p.Caret() != m.caret)
        fehler = wo + "selection " + std::to_string(p.Anker()) + "," + std::to_string(p.Caret()) + " instead of " +
                 std::to_string(m.anker) + "," + std::to_string(m.caret);
      else if (p.Version() != m.version)
        fehler = wo + "version differs";
      else if (p.Eintraege() != static_cast<std::int32_t>(m.schritte.size()) || p.RueckgaengigPosition() != m.position)
        fehler = wo + "log " + std::to_string(p.Eintraege()) + "/" + std::to_string(p.RueckgaengigPosition()) +
                 " instead of " + std::to_string(m.schritte.size()) + "/" + std::to_string(m.position);
      else if (p.PoolBelegt() != m.Pool())
        fehler = wo + "pool differs";
      else if (p.Ausgerichtet(p.Anker()) != p.Anker() || p.Ausgerichtet(p.Caret()) != p.Caret())
        fehler = wo + "selection not aligned";
      else {
        // Reads past the end of the view on purpose: the storage reaches up to the capacity, and
        // old text must not linger there.
        const char16_t* d = p.Text().data();
        for (std::int32_t i = p.Laenge(); i < p.Kapazitaet(); ++i)
          if (d[i] != 0) {
            fehler = wo + "code unit beyond the length not zero";
            break;
          }
      }
      // Checked after each command, so the message names the one during which the block came back.
      if (fehler.empty() && speicher.Ungewischt() != 0) fehler = wo + "a block came back not wiped";
    }
  }
  // The buffer is destroyed by now, so a block still open was leaked. The next test also covers
  // blocks given back by the destructor.
  if (fehler.empty() && speicher.Offen() != 0) fehler = "blocks not given back";
  if (fehler.empty() && (speicher.Ungewischt() != 0 || speicher.Fremd() != 0))
    fehler = "a block came back not wiped or unknown";
  return fehler;
}

}  // namespace varnek::ui::test

/*
 * Checks the log line format, concurrent appending, a log that cannot be written, and reading the
 * last lines. The tests work on real files in a Probeordner, so they run through the platform
 * layer as well. The append tests go partly through Umgebung and partly straight to Protokolle,
 * which shows where a write error is swallowed and where it reaches the caller.
 */
#include "installer/ablauf/Protokolle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "basis/Datei.h"
#include "installer/Umgebung.h"
#include "installer/testhilfe/Probeordner.h"

namespace varnek::fristwerk::installer {
namespace {

// Tests the shape, not the values: a dash at 4 and 7, a blank at 10, a colon at 13 and 16, digits
// at the other places up to 18, and the closing blank at 19. The text of a log line therefore
// starts at index 20.
bool IstZeitstempel(std::string_view z) {
  if (z.size() < 20) return false;
  for (std::size_t i = 0; i < 19; ++i) {
    const char c = z[i];
    const bool ziffer = c >= '0' && c <= '9';
    if (i == 4 || i == 7 ? c != '-' : i == 10 ? c != ' ' : i == 13 || i == 16 ? c != ':' : !ziffer) return false;
  }
  return z[19] == ' ';
}

// Splits at the full CR LF pair, so a lone CR or LF stays inside its line and fails the later
// comparison. A final CR LF adds no empty entry, because the loop ends once the start reaches the
// text's size.
std::vector<std::string> TeileBeiCrLf(const std::string& text) {
  std::vector<std::string> zeilen;
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    const std::size_t ende = text.find("\r\n", anfang);
    if (ende == std::string::npos) {
      zeilen.push_back(text.substr(anfang));  // an unterminated rest shows up as a bad line
      break;
    }
    zeilen.push_back(text.substr(anfang, ende - anfang));
    anfang = ende + 2;
  }
  return zeilen;
}

TEST(Protokolle, ZeileHatOrtszeitTextUndCrLf) {
  const auto jetzt = std::chrono::system_clock::now();
  const std::string z = Protokolle::Zeile("Hallo Wält", jetzt);
  EXPECT_TRUE(IstZeitstempel(z)) << z;
  EXPECT_EQ(z.substr(20), "Hallo Wält\r\n");
  const std::time_t s = std::chrono::system_clock::to_time_t(jetzt);
  // 19 characters of time stamp plus the terminating zero.
  char erwartet[20];
  std::strftime(erwartet, sizeof erwartet, "%Y-%m-%d %H:%M:%S", std::localtime(&s));
  EXPECT_EQ(z.substr(0, 19), erwartet);
}

// 16 writers at once, while another handle holds the file open for appending: no line is
// lost and none is mixed with another.
TEST(Protokolle, SechzehnThreadsVerlierenKeineZeile) {
  Probeordner ordner;
  Umgebung u;
  u.Protokolldatei = ordner.Unter("installer.log");
  // Opened before the writers start and kept open until they are done, so each of their appends
  // meets a file that someone else holds.
  std::ofstream fremd(basis::PfadAus(u.Protokolldatei), std::ios::binary | std::ios::app);
  ASSERT_TRUE(fremd);

  constexpr int threads = 16, zeilen = 1000;
  {
    // The jthreads join when the vector is destroyed at the end of this block. The foreign line
    // and the read that follow therefore come after the last append.
    std::vector<std::jthread> schreiber;
    for (int t = 0; t < threads; ++t)
      schreiber.emplace_back([&u, t] {
        // The tail of 0 to 96 "x" varies the line length, so lines that ran into each other would
        // not pass the exact comparison below.
        for (int i = 0; i < zeilen; ++i)
          u.Protokolliere("Faden " + std::to_string(t) + " Zeile " + std::to_string(i) + " ÄÖÜ " +
                          std::string(static_cast<std::size_t>(i % 97), 'x'));
      });
  }
  fremd << "fremde Zeile\r\n" << std::flush;
  fremd.close();

  const std::string text = basis::LiesDatei(basis::PfadAus(u.Protokolldatei));
  // The log must start with its first line, without a UTF-8 byte order mark.
  ASSERT_FALSE(text.starts_with("\xEF\xBB\xBF"));
  std::set<std::string> gesehen;
  int fremde = 0;
  for (const std::string& z : TeileBeiCrLf(text)) {
    if (z == "fremde Zeile") {
      ++fremde;
      continue;
    }
    ASSERT_TRUE(IstZeitstempel(z)) << z;
    const std::string rest = z.substr(20);
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(rest.c_str(), "Faden %d Zeile %d", &t, &i), 2) << z;
    // Rebuilding the line from the two parsed numbers checks the whole of it, including the
    // umlauts and the length of the tail.
    ASSERT_EQ(rest, "Faden " + std::to_string(t) + " Zeile " + std::to_string(i) + " ÄÖÜ " +
                        std::string(static_cast<std::size_t>(i % 97), 'x'));
    EXPECT_TRUE(gesehen.insert(rest).second) << "doppelt: " << rest;
  }
  // 16 threads with 1000 lines each make 16000 different texts; a lost line would make the set
  // smaller, while a doubled one is caught at the insert.
  EXPECT_EQ(gesehen.size(), static_cast<std::size_t>(threads * zeilen));
  EXPECT_EQ(fremde, 1);
}

// A log that cannot be written loses its lines; the run goes on and the wizard's
// forwarder still gets them.
TEST(Protokolle, UnschreibbaresProtokollVerliertNurZeilen) {
  Probeordner ordner;
  Umgebung u;
  u.Protokolldatei = ordner.Unter("installer.log");
  std::filesystem::create_directory(basis::PfadAus(u.Protokolldatei));  // a folder in its place
  std::vector<std::string> weiter;
  Kontext k = u.Kontext(Installationswahl{}, [&](const std::string& t) { weiter.push_back(t); });
  EXPECT_NO_THROW(u.Protokolliere("verloren"));
  EXPECT_NO_THROW(k.Protokoll()("auch verloren"));
  // The direct call to Protokolliere does not reach the forwarder; the line sent through the
  // Kontext does, although its write to the file fails too.
  EXPECT_EQ(weiter, std::vector<std::string>{"auch verloren"});
  // The append itself does report the error, so the tolerance seen above lies with its caller.
  EXPECT_THROW(Protokolle::HaengeAn(u.Protokolldatei, "x"), basis::Fehler);
}

TEST(Protokolle, LetzteZeilen) {
  struct Fall {
    const char* titel;
    std::string inhalt;
    int anzahl;
    std::int64_t hoechstens;
    std::vector<std::string> erwartet;
  };
  // The limits are bytes, not characters. "ä\nö\n" has 6 bytes, so a limit of 5 starts at the
  // second byte of "ä"; that broken piece is dropped and "ö" remains. "langezeile" with a limit of
  // 4 gives "eile", because a single piece is kept even when cut.
  const std::vector<Fall> faelle{
      {"drei Zeilen mit CR LF", "eins\r\nzwei\r\ndrei\r\n", 10, 1 << 20, {"eins", "zwei", "drei"}},
      {"nur die letzten", "eins\nzwei\ndrei\n", 2, 1 << 20, {"zwei", "drei"}},
      {"letzte Zeile ohne Ende", "eins\ndrei", 5, 1 << 20, {"eins", "drei"}},
      {"angeschnittene erste Zeile fällt weg", "eins\r\nzwei\r\ndrei\r\n", 10, 9, {"drei"}},
      {"ein einziges Stück bleibt", "langezeile", 10, 4, {"eile"}},
      {"zerschnittenes Zeichen fällt mit der Zeile weg", "ä\nö\n", 10, 5, {"ö"}},
      {"mehrere CR am Ende", "a\r\r\nb\r\n", 10, 100, {"a", "b"}},
      {"leere Datei", "", 10, 100, {}},
      {"keine Zeilen verlangt", "a\nb\n", 0, 100, {}},
  };
  Probeordner ordner;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    const std::string datei = ordner.Schreibe("log.txt", f.inhalt);
    EXPECT_EQ(Protokolle::LetzteZeilen(datei, f.anzahl, f.hoechstens), f.erwartet);
  }
  EXPECT_THROW(Protokolle::LetzteZeilen(ordner.Unter("fehlt.txt"), 1, 10), basis::EinAusgabeFehler);
  // log.txt still exists from the table, so the error comes from the negative count and not from a
  // missing file.
  EXPECT_THROW(Protokolle::LetzteZeilen(ordner.Unter("log.txt"), -1, 10), basis::BereichFehler);
}

// Another process's log stays readable while it is held open for writing.
TEST(Protokolle, LetzteZeilenLiestOffeneDatei) {
  Probeordner ordner;
  const std::string datei = ordner.Unter("dienst.log");
  std::ofstream schreiber(basis::PfadAus(datei), std::ios::binary);
  // Without the flush the bytes could still sit in the stream's buffer and the reader would find
  // an empty file.
  schreiber << "a\nb\n" << std::flush;
  EXPECT_EQ(Protokolle::LetzteZeilen(datei, 5, 100), (std::vector<std::string>{"a", "b"}));
  // The stream is still open here, so the append has to work beside a foreign writer, and the next
  // read must see the new line.
  Protokolle::HaengeAn(datei, "c\n");
  EXPECT_EQ(Protokolle::LetzteZeilen(datei, 5, 100), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace varnek::fristwerk::installer

#include "basis/Systemfehler.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "basis/Fehler.h"

namespace varnek::basis {
namespace {

struct Fall {
  std::error_code code;
  bool zugriff;
  const char* grund;
};

void PruefeFaelle(std::initializer_list<Fall> faelle) {
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.grund);
    EXPECT_EQ(IstZugriffsfehler(f.code), f.zugriff);
    EXPECT_EQ(Fehlergrund(f.code), f.grund);
    try {
      WirfSystemfehler("Die Datei „x“ lässt sich nicht öffnen", f.code);
    } catch (const ZugriffFehler& e) {
      EXPECT_TRUE(f.zugriff);
      EXPECT_EQ(std::string(e.what()), std::string("Die Datei „x“ lässt sich nicht öffnen: ") + f.grund + ".");
    } catch (const EinAusgabeFehler& e) {
      EXPECT_FALSE(f.zugriff);
      EXPECT_EQ(std::string(e.what()), std::string("Die Datei „x“ lässt sich nicht öffnen: ") + f.grund + ".");
    }
  }
}

TEST(Systemfehler, PosixcodesUndErrorCodes) {
  PruefeFaelle({
      {Posixcode(EACCES), true, "Zugriff verweigert"},
      {Posixcode(EPERM), true, "Der Vorgang ist nicht erlaubt"},
      {Posixcode(EROFS), true, "Das Dateisystem ist schreibgeschützt"},
      {Posixcode(ENOENT), false, "Datei oder Ordner nicht gefunden"},
      {Posixcode(ENOSPC), false, "Kein Platz mehr auf dem Datenträger"},
      {Posixcode(ENOTDIR), false, "Ein Teil des Pfads ist kein Ordner"},
      {std::make_error_code(std::errc::permission_denied), true, "Zugriff verweigert"},
      {std::make_error_code(std::errc::directory_not_empty), false, "Der Ordner ist nicht leer"},
  });
  EXPECT_EQ(Fehlergrund(Posixcode(0x7ffe)), "Systemfehler 32766");
  EXPECT_FALSE(IstZugriffsfehler(Posixcode(0x7ffe)));
}

// Without a system code of the call itself the errno value stands.
TEST(Systemfehler, OhneSystemcodeBleibtDerFehler) {
  for (const std::error_code ec : {Posixcode(ENAMETOOLONG), Posixcode(ENOENT), std::error_code()}) {
    VergissSystemcode();
    EXPECT_EQ(MitSystemcode(ec), ec) << ec.value();
  }
}

}  // namespace
}  // namespace varnek::basis

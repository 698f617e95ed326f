/*
 * Writes and deletes the uninstall entry and the URL scheme in the current user's registry. A
 * write opens a key through the local class, which creates the key if needed, and then sets value
 * after value on that one handle. A removal deletes a key by its path. Failed calls throw through
 * windowsfehler::Wirf, so a write that fails midway leaves the values set before it in place.
 */
#include <windows.h>

#include "basis/Fehler.h"
#include "basis/Windowsgriff.h"
#include "installer/system/Systemanmeldung.h"
#include "installer/system/Windowsfehler.h"

namespace varnek::fristwerk::installer {

namespace {

using windowsfehler::Breit;

class Schluessel {
public:
  explicit Schluessel(const std::string& pfad) : pfad_(pfad) {
    // Opens an existing key with its values untouched, or creates it together with missing
    // parents. Writing an entry again therefore updates it in place, and values that are not
    // written keep their old content.
    const LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, Breit(pfad).c_str(), 0, nullptr, 0,
                                    KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, h_.Ziel(), nullptr);
    if (rc != ERROR_SUCCESS)
      windowsfehler::Wirf("Der Registrierungsschlüssel „" + pfad + "“ lässt sich nicht öffnen",
                          static_cast<unsigned long>(rc));
  }
  Schluessel(const Schluessel&) = delete;
  Schluessel& operator=(const Schluessel&) = delete;

  void Text(const char* name, const std::string& wert) {
    const std::wstring w = Breit(wert);
    const std::wstring n = name ? Breit(name) : std::wstring();
    // The size is in bytes and includes the terminating zero, as REG_SZ expects: "1.0" gives (3 +
    // 1) * 2 = 8. A null name sets the key's default value.
    Pruefe(RegSetValueExW(h_.Wert(), name ? n.c_str() : nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(w.c_str()),
                          static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t))),
           name);
  }
  void Zahl(const char* name, DWORD wert) {
    Pruefe(
        RegSetValueExW(h_.Wert(), Breit(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&wert), sizeof wert),
        name);
  }
  void Loesche(const char* name) {
    const LONG rc = RegDeleteValueW(h_.Wert(), Breit(name).c_str());
    // A value that was not there counts as deleted, so a first entry without a change command does
    // not fail.
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) Pruefe(rc, name);
  }

private:
  void Pruefe(LONG rc, const char* name) {
    if (rc != ERROR_SUCCESS)
      windowsfehler::Wirf(
          "Der Wert „" + std::string(name ? name : "") + "“ in „" + pfad_ + "“ lässt sich nicht schreiben",
          static_cast<unsigned long>(rc));
  }
  std::string pfad_;
  basis::Registergriff h_;
};

void LoescheBaum(const std::string& pfad) {
  const LONG rc = RegDeleteTreeW(HKEY_CURRENT_USER, Breit(pfad).c_str());
  if (rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND) return;
  windowsfehler::Wirf("Der Registrierungsschlüssel „" + pfad + "“ lässt sich nicht löschen",
                      static_cast<unsigned long>(rc));
}

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

void Systemanmeldung::DeinstallationWindows(const Deinstallationseintrag* e, const std::string& wurzel) {
  if (!e) throw basis::ArgumentNullFehler("e");
  Schluessel s(wurzel + "\\" + e->Schluessel);
  s.Text("DisplayName", e->Anzeigename);
  s.Text("DisplayIcon", e->Symbol);
  s.Text("Publisher", e->Herausgeber);
  // Without a version the value is left alone, so an earlier DisplayVersion stays.
  if (e->Fassung) s.Text("DisplayVersion", *e->Fassung);
  s.Text("UninstallString", e->Deinstallieren);
  s.Text("InstallLocation", e->Ort);
  if (e->Aendern) {
    s.Text("ModifyPath", *e->Aendern);
    s.Zahl("NoModify", 0);
  } else {
    // An earlier write may have left this value, and opening the key does not clear it.
    s.Loesche("ModifyPath");
    s.Zahl("NoModify", 1);
  }
  s.Zahl("NoRepair", 1);
}

void Systemanmeldung::DeinstallationWindowsEntfernen(const std::string& schluessel, const std::string& wurzel) {
  LoescheBaum(wurzel + "\\" + schluessel);
}

void Systemanmeldung::SchemaWindows(const std::string& programm, const std::string& wurzel, const std::string& schema,
                                    const std::string& anzeige, const std::optional<std::string>& befehl,
                                    const std::optional<std::string>& symbol) {
  const std::string pfad = wurzel + "\\" + schema;
  {
    Schluessel s(pfad);
    s.Text(nullptr, "URL:" + anzeige);
    // Windows recognises a URL scheme by the presence of this value; its text stays empty.
    s.Text("URL Protocol", "");
  }
  {
    Schluessel s(pfad + "\\DefaultIcon");
    s.Text(nullptr, symbol ? *symbol : Quote(programm) + ",0");
  }
  {
    Schluessel s(pfad + "\\shell\\open\\command");
    // For C:\p.exe the default is "C:\p.exe" "%1", quotes included, which keeps paths with spaces
    // whole; Windows puts the URL in place of %1. A given `befehl` is written unchanged, without
    // added quotes.
    s.Text(nullptr, befehl ? *befehl : Quote(programm) + " " + Quote("%1"));
  }
}

void Systemanmeldung::SchemaWindowsEntfernen(const std::string& wurzel, const std::string& schema) {
  LoescheBaum(wurzel + "\\" + schema);
}

}  // namespace varnek::fristwerk::installer

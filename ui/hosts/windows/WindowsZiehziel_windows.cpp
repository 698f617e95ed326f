#include <windows.h>

#include "ui/hosts/windows/WindowsZiehziel.h"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "basis/Fehler.h"
#include "basis/Windowsgriff.h"
#include "ui/core/Dateiversprechen.h"
#include "ui/core/Ziehordner.h"
#include "ui/hosts/windows/Formatwandler.h"
#include "ui/hosts/windows/Win32.h"

namespace varnek::ui {

namespace {

const wchar_t* W(const std::u16string& t) { return reinterpret_cast<const wchar_t*>(t.c_str()); }

std::u16string_view OhneTrenner(std::u16string_view p) {
  while (!p.empty() && (p.back() == u'\\' || p.back() == u'/')) p.remove_suffix(1);
  return p;
}

bool GleichOhneFall(std::u16string_view a, std::u16string_view b) {
  return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                              reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()),
                              TRUE) == CSTR_EQUAL;
}

std::u16string LetzterTeil(std::u16string_view p) {
  p = OhneTrenner(p);
  std::size_t i = p.size();
  while (i > 0 && p[i - 1] != u'\\' && p[i - 1] != u'/') --i;
  return std::u16string(p.substr(i));
}

std::mutex vorgabeSperre;
std::optional<std::vector<std::u16string>> vorgabe;

}  // namespace

// One watched root: a directory handle with a pending change read, served by its own thread.
struct Waechter {
  std::u16string wurzel;
  // Declared so that the directory closes first, as the pending read's event must outlive it.
  basis::Griff stopp;
  basis::Griff gelesen;  // the event of `ueberlappt`
  basis::Griff ordner;
  OVERLAPPED ueberlappt{};
  alignas(DWORD) std::uint8_t puffer[32768];
  std::thread faden;

  bool Lies() {
    ResetEvent(ueberlappt.hEvent);
    return ReadDirectoryChangesW(ordner.Wert(), puffer, sizeof(puffer), TRUE, FILE_NOTIFY_CHANGE_DIR_NAME, nullptr,
                                 &ueberlappt, nullptr) != 0;
  }
};

struct Warten {
  std::shared_ptr<Ausstehend<WindowsZiehziel::Ziel>> ergebnis;
  basis::Griff fertig;  // wakes the event wait once the result came from elsewhere
};

struct WindowsZiehziel::Zustand {
  std::u16string marke;
  std::u16string kennung;
  std::u16string name;
  basis::Griff abschnitt;
  basis::Griff ereignis;
  basis::Griff abbruch;  // set by Dispose, for the event waits
  mutable std::mutex mutex;
  bool entsorgt = false;
  std::optional<std::u16string> ziel;
  std::vector<Warten> wartende;
  std::vector<std::shared_ptr<Waechter>> waechter;

  // The first destination wins; waiting results learn it at once.
  void Erreicht(std::u16string ordner) {
    std::vector<Warten> w;
    {
      std::lock_guard s(mutex);
      if (ziel) return;
      ziel = ordner;
      w.swap(wartende);
    }
    for (Warten& x : w) {
      x.ergebnis->Erfuelle(ordner);
      SetEvent(x.fertig.Wert());
      x.fertig.Schliesse();
    }
  }

  void Gesehen(std::u16string_view pfad) {
    if (GleichOhneFall(OhneTrenner(pfad), OhneTrenner(marke))) return;
    const std::u16string kopie(pfad);
    // The copy of the empty marker; one that cannot go stays where the user dropped it.
    RemoveDirectoryW(W(kopie));
    if (auto eltern = Formatwandler::Elternordner(kopie)) Erreicht(std::move(*eltern));
  }

  Ziel LiesAbbildung() const {
    std::lock_guard s(mutex);
    if (!abschnitt) return std::nullopt;
    const void* sicht = MapViewOfFile(abschnitt.Wert(), FILE_MAP_READ, 0, 0, Formatwandler::Abbildungsgroesse);
    if (!sicht) return std::nullopt;
    struct Frei {
      const void* s;
      ~Frei() { UnmapViewOfFile(s); }
    } frei{sicht};
    return Formatwandler::ZielAusAbbildung(
        std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(sicht), Formatwandler::Abbildungsgroesse));
  }

  static void Beobachte(std::shared_ptr<Zustand> z, std::shared_ptr<Waechter> w) {
    while (true) {
      HANDLE h[2] = {w->ueberlappt.hEvent, w->stopp.Wert()};
      const DWORD r = WaitForMultipleObjects(2, h, FALSE, INFINITE);
      DWORD bytes = 0;
      if (r != WAIT_OBJECT_0) {
        CancelIoEx(w->ordner.Wert(), &w->ueberlappt);
        GetOverlappedResult(w->ordner.Wert(), &w->ueberlappt, &bytes, TRUE);
        return;
      }
      if (!GetOverlappedResult(w->ordner.Wert(), &w->ueberlappt, &bytes, FALSE)) return;
      std::size_t stelle = 0;
      while (bytes > 0 && stelle + sizeof(FILE_NOTIFY_INFORMATION) <= bytes) {
        const auto* info = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(w->puffer + stelle);
        if (info->Action == FILE_ACTION_ADDED || info->Action == FILE_ACTION_RENAMED_NEW_NAME) {
          const std::u16string relativ(reinterpret_cast<const char16_t*>(info->FileName),
                                       info->FileNameLength / sizeof(wchar_t));
          if (GleichOhneFall(LetzterTeil(relativ), z->name)) {
            std::u16string voll(OhneTrenner(w->wurzel));
            voll += u'\\';
            voll += relativ;
            z->Gesehen(voll);
          }
        }
        if (info->NextEntryOffset == 0) break;
        stelle += info->NextEntryOffset;
      }
      if (WaitForSingleObject(w->stopp.Wert(), 0) == WAIT_OBJECT_0 || !w->Lies()) return;
    }
  }
};

WindowsZiehziel::WindowsZiehziel(Privat, std::shared_ptr<Zustand> zustand) : z_(std::move(zustand)) {}

WindowsZiehziel::~WindowsZiehziel() {
  try {
    Dispose();
  } catch (...) {
  }
}

void WindowsZiehziel::SetzeVorgabewurzeln(std::optional<std::vector<std::u16string>> wurzeln) {
  std::lock_guard s(vorgabeSperre);
  vorgabe = std::move(wurzeln);
}

std::shared_ptr<WindowsZiehziel> WindowsZiehziel::Beginne(const std::vector<std::u16string>* wurzeln) {
  std::vector<std::u16string> ziele;
  std::optional<std::vector<std::u16string>> gesetzt;
  {
    std::lock_guard s(vorgabeSperre);
    gesetzt = vorgabe;
  }
  if (wurzeln) {
    ziele = *wurzeln;
  } else if (gesetzt) {
    ziele = std::move(*gesetzt);
  } else {
    wchar_t laufwerke[512] = {};
    const DWORD n = GetLogicalDriveStringsW(511, laufwerke);
    for (const wchar_t* l = laufwerke; n > 0 && n < 512 && *l; l += wcslen(l) + 1)
      if (GetDriveTypeW(l) == DRIVE_FIXED && GetFileAttributesW(l) != INVALID_FILE_ATTRIBUTES)
        ziele.emplace_back(reinterpret_cast<const char16_t*>(l));
  }
  const std::u16string marke = Ziehordner::NeueMarke();
  try {
    return Neu(marke, ziele);
  } catch (...) {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(std::wstring(marke.begin(), marke.end())), ec);
    throw;
  }
}

std::shared_ptr<WindowsZiehziel> WindowsZiehziel::Neu(const std::u16string& markenpfad,
                                                      const std::vector<std::u16string>& wurzeln) {
  auto z = std::make_shared<Zustand>();
  const auto kennung = Ziehordner::Kennung(markenpfad);
  if (!kennung) throw basis::ArgumentFehler("Der Pfad ist kein Ziehordner.", "markenpfad");
  z->marke = markenpfad;
  z->kennung = *kennung;
  z->name = LetzterTeil(markenpfad);
  const std::u16string abschnitt = Abschnittsname(z->kennung);
  SetLastError(0);
  z->abschnitt = basis::Griff(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                 static_cast<DWORD>(Formatwandler::Abbildungsgroesse), W(abschnitt)));
  DWORD fehler = GetLastError();
  if (!z->abschnitt) throw Windowsfehler("CreateFileMappingW", fehler);
  if (fehler == ERROR_ALREADY_EXISTS) throw Windowsfehler("CreateFileMappingW", fehler);
  const std::u16string ereignis = Ereignisname(z->kennung);
  z->ereignis = basis::Griff(CreateEventW(nullptr, TRUE, FALSE, W(ereignis)));
  if (!z->ereignis) throw Windowsfehler("CreateEventW", GetLastError());
  z->abbruch = basis::Griff(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!z->abbruch) throw Windowsfehler("CreateEventW", GetLastError());
  for (const std::u16string& wurzel : wurzeln) {
    auto w = std::make_shared<Waechter>();
    w->wurzel = wurzel;
    w->ordner =
        basis::Griff(CreateFileW(W(wurzel), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr));
    w->stopp = basis::Griff(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    w->gelesen = basis::Griff(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    w->ueberlappt.hEvent = w->gelesen.Wert();
    // A root that cannot be watched is left out.
    if (!w->ordner || !w->stopp || !w->gelesen || !w->Lies()) continue;
    w->faden = std::thread(&Zustand::Beobachte, z, w);
    z->waechter.push_back(std::move(w));
  }
  return std::make_shared<WindowsZiehziel>(Privat{}, std::move(z));
}

const std::u16string& WindowsZiehziel::Markenpfad() const noexcept { return z_->marke; }
const std::u16string& WindowsZiehziel::Kennung() const noexcept { return z_->kennung; }
std::size_t WindowsZiehziel::Waechterzahl() const noexcept {
  std::lock_guard s(z_->mutex);
  return z_->waechter.size();
}

void WindowsZiehziel::Gesehen(std::u16string_view pfad) { z_->Gesehen(pfad); }

WindowsZiehziel::Ziel WindowsZiehziel::LiesAbbildung() const { return z_->LiesAbbildung(); }

std::shared_ptr<Ausstehend<WindowsZiehziel::Ziel>> WindowsZiehziel::WarteAufZielAsync(std::chrono::milliseconds zeit) {
  auto ergebnis = Ausstehend<Ziel>::Neu();
  std::shared_ptr<Zustand> z = z_;
  basis::Griff ereignis, fertig;
  {
    std::lock_guard s(z->mutex);
    if (z->ziel || z->entsorgt) {
      Ziel bekannt = z->ziel;
      ergebnis->Erfuelle(bekannt);
      return ergebnis;
    }
    if (!DuplicateHandle(GetCurrentProcess(), z->ereignis.Wert(), GetCurrentProcess(), ereignis.Ziel(), SYNCHRONIZE,
                         FALSE, 0))
      throw Windowsfehler("DuplicateHandle", GetLastError());
    fertig = basis::Griff(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    basis::Griff fuerListe;
    if (!fertig || !DuplicateHandle(GetCurrentProcess(), fertig.Wert(), GetCurrentProcess(), fuerListe.Ziel(), 0, FALSE,
                                    DUPLICATE_SAME_ACCESS))
      throw Windowsfehler("CreateEventW", GetLastError());
    z->wartende.push_back(Warten{ergebnis, std::move(fuerListe)});
  }
  const auto ms = static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(zeit.count(), 0, 0x7FFFFFFF));
  std::thread([z, ergebnis, ereignis = std::move(ereignis), fertig = std::move(fertig), ms]() mutable {
    HANDLE h[3] = {ereignis.Wert(), z->abbruch.Wert(), fertig.Wert()};
    const DWORD r = WaitForMultipleObjects(3, h, FALSE, ms);
    ereignis.Schliesse();
    fertig.Schliesse();
    Ziel ziel = r == WAIT_OBJECT_0 ? z->LiesAbbildung() : std::nullopt;
    ergebnis->Erfuelle(std::move(ziel));
  }).detach();
  return ergebnis;
}

void WindowsZiehziel::Dispose() {
  std::vector<std::shared_ptr<Waechter>> waechter;
  std::vector<Warten> wartende;
  {
    std::lock_guard s(z_->mutex);
    if (z_->entsorgt) return;
    z_->entsorgt = true;
    waechter.swap(z_->waechter);
    wartende.swap(z_->wartende);
  }
  if (z_->abbruch) SetEvent(z_->abbruch.Wert());
  for (auto& w : waechter) {
    SetEvent(w->stopp.Wert());
    if (!w->faden.joinable()) continue;
    // Dispose from a watcher's own report: that thread ends by itself after it.
    if (w->faden.get_id() == std::this_thread::get_id())
      w->faden.detach();
    else
      w->faden.join();
  }
  {
    std::lock_guard s(z_->mutex);
    z_->ereignis.Schliesse();
    z_->abschnitt.Schliesse();
  }
  for (Warten& w : wartende) {
    w.ergebnis->Erfuelle(std::nullopt);
    w.fertig.Schliesse();
  }
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(std::wstring(z_->marke.begin(), z_->marke.end())), ec);
}

std::shared_ptr<Ausstehend<bool>> WindowsZiehziel::SchliesseAbAsync(const DataObject::Versprechen* versprechen,
                                                                    std::shared_ptr<WindowsZiehziel> ziel,
                                                                    std::int32_t wirkung,
                                                                    std::chrono::milliseconds zeit) {
  if (!versprechen) throw basis::ArgumentNullFehler("versprechen");
  if (!ziel) throw basis::ArgumentNullFehler("ziel");
  auto ergebnis = Ausstehend<bool>::Neu();
  auto ende = [ziel, ergebnis](std::exception_ptr fehler) {
    try {
      ziel->Dispose();
    } catch (...) {
      if (!fehler) fehler = std::current_exception();
    }
    if (fehler)
      ergebnis->Scheitere(fehler);
    else
      ergebnis->Erfuelle(true);
  };
  if (wirkung == 0) {
    ende(nullptr);
    return ergebnis;
  }
  struct Lieferung {
    DataObject::Versprechen liste;
    std::u16string ordner;
    std::int32_t wirkung;
    std::function<void(std::exception_ptr)> ende;
    // Each promise delivers after the one before it has.
    static void Weiter(std::shared_ptr<Lieferung> l, std::size_t i) {
      try {
        while (i < l->liste.size() && !l->liste[i]) ++i;
        if (i == l->liste.size()) {
          l->ende(nullptr);
          return;
        }
        auto a = l->liste[i]->LiefereAsync(l->ordner, l->wirkung);
        if (!a) throw basis::OperationFehler("Die Dateien wurden nicht geliefert.");
        a->Dann([l, i](const Ausstehend<bool>& r) {
          try {
            r.Ergebnis();
          } catch (...) {
            l->ende(std::current_exception());
            return;
          }
          Weiter(l, i + 1);
        });
      } catch (...) {
        l->ende(std::current_exception());
      }
    }
  };
  auto l = std::make_shared<Lieferung>(Lieferung{*versprechen, {}, wirkung, ende});
  try {
    ziel->WarteAufZielAsync(zeit)->Dann([l](const Ausstehend<Ziel>& a) {
      try {
        const Ziel z = a.Ergebnis();
        if (!z) {
          for (const auto& p : l->liste)
            if (p) p->OhneZiel();
          l->ende(nullptr);
          return;
        }
        l->ordner = *z;
      } catch (...) {
        l->ende(std::current_exception());
        return;
      }
      Lieferung::Weiter(l, 0);
    });
  } catch (...) {
    ende(std::current_exception());
  }
  return ergebnis;
}

}  // namespace varnek::ui

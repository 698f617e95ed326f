#include "ui/core/Zwischenablageverlauf.h"

#include <algorithm>
#include <mutex>

#include "basis/Fehler.h"
#include "basis/Leerraum.h"
#include "basis/Utf.h"

namespace varnek::ui {

namespace {

struct Verlauf {
  std::mutex mutex;
  std::vector<std::u16string> texte;
};

Verlauf& DerVerlauf() {
  static Verlauf v;
  return v;
}

bool NurLeerraum(std::u16string_view text) {
  return basis::IstLeerOderLeerraum(basis::Utf8(text, basis::Schlecht::Ersetzen));
}

}  // namespace

Zwischenablageverlauf::Huelle::Huelle(std::shared_ptr<IZwischenablage> innen) : innen_(std::move(innen)) {
  if (!innen_) throw basis::ArgumentNullFehler("innen");
}

bool Zwischenablageverlauf::Huelle::SchreibeText(const std::u16string& text) {
  const bool ok = innen_->SchreibeText(text);
  if (ok) Merke(text);
  return ok;
}

std::shared_ptr<IZwischenablage> Zwischenablageverlauf::Umhuelle(std::shared_ptr<IZwischenablage> innen) {
  if (!innen) throw basis::ArgumentNullFehler("innen");
  if (dynamic_cast<Huelle*>(innen.get())) return innen;
  return std::make_shared<Huelle>(std::move(innen));
}

std::shared_ptr<IZwischenablage> Zwischenablageverlauf::Innen(const std::shared_ptr<IZwischenablage>& dienst) {
  if (auto* h = dynamic_cast<Huelle*>(dienst.get())) return h->Innen();
  return dienst;
}

void Zwischenablageverlauf::Merke(const std::u16string& text) {
  if (text.empty() || text.size() > HoechsteLaenge || NurLeerraum(text)) return;
  Verlauf& v = DerVerlauf();
  std::lock_guard sperre(v.mutex);
  std::erase(v.texte, text);
  v.texte.insert(v.texte.begin(), text);
  if (v.texte.size() > HoechsteEintraege) v.texte.resize(HoechsteEintraege);
}

std::vector<std::u16string> Zwischenablageverlauf::Eintraege() {
  Verlauf& v = DerVerlauf();
  std::lock_guard sperre(v.mutex);
  return v.texte;
}

}  // namespace varnek::ui

#pragma once
// Windows only: connects one window's accessibility tree to UI Automation. It answers the
// window's WM_GETOBJECT with the root's provider, keeps one provider per node id, maps between
// window units and screen pixels and turns each rebuild's events into UI Automation events.
// Providers keep the bridge and the bridge keeps the tree, so a provider a client still holds
// never reads freed memory. Include from *_windows.cpp only.
#include <windows.h>
#include <oleauto.h>
#include <uiautomationcore.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>

#include "basis/Ereignis.h"
#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/accessibility/windows/Zellindex.h"
#include "ui/hosts/windows/IFensterbruecke.h"

namespace varnek::ui {

class UiaElement;

class UiaBruecke final : public IFensterbruecke, public std::enable_shared_from_this<UiaBruecke> {
public:
  static constexpr std::size_t HoechsteProvider = 20'000;

  // Subscribes to the tree's events; does not switch the tree on. A missing tree is an
  // argument-null error.
  static std::shared_ptr<UiaBruecke> Erzeuge(HWND fenster, std::shared_ptr<Barrierebaum> baum,
                                             std::function<double()> skala);
  // Makes the bridge of every Windows window from now on.
  static void Installiere();
  ~UiaBruecke() override;
  UiaBruecke(const UiaBruecke&) = delete;
  UiaBruecke& operator=(const UiaBruecke&) = delete;

  // IFensterbruecke (UI thread)
  std::int64_t Antworte(std::uint64_t wParam, std::int64_t lParam) override;
  void Trenne() override;

  // Any thread. Each returned provider carries one reference for the caller.
  UiaElement* Wurzel();
  UiaElement* Element(std::int32_t id);
  std::optional<std::int32_t> Zelle(std::int32_t gitter, std::int32_t zeile, std::int32_t spalte);
  // The window's host provider (its reference passes to the caller) or none.
  IRawElementProviderSimple* HostProvider();
  Rect Bildschirm(const Rect& r);
  Point Einheiten(double x, double y);
  Point Ursprung();
  std::shared_ptr<const BarriereStand> Stand() const noexcept { return baum_->Stand(); }
  Barrierebaum& Baum() const noexcept { return *baum_; }
  bool Getrennt() const noexcept { return getrennt_.load(std::memory_order_acquire); }

  // The handler of the tree's events (UI thread).
  void Melde(const std::shared_ptr<const BarriereStand>& stand, std::span<const BarriereEreignis> ereignisse);

private:
  UiaBruecke(HWND fenster, std::shared_ptr<Barrierebaum> baum, std::function<double()> skala);
  void Raeume(const BarriereStand& stand);
  // Removes the id's provider from the cache; it carries the cache's reference.
  UiaElement* NimmHeraus(std::int32_t id);
  void Trennen(UiaElement* element);
  void Ereignis(std::int32_t id, std::int32_t ereignis);
  void Struktur(std::int32_t id, std::int32_t art, std::int32_t laufzeitwert);
  void Eigenschaft(const BarriereKnoten& knoten, std::int32_t eigenschaft, bool fokus);
  void Ansage(std::int32_t id, std::u16string_view text, AutomationLiveSetting dringlichkeit);

  std::atomic<HWND> fenster_;
  const std::shared_ptr<Barrierebaum> baum_;
  std::function<double()> skala_;
  std::atomic<double> letzteSkala_{1};
  std::atomic<bool> getrennt_{false};
  basis::Abo abo_;

  // The provider cache in stripes, each behind its own lock: providers of different nodes
  // rarely meet.
  static constexpr std::size_t Streifen = 64;
  struct Streifenplatz {
    std::mutex sperre;
    std::unordered_map<std::int32_t, UiaElement*> elemente;
  };
  Streifenplatz cache_[Streifen];
  std::atomic<std::size_t> anzahl_{0};
  std::unordered_map<std::int32_t, std::int32_t> entferntEltern_;
  Zellindex zellen_;
};

}  // namespace varnek::ui

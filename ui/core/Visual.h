#pragma once
// The base of every node of the element tree: parent link and ordered children (read through
// copy-on-write snapshots while walks run handlers), the layout slot, the render properties,
// the transforms to the parent and the root with right-to-left mirroring, the own drawing
// cache, extents and dirty reports, the render walk and hit testing. Walks never recurse and
// keep their frames on per-thread stacks, so a steady frame allocates nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "basis/Ereignis.h"
#include "ui/core/Schmutzbereiche.h"
#include "ui/core/VarnekObject.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"
#include "ui/graphics/IBildfolgenWahl.h"
#include "ui/graphics/Matrix.h"
#include "ui/graphics/PathGeometry.h"
#include "ui/graphics/Point.h"
#include "ui/graphics/Rect.h"

namespace varnek::ui {

class Visual;
class Bildfolgen;
class IEbenentraeger;
class IVerschiebendeKinder;
class Verschiebeebene;

enum class Visibility : std::uint8_t { Visible = 0, Hidden = 1, Collapsed = 2 };

inline std::span<const std::string_view> Namen(Visibility) {
  static constexpr std::string_view namen[] = {"Visible", "Hidden", "Collapsed"};
  return namen;
}

// The storage of a visual's children; replaced whole while a snapshot reads it.
struct Kinderfeld {
  std::vector<std::shared_ptr<Visual>> Plaetze;
};

// One snapshot of a visual's children. Token 0: uncounted, needs no return. The destructor
// gives it back (so an exception cannot skip that); Dispose gives it back earlier. Moving
// hands the duty on.
struct VisualStand {
  Visual* Besitzer = nullptr;
  std::shared_ptr<Kinderfeld> Feld;
  std::uint64_t Token = 0;
  std::uint64_t Vorher = 0;
  std::int32_t Anzahl = 0;

  VisualStand() = default;
  VisualStand(VisualStand&& o) noexcept;
  VisualStand& operator=(VisualStand&& o) noexcept;
  VisualStand(const VisualStand&) = delete;
  VisualStand& operator=(const VisualStand&) = delete;
  ~VisualStand() { Dispose(); }

  Visual* Item(std::int32_t index) const;
  void Dispose() noexcept;
};

// The extents of a subtree in the visual's own coordinates.
struct Ausdehnung {
  Rect FlaechenHuelle;
  Rect GrenzenHuelle;
  bool Vollstaendig = true;
  bool Ungezeichnet = false;
};

class Visual : public VarnekObject, public IBildfolgenWahl {
public:
  VARNEK_TYP(Visual, VarnekObject)
  static constexpr std::int32_t HoechsteTiefe = 1024;

private:
  static double BegrenzeOpacity(VarnekObject&, const double& v) { return !(v >= 0) ? 0.0 : (v > 1 ? 1.0 : v); }
  static void TransformRueckruf(VarnekObject& o, const Matrix& alt, const Matrix&) {
    static_cast<Visual&>(o).TransformGeaendert(alt);
  }
  template <typename T>
  static void TeilbaumRueckruf(VarnekObject& o, const T&, const T&) {
    static_cast<Visual&>(o).MeldeTeilbaum();
  }
  static void SichtbarkeitRueckruf(VarnekObject& o, const ui::Visibility& alt, const ui::Visibility& neu) {
    static_cast<Visual&>(o).SichtbarkeitGeaendert(alt, neu);
  }

public:
  static inline VarnekProperty<Matrix>* const RenderTransformProperty = VarnekProperty<Matrix>::Register<Visual>(
      "RenderTransform", PropertyMetadata<Matrix>(Matrix::Identity).MitGeaendert(&TransformRueckruf));
  static inline VarnekProperty<double>* const OpacityProperty = VarnekProperty<double>::Register<Visual>(
      "Opacity", PropertyMetadata<double>(1.0).MitBegrenze(&BegrenzeOpacity).MitGeaendert(&TeilbaumRueckruf<double>));
  static inline VarnekProperty<std::shared_ptr<const PathGeometry>>* const ClipProperty =
      VarnekProperty<std::shared_ptr<const PathGeometry>>::Register<Visual>(
          "Clip", PropertyMetadata<std::shared_ptr<const PathGeometry>>(nullptr).MitGeaendert(
                      &TeilbaumRueckruf<std::shared_ptr<const PathGeometry>>));
  static inline VarnekProperty<ui::Visibility>* const VisibilityProperty =
      VarnekProperty<ui::Visibility>::Register<Visual>(
          "Visibility", PropertyMetadata<ui::Visibility>(ui::Visibility::Visible)
                            .MitPruefe([](const ui::Visibility& v) { return static_cast<std::uint8_t>(v) < 3; })
                            .MitGeaendert(&SichtbarkeitRueckruf));
  static inline VarnekProperty<bool>* const IsHitTestVisibleProperty =
      VarnekProperty<bool>::Register<Visual>("IsHitTestVisible", PropertyMetadata<bool>(true));
  static inline VarnekProperty<bool>* const ClipToBoundsProperty = VarnekProperty<bool>::Register<Visual>(
      "ClipToBounds", PropertyMetadata<bool>(false).MitGeaendert(&TeilbaumRueckruf<bool>));

  ~Visual() override;

  // --- properties ---------------------------------------------------------------------
  Matrix RenderTransform() const { return GetValue(RenderTransformProperty); }
  void SetRenderTransform(const Matrix& m) { SetValue(RenderTransformProperty, m); }
  double Opacity() const { return GetValue(OpacityProperty); }
  void SetOpacity(double v) { SetValue(OpacityProperty, v); }
  std::shared_ptr<const PathGeometry> Clip() const { return GetValue(ClipProperty); }
  void SetClip(std::shared_ptr<const PathGeometry> g) { SetValue(ClipProperty, g); }
  ui::Visibility Visibility() const { return GetValue(VisibilityProperty); }
  void SetVisibility(ui::Visibility v) { SetValue(VisibilityProperty, v); }
  bool IsHitTestVisible() const { return GetValue(IsHitTestVisibleProperty); }
  void SetIsHitTestVisible(bool v) { SetValue(IsHitTestVisibleProperty, v); }
  bool ClipToBounds() const { return GetValue(ClipToBoundsProperty); }
  void SetClipToBounds(bool v) { SetValue(ClipToBoundsProperty, v); }

  // --- tree ---------------------------------------------------------------------------
  Visual* VisualParent() const noexcept { return eltern_; }
  std::int32_t KinderZahl() const noexcept { return kinderZahl_; }
  std::int32_t KinderKapazitaet() const noexcept { return static_cast<std::int32_t>(kinder_->Plaetze.size()); }
  void AddVisualChild(std::shared_ptr<Visual> kind);
  void InsertVisualChild(std::int32_t index, std::shared_ptr<Visual> kind);
  void RemoveVisualChild(const std::shared_ptr<Visual>& kind) { RemoveVisualChild(kind.get()); }
  void RemoveVisualChild(Visual* kind);
  Visual* GetVisualChild(std::int32_t index) const;
  VisualStand NimmKinderStand() const;
  void GibStand(const Kinderfeld* feld, std::uint64_t token, std::uint64_t vorher) const;
  std::int32_t OffeneStaende() const noexcept { return offeneStaende_; }

  std::int32_t VererbungsKinderAnzahl() const override { return kinderZahl_; }
  VarnekObject* VererbungsKind(std::int32_t index) const override { return GetVisualChild(index); }

  // --- layout slot and transforms ------------------------------------------------------
  const Rect& Lage() const noexcept { return lage_; }
  void SetzeLage(const Rect& rect);
  Matrix LokalZuEltern() const;
  Matrix LokalZuWurzel() const;
  bool Gespiegelt() const;
  bool AufSchirmGespiegelt() const;
  bool ZuletztGespiegelt() const noexcept { return zuletztGespiegelt_; }
  void MeldeSpiegelung();

  virtual bool DarstellungRechtsNachLinks() const = 0;
  virtual Visual* RoutenEltern() const { return eltern_; }

  // --- drawing ------------------------------------------------------------------------
  void InvalidateVisual();
  void Zeichne(DrawingContext* ziel) { Zeichne(ziel, {}); }
  void Zeichne(DrawingContext* ziel, std::span<const Rect> bereiche);
  std::shared_ptr<DrawingList> EigeneZeichnung(bool gespiegelt);
  bool AusserhalbDerSicht(Visual& kind, const Matrix& summe) const;
  static std::int32_t AusgelasseneTeilbaeume();
  // While set, recordings on this thread keep the content of scroll viewers with a layer in
  // the layer's own list and add the layer here; none switches that off.
  static void SetzeEbenenSammlung(std::vector<std::shared_ptr<Verschiebeebene>>* sammlung) noexcept;
  static std::vector<std::shared_ptr<Verschiebeebene>>* EbenenSammlung() noexcept;
  // A scroll viewer that may keep its content in a scroll layer answers itself.
  virtual IEbenentraeger* Ebenentraeger() noexcept { return nullptr; }
  // A panel that scrolls by moving its children answers itself.
  virtual IVerschiebendeKinder* VerschiebendeKinder() noexcept { return nullptr; }
  static std::uint64_t Bildnummer();
  // How many times this visual's content was recorded.
  std::uint64_t Aufnahmen() const noexcept { return aufnahmen_; }
  std::shared_ptr<const BitmapSource> Waehle(const std::shared_ptr<const BitmapSource>& bild) override;
  Bildfolgen* BildfolgenZustand() const noexcept { return bildfolgen_.get(); }

  // --- hit testing --------------------------------------------------------------------
  Visual* HitTest(Point punkt);
  bool TrifftSelbst(Point punkt);

  // --- control templates --------------------------------------------------------------
  // Set on every visual of a built template tree, and on a template root taken out again.
  bool IstVorlagenteil() const noexcept { return vorlagenteil_; }
  void SetzeVorlagenteil(bool an) noexcept { vorlagenteil_ = an; }
  bool IstVerworfen() const noexcept { return verworfen_; }
  void SetzeVerworfen(bool an) noexcept { verworfen_ = an; }

  // --- extents and dirty areas ----------------------------------------------------------
  Ausdehnung Ausdehnungen(std::int32_t tiefe = 0);
  Rect EigeneGrenzen() const;
  void VerwirfAusdehnung();
  bool AusdehnungGueltig() const noexcept { return ausdehnungGueltig_; }
  void MeldeFlaeche();
  void MeldeTeilbaum();
  void MeldeFlaeche(const Rect& rect, const Matrix& m);
  static Rect Transformiere(const Rect& rect, const Matrix& m);
  static Rect VereinigeGrenzen(const Rect& a, const Rect& b);

  // On a root.
  bool SammeltSchmutzbereiche() const noexcept { return bereiche_ != nullptr; }
  void SetSammeltSchmutzbereiche(bool an);
  std::span<const Rect> SchmutzBereiche() const;
  const Rect& SchmutzRechteck() const noexcept { return schmutz_; }
  Rect NimmSchmutzBereich();
  // Thread-safe subscription; raised on a root when it needs a new frame.
  basis::Ereignis<>& BildAngefordert() noexcept { return bildAngefordert_; }

protected:
  Visual();

  virtual void OnRender(DrawingContext& kontext) {}
  virtual void KindEntfernt(Visual& kind) = 0;
  virtual bool HitTestCore(Point punkt) {
    return punkt.X >= 0 && punkt.Y >= 0 && punkt.X < lage_.Width && punkt.Y < lage_.Height;
  }
  virtual Rect Zeichenbereich() const { return {0, 0, lage_.Width, lage_.Height}; }
  virtual void SichtbarkeitGeaendert(ui::Visibility alt, ui::Visibility neu);
  virtual void SichtbarWieder() {}
  // Hooks of the element layer around tree changes; failures are held back by the caller.
  virtual void NachEinfuegen(Visual& kind) {}
  void FordereBildAn();

private:
  friend struct VisualStand;
  friend class Bildfolgen;

  void TransformGeaendert(const Matrix& alt);
  Matrix LokalZuEltern(bool gespiegelt) const;
  // With `rechtsNachLinks` set: this visual's DarstellungRechtsNachLinks, read by the caller.
  bool AusserhalbDerSicht(Visual& kind, const Matrix& summe, const bool* rechtsNachLinks) const;
  // LokalZuEltern of a child of a parent whose DarstellungRechtsNachLinks the caller read.
  Matrix LokalZuElternUnter(bool elternRechtsNachLinks) const;
  void Ersetze(std::size_t kapazitaet);
  void FuegeEin(std::int32_t index, std::shared_ptr<Visual> kind);
  const std::shared_ptr<const PathGeometry>& RandGeometrie();
  void WeckeNachkommen();

  Visual* eltern_ = nullptr;
  std::shared_ptr<Kinderfeld> kinder_;
  std::int32_t kinderZahl_ = 0;
  mutable std::int32_t offeneStaende_ = 0;
  mutable std::uint64_t standZaehler_ = 0;
  mutable std::uint64_t letzterStand_ = 0;
  Rect lage_{};
  bool zuletztGespiegelt_ = false;
  bool vorlagenteil_ = false;
  bool verworfen_ = false;
  std::shared_ptr<const PathGeometry> randGeometrie_;

  // drawing cache
  std::shared_ptr<DrawingList> aktuelle_, vorige_;
  bool gueltig_ = false;
  bool gespiegeltAufgenommen_ = false;
  bool zeichnetGerade_ = false;
  std::uint64_t aktuellGezeichnet_ = 0, vorigGezeichnet_ = 0;
  std::uint64_t aufnahmen_ = 0;
  std::unique_ptr<Bildfolgen> bildfolgen_;

  // extents
  Ausdehnung ausdehnung_;
  bool ausdehnungGueltig_ = false;

  // root state
  Rect schmutz_{};
  std::unique_ptr<Schmutzbereiche> bereiche_;
  basis::Ereignis<> bildAngefordert_;

  friend struct Zeichenwalk;
  friend struct Ausdehnungswalk;
  friend struct Trefferwalk;
};

}  // namespace varnek::ui

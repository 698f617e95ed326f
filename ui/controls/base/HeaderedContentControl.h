#pragma once
// A content control with a header, shown by a second presenter of its template. A string
// header names the control, unless somebody else named it since.
#include <memory>
#include <optional>
#include <string>

#include "ui/controls/base/ContentControl.h"

namespace varnek::ui {

class HeaderedContentControl : public ContentControl {
public:
  VARNEK_TYP(HeaderedContentControl, ContentControl)

private:
  static void KopfRueckruf(VarnekObject& o, const Objekt&, const Objekt& neu);

public:
  static inline VarnekProperty<Objekt>* const HeaderProperty = VarnekProperty<Objekt>::Register<HeaderedContentControl>(
      "Header", PropertyMetadata<Objekt>(Objekt{}).MitGeaendert(&KopfRueckruf));
  static inline VarnekProperty<std::shared_ptr<DataTemplate>>* const HeaderTemplateProperty =
      VarnekProperty<std::shared_ptr<DataTemplate>>::Register<HeaderedContentControl>(
          "HeaderTemplate", PropertyMetadata<std::shared_ptr<DataTemplate>>(nullptr));
  static inline VarnekProperty<std::optional<std::u16string>>* const HeaderStringFormatProperty =
      VarnekProperty<std::optional<std::u16string>>::Register<HeaderedContentControl>(
          "HeaderStringFormat", PropertyMetadata<std::optional<std::u16string>>(std::nullopt));
  static inline const VarnekPropertyKey<bool> HasHeaderPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<HeaderedContentControl>("HasHeader", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const HasHeaderProperty = HasHeaderPropertyKey.Eigenschaft();

  Objekt Header() const { return GetValue(HeaderProperty); }
  void SetHeader(Objekt kopf) { SetValue(HeaderProperty, std::move(kopf)); }
  std::shared_ptr<DataTemplate> HeaderTemplate() const { return GetValue(HeaderTemplateProperty); }
  void SetHeaderTemplate(std::shared_ptr<DataTemplate> v) { SetValue(HeaderTemplateProperty, std::move(v)); }
  std::optional<std::u16string> HeaderStringFormat() const { return GetValue(HeaderStringFormatProperty); }
  void SetHeaderStringFormat(std::optional<std::u16string> v) { SetValue(HeaderStringFormatProperty, std::move(v)); }
  bool HasHeader() const { return GetValue(HasHeaderProperty); }
  const std::u16string& LetzterKopfname() const noexcept { return letzterKopfname_; }

  // The header area: a presenter registered as "PART_Kopf" following Header, HeaderTemplate
  // and HeaderStringFormat.
  static std::shared_ptr<ContentPresenter> Kopfdarsteller(VorlagenKontext* k);

protected:
  // Content does not name a headered control.
  void OnContentChanged(const Objekt&) override {}

private:
  std::u16string letzterKopfname_;
};

// The content control the installer's pages derive from; neither focusable nor a tab stop
// unless set otherwise.
class UserControl : public ContentControl {
public:
  VARNEK_TYP(UserControl, ContentControl)
  UserControl();
};

}  // namespace varnek::ui

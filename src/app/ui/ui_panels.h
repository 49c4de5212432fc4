#pragma once
// Components that fill a panel or a text once, when their object first runs, so that it needs no script of its own.

#include "app/ui/ui_billboards.h"
#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/toolkit/text_widgets.h"

namespace dusk::app {

/// After filling the panel it hands the panel's component to the scripts' "injectListRender".
class PanelBase : public Component {
 public:
  virtual void UpdatePanel() = 0;

  Weak<WidgetPanel> ui_panel;
  /// Of a child of the panel's component.
  std::string path;

 protected:
  Ref<ComponentWidget> Ui() const { return ui_panel ? ui_panel->Ui() : nullptr; }
  template <class T>
  Ref<T> Child() const {
    const Ref<ComponentWidget> ui = Ui();
    return ui ? ui->GetChild<T>(path) : nullptr;
  }

 private:
  void Start() override;
};

/// Shows `content` or, without that, what the scripts' "_L" makes of `key`.
class PanelText final : public PanelBase {
 public:
  void UpdatePanel() override;

  std::string key;
  std::string content;
};

/// Gives a loader the address that the scripts' global `lua_func` makes of `arg`.
class PanelUrl final : public PanelBase {
 public:
  void UpdatePanel() override;

  std::string lua_func;
  std::string arg;
};

/// Selects a page; with an empty `path`, of the panel's component itself.
class PanelController final : public PanelBase {
 public:
  void UpdatePanel() override;

  std::string controller;
  std::string page;
};

/// Here `path` is the name of a sorting layer, for all the renderers on and below its object.
class PanelRenderLayer final : public PanelBase {
 public:
  void UpdatePanel() override;

 private:
  void Awake() override { ui_panel = GetComponent<WidgetPanel>(); }
};

/// Turns a billboard that faces nothing yet to the map's camera, or else to the main one.
class PanelCamera final : public Component {
 public:
  Weak<UiBillboard> ui_billboard;

 private:
  void Awake() override;
};

class PanelTypeEffect final : public Component {
 public:
  /// Prints the field's text with `gap` seconds between characters, in place of whatever it was printing.
  void StartType(TextWidget& text_field, float gap);
  /// Shows the rest at once.
  void Finish();

  bool is_typing = false;

 private:
  Routine Type(Ref<Typewriter> effect, float gap);

  Ref<Typewriter> typing_effect_;
};

/// The same as `PanelText` for the built-in text components of its object, which also get a registered font.
class EngineUiText final : public Component {
 public:
  std::string key;
  std::string content;
  std::string font;

 private:
  void Awake() override;
};

/// Finds the slider and the text of a progress view, for a script to fill.
class HotFixProgressView final : public Component {
 public:
  Ref<UiSlider> Slider() const { return slider_; }
  Ref<UiText> Text() const { return text_; }

  std::string bundle_name;

 private:
  void Awake() override;

  Weak<UiSlider> slider_;
  Weak<UiText> text_;
};

}  // namespace dusk::app

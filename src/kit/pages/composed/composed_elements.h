#pragma once
// The elements of composed pages. A template may leave out a label or a button; the control that an element is about,
// such as its slider, must be there.

#include "engine/ui/controls/ui_input_field.h"
#include "engine/ui/layer/ui_layout.h"
#include "engine/ui/layer/ui_text.h"
#include "kit/base/values/ranges.h"
#include "kit/pages/composed/composed_page.h"

namespace dusk::kit {

class ComposedContainer final : public ComposedElement {
 public:
  /// Adds it to the page, and places it in here.
  template <class T>
  Ref<T> AddElement(std::optional<std::string_view> name = {}) {
    const Ref<T> element = page->AddElement<T>(name);
    if (element) Adopt(*element);
    return element;
  }
  Transform& Root() const { return root ? *root : GetTransform(); }
  void SetHeight(float height) { Layout().preferred_height = height; }

  Weak<Transform> root;
  std::vector<Weak<ComposedElement>> elements;

 private:
  void Adopt(ComposedElement& element);
  void OnKill() override;
};

class ComposedFlexibleSpace final : public ComposedElement {
 public:
  void SetWeight(float weight) { Layout().flexible_height = weight; }
};

class ComposedButton final : public ComposedElement {
 public:
  void SetLabel(std::string text);
  void SetInteractable(bool interactable);
  void OnClick() { on_click(); }
  void Initialize() override;
  void Rollout() override;

  Weak<Button> button;
  /// The first text on or under it, unless set.
  Weak<TextLabel> label;
  Action on_click;
};

/// Its back button closes the page.
class ComposedTitle final : public ComposedElement {
 public:
  void SetTitle(std::string text);
  bool CloseButton() const { return back && back->GetSceneObject().ActiveSelf(); }
  void SetCloseButton(bool shown);
  void OnSetup() override;
  void Rollout() override;

  Weak<TextLabel> title_label;
  Weak<Button> back;
};

class ComposedImage final : public ComposedElement {
 public:
  void SetSprite(const Ref<Sprite>& sprite);
  /// Without a sprite it stays transparent.
  void SetColor(Color color) { image->color = image->sprite ? color : Color::Clear(); }
  void SetHeight(float height) { Layout().preferred_height = height; }
  void SetMaterial(const Ref<Material>& material) { image->material = material; }
  void Rollout() override;

  Weak<UiImage> image;
};

/// Hidden while its text is empty.
class ComposedText final : public ComposedElement {
 public:
  void SetText(std::string text);
  /// It takes the height of its text, kept within the range.
  void SetHeight(std::optional<FloatRange> range);
  void SetFlexibleHeight(float height) { Layout().flexible_height = height; }
  void SetAlignment(TextAlign alignment) { text_label->align = alignment; }
  bool IsVisible() const override { return !text_.empty(); }
  void Rollout() override;

  Weak<TextLabel> text_label;

 private:
  std::string text_;
  std::optional<FloatRange> height_;
};

class ComposedElementTitled : public ComposedElement {
 public:
  void SetTitle(std::string text);
  void Rollout() override { SetTitle(""); }

  Weak<TextLabel> title;
};

/// Steps through a list of texts, round at both ends.
class ComposedValueSelector final : public ComposedElementTitled {
 public:
  void SetValues(std::vector<std::string> values) { values_ = std::move(values); }
  /// Shows the nearest value that there is.
  void SetValue(int index);
  /// The same, and then tells `on_select` the index as given.
  void Select(int index);
  void Left();
  void Right();
  int CurrentID() const { return current_id_; }
  void OnSetup() override;
  void Rollout() override;

  Weak<TextLabel> value_label;
  Weak<UiButton> left_button;
  Weak<UiButton> right_button;
  Callback<void(int)> on_select;

 private:
  int LastIndex() const { return static_cast<int>(values_.size()) - 1; }

  std::vector<std::string> values_;
  int current_id_ = 0;
};

class ComposedInputField final : public ComposedElementTitled {
 public:
  std::string GetText() const { return field->Text(); }
  void SetText(const std::string& text) { field->SetText(text); }
  void SetInputType(UiInputField::InputType type) { field->input_type = type; }
  void OnValueChanged(const std::string& text) { on_value_changed(text); }
  void Initialize() override;
  void Rollout() override;

  Weak<UiInputField> field;
  Callback<void(const std::string&)> on_value_changed;
};

class ComposedSlider final : public ComposedElementTitled {
 public:
  void SetRange(IntRange range, int current);
  void SetRange(FloatRange range, float current) { Configure(false, range, current); }
  int Int() const { return RoundToInt(Float()); }
  float Float() const { return slider->GetValue(); }
  void OnValueChanged(float value) { on_value_changed(value); }
  void Initialize() override;
  void Rollout() override { on_value_changed = {}; }

  Weak<UiSlider> slider;
  Callback<void(float)> on_value_changed;

 private:
  void OnEnable() override;
  void Configure(bool whole_numbers, FloatRange range, float current);
};

/// Shows its state with the clips "On" and "Off" of an animator on or under it.
class ComposedToggle final : public ComposedElementTitled {
 public:
  bool GetValue() const { return toggle->IsOn(); }
  void SetValue(bool value, bool with_animation = false);
  void OnValueChanged(bool value);
  void Animate(bool value, bool immediately);
  void Initialize() override;
  void Rollout() override;

  Weak<UiToggle> toggle;
  Callback<void(bool)> on_value_changed;

 private:
  Weak<ContentAnimator> animator_;
};

}  // namespace dusk::kit

#pragma once
// Components that supply the text of the label on their object.

#include "kit/pages/localization/localization.h"
#include "kit/runtime/content/behaviour.h"
#include "kit/runtime/content/ui_refresh.h"

namespace dusk::kit {

/// Writes its text when it is enabled, when it is refreshed, and in the update after `SetDirty`.
class LabelTextProviderBehaviour : public Behaviour, public IUIRefresh {
 public:
  virtual std::string GetText() const = 0;
  bool Visible() const override { return GetSceneObject().ActiveInHierarchy(); }
  void Refresh() override;
  void SetDirty() { is_dirty_ = true; }

 protected:
  void OnEnable() override { Refresh(); }

 private:
  void Update() override;

  bool is_dirty_ = false;
};

/// A format in which "{word}" shows the value of that word, at first the word itself, and "{@name}" a reference value.
/// Words fill in order, so a value may hold later words; the text is cut at `kMaxTextBytes`, which is logged.
class LabelFormat final : public LabelTextProviderBehaviour, public ILocalized {
 public:
  static constexpr size_t kMaxTextBytes = 16 * 1024;

  std::optional<std::string> operator[](const std::string& word) const;
  void Set(const std::string& word, std::string value);

  std::string Format() const { return localized ? Localization::Translate(localization_key) : format; }
  std::string GetText() const override;
  std::vector<std::string> GetLocalizationKeys() const override;
  void Initialize() override { CollectWords(); }

  bool localized = false;
  std::string format;
  std::string localization_key;

 private:
  void OnEnable() override;
  void CollectWords();

  OrderedMap<std::string, std::string> dictionary_;
};

}  // namespace dusk::kit

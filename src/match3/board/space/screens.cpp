/*
 * Lets a level drive pages, labels and texts by ID or tag, without checking first whether the host
 * has them. A missing target makes the call do nothing, or return an empty routine or reference.
 */
#include "match3/board/space/screens.h"

#include "engine/ui/layer/ui_text.h"
#include "kit/pages/localization/label_format.h"
#include "kit/pages/page.h"
#include "kit/runtime/content/object_tag.h"
#include "kit/runtime/presentation/content_animator.h"

namespace dusk::match3 {

void ShowPage(std::string_view id) {
  if (const Ref<kit::Page> page = kit::Page::Get(id)) page->Show();
}

// Also gives an empty routine while the pages are not initialized, so callers can yield the result
// without a check.
Routine ShowPageAndWait(std::string_view id) {
  const Ref<kit::Page> page = kit::Page::Get(id);
  return page && kit::Page::IsInitialized() ? page->ShowAndWait() : Routine();
}

Routine WaitForPages() { return kit::Page::IsInitialized() ? kit::Page::WaitAnimation() : Routine(); }

Routine WaitForClip(Ref<kit::ContentAnimator> animator) {
  while (animator && animator->IsActiveAndEnabled() && animator->IsPlaying()) co_yield {};
}

void SetLabels(std::string_view id, const std::string& value) {
  for (const auto& label : kit::Behaviour::GetAllByID<kit::LabelFormat>(id)) label->Set("value", value);
}

Ref<SceneObject> SetTaggedText(std::string_view tag, const std::string& text) {
  const Ref<TextLabel> label = kit::ObjectTag::Get<TextLabel>(tag);
  if (!label) return {};
  label->SetText(text);
  return kit::ObjectTag::Get(tag);
}

// Inactive children are searched too. The colour is set only on a WorldText or a UiText; another
// kind of label gets just the text.
void SetFirstText(SceneObject& object, const std::string& text, Color color) {
  const Ref<TextLabel> label = object.GetComponentInChildren<TextLabel>(true);
  if (!label) return;
  label->SetText(text);
  if (const auto in_world = label.As<WorldText>()) in_world->color = color;
  if (const auto on_canvas = label.As<UiText>()) on_canvas->color = color;
}

}  // namespace dusk::match3

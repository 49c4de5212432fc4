#pragma once
// How a level reaches the screens and the sounds of its host. Whatever the host does not have is skipped.

#include "engine/core/maths/color.h"
#include "engine/scene/scene_object.h"

namespace dusk::kit {
class ContentAnimator;
}

namespace dusk::match3 {

void ShowPage(std::string_view id);
/// No routine when there is no such page.
Routine ShowPageAndWait(std::string_view id);
/// Until no page is animating.
Routine WaitForPages();
/// Until its clip has ended. Unlike the animator's own wait, this also ends when it is switched off or pooled.
Routine WaitForClip(Ref<kit::ContentAnimator> animator);

/// Sets the word "value" of every label with that ID.
void SetLabels(std::string_view id, const std::string& value);
/// Sets the text of the object with that tag, and gives it; empty when there is no such text.
Ref<SceneObject> SetTaggedText(std::string_view tag, const std::string& text);
/// Of the first text at or below the object.
void SetFirstText(SceneObject& object, const std::string& text, Color color);

}  // namespace dusk::match3

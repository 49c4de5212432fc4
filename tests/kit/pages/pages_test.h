/*
 * Gives page tests a world that knows the page types and simulated assets, and builds panels that
 * animate without any asset files.
 */
#pragma once
// The fixture of the page tests.

#include "engine/assets/asset_package.h"
#include "engine/core/types/json.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_file.h"
#include "kit/pages/page.h"
#include "kit/runtime/content/ui_refresh.h"
#include "support/world_test.h"

namespace dusk::kit {

class PagesTest : public WorldTest {
 protected:
  PagesTest() : WorldTest({RegisterKitPageTypes}) { Assets::Simulate(); }

  /// Switched off. It grows in and shrinks out in 0.1 s.
  static Ref<UIPanel> AddPanel(std::string name, int link_id) {
    // Built through JSON so that the panel gets its animator with the two clips, named Show and
    // Hide.
    const Ref<SceneObject> object = Instantiate(*ReadTemplate(ParseJson(R"({"components": [
      {"type": "UIPanel"},
      {"type": "ContentAnimator", "clips": [
        {"name": "Show", "clip": {"$type": "AnimationClip", "Tracks": {"LocalScale": [[0, 0], [0.1, 1]]}}},
        {"name": "Hide", "clip": {"$type": "AnimationClip", "Tracks": {"LocalScale": [[0, 1], [0.1, 0]]}}}]}]})")));
    object->SetName(std::move(name));
    object->SetActive(false);
    const auto panel = object->GetComponent<UIPanel>();
    // Pages find their panels by this number, the linkID of their stored entries.
    panel->link_id = link_id;
    return panel;
  }
};

}  // namespace dusk::kit

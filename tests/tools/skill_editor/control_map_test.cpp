/*
 * Checks how a UISKBase screen maps the objects of its own subtree by name: names that start with
 * "@" become controls, the first object of a repeated name is kept and the repeat is logged, and
 * looking up anything else gives an empty result and a logged error.
 */
#include "support/world_test.h"
#include "tools/skill_editor/skill_editor.h"
#include "tools/skill_editor/ui_sk_base.h"

namespace dusk::tools {
namespace {

class ControlMapTest : public WorldTest {
 protected:
  ControlMapTest() : WorldTest({RegisterSkillEditorTypes}) {}
};

TEST_F(ControlMapTest, ControlsAreTheNamedObjectsOfTheSubtreeAndTheFirstOfANameStays) {
  const Ref<UISKBase> screen = Spawn<UISKBase>("@Screen");
  const auto add = [](const std::string& name, const Ref<SceneObject>& parent) {
    return SceneObject::Create(name, Ref<Transform>(&parent->GetTransform()));
  };
  const Ref<SceneObject> root(&screen->GetSceneObject());
  const Ref<SceneObject> panel = add("Panel", root);
  const Ref<SceneObject> first = add("@Ok", panel);
  panel->SetActive(false);
  add("@Ok", root);
  add("Plain", root);
  // Created without a parent, so it lies outside the screen's subtree and stays out of the map
  // although its name starts with "@".
  SceneObject::Create("@Elsewhere");
  screen->LoadControlMap();
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("已经存在相同的控件了@Ok"));
  EXPECT_EQ(screen->controlsMap.size(), 2u);  // itself and the first "@Ok", though it is inactive
  EXPECT_EQ(screen->LoadObject("@Ok").Get(), first.Get());
  EXPECT_EQ(screen->LoadObject("@Screen").Get(), root.Get());
  EXPECT_FALSE(screen->LoadObject("@Elsewhere"));
  EXPECT_FALSE(screen->LoadControl<Transform>("Plain"));
  EXPECT_THAT(TakeErrors(),
              testing::AllOf(testing::HasSubstr("找不到控件@Elsewhere"), testing::HasSubstr("找不到控件Plain")));
}

}  // namespace
}  // namespace dusk::tools

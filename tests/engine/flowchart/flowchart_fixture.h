#pragma once
// Builds a flowchart from the JSON of its commands, and hands it to the scripts as `chart` and `story`.

#include "engine/core/types/json.h"
#include "engine/flowchart/commands.h"
#include "engine/input/input.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_file.h"
#include "support/world_test.h"

namespace dusk {

class FlowchartFixture : public WorldTest {
 protected:
  using WorldTest::WorldTest;

  /// The commands begin the block "Main", which starts with the next frame. A dialog covers the screen.
  void Build(const std::string& commands, const std::string& children = {}) {
    const Ref<SceneObject> original = ReadTemplate(ParseJson(R"({"name": "Story", "components": [
      {"type": "Flowchart", "StartBlock": "Main", "Variables": {"hero": "Wren"}},
      {"type": "FlowBlock", "BlockName": "Main"}, )" + commands +
                                                             R"(], "children": [
      {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [{"name": "Dialog", "components": [
        {"type": "UiRect", "SizeDelta": [720, 1280]}, {"type": "UiText"}, {"type": "SayDialog"},
        {"type": "DialogWriter", "CharactersPerSecond": 10, "Label": {"$ref": "", "component": "UiText"}}]}]})" +
                                                             (children.empty() ? "" : ", " + children) + "]}"));
    chart_ = Instantiate(*original)->GetComponent<Flowchart>();
    original->DestroyImmediate();
    Lua("return function(made) chart, story = made, made.SceneObject end").As<Function>()(chart_);
  }

  void Tap() {
    Input::FeedTouch(0, {360, 640}, true);
    Input::FeedTouch(0, {360, 640}, false);
    Frames(3);
  }
  bool Flag(const std::string& name) const { return chart_->GetVariable(name) == Value(true); }
  bool IsOver() const { return chart_->ExecutingBlocks().empty(); }
  UiText& Label() const { return *chart_->GetComponentInChildren<UiText>(); }

  Weak<Flowchart> chart_;
};

}  // namespace dusk

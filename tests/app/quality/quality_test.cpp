/*
 * Loads small scenes whose components react to the quality level, then changes the level from Lua
 * and reads the result back. The level is a set of bits, and a component compares it with its own
 * level or applies it to a camera. Each test loads its scene first and sets the level afterwards,
 * so both the state at load and the later change are covered.
 */
#include "app/quality/switches.h"
#include "engine/core/types/json.h"
#include "support/world_test.h"

namespace dusk::app {
namespace {

class QualityLevels : public WorldTest {
 protected:
  QualityLevels() : WorldTest({RegisterQualityTypes}) {
    StartServices<QualityServiceProvider>();
    Lua("quality = Native.Tessal.Services.QualityService.Api.Facade.QualitySystem.That");
  }
  // Wraps a bare list of objects into a scene. Loading additively keeps the objects that are
  // already there, the running services among them.
  static void Load(const std::string& objects) {
    LoadScene("Test", ParseJson("{\"objects\": [" + objects + "]}"), LoadSceneMode::Additive);
  }
};

// Level 3 meets the root's 6 in bit 2, and level 4 meets it in bit 4. None shares no bit with
// anything, yet its object is on at level 0. The object three starts inactive and must still be
// switched on at 4. Find returns only active objects, so the joined names list what is on.
TEST_F(QualityLevels, ObjectsAreOnWhenTheyShareABitWithTheLevel) {
  Load(R"(
    {"name": "none", "components": [{"type": "SceneObjectQuality", "level": "None"}]},
    {"name": "one", "components": [{"type": "SceneObjectQuality"}]},
    {"name": "root", "components": [{"type": "SceneObjectQualityRoot", "level": 6}], "children": [
      {"name": "three", "active": false, "components": [{"type": "SceneObjectQuality", "level": "Level3"}]}]})");
  Lua(R"(
    for _, case in ipairs({{0, "none"}, {3, "one root"}, {4, "root three"}, {0, "none"}}) do
      quality.QualityLevel = case[1]
      local on = {}
      for _, name in ipairs({"none", "one", "root", "three"}) do on[#on + 1] = Native.SceneObject.Find(name) and name end
      assert(table.concat(on, " ") == case[2], case[1])
    end)");
}

TEST_F(QualityLevels, CamerasFollowAndAMissingTargetFailsAlone) {
  Load(R"({"name": "Eye", "components": [
    {"type": "ComponentQuality"},
    {"type": "Camera", "AntialiasingQuality": "Low", "Features": [{"Name": "Outline"}, {"Name": "Other"}]},
    {"type": "ImageEffect"}, {"type": "PostProcessingOnCameraQuality"},
    {"type": "RenderFeatureQuality", "featureName": "Outline", "cam": {"$ref": "", "component": "Camera"}},
    {"type": "SMAAQuality", "cam": {"$ref": "", "component": "Camera"}}]})");
  Lua(R"(
    local camera = Native.Camera.All[1]
    local function state()
      local effect, features = camera:GetComponent(Native.ImageEffect), camera.Features
      return ("%s %s %s %d %d"):format(effect.Enabled, features[1].Active, features[2].Active, camera.Antialiasing,
                                       camera.AntialiasingQuality)
    end
    assert(state() == "false false true 0 0", state())
    quality.QualityLevel = 1
    assert(state() == "true true true 2 2", state()))");
  // One component lacks its target and reports it once at load and once at the level change, while
  // the others still do their work. The feature Other stays on throughout, since only the feature
  // with the given name is switched.
  EXPECT_EQ(TakeErrors(), "an empty reference was used\nan empty reference was used\n");
}

}  // namespace
}  // namespace dusk::app

#include "pack/story_check.h"

#include <set>

#include "engine/assets/asset_package.h"
#include "engine/core/text.h"
#include "pack/scene_json.h"

namespace dusk::pack {
namespace {

/// The fields that name a block of the flowchart on their object, by the kind that has them.
struct BlockField {
  const char* type;
  const char* field;
};
constexpr BlockField kBlockFields[] = {
    {"Engine.Flowchart", "StartBlock"},
    {"Engine.CallBlockCommand", "Block"},
    {"StoryCommands.LoadUI", "option0TargetBlock"},
    {"StoryCommands.LoadUI", "option1TargetBlock"},
    {"StoryCommands.LoadUI", "option2TargetBlock"},
    {"StoryCommands.LoadUI", "option3TargetBlock"},
};

/// The commands that load an asset by its location, and whether they take only one within a folder, as
/// "Story/Dialog": those that split it into its folder and its name first.
struct AssetField {
  const char* type;
  bool in_folder;
};
constexpr AssetField kAssetFields[] = {
    {"StoryCommands.CallFlowchart", true},
    {"StoryCommands.LoadObjFromBundle", false},
    {"StoryCommands.LoadSprite", true},
};
constexpr const char* kAssetKey = "_sourceBundlePath";

/// What is wrong with the location that a command loads, or nothing; an empty one loads nothing.
std::optional<std::string> LocationFault(const StoryText& location, bool in_folder) {
  const std::string& text = location.text;
  const size_t slash = text.rfind('/');
  const std::string start =
      location.variable.empty() ? "" : Format("the flowchart's variable \"{0}\" starts as it, and ", location.variable);
  if (in_folder && !text.empty() && (slash == std::string::npos || slash == 0 || slash + 1 == text.size())) {
    return Format("\"{0}\": {1}the command loads only a location of a folder and a name, as \"Story/Dialog\"", text,
                  start);
  }
  if (text.empty() || Assets::HasLocation(text)) return std::nullopt;
  return Format("\"{0}\": {1}there is no asset at that location", text, start);
}

}  // namespace

void CheckStories(const Files& content, Problems& problems) {
  // A game that describes no flowchart has no stories to check.
  const TypeInfo* flowchart = Types().Find("Engine.Flowchart");
  const TypeInfo* block = Types().Find("Engine.FlowBlock");
  if (!flowchart || !block) return;
  // The objects of the file being walked that are made from a template, or lie within one: their components change
  // the template's, whose blocks are not written here.
  std::set<std::string> from_templates;
  ForEachObject(content, problems, [&](const std::string& file) -> ObjectVisit {
    from_templates.clear();
    return [&, file](const Table& object, const std::string& path) {
      const auto report = [&](const Table& component, const std::string& field, const std::string& what) {
        problems.Add(Format("{0}: {1}: {2}: {3}: {4}", file, path, TypeNameOf(component), field, what));
      };
      for (const auto& [type, in_folder] : kAssetFields) {
        for (const Table& command : ComponentsOf(object, Types().Find(type))) {
          for (const StoryText& location : StoryTextsOf(object, command, kAssetKey, flowchart)) {
            if (const auto fault = LocationFault(location, in_folder)) report(command, location.field, *fault);
          }
        }
      }
      const size_t slash = path.rfind('/');
      if (!object.Get("template").IsNil() ||
          (slash != std::string::npos && from_templates.contains(path.substr(0, slash)))) {
        from_templates.insert(path);
        return;
      }
      // Without a flowchart on the object, no block of it runs.
      if (ComponentsOf(object, flowchart).empty()) return;
      std::set<std::string> blocks;
      for (const Table& one : ComponentsOf(object, block)) {
        const std::string name = TextOr(one, "BlockName", "");
        // A block of no name is asked for by none, and may be run by a script that holds it.
        if (!blocks.insert(name).second && !name.empty()) {
          report(
              one, "BlockName",
              Format("an earlier block is also \"{0}\": the flowchart runs the first of a name, never this one", name));
        }
      }
      for (const auto& [type, field] : kBlockFields) {
        for (const Table& component : ComponentsOf(object, Types().Find(type))) {
          const std::string name = TextOr(component, field, "");
          if (name.empty() || blocks.contains(name)) continue;
          report(component, field, Format("the flowchart on this object has no block \"{0}\"", name));
        }
      }
    };
  });
}

}  // namespace dusk::pack

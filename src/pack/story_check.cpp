#include "pack/story_check.h"

#include <algorithm>
#include <set>

#include "engine/assets/asset_package.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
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

/// The checks of the stories on one object, as written or as a template's clone is built.
class StoryCheck {
 public:
  explicit StoryCheck(Problems& problems) : problems_(problems) {}

  explicit operator bool() const { return flowchart_ && block_; }

  void Check(const SceneObjectAt& at) {
    const Table& object = at.Object();
    // On a clone, what comes unchanged from its template is the template's own, and checked there; where the clone
    // writes its flowchart or a block, each name that the story asks for is asked of the blocks as built.
    const auto writes = [&](const Table& component) { return at.Writes(component); };
    const bool story_written = std::ranges::any_of(ComponentsOf(object, flowchart_), writes) ||
                               std::ranges::any_of(ComponentsOf(object, block_), writes);
    const auto checked = [&](const Table& component) { return story_written || at.Writes(component); };
    const auto report = [&](const Table& component, const std::string& field, const std::string& what) {
      problems_.Add(at.Problem(component, field, what));
    };
    for (const auto& [type, in_folder] : kAssetFields) {
      for (const Table& command : ComponentsOf(object, Types().Find(type))) {
        for (const StoryText& location : StoryTextsOf(object, command, kAssetKey, flowchart_)) {
          if (!IsWrittenHere(at, command, location, flowchart_)) continue;
          if (const auto fault = LocationFault(location, in_folder)) report(command, location.field, *fault);
        }
      }
    }
    // Without a flowchart on the object, no block of it runs.
    if (ComponentsOf(object, flowchart_).empty()) return;
    std::set<std::string> blocks;
    for (const Table& one : ComponentsOf(object, block_)) {
      const std::string name = TextOr(one, "BlockName", "");
      // A block of no name is asked for by none, and may be run by a script that holds it.
      if (!blocks.insert(name).second && !name.empty() && checked(one)) {
        report(
            one, "BlockName",
            Format("an earlier block is also \"{0}\": the flowchart runs the first of a name, never this one", name));
      }
    }
    for (const auto& [type, field] : kBlockFields) {
      for (const Table& component : ComponentsOf(object, Types().Find(type))) {
        const std::string name = TextOr(component, field, "");
        if (name.empty() || blocks.contains(name) || !checked(component)) continue;
        report(component, field, Format("the flowchart on this object has no block \"{0}\"", name));
      }
    }
    CheckVariablesRead(at, checked);
  }

 private:
  /// A `{"variable": NAME}` reads what the flowchart holds under NAME, and reads an empty value while nothing has set
  /// it; a `WaitForFlagCommand` waits until it is true. Its `Variables` and a `SetFlagCommand` on the object set it; a
  /// script or another component may too, which cannot be seen here, so it is said and not refused.
  template <class Checked>
  void CheckVariablesRead(const SceneObjectAt& at, const Checked& checked) {
    const Table& object = at.Object();
    std::set<std::string> set;
    for (const Table& chart : ComponentsOf(object, flowchart_)) {
      const Value variables = chart.Get("Variables");
      if (!variables.If<Table>()) continue;
      for (const auto& entry : variables.As<Table>().Entries()) set.insert(ToText(entry.key));
    }
    for (const Table& command : ComponentsOf(object, set_flag_)) set.insert(TextOr(command, "Variable", ""));
    for (const Table& command : ComponentsOf(object, command_)) {
      if (!checked(command)) continue;
      for (const auto& [key, value] : command.Entries()) {
        const Table* read = value.If<Table>();
        const std::string name = read ? TextOr(*read, "variable", "") : "";
        if (name.empty() || set.contains(name)) continue;
        problems_.Warn(at.Problem(command, ToText(key) + ".variable",
                                  Format("{0}: the command reads nothing unless a script sets it first", Unset(name))));
      }
    }
    for (const Table& command : ComponentsOf(object, wait_for_flag_)) {
      const std::string name = TextOr(command, "Variable", "");
      if (!checked(command) || set.contains(name)) continue;
      problems_.Warn(at.Problem(command, "Variable",
                                Format("{0}: the command waits for ever unless a script sets it", Unset(name))));
    }
  }

  static std::string Unset(const std::string& name) {
    return Format(
        "no flowchart on this object has a variable \"{0}\" in its Variables, nor does a SetFlagCommand set it", name);
  }

  Problems& problems_;
  const TypeInfo* flowchart_ = Types().Find("Engine.Flowchart");
  const TypeInfo* block_ = Types().Find("Engine.FlowBlock");
  const TypeInfo* command_ = Types().Find("Engine.FlowCommand");
  const TypeInfo* set_flag_ = Types().Find("Engine.SetFlagCommand");
  const TypeInfo* wait_for_flag_ = Types().Find("Engine.WaitForFlagCommand");
};

}  // namespace

void CheckStories(const Files& content, Problems& problems) {
  StoryCheck check(problems);
  // A game that describes no flowchart has no stories to check.
  if (!check) return;
  ForEachBuiltObject(content, problems, [&](const SceneObjectAt& at) { check.Check(at); });
}

}  // namespace dusk::pack

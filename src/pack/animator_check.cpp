#include "pack/animator_check.h"

#include "engine/animation/clip/animator.h"
#include "engine/assets/asset_store.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "kit/base/text/entry.h"
#include "pack/json_place.h"
#include "pack/scene_json.h"

namespace dusk::pack {
namespace {

class ControllerCheck {
 public:
  ControllerCheck(const std::string& path, const std::string& text, const Table& json, Problems& problems)
      : path_(path), text_(text), states_(json.Get("States")), problems_(problems) {}

  /// A state that `keys` lead to must be one of the controller's; an empty one may be allowed.
  void Require(const Table& holder, const char* key, std::vector<std::string> keys, bool may_be_empty) {
    const std::string state = TextOr(holder, key, "");
    if ((may_be_empty && state.empty()) || HasState(state)) return;
    keys.emplace_back(key);
    const JsonPlace place = FindInJson(text_, keys);
    const auto [line, column] = kit::LineAndColumn(text_, place.at);
    problems_.Add(
        Format("{0}:{1}:{2}: {3}: the controller has no state \"{4}\"", path_, line, column, place.field, state));
  }

 private:
  bool HasState(const std::string& state) const {
    const Table* states = states_.If<Table>();
    return states && !states->Get(state).IsNil();
  }

  const std::string& path_;
  const std::string& text_;
  const Value states_;
  Problems& problems_;
};

}  // namespace

void CheckAnimators(const Files& content, Problems& problems) {
  const TypeInfo* controller = Types().Find(typeid(AnimatorController));
  if (!controller) return;
  ForEachJson(content, [&](const std::string& path, const std::string& text, const Table& fields) {
    if (KindOfJson(fields) != JsonKind::Typed) return;
    const TypeInfo* type = Types().Find(TextOr(fields, "type", ""));
    if (!type || !type->IsA(*controller)) return;
    ControllerCheck check(path, text, fields, problems);
    check.Require(fields, "Default", {}, true);
    const Value transitions = fields.Get("Transitions");
    if (!transitions.If<Table>()) return;
    int index = 0;
    for (const Value& entry : transitions.As<Table>().Items()) {
      const std::vector<std::string> at = {"Transitions", std::to_string(index++)};
      if (const Table* transition = entry.If<Table>()) {
        check.Require(*transition, "from", at, true);
        check.Require(*transition, "to", at, false);
      }
    }
  });
}

}  // namespace dusk::pack

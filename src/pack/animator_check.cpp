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
  ControllerCheck(const std::string& path, const std::string& text, Problems& problems)
      : path_(path), text_(text), problems_(problems) {}

  /// The controller written at `at`: the states that its `Default` and its transitions name.
  void Check(const JsonKeys& at, const Table& fields) {
    states_ = fields.Get("States");
    Require(fields, "Default", at, true);
    const Value transitions = fields.Get("Transitions");
    if (!transitions.If<Table>()) return;
    int index = 0;
    for (const Value& entry : transitions.As<Table>().Items()) {
      JsonKeys keys = at;
      keys.insert(keys.end(), {"Transitions", std::to_string(index++)});
      if (const Table* transition = entry.If<Table>()) {
        Require(*transition, "from", keys, true);
        Require(*transition, "to", keys, false);
      }
    }
  }

 private:
  /// A state that `keys` lead to must be one of the controller's; an empty one may be allowed.
  void Require(const Table& holder, const char* key, JsonKeys keys, bool may_be_empty) {
    const std::string state = TextOr(holder, key, "");
    if ((may_be_empty && state.empty()) || HasState(state)) return;
    keys.emplace_back(key);
    const JsonPlace place = FindInJson(text_, keys);
    const auto [line, column] = kit::LineAndColumn(text_, place.at);
    problems_.Add(
        Format("{0}:{1}:{2}: {3}: the controller has no state \"{4}\"", path_, line, column, place.field, state));
  }

  bool HasState(const std::string& state) const {
    const Table* states = states_.If<Table>();
    return states && !states->Get(state).IsNil();
  }

  const std::string& path_;
  const std::string& text_;
  Value states_;
  Problems& problems_;
};

/// Each controller in `value`: one written as an object of a field, `{"$type": "AnimatorController", ...}`, anywhere
/// in a scene, a template or an object of a type, and the file's own object when it is one.
void FindControllers(const Value& value, JsonKeys& keys, const char* type_key,
                     const Callback<void(const JsonKeys&, const Table&)>& found) {
  const Table* table = value.If<Table>();
  if (!table) return;
  static const TypeInfo* const controller = Types().Find(typeid(AnimatorController));
  const TypeInfo* type = Types().Find(TextOr(*table, type_key, ""));
  if (type && type->IsA(*controller)) found(keys, *table);
  const bool list = table->IsList();
  for (const auto& [key, item] : table->Entries()) {
    // Lists count from 1 here, and from 0 where a place is found.
    keys.push_back(list ? std::to_string(key.As<int64_t>() - 1) : ToText(key));
    FindControllers(item, keys, "$type", found);
    keys.pop_back();
  }
}

}  // namespace

void CheckAnimators(const Files& content, Problems& problems) {
  if (!Types().Find(typeid(AnimatorController))) return;
  ForEachJson(content, [&](const std::string& path, const std::string& text, const Table& fields) {
    const JsonKind kind = KindOfJson(fields);
    if (kind != JsonKind::Typed && kind != JsonKind::Scene && kind != JsonKind::Template) return;
    ControllerCheck check(path, text, problems);
    JsonKeys keys;
    FindControllers(fields, keys, kind == JsonKind::Typed ? "type" : "$type",
                    [&](const JsonKeys& at, const Table& controller) { check.Check(at, controller); });
  });
}

}  // namespace dusk::pack

#include "pack/scene_json.h"

#include "engine/assets/asset_store.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"

namespace dusk::pack {
namespace {

void Walk(const Table& object, const std::string& parent_path, const ObjectVisit& visit) {
  const std::string name = TextOr(object, "name", "");
  const std::string path = parent_path.empty() ? name : parent_path + "/" + name;
  visit(object, path);
  for (const Value& child : object.Get("children").As<Table>().Items()) {
    if (const Table* table = child.If<Table>()) Walk(*table, path, visit);
  }
}

}  // namespace

std::string TextOr(const Table& table, const char* key, std::string_view otherwise) {
  const Value value = table.Get(key);
  const auto* text = value.If<std::string>();
  return text ? *text : std::string(otherwise);
}

std::vector<Table> ComponentsOf(const Table& object, const TypeInfo* base) {
  std::vector<Table> found;
  if (!base) return found;
  for (const Value& entry : object.Get("components").As<Table>().Items()) {
    const Table* component = entry.If<Table>();
    if (!component) continue;
    const TypeInfo* type = Types().Find(TextOr(*component, "type", ""));
    if (type && type->IsA(*base)) found.push_back(*component);
  }
  return found;
}

std::string TypeNameOf(const Table& component) {
  const std::string name = TextOr(component, "type", "");
  const TypeInfo* type = Types().Find(name);
  return type ? type->ShortName() : name;
}

std::vector<StoryText> StoryTextsOf(const Table& object, const Table& command, const char* key,
                                    const TypeInfo* flowchart) {
  const Value written = command.Get(key);
  const Table* variable = written.If<Table>();
  if (!variable) return {{key, TextOr(command, key, ""), ""}};
  const std::string name = TextOr(*variable, "variable", "");
  std::vector<StoryText> texts;
  for (const Table& chart : ComponentsOf(object, flowchart)) {
    const Value variables = chart.Get("Variables");
    const Value start = variables.If<Table>() ? variables.As<Table>().Get(name) : Value();
    const std::string* text = start.If<std::string>();
    if (text && !text->empty()) texts.push_back({Format("{0}.variable", key), *text, name});
  }
  return texts;
}

void ForEachJson(const Files& content, const JsonVisit& visit) {
  for (const auto& [path, bytes] : content) {
    if (!path.ends_with(".json")) continue;
    Value json;
    try {
      json = ParseJson(bytes);
    } catch (const std::exception&) {
      continue;
    }
    if (const Table* root = json.If<Table>()) visit(path, bytes, *root);
  }
}

void ForEachObject(const Files& content, Problems& problems,
                   const Callback<ObjectVisit(const std::string& file)>& visits) {
  ForEachJson(content, [&](const std::string& path, const std::string&, const Table& root) {
    const JsonKind kind = KindOfJson(root);
    if (kind != JsonKind::Scene && kind != JsonKind::Template) return;
    const ObjectVisit visit = visits(path);
    problems.Attempt(path, [&] {
      if (kind == JsonKind::Template) return Walk(root, "", visit);
      for (const Value& object : root.Get("objects").As<Table>().Items()) {
        if (const Table* table = object.If<Table>()) Walk(*table, "", visit);
      }
    });
  });
}

}  // namespace dusk::pack

/*
 * Holds the current world's settings as one table in memory, read from a JSON file on first use
 * and written back whole. The static getters and setters all work on the single `WorldLocal`
 * instance. A change only marks the table; the disk is written by `Save`, which pausing, quitting
 * and closing also call.
 */
#include "engine/scene/preferences.h"

#include "engine/core/system/files.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

std::string FilePath() { return World::Current().DataFolder() + "/preferences.json"; }

}  // namespace

Preferences::Preferences() {
  World::Current().on_pause.Add(*this, [](bool) { Save(); });
  World::Current().on_quit.Add(*this, Save);
  // Closing is raised after the scene objects are gone, so a value set while they were being
  // destroyed is still written.
  World::Current().on_closing.Add(*this, Save);
  const auto text = ReadFile(FilePath());
  try {
    // Without a file the table stays empty. Text that fails to parse is logged and has the same
    // result, because the assignment is never reached.
    if (text) values_ = ParseJson(*text).As<decltype(values_)>();
  } catch (const BadValue& error) {
    LogError(FilePath() + ": " + error.what());
  }
}

int Preferences::GetInt(const std::string& key, int otherwise) {
  const Value value = Get(key);
  return value.If<int64_t>() ? static_cast<int>(*value.If<int64_t>()) : otherwise;
}

float Preferences::GetFloat(const std::string& key, float otherwise) {
  const Value value = Get(key);
  return value.If<double>() ? static_cast<float>(*value.If<double>()) : otherwise;
}

std::string Preferences::GetString(const std::string& key, const std::string& otherwise) {
  const Value value = Get(key);
  return value.If<std::string>() ? *value.If<std::string>() : otherwise;
}

void Preferences::DeleteAll() {
  auto& self = WorldLocal<Preferences>();
  self.values_.clear();
  self.changed_ = true;
}

void Preferences::Save() {
  auto& self = WorldLocal<Preferences>();
  if (self.changed_) WriteFile(FilePath(), WriteJson(ToValue(self.values_), true));
  self.changed_ = false;
}

Value Preferences::Get(const std::string& key) {
  const Value* value = WorldLocal<Preferences>().values_.Find(key);
  return value ? *value : Value();
}

void Preferences::Set(const std::string& key, Value value) {
  auto& self = WorldLocal<Preferences>();
  // Nil is never stored: it removes the key, which is how `DeleteKey` works and why `HasKey` can
  // test for nil.
  if (value.IsNil()) {
    self.values_.erase(key);
  } else {
    self.values_.insert_or_assign(key, std::move(value));
  }
  self.changed_ = true;
}

}  // namespace dusk

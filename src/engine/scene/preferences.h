#pragma once
// Small settings that outlast the process, kept in the data folder.

#include "engine/core/ordered_map.h"
#include "engine/core/types/value.h"

namespace dusk {

/// A key that is missing, or holds another kind of value, reads as `otherwise`. Changes are written by `Save`, and
/// when the game pauses or closes.
class Preferences final : public Object {
 public:
  Preferences();

  static int GetInt(const std::string& key, int otherwise = 0);
  static float GetFloat(const std::string& key, float otherwise = 0);
  static std::string GetString(const std::string& key, const std::string& otherwise = "");
  static void SetInt(const std::string& key, int value) { Set(key, value); }
  static void SetFloat(const std::string& key, float value) { Set(key, value); }
  static void SetString(const std::string& key, const std::string& value) { Set(key, value); }

  static bool HasKey(const std::string& key) { return !Get(key).IsNil(); }
  static void DeleteKey(const std::string& key) { Set(key, {}); }
  static void DeleteAll();
  static void Save();

 private:
  static Value Get(const std::string& key);
  static void Set(const std::string& key, Value value);

  OrderedMap<std::string, Value> values_;
  bool changed_ = false;
};

}  // namespace dusk

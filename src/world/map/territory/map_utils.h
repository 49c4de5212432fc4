#pragma once
// Small components that sit beside the map streamers: a choice by weight among the objects of a subtree, used to vary
// decoration, a routine that cuts the texts between two markers out of a text, and markers for the editor's scenes.

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace dusk::world {

/// Gives its scene object a weight in the choices of a `RandomContainer` above it.
class RandomObj final : public Component {
 public:
  int random = 0;
};

/// Chooses one of the objects below it, each with the chance of its `RandomObj`'s weight over the sum of them all.
class RandomContainer final : public Component {
 public:
  /// Considers its own object and all below it, inactive ones too. None when no weight is above 0; a negative
  /// weight counts as 0.
  Ref<SceneObject> RandomObject();
  /// Makes a choice and writes it to the engine's log.
  void Test();

  const std::vector<Ref<RandomObj>>& RandomObjs() const { return random_objs_; }

 private:
  std::vector<Ref<RandomObj>> random_objs_;
};

/// Marks the root of a map being edited.
class WorldEditor final : public Component {};
/// Marks a scene that tries a map out.
class TestMap final : public Component {};
/// Marks an object from which templates are made.
class GenerateTemplate final : public Component {};

struct StringExtensions {
  /// Each text that lies between a match of the pattern `s` and the next match of the pattern `e`, in order; when
  /// one holds the text `s`, only what follows its last occurrence. Dots match line ends too. Takes time in
  /// proportion to the text. Raises when `s` or `e` does not make a valid pattern, or `s` one of matches of more than
  /// one length.
  static std::vector<std::string> GetMiddleMatchValue(const std::string& str, const std::string& s,
                                                      const std::string& e);
  /// What is wrong with a start marker (`start`) or an end marker, after its name; empty when it is fine.
  static std::string MarkerFault(const std::string& marker, bool start);
  /// The language tables are made by the content tools now; these are kept for the scripts that still call them.
  static void GenerateNewLanguageTable() {}
  static void TraverseLanguageTable() {}
};

}  // namespace dusk::world

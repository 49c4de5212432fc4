#pragma once
// The word filter: tells the scripts whether a text holds a forbidden word.

#include "app/word_filter/word_matcher.h"
#include "engine/container/framework.h"

namespace dusk::app {

class IWordFilterSystem {
 public:
  virtual ~IWordFilterSystem() = default;
  /// Letter for letter, anywhere in the text. False until the list has been built.
  virtual bool HasDirtyWord(std::string_view text) const = 0;
};

class WordFilterSystem final : public Service, public IWordFilterSystem {
 public:
  bool HasDirtyWord(std::string_view text) const override { return search_words_.ContainsAny(text); }

  /// Arranges for the asset "dirtywords" to be loaded once the package is ready.
  void Init();
  /// One word to a line. The list is built on a worker, and replaces the old one in a later frame.
  void BuildDirtyWords(std::string list);

 private:
  void LoadList();

  WordMatcher search_words_;
};

class WordFilterServiceProvider final : public Component, public IServiceProvider {
 public:
  void Register(Container& container) override;
  void Init(Container& container) override { container.Resolve<IWordFilterSystem>(); }
};

void RegisterWordFilterTypes(TypeRegistry& types);

}  // namespace dusk::app

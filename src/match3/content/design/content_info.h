#pragma once
// How a design refers to content: by a prototype of the catalogue and the values of that prototype's variables.

#include "kit/base/util/collections.h"
#include "match3/names.h"

namespace dusk::match3 {

/// Its keys are written flat into the group of its design, so those of one prototype must differ.
class ContentInfoVariable : public Object, public ISerializable {};

class ContentInfo final : public Object, public ISerializable {
 public:
  using VariableList = std::vector<Ref<ContentInfoVariable>>;

  ContentInfo() = default;
  explicit ContentInfo(Ref<LevelContent> prototype, std::optional<VariableList> variables = {})
      : reference(std::move(prototype)), variables_(std::move(variables)) {}

  /// Empty without a prototype.
  std::string ID() const;
  /// Null without a prototype.
  const TypeInfo* BaseType() const;

  /// Made from the prototype on first use.
  const VariableList& Variables();
  template <class T>
  Ref<T> GetVariable() {
    return kit::CastOne<T>(Variables());
  }

  /// A clone of the prototype with this design applied; empty without a prototype.
  Ref<LevelContent> Emit();

  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// Empty when the stored ID names no prototype.
  Ref<LevelContent> reference;

 private:
  std::optional<VariableList> variables_;
};

}  // namespace dusk::match3

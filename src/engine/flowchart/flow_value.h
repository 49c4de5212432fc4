#pragma once
// What a command is given: a constant or, written {"variable": "name"}, whatever a variable of its flowchart holds.

#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/flowchart/flowchart.h"

namespace dusk {

template <class T>
struct FlowValue {
  /// A variable that is not set gives an empty `T`; one of another kind throws.
  T Get(const FlowCommand& command) const {
    const Ref<Flowchart> flowchart = command.GetFlowchart();
    if (variable.empty() || !flowchart) return constant;
    const Value value = flowchart->GetVariable(variable);
    return value.IsNil() ? T{} : T(value.As<T>());
  }
  void Set(const FlowCommand& command, T value) {
    const Ref<Flowchart> flowchart = command.GetFlowchart();
    if (!variable.empty() && flowchart) return flowchart->SetVariable(variable, ToValue(value));
    constant = std::move(value);
  }
  bool Refers(const std::string& name) const { return !variable.empty() && variable == name; }

  T constant{};
  std::string variable;
};

using FlowText = FlowValue<std::string>;
using FlowObject = FlowValue<Weak<SceneObject>>;

/// The variable's name, or else the object's; empty when it has neither.
inline std::string ToText(const FlowObject& value) {
  return value.variable.empty() && value.constant ? value.constant->Name() : value.variable;
}

template <class T>
struct Convert<FlowValue<T>> {
  static bool Accepts(const Value& value) { return !VariableIn(value).IsNil() || Convert<T>::Accepts(value); }
  static FlowValue<T> From(const Value& value) {
    const Value variable = VariableIn(value);
    if (variable.IsNil()) return {.constant = value.As<T>()};
    return {.variable = variable.As<std::string>()};
  }
  static Value To(const FlowValue<T>& held) {
    return held.variable.empty() ? ToValue(held.constant) : Table::Map({{"variable", held.variable}});
  }

 private:
  static Value VariableIn(const Value& value) {
    return value.If<Table>() ? value.If<Table>()->Get("variable") : Value();
  }
};

}  // namespace dusk

/*
 * Ties a design to a catalogue prototype and to the values that vary from it. The variables are
 * made on first need, filled by `Deserialize`, and reach the content when `Emit` applies the
 * design to a clone.
 */
#include "match3/content/design/content_info.h"

#include "kit/base/text/serializator.h"
#include "match3/content/design/level_content.h"

namespace dusk::match3 {

std::string ContentInfo::ID() const { return reference.IsEmpty() ? "" : reference->ID(); }

const TypeInfo* ContentInfo::BaseType() const {
  return reference.IsEmpty() ? nullptr : &reference->GetContentBaseType();
}

const ContentInfo::VariableList& ContentInfo::Variables() {
  static const VariableList none;
  // Without a prototype nothing is stored, so one that is set later still gets its variables.
  if (!variables_ && reference) variables_ = reference->EmitVariables();
  return variables_ ? *variables_ : none;
}

Ref<LevelContent> ContentInfo::Emit() {
  if (!reference) return {};
  // Cloned so that the design is applied to a copy and not to the shared prototype.
  const Ref<LevelContent> content = kit::Clone(reference);
  content->ApplyDesign(*this);
  return content;
}

void ContentInfo::Serialize(Writer& writer) const {
  if (reference.IsEmpty()) {
    writer.Write("ID", nullptr);
  } else {
    writer.Write("ID", reference->ID());
  }
  // Variables that were never asked for are not written.
  if (!variables_) return;
  for (const Ref<ContentInfoVariable>& variable : *variables_) variable->Serialize(writer);
}

void ContentInfo::Deserialize(const Reader& reader) {
  const auto id = reader.Read<std::optional<std::string>>("ID");
  reference = id ? LevelContent::GetItem(*id) : nullptr;
  if (!reference) return;
  for (const Ref<ContentInfoVariable>& variable : Variables()) variable->Deserialize(reader);
}

}  // namespace dusk::match3

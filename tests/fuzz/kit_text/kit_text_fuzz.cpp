// Any text parses, strictly to the same tree, any entry goes through every packer, also strictly, and what was read is
// written so that it reads back the same.

#include <algorithm>
#include <cstdlib>

#include "engine/core/types/describe.h"
#include "kit/base/kit_base.h"
#include "kit/base/text/serializator.h"

namespace dusk::kit {
namespace {

struct Crate : Object, ISerializable {
  void Serialize(Writer& writer) const override {
    writer.Write("name", name);
    writer.Write("inner", inner);
  }
  void Deserialize(const Reader& reader) override {
    reader.Read("name", name);
    reader.Read("inner", inner);
  }

  std::string name;
  Ref<Crate> inner;
};

void RegisterCrate(TypeRegistry& types) {
  types.Include(RegisterKitBaseTypes);
  types.Class<Crate, Object, ISerializable>("Fuzz.Crate").Marker(SerializeShort());
  SetLogToConsole(false);
}

template <class T>
std::string Rewritten(const TextEntry& entry) {
  T value;
  Reader::Unpack(entry, value);
  std::string text = "{";
  Writer(text).Write("value", value);
  return text + "}";
}

/// The first writing may round, so it is the second that must repeat.
template <class T>
void CheckPacker(const TextEntry& entry) {
  const std::string once = Rewritten<T>(entry);
  const std::string twice = Rewritten<T>(ParseKitText(once).childs.at(0));
  if (Rewritten<T>(ParseKitText(twice).childs.at(0)) != twice) std::abort();
}

template <class... T>
void CheckPackers(const TextEntry& entry, int& budget) {
  if (--budget < 0) return;
  (CheckPacker<T>(entry), ...);
  for (const TextEntry& child : entry.childs) CheckPackers<T...>(child, budget);
}

bool Same(const TextEntry& a, const TextEntry& b) {
  return a.key == b.key && a.value == b.value && a.at == b.at &&
         std::ranges::equal(a.childs, b.childs, [](const TextEntry& x, const TextEntry& y) { return Same(x, y); });
}

/// Every fault lies in the text, and the strict reading of the whole keeps its faults instead of logging them.
void CheckStrictly(std::string_view text) {
  std::vector<TextFault> faults;
  const TextEntry root = ParseKitText(text, faults);
  if (!Same(root, ParseKitText(text))) std::abort();
  for (const TextFault& fault : faults) {
    if (fault.at > text.size() || fault.text.empty()) std::abort();
  }
  const StrictReading strict;
  Reader(root).ReadSerializable();
  for (const StrictReading::Fault& fault : strict.Faults()) {
    if (fault.at != TextEntry::kNowhere && fault.at > text.size()) std::abort();
  }
}

void CheckEscaping(std::string_view text) {
  std::string written = "{";
  Writer(written).Write(text, text);
  if (Reader(written + "}").Read<std::string>(text) != text) std::abort();
}

}  // namespace
}  // namespace dusk::kit

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dusk;
  using namespace dusk::kit;
  Types().Include(RegisterCrate);
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  int entries = 4;
  CheckPackers<bool, uint8_t, int, int64_t, float, std::string, Side, Date, TimeSpan, IntRange, FloatRange, ColorRange,
               Vector2, Vector3, Quaternion, int2, Color, Gradient, Ref<QRandom>, Ref<Crate>>(ParseKitText(text),
                                                                                              entries);
  CheckStrictly(text);
  CheckEscaping(text);
  Guarded([&] { int2::Parse(text); });
  Object::FreeUnowned();
  return 0;
}

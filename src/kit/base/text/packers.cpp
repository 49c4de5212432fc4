/*
 * Converts single values to and from the leaf texts of the kit format, and gradients to and from
 * lists of such leaves. Every leaf type has an overload of Packed, Unpack and Mistaken, which
 * LeafPacker selects by the type of its value. PackValue writes what Packed returns; UnpackValue
 * calls Unpack, but in a strict reading it first rejects groups and whatever Mistaken objects to.
 * Without strictness, much malformed text becomes zero, sometimes with a log entry, though some
 * conversions throw in both modes.
 */
#include "kit/base/text/packers.h"

#include <algorithm>
#include <charconv>

#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "kit/base/util/log.h"
#include "kit/base/values/qmath.h"

namespace dusk::kit {
namespace {

std::invalid_argument BadText(std::string_view text, std::string_view wanted) {
  return std::invalid_argument(Format("The text \"{0}\" is not {1}", text, wanted));
}

/// For text that reads as zero all the same.
void LogBadText(std::string_view text, std::string_view wanted) { Log::Exception(BadText(text, wanted)); }

template <class T>
T Required(std::optional<T> number, std::string_view text, std::string_view wanted) {
  if (!number) throw BadText(text, wanted);
  return *number;
}

int ToInt(std::string_view text) { return Required(ParseInt(text), text, "an integer"); }
int64_t ToLong(std::string_view text) { return Required(ParseLong(text), text, "an integer"); }

// When ParseFloat gives nothing for 1e-60, the double is still below 1 in size and the result is
// 0. For 1e60 the double is too large, and for text that is no number the fallback of 1 fails the
// same test, so both throw.
float ToFloat(std::string_view text) {
  if (const auto number = ParseFloat(text)) return *number;
  if (std::abs(ParseDouble(text).value_or(1)) < 1) return 0;  // Too small for a float.
  throw BadText(text, "a number");
}

std::pair<std::string_view, std::string_view> CutAtLastX(std::string_view text) {
  // Only the last x separates: "1x2x3" is cut into "1x2" and "3", and the first half is left for
  // the number conversion to judge. Both halves are views into the given text.
  const size_t x = text.rfind('x');
  if (x == std::string_view::npos) throw BadText(text, "two numbers joined by x");
  return {text.substr(0, x), text.substr(x + 1)};
}

/// All zeros unless the text has exactly `N` parts.
template <size_t N>
std::array<float, N> ToParts(std::string_view text, char separator, float (*convert)(std::string_view)) {
  std::array<float, N> numbers{};
  // The count also protects the array, since transform writes one number per part and would run
  // past its end with more than N. With N = 3, "1x2" gives three zeros, but a part that cannot be
  // converted still throws.
  if (std::ranges::count(text, separator) == N - 1)
    std::ranges::transform(Split(text, separator), numbers.begin(), convert);
  return numbers;
}

// Maps 255 to 1 and 51 to 0.2. Nothing is clamped, so 510 gives 2.
float ToChannel(std::string_view text) { return static_cast<float>(ToInt(text)) / 255; }

template <class Range>
Range ToRange(std::string_view text) {
  // A range that cannot be parsed is logged and becomes a default one, so the caller's reading
  // goes on.
  try {
    return Range::Parse(text);
  } catch (const std::exception& error) {
    Log::Exception(error);
    return {};
  }
}

std::string Packed(bool value) { return value ? "1" : "0"; }
// The plus promotes the byte to an int, so that it is formatted as a number and not as a
// character: 255 becomes "FF" and 10 becomes "A".
std::string Packed(uint8_t value) { return Format("{0:X}", +value); }
std::string Packed(int32_t value) { return ToText(value); }
std::string Packed(int64_t value) { return ToText(value); }
std::string Packed(float value) { return ToText(value); }
std::string Packed(Date date) { return ToText(date.ticks); }
std::string Packed(TimeSpan span) { return ToText(span.ticks); }
std::string Packed(IntRange range) { return range.ToString(); }
std::string Packed(FloatRange range) { return range.ToString(); }
std::string Packed(Vector2 v) { return Format("{0}x{1}", v.x, v.y); }
std::string Packed(Vector3 v) { return Format("{0}x{1}x{2}", v.x, v.y, v.z); }
std::string Packed(Quaternion q) { return Format("{0}x{1}x{2}x{3}", q.x, q.y, q.z, q.w); }
// A null cell has a text of its own, and Unpack compares with kNullText before it looks for an x.
std::string Packed(int2 cell) { return cell.IsNull() ? cell.ToString() : Format("{0}x{1}", cell.X(), cell.Y()); }

std::string Packed(Color color) {
  color = color * 255;
  return Format("{0}.{1}.{2}.{3}", RoundToInt(color.r), RoundToInt(color.g), RoundToInt(color.b), RoundToInt(color.a));
}

std::string Packed(const ColorRange& range) { return Packed(range.start) + "." + Packed(range.end); }

std::string Packed(const Ref<QRandom>& random) {
  // The state is left out when it equals the seed: seed 7 with state 7 gives "7", with state 42 it
  // gives "7.42". The reference must hold a generator, as it is dereferenced here.
  return Format(random->GetSeed() == random->Last() ? "{0}" : "{0}.{1}", random->GetSeed(), random->Last());
}

// Only exactly "1" is true; other text, "true" included, reads as false.
void Unpack(std::string_view text, bool& value) { value = text == "1"; }
void Unpack(std::string_view text, int32_t& value) { value = ParseInt(text).value_or(0); }
void Unpack(std::string_view text, int64_t& value) { value = ParseLong(text).value_or(0); }
// Unlike the integers above, a malformed float throws even when the reading is not strict.
void Unpack(std::string_view text, float& value) { value = ToFloat(text); }
void Unpack(std::string_view text, TimeSpan& span) { Unpack(text, span.ticks); }
void Unpack(std::string_view text, Date& date) { Unpack(text, date.ticks); }
void Unpack(std::string_view text, IntRange& range) { range = ToRange<IntRange>(text); }
void Unpack(std::string_view text, FloatRange& range) { range = ToRange<FloatRange>(text); }

void Unpack(std::string_view text, uint8_t& value) {
  const std::string_view digits = Trim(text);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // The whole text must be used up: "1G" stops after the 1, and "100" does not fit a byte. A
  // prefix is not understood either, as "0xFF" stops at the x.
  if (error == std::errc() && end == digits.data() + digits.size()) return;
  LogBadText(text, "a hexadecimal byte");
  // Needed because from_chars has already stored the 1 of a text such as "1G".
  value = 0;
}

void Unpack(std::string_view text, Vector2& vector) {
  const auto [x, y] = CutAtLastX(text);
  vector = {ToFloat(x), ToFloat(y)};
}

void Unpack(std::string_view text, Vector3& vector) {
  const auto [x, y, z] = ToParts<3>(text, 'x', ToFloat);
  vector = {x, y, z};
}

void Unpack(std::string_view text, Quaternion& rotation) {
  const auto [x, y, z, w] = ToParts<4>(text, 'x', ToFloat);
  // The text has w last, but the constructor takes it first.
  rotation = {w, x, y, z};
}

void Unpack(std::string_view text, int2& cell) {
  // Set first, so the cell is null if a conversion below throws.
  cell = int2::Null;
  if (text == int2::kNullText) return;
  const auto [x, y] = CutAtLastX(text);
  cell = {ToInt(x), ToInt(y)};
}

void Unpack(std::string_view text, Color& color) {
  const auto [r, g, b, a] = ToParts<4>(text, '.', ToChannel);
  color = {r, g, b, a};
}

void Unpack(std::string_view text, ColorRange& range) {
  const auto c = ToParts<8>(text, '.', ToChannel);
  range = {{c[0], c[1], c[2], c[3]}, {c[4], c[5], c[6], c[7]}};
}

void Unpack(std::string_view text, Ref<QRandom>& random) {
  const auto parts = Split(text, '.');
  // With a single part, front and back are the same, so "7" restores seed 7 with state 7, matching
  // the short form of Packed. With more than two parts the reference is left as it was.
  if (parts.size() <= 2) random = New<QRandom>(ToLong(parts.front()), ToLong(parts.back()));
}

// What the text should have been, where a packer would read it as zero, or as nothing, without a word.

const char* Mistaken(std::string_view text, const bool&) { return text == "0" || text == "1" ? nullptr : "0 or 1"; }
// The second parameter is never read in these overloads; its type alone selects the check.
const char* Mistaken(std::string_view text, const int32_t&) { return ParseInt(text) ? nullptr : "an integer"; }
const char* Mistaken(std::string_view text, const int64_t&) { return ParseLong(text) ? nullptr : "an integer"; }
const char* Mistaken(std::string_view text, const Date&) { return Mistaken(text, int64_t()); }
const char* Mistaken(std::string_view text, const TimeSpan&) { return Mistaken(text, int64_t()); }
// Floats, and the pairs below, need no check, because their Unpack throws for bad text by itself.
const char* Mistaken(std::string_view, const float&) { return nullptr; }
const char* Mistaken(std::string_view, const Vector2&) { return nullptr; }
const char* Mistaken(std::string_view, const int2&) { return nullptr; }

const char* Mistaken(std::string_view text, const uint8_t&) {
  const std::string_view digits = Trim(text);
  uint8_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  return error == std::errc() && end == digits.data() + digits.size() ? nullptr : "a hexadecimal byte";
}

template <size_t N>
const char* PartsMistaken(std::string_view text, char separator, const char* wanted) {
  // Checks the number of parts only. A part that is no number makes Unpack throw afterwards.
  return std::ranges::count(text, separator) == N - 1 ? nullptr : wanted;
}
const char* Mistaken(std::string_view text, const Vector3&) {
  return PartsMistaken<3>(text, 'x', "three numbers joined by x");
}
const char* Mistaken(std::string_view text, const Quaternion&) {
  return PartsMistaken<4>(text, 'x', "four numbers joined by x");
}
const char* Mistaken(std::string_view text, const Color&) {
  return PartsMistaken<4>(text, '.', "four channels joined by dots");
}
const char* Mistaken(std::string_view text, const ColorRange&) {
  return PartsMistaken<8>(text, '.', "eight channels joined by dots");
}
const char* Mistaken(std::string_view text, const Ref<QRandom>&) {
  return Split(text, '.').size() <= 2 ? nullptr : "a seed, or a seed and a state joined by a dot";
}

template <class Range>
const char* RangeMistaken(std::string_view text) {
  try {
    // The parsed range is dropped; all that counts is whether parsing throws.
    Range::Parse(text);
    return nullptr;
  } catch (const std::exception&) {
    return "a range";
  }
}
const char* Mistaken(std::string_view text, const IntRange&) { return RangeMistaken<IntRange>(text); }
const char* Mistaken(std::string_view text, const FloatRange&) { return RangeMistaken<FloatRange>(text); }

template <class Key, class T>
std::vector<T> Column(const std::vector<Key>& keys, T Key::* field) {
  std::vector<T> column;
  for (const Key& key : keys) column.push_back(key.*field);
  return column;
}

template <class Key, class T>
std::vector<Key> ReadKeys(const Reader& reader, std::string_view time_key, std::string_view value_key) {
  const auto times = reader.ReadCollection<float>(time_key);
  const auto values = reader.ReadCollection<T>(value_key);
  std::vector<Key> keys;
  // Pairs the two lists by index up to the end of the shorter one, so three times and two values
  // give two keys. The braces fill a key in member order, which requires the value to come before
  // the time.
  for (size_t i = 0; i < std::min(times.size(), values.size()); ++i) keys.push_back({values[i], times[i]});
  // Stable, so that keys with equal times keep their stored order.
  std::ranges::stable_sort(keys, QMath::Less(), &Key::time);
  return keys;
}

}  // namespace

template <class T>
void LeafPacker<T>::PackValue(const T& value, Writer& writer) {
  writer.AddScreened(Packed(value));
}

template <class T>
T LeafPacker<T>::UnpackValue(const TextEntry& entry) {
  // Value-initialised, because Unpack may leave it alone: a generator text with three parts yields
  // an empty reference here.
  T value{};
  if (StrictReading::Current()) {
    // Comes before the text check, since a group under a key has an empty text and would otherwise
    // be reported as, say, a bad integer.
    RequireLeaf(entry);
    if (const char* wanted = Mistaken(entry.Text(), value)) throw BadText(entry.Text(), wanted);
  }
  Unpack(entry.Text(), value);
  return value;
}

void RequireLeaf(const TextEntry& entry) {
  // Outside a strict reading the children are ignored and the entry is read by its text alone.
  if (StrictReading::Current() && !entry.childs.empty()) {
    throw std::invalid_argument("a value belongs here, not a group");
  }
}

void FinishStrictly(const TextEntry& group, const std::type_info& type) {
  if (StrictReading* strict = StrictReading::Current()) {
    // A type that is not described has no name to show, so the message falls back to a general
    // one.
    const TypeInfo* described = Types().Find(type);
    strict->Finish(group, described ? std::string_view(described->Name()) : "this value");
  }
}

// The member templates are defined in this file, so other files can only link to the
// instantiations listed here. A new leaf type needs its three overloads above and a line in this
// list.
template struct LeafPacker<bool>;
template struct LeafPacker<uint8_t>;
template struct LeafPacker<int32_t>;
template struct LeafPacker<int64_t>;
template struct LeafPacker<float>;
template struct LeafPacker<Date>;
template struct LeafPacker<TimeSpan>;
template struct LeafPacker<Ref<QRandom>>;
template struct LeafPacker<IntRange>;
template struct LeafPacker<FloatRange>;
template struct LeafPacker<ColorRange>;
template struct LeafPacker<Vector2>;
template struct LeafPacker<Vector3>;
template struct LeafPacker<Quaternion>;
template struct LeafPacker<int2>;
template struct LeafPacker<Color>;

int EnumPacker::UnpackNumber(const TextEntry& entry) {
  // Checks that the text is an integer, not that an enumerator has this number.
  const auto number = ParseInt(entry.Text());
  if (!number && StrictReading::Current()) throw BadText(entry.Text(), "the number of an enumerator");
  if (!number) LogBadText(entry.Text(), "the number of an enumerator");
  return number.value_or(0);
}

void GradientPacker::Serialize(const Gradient& gradient, Writer& writer) {
  writer.Write("mode", gradient.mode);
  // Keys are split into parallel lists. Alpha 1 at time 0 and alpha 0.5 at time 1 become the times
  // 0, 1 and the values 1, 0.5, so both lists must keep the same order.
  writer.Write("alphaTime", Column(gradient.alpha_keys, &Gradient::AlphaKey::time));
  writer.Write("alphaValue", Column(gradient.alpha_keys, &Gradient::AlphaKey::alpha));
  writer.Write("colorTime", Column(gradient.color_keys, &Gradient::ColorKey::time));
  writer.Write("colorValue", Column(gradient.color_keys, &Gradient::ColorKey::color));
}

void GradientPacker::Deserialize(Gradient& gradient, const Reader& reader) {
  reader.Read("mode", gradient.mode);
  // Replaces the keys that the gradient had, and sorts them by time whatever order the text used.
  gradient.color_keys = ReadKeys<Gradient::ColorKey, Color>(reader, "colorTime", "colorValue");
  gradient.alpha_keys = ReadKeys<Gradient::AlphaKey, float>(reader, "alphaTime", "alphaValue");
}

}  // namespace dusk::kit

/*
 * Checks that reading can name, with line and column, the mistakes that ordinary reading logs or
 * passes over. Faults of form are put by ParseKitText into a list that the caller hands in; faults
 * of content are gathered by a StrictReading while a Reader goes through the tree. The cases carry
 * a caret where the fault belongs, which Marked turns into the expected place. The last test does
 * without a StrictReading and pins the ordinary behaviour.
 */
#include "kit/base/text/reading.h"

#include "engine/core/types/describe.h"
#include "kit/base/storage/storage.h"
#include "stored_examples.h"

namespace dusk::kit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Described without ISerializable, for the case in which a text names a class that cannot be read.
struct Plain : Object {};

struct Crate : Object, ISerializable {
  void Serialize(Writer&) const override {}
  // The registration below names no fields, so these reads are what tells a strict reading which
  // keys a Crate stores; an entry that is not asked for here becomes a fault.
  void Deserialize(const Reader& reader) override {
    reader.Read("count", count);
    reader.Read("open", open);
    reader.Read("colour", colour);
    reader.ReadCollection("sizes", sizes);
    reader.Read("lid", lid);
    reader.ReadCollection("stamps", stamps);
  }

  int count = 0;
  bool open = false;
  Color colour;
  std::vector<int> sizes;
  Ref<Tag> lid;
  std::vector<Stamp> stamps;
};

void RegisterCrates(TypeRegistry& types) {
  types.Include(RegisterExampleTypes);
  types.Class<Crate, Object, ISerializable>("Example.Crate");
  types.Class<Plain, Object>("Example.Plain");
}

class StrictKitText : public WorldTest {
 protected:
  StrictKitText() : WorldTest({RegisterCrates}) {}

  /// The faults of a text, as "line:column: text".
  static std::vector<std::string> Placed(std::string_view text, const auto& faults) {
    std::vector<std::string> placed;
    for (const auto& fault : faults) {
      const auto [line, column] = LineAndColumn(text, fault.at);
      placed.push_back(Format("{0}:{1}: {2}", line, column, fault.text));
    }
    return placed;
  }
  /// "^" marks where the fault is, and is left out of the text.
  static std::pair<std::string, std::string> Marked(std::string_view marked, std::string_view fault) {
    // The caret stands right before the faulty character, so its index is that of the fault once
    // it is taken out. That holds for one caret in a text, not for more.
    const std::string text = Replace(marked, "^", "");
    const auto [line, column] = LineAndColumn(text, marked.find('^'));
    return {text, Format("{0}:{1}: {2}", line, column, fault)};
  }
};

TEST_F(StrictKitText, TheParseNamesWhatItPassesOverAndBuildsTheSameTree) {
  const std::pair<const char*, const char*> cases[] = {
      {"A note.\n^{a: 1,\n b: {c: 2}", "this group is never closed"},
      {"{a: ^\"x}, b: 1}", "this quote is never closed"},
      {"{a: ^\"x,\n b: \"y\",\n c: \"z\"}", "this quote is never closed"},
      {"{a: {b: 1}^c: 2}", "a comma is missing before this"},
      {"{a: 1}\n\n  ^}", "there is text after the last group"},
      {"{a: 1} ^note", "there is text after the last group"},
      {"^no group at all", "it holds no group"},
  };
  for (const auto& [marked, fault] : cases) {
    const auto [text, expected] = Marked(marked, fault);
    std::vector<TextFault> faults;
    const TextEntry strict = ParseKitText(text, faults);
    // Further faults are let through, since a quote left open also swallows the brace that would
    // close the group.
    EXPECT_THAT(Placed(text, faults), testing::Contains(expected)) << marked;
    EXPECT_EQ(strict.ToString(), ParseKitText(text).ToString()) << marked;
  }
  std::vector<TextFault> none;
  ParseKitText("Before.\n{a: {b: \"}\"}, c: {1, 2},\n d: e}\n", none);
  EXPECT_THAT(none, ElementsAre());
  EXPECT_EQ(LineAndColumn("ab\n\xC3\xA9tat: 1", 6), std::make_pair(2, 3));
}

TEST_F(StrictKitText, ReadingRefusesWhatItWouldLogOrDropAtTheEntryAtFault) {
  const std::pair<const char*, const char*> cases[] = {
      {"^count: 3x", "The text \"3x\" is not an integer"},
      {"^open: true", "The text \"true\" is not 0 or 1"},
      {"^colour: 255.0.0", "The text \"255.0.0\" is not four channels joined by dots"},
      {"^count: {3}", "a value belongs here, not a group"},
      {"^sizes: 3", "a list belongs here, not the text \"3\""},
      {"sizes: {1, ^x, 3}", "The text \"x\" is not an integer"},
      {"^lid: {type: Example.Box}", "a Example.Box is not a Example.Tag"},
      {"^lid: {type: Nope}", "Uknown type for deserialization: Nope"},
      {"^lid: {id: 1}", "'type' parameter is empty or doesn't exist"},
      {"^lid: {type: Example.Plain}", "Example.Plain is not described as an ISerializable"},
      {"lid: {type: Tag, id: 1, ^colour: 2}", "Example.Tag does not store \"colour\""},
      {"stamps: {{type: Stamp, value: 1}, {type: Stamp, ^extra: 2}}", "Example.Box+Stamp does not store \"extra\""},
      {"^colur: 1.2.3.4", "Example.Crate does not store \"colur\""},
      {"count: 1, ^count: 2", "\"count\" comes twice, and only the first is read"},
      {"count: 1, ^loose", "Example.Crate stores nothing without a key"},
  };
  for (const auto& [marked, fault] : cases) {
    // The opening is put on before the place is worked out, so a fault at the start of the first
    // field is expected at column 23.
    const auto [text, expected] = Marked(std::string("{type: Example.Crate, ") + marked + "}", fault);
    const TextEntry root = ParseKitText(text);
    const StrictReading strict;
    Reader(root).ReadSerializable();
    // Asks for exactly one fault, so the same mistake may not be reported twice.
    EXPECT_THAT(Placed(text, strict.Faults()), ElementsAre(expected)) << marked;
  }
}

TEST_F(StrictKitText, SoundTextReadsWholeAsWithoutIt) {
  const std::string text =
      "{type: Example.Crate, count: 2, open: 1, colour: 1.2.3.4, sizes: {1, 2}, lid: {type: Tag, id: 4},\n"
      " stamps: {{type: Stamp, value: 5}}, empty: }";
  const TextEntry root = ParseKitText(text);
  const StrictReading strict;
  const Ref<Crate> crate = Reader(root).ReadSerializable<Crate>();
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->count, 2);
  EXPECT_TRUE(crate->open);
  EXPECT_THAT(crate->sizes, ElementsAre(1, 2));
  EXPECT_EQ(crate->lid->id, 4);
  ASSERT_EQ(crate->stamps.size(), 1U);
  EXPECT_EQ(crate->stamps[0].value, 5);
  EXPECT_THAT(Placed(text, strict.Faults()), ElementsAre("2:37: Example.Crate does not store \"empty\""));
}

TEST_F(StrictKitText, WithoutItBadTextIsReadAsBeforeAndLoggedUnderTheFileBeingRead) {
  const TextEntry root = ParseKitText("{type: Example.Crate, count: 3x, lid: {type: Nope}, extra: 1}");
  const TextSource named("Match3/Crates.qs");
  const Ref<Crate> crate = Reader(root).ReadSerializable<Crate>();
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->count, 0);
  // The count 3x turns into 0 and the key extra is dropped without a word; the unknown type alone
  // is logged, under the name that TextSource gives.
  EXPECT_EQ(TakeErrors(), "Match3/Crates.qs: Uknown type for deserialization: Nope\n");
}

}  // namespace
}  // namespace dusk::kit

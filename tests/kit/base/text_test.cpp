/*
 * Pins the text form in which the kit stores objects, in both directions: the exact bytes that are
 * written, what the parser makes of broken text, how a class is found by its name, and the form of
 * the single value kinds. Parsed trees are compared through Outline, which flattens them into one
 * line. What reading or writing logs is fetched with TakeErrors, so a test can tell a silent
 * fallback from a reported one.
 */
#include <map>
#include <ranges>

#include "engine/core/ordered_map.h"
#include "engine/core/text.h"
#include "stored_examples.h"

namespace dusk::kit {
namespace {

using Serializator::FromTextData;
using Serializator::ToTextData;
using testing::ElementsAre;
using testing::HasSubstr;

using KitText = KitTest;

/// The children of a group as `key=value`, `value` and `key=[...]`, joined with "|".
std::string Outline(const TextEntry& group) {
  std::vector<std::string> children;
  for (const TextEntry& child : group.childs) {
    // A group without children is printed as its empty text, so b:{ } and b: both come out as b=
    // here.
    const std::string content = child.childs.empty() ? std::string(child.Text()) : "[" + Outline(child) + "]";
    children.push_back(child.key ? *child.key + "=" + content : content);
  }
  return Join(children, "|");
}

TEST_F(KitText, AnObjectIsWrittenByteForByteAndReadBack) {
  const auto box = New<Box>();
  box->count = 3;
  box->name = "He said \"hi\"";
  box->items = {1, 2};
  box->inner = New<Tag>(7);
  const std::string text = ToTextData(box);

  EXPECT_EQ(text,
            " {\n"
            "\t\"type\":\"Example.Box\",\n"
            "\t\"count\":\"3\",\n"
            "\t\"name\":\"He said \\\"hi\\\"\",\n"
            "\t\"items\":{\n"
            "\t\t\"1\",\n"
            "\t\t\"2\"\n"
            "\t},\n"
            "\t\"inner\":{\n"
            "\t\t\"type\":\"Example.Tag\",\n"
            "\t\t\"id\":\"7\"\n"
            "\t},\n"
            "\t\"none\":\n"
            "}");
  EXPECT_EQ(Outline(ParseKitText(text)),
            "type=Example.Box|count=3|name=He said \"hi\"|items=[1|2]|inner=[type=Example.Tag|id=7]|none=");
  EXPECT_EQ(ToTextData(FromTextData<Box>(text)), text);

  const Ref<Box> copy = Clone(box);
  copy->inner.As<Tag>()->id = 8;
  EXPECT_EQ(ToTextData(*box), text);
  // Replacing works because 7 occurs in the text once, as the id of the inner tag. The line above
  // shows that the copy has an inner tag of its own.
  EXPECT_EQ(ToTextData(copy), Replace(text, "7", "8"));
  EXPECT_TRUE(Clone(Ref<Box>()).IsEmpty());
  EXPECT_THROW(ToTextData(Ref<Box>()), std::invalid_argument);
}

TEST_F(KitText, TheParserTakesAnyText) {
  // The first group is read and the text around it passed over. In a text that breaks off, an
  // entry with a key is lost unless something ends it, so {a:1,b:2 keeps a alone, while the closed
  // group in {a:1,{c:2} stays. The é case shows that a whole character, not one byte, is skipped
  // where a comma is missing.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"no group", ""},
      {"junk \" {a:1} {b:2}", "a=1"},
      {"{a:1,b:{c:2}}", "a=1|b=[c=2]"},
      {"{ a: 1 ,,\n , b:\t\" 2 \" }", "a=1|b= 2 "},
      {R"({"v":"x,y}","k:":"{"})", "v=x,y}|k:={"},
      {"{1,{2,3},:,a:,b:{ }}", "1|[2|3]|=|a=|b="},
      {"{a:b:c}", "a=b:c"},
      {R"({a:x\,y\\,b:\q})", "a=x,y\\|b=q"},
      {R"({\":\"})", "\"=\""},
      {"{a:{1} b:2}", "a=[1]|b=2"},
      {"{a:{1}éb:2}", "a=[1]|b=2"},
      {"{a:1,b:2", "a=1"},
      {"{a:1,b:{c:2,d:{", "a=1"},
      {"{a:1,b:{c:2}", "a=1"},
      {"{a:1,{c:2}", "a=1|[c=2]"},
      {"{a:1,b:\\", "a=1"},
      {"{a:1,b:x\\", "a=1"},
  };
  for (const auto& [text, outline] : cases) EXPECT_EQ(Outline(ParseKitText(text)), outline) << text;
  EXPECT_EQ(ParseKitText("{a:1}").ToString(), "<null>: <null> (+1)");
}

TEST_F(KitText, EveryTextSurvivesAsKeyAndAsValue) {
  for (const std::string text : {"C:\\", "\\\"", "\"", "\"\"", " a ", "\\\\n", "{,:}", "雪\n"}) {
    const OrderedMap<std::string, std::string> written = {{text, text}, {"after", "1"}};
    OrderedMap<std::string, std::string> read;
    Reader(ToTextData(std::map<std::string, decltype(read)>{{"map", written}})).ReadDictionary("map", read);
    EXPECT_EQ(read, written) << text;
  }
}

TEST_F(KitText, MissingAndEmptyEntriesReadAsZero) {
  const Reader reader(R"({"n":"1","n":"2","empty":"","group":{ },"list":{"1",:,"3"}})");
  int number = 5;
  EXPECT_EQ(reader.Read<int>("n"), 1);
  // Keys are matched by case, and a missing one still overwrites the target, which goes from 5 to
  // 0.
  EXPECT_FALSE(reader.Read("N", number));
  EXPECT_EQ(number, 0);
  // A group is not a number, but the key is there, so Read reports true.
  EXPECT_TRUE(reader.Read("group", number));

  Ref<Tag> tag = New<Tag>();
  EXPECT_TRUE(reader.Read("empty", tag));
  EXPECT_TRUE(tag.IsEmpty());
  EXPECT_EQ(reader.Read<Color>("absent"), Color::Clear());
  EXPECT_EQ(reader.Read<Quaternion>("empty").w, 0);
  EXPECT_EQ(reader.Read<std::optional<int>>("empty"), std::nullopt);
  // The lone colon keeps its place in the list and is read as 0.
  EXPECT_THAT(reader.ReadCollection<int>("list"), ElementsAre(1, 0, 3));
  EXPECT_THAT(reader.ReadCollection<int>("n"), ElementsAre());
  EXPECT_EQ(FromTextData<Tag>("{type:Tag}")->id, 0);
}

TEST_F(KitText, ListsTakeAnyRangeAndMarkMissingItems) {
  EXPECT_EQ(ToTextData(std::vector<std::optional<int>>{1, {}}), " {\n\t\"1\",\n\t:\n}");
  EXPECT_EQ(ToTextData(std::vector<bool>()), " {\n\t\n}");

  std::string text;
  // A filter view has no size and cannot be walked while const, so Write has to take the range as
  // it comes.
  Writer(text).Write("odd", std::views::iota(1, 4) | std::views::filter([](int n) { return n % 2; }));
  EXPECT_EQ(text, " \"odd\":{\n\t\"1\",\n\t\"3\"\n}");
}

TEST_F(KitText, ClassesAreFoundByFullNameOrByTheirMarkers) {
  EXPECT_TRUE(FromTextData<Tag>("{type:Tag}"));
  EXPECT_THAT(ToTextData(FromTextData<PriceTag>("{type:price}")), HasSubstr("\"Example.PriceTag\""));

  // Box has no marker and PriceTag goes by price, so their bare class names are unknown.
  const std::pair<const char*, const char*> failures[] = {
      {"{type:Box}", "Uknown type for deserialization: Box"},
      {"{type:PriceTag}", "Uknown type for deserialization: PriceTag"},
      {"{id:1}", "'type' parameter is empty or doesn't exist"},
      {"{type:,id:1}", "'type' parameter is empty or doesn't exist"},
      {"{type:Quenor.Utilities.QRandom}", "is not described as an ISerializable"},
      {"{type:Quenor.Serialization.ISerializable}", "cannot be made"},
  };
  for (const auto& [text, error] : failures) {
    EXPECT_TRUE(FromTextData<Object>(text).IsEmpty()) << text;
    EXPECT_THAT(TakeErrors(), HasSubstr(error));
  }
  EXPECT_TRUE(FromTextData<Tag>("nothing").IsEmpty());
  EXPECT_THROW(FromTextData<Box>("{type:Tag}"), std::invalid_argument);

  const auto target = New<Tag>();
  FromTextData(*target, "");
  EXPECT_EQ(target->id, 10);
  // Reading into an object that exists does not look at the type, and the empty text above leaves
  // the object at its 10.
  FromTextData(*target, "{type:Other,id:4}");
  EXPECT_EQ(target->id, 4);
}

TEST_F(KitText, AListSkipsWhatCannotBeReadAndSetsUpTheRestFirst) {
  const Reader reader("{tags:{{type:Tag,id:1},{type:Gone},{type:Example.Box},{type:Tag,id:4}}}");
  EXPECT_EQ(reader.ReadCollection<Ref<Tag>>("tags").size(), 2);
  EXPECT_THAT(TakeErrors(), testing::AllOf(HasSubstr("Gone"), testing::Not(HasSubstr("Box"))));

  std::vector<int> before;
  // The callback runs on a new tag before its fields are read and so sees the default 10. The Box
  // does not get that far and is now logged as a cast issue, which the reading without a callback
  // kept quiet about.
  const auto tags = reader.ReadCollection<Ref<Tag>>("tags", [&](Tag& tag) { before.push_back(tag.id); });
  EXPECT_THAT(before, ElementsAre(10, 10));
  EXPECT_EQ(tags.at(1)->id, 4);
  EXPECT_THAT(TakeErrors(), HasSubstr("Cast Issue:\nExample.Tag\nExample.Box"));

  EXPECT_TRUE(FromTextData<Tag>("{type:Tag}", [](Tag&) { throw std::runtime_error("refused"); }).IsEmpty());
  EXPECT_THAT(TakeErrors(), HasSubstr("refused"));
}

TEST_F(KitText, ARecordIsStoredLikeAnObject) {
  EXPECT_EQ(ToTextData(Stamp{5}), " {\n\t\"type\":\"Example.Box+Stamp\",\n\t\"value\":\"5\"\n}");
  const Reader reader("{good:{type:Stamp,value:5},bad:{type:Tag,value:5}}");
  EXPECT_EQ(reader.Read<Stamp>("good").value, 5);
  EXPECT_EQ(reader.Read<Stamp>("bad").value, 0);
  EXPECT_THAT(TakeErrors(), HasSubstr("Example.Tag is not"));
}

TEST_F(KitText, NestingIsBoundedBothWays) {
  const int depth = 100'000;
  // Groups beyond the depth limit are passed over together with their closing braces, so the
  // parser is back at the right level when it comes to the last entry.
  EXPECT_EQ(Reader("{" + std::string(depth, '{') + std::string(depth, '}') + "after:1}").Read<int>("after"), 1);
  EXPECT_THAT(TakeErrors(), HasSubstr("nested deeper"));

  const auto loop = New<Box>();
  loop->inner = loop->none = loop;
  EXPECT_TRUE(Clone(loop)->inner.IsEmpty());
  EXPECT_THAT(TakeErrors(), HasSubstr("holds itself"));
  loop->inner = loop->none = nullptr;

  auto chain = New<Box>();
  // The right side of an assignment is evaluated first, so chain already names the new box when
  // its inner is set to the old one. Each pass thus wraps the chain in one more box, up to twice
  // the depth that is allowed.
  for (int i = 0; i < 2 * kMaxTextDepth; ++i) chain->inner = std::exchange(chain, New<Box>());
  const std::string text = ToTextData(chain);
  EXPECT_THAT(TakeErrors(), HasSubstr("nested deeper"));
  EXPECT_TRUE(FromTextData<Box>(text));
}

class Packers : public KitTest {
 protected:
  // Writes the value, then reads the form back and writes it again. Comparing texts and not values
  // suits types that lose precision, such as a colour channel of 0.5, which is stored as 128.
  template <class T>
  void ExpectForm(T value, std::string_view text) {
    EXPECT_EQ(ToTextData(value), Format(" \"{0}\"", text));
    EXPECT_EQ(ToTextData(Reader(Format("{{k:\"{0}\"}}", text)).Read<T>("k")), ToTextData(value));
  }

  // Silent means that Read returns true and logs nothing, logged that it returns true with an
  // error, and failed that it returns false with an error.
  enum Outcome { kSilent, kLogged, kFailed };
  template <class T>
  void ExpectRead(std::string_view text, T expected, Outcome outcome = kSilent) {
    SCOPED_TRACE(text);
    T value;
    EXPECT_EQ(Reader(Format("{{k:\"{0}\"}}", text)).Read("k", value), outcome != kFailed);
    EXPECT_TRUE(value == expected);
    EXPECT_EQ(TakeErrors().empty(), outcome == kSilent);
  }
};

TEST_F(Packers, EachValueHasItsFixedForm) {
  ExpectForm(true, "1");
  ExpectForm(false, "0");
  ExpectForm<uint8_t>(7, "7");
  ExpectForm<uint8_t>(171, "AB");
  ExpectForm(-12, "-12");
  ExpectForm<int64_t>(-5'000'000'000, "-5000000000");
  ExpectForm(0.1f, "0.1");
  ExpectForm(1.0f / 3, "0.3333333");
  ExpectForm(0.00001f, "1E-05");
  // Floats keep seven significant digits and take an exponent when they are very large or very
  // small.
  ExpectForm(12345678.0f, "1.234568E+07");
  ExpectForm(Side::TopLeft, "32");
  ExpectForm(Date{638'000'000'000'000'000}, "638000000000000000");
  ExpectForm(TimeSpan{-10}, "-10");
  // The ends are put in order, so the larger one may be given first.
  ExpectForm(IntRange(5, -3), "(-3;5)");
  ExpectForm(FloatRange(-1e-5f, 2e10f), "(-1E-05;2E+10)");
  ExpectForm(FloatRange(0.5f, kInfinity), "(0.5;Infinity)");
  ExpectForm(Vector2(1.5f, -2), "1.5x-2");
  ExpectForm(Vector3(1, 2, 3), "1x2x3");
  ExpectForm(Quaternion(4, 1, 2, 3), "1x2x3x4");
  ExpectForm(int2(3, -2), "3x-2");
  ExpectForm(int2::Null, "null");
  ExpectForm(Color{1, 0.5f, 0, 1}, "255.128.0.255");
  ExpectForm(ColorRange{Color::White(), Color::Black()}, "255.255.255.255.0.0.0.255");
  ExpectForm(New<QRandom>(42), "42");
  ExpectForm(New<QRandom>(42, 705894), "42.705894");
}

TEST_F(Packers, BadTextIsSilentLoggedOrFailsByKind) {
  ExpectRead("true", false);
  ExpectRead<uint8_t>("ab", 171);
  // Bytes are read as hexadecimal, where 100 is 256, one more than fits.
  ExpectRead<uint8_t>("100", 0, kLogged);
  ExpectRead("12x", 0);
  ExpectRead("3000000000", 0);
  ExpectRead("12x", 0.0f, kFailed);
  ExpectRead("1E-60", 0.0f);
  ExpectRead("Top", Side::Null, kLogged);
  ExpectRead("soon", Date());
  ExpectRead("(7x2)", IntRange(2, 7));
  ExpectRead("(a;b)", IntRange(), kLogged);
  ExpectRead("(x) (.5,1)", FloatRange(0.5f, 1));
  ExpectRead("1x2x3", Vector2(), kFailed);
  // Too few parts give the default in silence, while the one too many above fails.
  ExpectRead("1x2", Vector3());
  ExpectRead("1x2xz", Vector3(), kFailed);
  ExpectRead("0x0x0", Quaternion(0, 0, 0, 0));
  ExpectRead("3", int2(), kFailed);
  ExpectRead("255.0.0", Color::Clear());
  ExpectRead("a.1", Ref<QRandom>(), kFailed);

  const Reader reader("{zero:0,three:1.2.3}");
  EXPECT_EQ(ToTextData(reader.Read<Ref<QRandom>>("zero")), " \"1.0\"");
  EXPECT_TRUE(reader.Read<Ref<QRandom>>("three").IsEmpty());
}

TEST_F(Packers, AGradientPairsItsListsByPosition) {
  // Times and values are matched by index and the longer list is cut: the third colour time has no
  // value and the second alpha value no time, so both are gone when the gradient is written again.
  const auto gradient = Reader(
                            "{g:{mode:1,colorTime:{0,0.5,1},colorValue:{255.0.0.255,0.0.255.255},"
                            "alphaTime:{1},alphaValue:{0.25,1}}}")
                            .Read<Gradient>("g");
  EXPECT_EQ(Outline(ParseKitText(ToTextData(gradient))),
            "mode=1|alphaTime=[1]|alphaValue=[0.25]|colorTime=[0|0.5]|colorValue=[255.0.0.255|0.0.255.255]");
}

}  // namespace
}  // namespace dusk::kit

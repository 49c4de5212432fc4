/*
 * Checks how C++ classes appear to Lua scripts and how values cross between the two.
 * RegisterGadget describes Gadget, Crowd, Part and several enumerations to the type registry, and
 * the Binding fixture gives its world that description. The tests then run short scripts and
 * compare their results, or the exact words of their errors. Others watch object counts, heap size
 * and allocations, call from two threads, close the interpreter from inside a call, and try the
 * loaders and the Lua libraries lpeg and pb.
 */
#include <latch>
#include <thread>
#include <tuple>

#include "engine/core/text.h"
#include "engine/core/types/describe.h"
#include "support/allocations.h"
#include "support/shell.h"
#include "support/world_test.h"

namespace dusk {
namespace {

using testing::HasSubstr;

// Registered under full names that end alike: one Level here and one in Gadget, and a Tone in each
// of two namespaces. They show which type, if any, a short name such as Native.Level stands for.
enum class QualityLevel { High = 4 };
enum class QualityTone { Bright = 2 };
enum class PaintTone { Dark = 1 };

// A script may leave a field out, as Count({count = 10}) does with level.
struct Part {
  int count = 1;
  QualityLevel level = QualityLevel::High;
};

struct Gadget : Object {
  enum class Mode { Off = 0, On = 4 };
  enum class Marks { Red = 1, Blue = 4 };
  enum class Shade { Dark = 1 };
  enum class Level { Low = 1 };

  Gadget() = default;
  explicit Gadget(int size) : size(size) {}
  // Ends the object while references to it remain, which is how the tests get a destroyed Gadget
  // that a script can still name.
  void Kill() { MarkEnded(); }

  int size = 0;
  // Shown to scripts twice, as edgeSize from 0 to 64 and as rate above 0, so the limits belong to
  // the property and not to the field. The table in levels is likewise shown as levels and as
  // path.
  float edge = 0;
  Table levels;
  Vector3 place;
  Event<int> on_done;
  // A Lua function kept here or in on_done may itself hold the gadget, which makes a cycle through
  // both languages.
  Callback<int(int)> filter;
  Ref<Gadget> inner;
  std::vector<Ref<Gadget>> parts;
  Mode mode = Mode::Off;
  Marks marks = Marks::Red;
};

/// More methods of one shape than a process gives functions of their own to.
struct Crowd : Object {};
// Must stay larger than the number of functions set aside for one shape. Otherwise Later would
// have a function of its own, and the check of its upvalue below would fail.
constexpr int kCrowdSize = 2100;

void RegisterGadget(TypeRegistry& types) {
  auto crowd = types.Class<Crowd>("Test.Tools.Crowd").Constructor<>();
  crowd.Method("First", [](Crowd&, int value) { return value + 1; });
  for (int i = 0; i < kCrowdSize; ++i) crowd.Method(Format("Same{0}", i), [](Crowd&, int value) { return value; });
  crowd.Method("Apart", [](Crowd&, int a, int b) { return a - b; });
  // It has the shape of First, but comes after First and the 2100 Same methods, so no function is
  // left for it. The order of these registrations is what the test relies on.
  crowd.Method("Later", [](Crowd&, int value) { return value + 2; });

  // Within limits the property declared just before it, and Argument names and limits a parameter
  // of the method just before it, counted from 0, so these calls must stay next to each other. A
  // named parameter appears by name in refusals, as in "size must be at least 1"; others appear as
  // "argument 1". Declaring a name again, as with Kind or Pick, adds another form of it.
  types.Class<Gadget>("Test.Tools.Gadget")
      .Constructor<>()
      .Constructor<int>()
      .Property("Size", &Gadget::size)
      .Property("Place", &Gadget::place)
      .Property("edgeSize", &Gadget::edge)
      .Within(Domain::Range(0, 64))
      .Property("levels", &Gadget::levels)
      .Within(Domain::Where(
          [](const Value& value) { return value.If<Table>()->Length() < 2 ? "must hold two levels at least" : ""; }))
      .Property("rate", &Gadget::edge)
      .Within(Domain::Above(0))
      .Property("path", &Gadget::levels)
      .Within(Domain::ListOfAtMost(2))
      .Method("Resize", [](Gadget& self, int size, std::optional<float>) { self.size = size; })
      .Argument(0, "size", Domain::AtLeast(1))
      .Argument(1, "scale", Domain::Range(0.5, 2).And([](const Value&) { return ""; }))
      .Method("Count", [](Gadget&, Part part) { return part.count; })
      .Method("Sum",
              [](Gadget&, const Table& values) {
                // Goes through the entries once and keeps nothing of the table, as the
                // ReadsTablesOnce declared after it says.
                int sum = 0;
                for (const auto& entry : values.Entries()) sum += entry.value.As<int>();
                return sum;
              })
      .ReadsTablesOnce()
      .Static("Total", [](Part part) { return part.count; })
      .Static("Far", [](Unbounded most) { return most.value; })
      .Static("Near", [](float most) { return most; })
      .Property("OnDone", &Gadget::on_done)
      .Property("Filter", &Gadget::filter)
      .Method("Kill", &Gadget::Kill)
      .Method("Finish", [](Gadget& self, int value) { self.on_done(self.filter(value)); })
      .Method("Self", [](Gadget& self) { return &self; })
      .Method("SizeOf", [](Gadget&, const Ref<Gadget>& other) { return other->size; })
      .Method("InnerPlus", [](Gadget& self, int more) { return self.inner->size + more; })
      .Property("Inner", &Gadget::inner)
      .Property("parts", &Gadget::parts)
      .Static("Sizes", [](const std::map<std::string, std::vector<Ref<Gadget>>>& named,
                          std::optional<Ref<Gadget>> first) { return named.size() + (first ? 1U : 0U); })
      .Property(
          "InnerSize", [](const Gadget& self) { return self.inner->size; },
          [](Gadget& self, const Ref<Gadget>& other) { self.inner = other, self.size = other->size; })
      .Static("Kind", [](int) { return std::string("integer"); })
      .Static("Kind", [](const std::string&) { return std::string("text"); })
      .Static("Kind", [](Vector2, std::optional<bool>) { return std::string("vector"); })
      .Static("Divide", [](int a) { return std::pair(a / 2, a % 2); })
      .Static("Twice", [](std::vector<std::string> items) { return std::map<std::string, int>{{items.at(0), 2}}; })
      .Property("Mode", &Gadget::mode)
      .Property("marks", &Gadget::marks)
      .Method("SetMode", [](Gadget& self, Gadget::Mode mode) { self.mode = mode; })
      .Static("Pick", [](Gadget::Mode, std::optional<int>) { return 2; })
      .Static("Pick", [](Gadget::Mode) { return 1; })
      .Static("Modes", [](const std::vector<Gadget::Mode>& modes) { return modes.size(); })
      // A pair of forms, one of an enumeration and one of a number, declared in both orders.
      .Static("Fit", [](Gadget::Mode) { return "mode"; })
      .Static("Fit", [](int) { return "number"; })
      .Static("FitBack", [](int) { return "number"; })
      .Static("FitBack", [](Gadget::Mode) { return "mode"; })
      .Static("FitWith", [](Gadget::Mode, std::optional<float>) { return "mode"; })
      .Static("FitWith", [](double, std::optional<float>) { return "number"; })
      // The number's form has a parameter more, which may be left out.
      .Static("FitLonger", [](Gadget::Mode) { return "mode"; })
      .Static("FitLonger", [](int, std::optional<int>) { return "number"; })
      .Static("Quality", [](float quality) { return quality; })
      .Argument(0, "quality", Domain::Above(0));
  // The limit on count holds wherever a Part enters, so a table given to Count with count = 11 is
  // refused before the method runs.
  types.Record<Part>("Test.Tools.Part")
      .Field("count", &Part::count)
      .Within(Domain::AtMost(10))
      .Field("level", &Part::level);
  // The plus sign marks nesting: scripts reach this type as Gadget.Mode.
  types.Enum<Gadget::Mode>("Test.Tools.Gadget+Mode", {{"Off", Gadget::Mode::Off}, {"On", Gadget::Mode::On}});
  // Nested in a class that scripts do not see.
  types.Enum<Gadget::Shade>("Test.Tools.Palette+Shade", {{"Dark", Gadget::Shade::Dark}});
  // A second full name for the same type; scripts must find the very same table under both.
  types.Alias<Gadget::Mode>("Test.Toys.Mode");
  // A short name that two types share: the one nested in a class gives way, and two that are not are both left out.
  types.Enum<Gadget::Level>("Test.Tools.Gadget+Level", {{"Low", Gadget::Level::Low}});
  types.Enum<QualityLevel>("Test.Quality.Level", {{"High", QualityLevel::High}});
  types.Enum<PaintTone>("Test.Paint.Tone", {{"Dark", PaintTone::Dark}});
  types.Enum<QualityTone>("Test.Quality.Tone", {{"Bright", QualityTone::Bright}});
  // For flags, combinations count as values too: with bits 1 and 4 these are 0, 1, 4 and 5.
  types.Flags<Gadget::Marks>("Test.Tools.Gadget+Marks", {{"Red", Gadget::Marks::Red}, {"Blue", Gadget::Marks::Blue}});
}

class Binding : public WorldTest {
 protected:
  Binding() : WorldTest({RegisterGadget}) {}
};

TEST_F(Binding, ShowsClassesAsDesigned) {
  // An object keeps one identity in Lua, so Self returns the same value under rawequal. Finish(4)
  // passes 4 through the filter and hands 8 to the listener, which removes itself while it is
  // being called, so Finish(5) is not heard. Both calls run in a coroutine, so the callbacks must
  // work from a Lua thread other than the main one.
  Lua(R"(
    local Gadget = Native.Test.Tools.Gadget
    assert(Gadget == Native.Gadget and Gadget.Mode.On == 4 and Native.Nothing == nil)
    assert(Native.Test.Tools.Palette.Shade == Native.Shade and Native.Shade.Dark == 1)
    assert(Native.Test.Tools.Palette.Hue == nil and not pcall(function() return Native.Test.Tools.Gadget.Shade end))
    assert(Native.Test.Toys.Mode == Gadget.Mode and Native.Test.Toys.Mode.On == 4)
    assert(Native.Level == Native.Test.Quality.Level and Gadget.Level.Low == 1 and Native.Tone == nil)
    local gadget = Gadget(3)
    assert(gadget.Size == 3 and rawequal(gadget, gadget:Self()) and gadget:GetType() == Gadget)
    local other = Gadget(5)
    assert(other:Self() == other and other.Size == 5 and gadget.Size == 3 and other.Self == gadget.Self)
    assert(getmetatable(gadget) == "Gadget" and tostring(other):find("^Gadget: %d+$"))
    gadget.Place = {x = 1, z = 2}
    assert(gadget.Place.x == 1 and gadget.Place.y == 0 and gadget.Place.z == 2)
    assert(Gadget.Kind(1) == "integer" and Gadget.Kind("1") == "text" and Gadget.Kind({x = 1}) == "vector")
    local half, rest = Gadget.Divide(7)
    assert(half == 3 and rest == 1 and Gadget.Twice({"a\0b"})["a\0b"] == 2)

    local heard = {}
    local function listen(value) heard[#heard + 1] = value; gadget.OnDone:Remove(listen) end
    gadget.OnDone:Add(listen)
    gadget.Filter = function(value) return value * 2 end
    coroutine.wrap(function() gadget:Finish(4); gadget:Finish(5) end)()
    assert(#heard == 1 and heard[1] == 8))");
}

TEST_F(Binding, ErrorsNameTheClassAndTheMember) {
  // Both are globals because each case below runs as a script of its own and has to find them.
  Lua("live, dead = Native.Gadget(), Native.Gadget(); dead:Kill(); assert(dead.IsDestroyed)");
  // The complaints are only parts of the messages. Those that begin with "test:1:" also check that
  // the error points at the script's line, not just at the member. In the case of the stack
  // overflow the filter calls Finish, which calls the filter again. The list whose __len claims
  // 2^40 entries must be refused for its length, although it holds nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"live:Finish('x')", "test:1: Gadget.Finish: argument 1 must be an integer, got the text \"x\""},
      {"live.Size = 2^40", "Gadget.Size: Size must be an integer from"},
      {"live.Finish(1)", "Gadget.Finish: the object before the colon must be a Gadget, got the number 1"},
      // A method of one overload is called straight only with as many arguments as it takes.
      {"live:Finish(1, 2)", "Gadget.Finish: its arguments must number at most 1, got 2"},
      {"live:Finish()", "Gadget.Finish: argument 1 must be an integer, got nil"},
      {"live.Finish(io.stdout, 1)", "Gadget.Finish: the object before the colon must be a Gadget, got"},
      {"return dead.Size", "Gadget.Size: the object must be a live Gadget, got a destroyed Gadget"},
      {"live.Colour = 1", "Gadget has no property Colour"},
      {"return live.Colour", "test:1: Gadget has no member Colour"},
      {"return Native.Gadget.Colour", "test:1: Gadget has no member Colour"},
      {"return live[1]", "Gadget has no member 1"},
      {"return dead.__index", "Gadget has no member __index"},
      {"return live.__gc", "Gadget has no member __gc"},
      {"return Native.Gadget.Size", "Gadget has no member Size"},
      {"Native.SceneObject.Fnd('Fire')", "test:1: SceneObject has no member Fnd"},
      {"Native.SceneObject('Camp'):Fnd('Fire')", "test:1: SceneObject has no member Fnd"},
      {"live.OnDone = print", "Gadget.OnDone: it can only be read"},
      {"Native.Gadget.Kind(true)", "Gadget.Kind: argument 1 must be an integer, a text or a vector, got true"},
      {"Native.Gadget.Twice({})", "Gadget.Twice: "},
      {"live.Filter = function() live:Finish(1) end; live:Finish(1)", "stack overflow"},
      {"Native.Gadget.Twice(setmetatable({}, {__len = function() return 1 << 40 end}))", "the list is too long"},
      {"require('os.missing')", "module 'os.missing' not found"},
  };
  for (const auto& [source, complaint] : cases) EXPECT_THAT(LuaError(source), HasSubstr(complaint));
}

TEST_F(Binding, DomainsRefuseInTheSameWordsWhereverAValueEnters) {
  // Values on the limits are taken: 64 for edgeSize, 10 for count, 0.5 for scale. Far takes an
  // Unbounded, so 1e300, which no float can hold, becomes infinity there, while a plain float
  // parameter refuses such a number.
  Lua(R"(
    live = Native.Gadget()
    live.edgeSize = 64; live.levels = {1, 2}; live:Resize(4096); live:Resize(2, 0.5)
    assert(live.edgeSize == 64 and live.Size == 2 and live:Count({count = 10}) == 10)
    assert(Native.Gadget.Far(math.huge) == math.huge and Native.Gadget.Far(1e300) == math.huge)
    live.rate = 1e-9; live.path = {1, 2})");
  // A case that ends in a line break pins down the whole number: "got 2.1" followed by the break
  // cannot match 2.0999999 or 2.10001. 5e-324 is more than 0 as a double but turns into 0 as a
  // float, so it must be judged after the conversion as well as before.
  const std::pair<const char*, const char*> cases[] = {
      {"live.edgeSize = -20", "Gadget.edgeSize: edgeSize must lie from 0 to 64, got -20"},
      {"live.edgeSize = 64.5", "edgeSize must lie from 0 to 64, got 64.5"},
      {"live.levels = {1}", "Gadget.levels: levels must hold two levels at least"},
      {"live.rate = 0", "Gadget.rate: rate must be more than 0, got 0"},
      {"live.path = {1, 2, 3}", "Gadget.path: path must hold at most 2 entries, got 3"},
      {"live:Resize(0)", "Gadget.Resize: size must be at least 1, got 0"},
      {"live:Resize(1, 1 / 0)", "Gadget.Resize: scale must be a finite number, got the number Infinity"},
      {"live:Resize(1, 3)", "scale must lie from 0.5 to 2, got 3"},
      // The value as given, not as the float that the member would have been handed.
      {"live:Resize(1, 2.1)", "scale must lie from 0.5 to 2, got 2.1\n"},
      // An integer with all its digits, which a double would round.
      {"live.edgeSize = math.mininteger", "edgeSize must lie from 0 to 64, got -9223372036854775808\n"},
      {"live:Resize(1, math.maxinteger)", "scale must lie from 0.5 to 2, got 9223372036854775807\n"},
      {"live:Count({count = 11})", "count must be at most 10, got 11"},
      // A number that the domain takes but whose float it does not is refused, and shown as given.
      {"live.rate = 5e-324", "Gadget.rate: rate must be more than 0, got 5E-324\n"},
      {"Native.Gadget.Quality(5e-324)", "Gadget.Quality: quality must be more than 0, got 5E-324\n"},
  };
  for (const auto& [source, complaint] : cases) EXPECT_THAT(LuaError(source), HasSubstr(complaint));
  EXPECT_NO_THROW(TypeOf<Gadget>().CheckField("edgeSize", 0));
  EXPECT_THROW(TypeOf<Gadget>().CheckField("edgeSize", 65), BadValue);
  // The field is called edge in C++ but was registered as edgeSize and rate, so the name edge is
  // unknown and refused like a bad value.
  EXPECT_THROW(TypeOf<Gadget>().CheckField("edge", 1), BadValue);
}

// Conversions, overload choice, records and the object before the colon word their refusals as the domains do: the
// class and the member, the parameter, what it may hold, and the value given.
TEST_F(Binding, EveryRefusalNamesTheMemberTheParameterWhatItMayHoldAndTheValue) {
  // First shows that live objects are taken, alone, in a list, in a map and as an optional: Sizes
  // gives 1 for the one name and 1 for the optional, so 2. Inner has to end as nil, since the last
  // cases need a live gadget whose inner reference is empty.
  Lua("live, dead = Native.Gadget(), Native.Gadget(); dead:Kill(); live.Inner = live; live.Inner = nil; "
      "live.parts = {live}; assert(#live.parts == 1 and Native.Gadget.Sizes({a = {live}}, live) == 2); "
      "live.parts = {}");
  // The path to the value is spelt out with the script's own keys, counted from 1 in lists:
  // parts.3, or argument 1.b.2 for the second item under b. With overloads, Kind() lists what the
  // first argument could be, while Kind({x = 'a'}) has already settled on the vector and complains
  // about x alone. 1e39 is finite but beyond the range of a float.
  const std::pair<const char*, const char*> cases[] = {
      {"live.Size = 'x'", "Gadget.Size: Size must be an integer, got the text \"x\""},
      {"live.Size = 1e300", "Gadget.Size: Size must be an integer, got the number 1E+300"},
      {"live.Size = 2^40", "Gadget.Size: Size must be an integer from -2147483648 to 2147483647, got the number "},
      {"live.Place = {x = 0 / 0}", "Gadget.Place: Place.x must be a finite number, got the number NaN"},
      {"live:Finish(0.5)", "Gadget.Finish: argument 1 must be an integer, got the number 0.5"},
      // A number is shown as given, with every digit that tells it from its neighbours.
      {"live:Finish(30.999999999999993)", "argument 1 must be an integer, got the number 30.999999999999993"},
      {"live.edgeSize = -1.0000000000000002", "edgeSize must lie from 0 to 64, got -1.0000000000000002"},
      {"live:Resize('big')", "Gadget.Resize: size must be an integer, got the text \"big\""},
      {"live:Resize(1, 1e39)", "Gadget.Resize: scale must be a number from"},
      {"Native.Gadget.Near(-math.huge)", "Gadget.Near: argument 1 must be a finite number, got the number -Infinity"},
      {"Native.Gadget.Near(0 / 0)", "Gadget.Near: argument 1 must be a finite number, got the number NaN"},
      {"Native.Gadget.Near(1e39)", "Gadget.Near: argument 1 must be a number from"},
      {"Native.Gadget.Far(0 / 0)", "Gadget.Far: argument 1 must be a number, got the number NaN"},
      {"Native.Gadget.Kind()", "Gadget.Kind: argument 1 must be an integer, a text or a vector, got nil"},
      {"Native.Gadget.Kind({x = 'a'})", "Gadget.Kind: argument 1.x must be a number, got the text \"a\""},
      {"Native.Gadget.Kind(1, true, 3)", "Gadget.Kind: its arguments must number at most 2, got 3"},
      {"Native.Gadget.Kind({x = 1}, 1)", "Gadget.Kind: argument 2 must be true or false, got the number 1"},
      {"live:Count({count = 'x'})", "Gadget.Count: argument 1.count must be an integer, got the text \"x\""},
      {"live:Count({count = 11})", "Gadget.Count: argument 1.count must be at most 10, got 11"},
      {"live:Count(1)", "Gadget.Count: argument 1 must be a table, got the number 1"},
      {"Native.Gadget.Twice({a = 'b'})", "Gadget.Twice: argument 1 must be a list, got a table"},
      {"Native.Gadget.Twice({1})", "Gadget.Twice: argument 1.1 must be a text, got the number 1"},
      {"dead:Kill()", "Gadget.Kill: the object must be a live Gadget, got a destroyed Gadget"},
      // An empty reference that escapes a member: the argument or value given that was empty, or else the object's.
      {"live:SizeOf(nil)", "Gadget.SizeOf: argument 1 must be a live object, got nil"},
      // An ended object given for a reference is refused before the member can use it as if it were live.
      {"return live:SizeOf(dead)", "Gadget.SizeOf: argument 1 must be a live object, got a destroyed Gadget"},
      {"live.InnerSize = dead", "Gadget.InnerSize: InnerSize must be a live object, got a destroyed Gadget"},
      {"live.InnerSize = nil", "Gadget.InnerSize: InnerSize must be a live object, got nil"},
      {"live.Inner = dead", "Gadget.Inner: Inner must be a live object, got a destroyed Gadget"},
      // The same for one held in a list, a map or an optional, named by its keys.
      {"live.parts = {live, live, dead}", "Gadget.parts: parts.3 must be a live object, got a destroyed Gadget"},
      {"Native.Gadget.Sizes({a = {live}, b = {live, dead}})",
       "Gadget.Sizes: argument 1.b.2 must be a live object, got a destroyed Gadget"},
      {"Native.Gadget.Sizes({}, dead)", "Gadget.Sizes: argument 2 must be a live object, got a destroyed Gadget"},
      {"return live.InnerSize", "Gadget.InnerSize: the object must hold every part that the member uses, got one with"},
      {"return live:InnerPlus(1)", "Gadget.InnerPlus: the object must hold every part that the member uses"},
  };
  for (const auto& [source, complaint] : cases) EXPECT_THAT(LuaError(source), HasSubstr(complaint)) << source;
}

// By number or by name, as a property, an argument, a record's field or a list's item: an enumeration takes its own
// values, and one of flags any combination of its bits.
TEST_F(Binding, AnEnumerationTakesOnlyItsOwnValuesWhereverOneEnters) {
  // 4.0 is taken as the integer 4, and names work in place of numbers. The loop over marks ends
  // with 'Blue', so 4 remains. SetMode(0) comes last for Mode, which the check after the refusals
  // depends on.
  Lua(R"(
    live = Native.Gadget()
    live.Mode = 4; assert(live.Mode == 4); live.Mode = 'Off'; assert(live.Mode == 0); live.Mode = 4.0
    live:SetMode(0); assert(live.Mode == 0)
    assert(Native.Gadget.Modes({0, 'On', 4}) == 3 and live:Count({count = 1, level = 4}) == 1)
    for _, marks in ipairs({0, 1, 4, 5, 'Blue'}) do live.marks = marks end
    assert(live.marks == 4)
    -- A name, which only the conversion reads, chooses among overloads as a number does.
    assert(Native.Gadget.Pick(4) == 1 and Native.Gadget.Pick('On') == 1 and Native.Gadget.Pick('On', 3) == 2))");
  const std::string mode = "must be one of the values of a Mode (0 and 4), got ";
  // The line break at the end keeps a shorter number from matching a longer one. 2^31 and 2^53 do
  // not fit the 32 bits of an int and must be refused as they were given, not cut down first. For
  // marks, 2 and 8 are bits that no flag has, and -1 has bits set beyond 1 and 4.
  const std::pair<std::string, std::string> cases[] = {
      {"live.Mode = -1", "Gadget.Mode: Mode " + mode + "-1\n"},
      {"live.Mode = 1", "Gadget.Mode: Mode " + mode + "1\n"},
      {"live.Mode = 3", "Gadget.Mode: Mode " + mode + "3\n"},
      {"live.Mode = 5", "Gadget.Mode: Mode " + mode + "5\n"},
      {"live.Mode = 2^31", "Gadget.Mode: Mode " + mode + "2147483648\n"},
      {"live.Mode = 2^53", "Gadget.Mode: Mode " + mode + "9007199254740992\n"},
      {"live.Mode = math.mininteger", "Gadget.Mode: Mode " + mode + "-9223372036854775808\n"},
      {"live.Mode = 1e300", "Gadget.Mode: Mode " + mode + "1E+300\n"},
      {"live.Mode = 0 / 0", "Gadget.Mode: Mode " + mode + "NaN\n"},
      {"live.Mode = 4.5", "Gadget.Mode: Mode " + mode + "4.5\n"},
      {"live.Mode = 'on'", "Gadget.Mode: Mode " + mode + "the text \"on\"\n"},
      {"live.Mode = true", "Gadget.Mode: Mode " + mode + "true\n"},
      {"live:SetMode(8)", "Gadget.SetMode: argument 1 " + mode + "8\n"},
      {"Native.Gadget.Modes({0, 'On', 2})", "Gadget.Modes: argument 1.3 " + mode + "2\n"},
      {"live:Count({level = 3})", "Gadget.Count: argument 1.level must be one of the values of a Level (4), got 3\n"},
      {"live.marks = 2", "Gadget.marks: marks must be one of the combinations of a Marks's bits (1 and 4), got 2\n"},
      {"live.marks = 8", "Gadget.marks: marks must be one of the combinations of a Marks's bits (1 and 4), got 8\n"},
      {"live.marks = -1", "Gadget.marks: marks must be one of the combinations of a Marks's bits (1 and 4), got -1\n"},
  };
  for (const auto& [source, complaint] : cases) EXPECT_THAT(LuaError(source), HasSubstr(complaint)) << source;
  // None of the refused assignments may have changed the member: it still holds the 0 from
  // SetMode.
  EXPECT_EQ(Lua("return live.Mode").As<int>(), 0) << "a refused value was kept";
  EXPECT_EQ(Value(4).As<Gadget::Mode>(), Gadget::Mode::On);
  // A reader in C++ meets the same rule, but there is no member to name, so the text begins with
  // "expected".
  try {
    Value(2).As<Gadget::Mode>();
    ADD_FAILURE() << "a C++ reader took 2 for a Mode";
  } catch (const BadValue& error) {
    EXPECT_STREQ(error.what(), "expected one of the values of a Mode (0 and 4), got 2");
  }
  // The packer's check of a field judges it as setting it would.
  const TypeInfo& gadget = TypeOf<Gadget>();
  EXPECT_NO_THROW(gadget.CheckField("Mode", Value("On")));
  EXPECT_NO_THROW(gadget.CheckField("marks", Value(5)));
  for (const auto& [field, value, complaint] : {
           // Spelling out the tuple once fixes the type of the list, so the entries after it can
           // be plain braces.
           std::tuple{"Mode", Value(1), "Mode must be one of the values of a Mode (0 and 4), got 1"},
           {"Mode", Value("on"), "Mode must be one of the values of a Mode (0 and 4), got the text \"on\""},
           {"marks", Value(2), "marks must be one of the combinations of a Marks's bits (1 and 4), got 2"},
       }) {
    try {
      gadget.CheckField(field, value);
      ADD_FAILURE() << field << " took " << ToText(value);
    } catch (const BadValue& error) {
      EXPECT_STREQ(error.what(), complaint);
    }
  }
}

// A name goes to the form of an enumeration and a number to the form of a number, even one that is a value of the
// enumeration, whichever form is declared first.
TEST_F(Binding, ANumberGoesToTheFormOfANumberAndANameToTheFormOfAnEnumeration) {
  // Fit and FitBack declare the two forms in opposite orders, so a choice made by order of
  // declaration would fail one of them. The numbers 4 and 0 are also values of Mode and must still
  // go to the number's form.
  for (const std::string fit : {"Fit", "FitBack", "FitWith", "FitLonger"}) {
    for (const auto& [given, form] : {std::pair{"4", "number"},
                                      {"0", "number"},
                                      {"5", "number"},
                                      {"4.0", "number"},
                                      {"'On'", "mode"},
                                      {"'Off'", "mode"},
                                      {"4, 1.5", "number"},
                                      {"'On', 1.5", "mode"}}) {
      // Only FitWith takes a second argument in both of its forms, so the cases with a comma are
      // left to it.
      if (fit != "FitWith" && std::string_view(given).find(',') != std::string_view::npos) continue;
      EXPECT_EQ(Lua(Format("return Native.Gadget.{0}({1})", fit, given)).As<std::string>(), form) << fit << given;
    }
  }
  // Names are matched with their case, so 'on' is no value of Mode, and as a text it is no number
  // either.
  EXPECT_THAT(LuaError("Native.Gadget.Fit('on')"), HasSubstr("Gadget.Fit: argument 1 must be"));
}

TEST_F(Binding, EndingAnObjectBreaksItsCyclesThroughLua) {
  // Asked for before the count is taken, so that whatever a first call may bring into being
  // belongs to the baseline.
  Scripts();
  const size_t objects = Object::LiveCount();
  // The gadget holds two Lua functions, and each of them holds the gadget. Finish calls the filter
  // and then the event, whose listener kills the gadget while its own event is still being raised.
  // Ending it must drop both functions, or the count below would stay one too high.
  Lua("local g = Native.Gadget(); g.Filter = function() return g.Size end; g.OnDone:Add(function() g:Kill() end); "
      "g:Finish(1)");
  Scripts().CollectGarbage();
  Frames();
  EXPECT_EQ(Object::LiveCount(), objects);
}

TEST_F(Binding, WhatScriptsLetGoOfIsFreedOnBothSides) {
  Scripts();
  const size_t objects = Object::LiveCount();
  const auto round = [&] {
    // Comparing Size and Self for each gadget also shows that one made after others were freed is
    // not taken for an older one.
    Lua("for i = 1, 1000 do local g = Native.Gadget(i); assert(g.Size == i and g:Self() == g) end");
    Scripts().CollectGarbage();
    Frames();
  };
  // The first round grows the tables that find an object's box; they keep their size.
  round();
  const size_t bytes = Scripts().BytesInUse();
  round();
  round();
  EXPECT_EQ(Object::LiveCount(), objects);
  // The two later rounds make 2000 gadgets, so 4096 bytes of slack is about two bytes for each.
  // Anything left behind per object would exceed it.
  EXPECT_LT(Scripts().BytesInUse(), bytes + 4096);
}

TEST_F(Binding, AFrameStepsTheCollectorOnlyOnceTheHeapHasGrown) {
  // Garbage that only a collection would notice, in a heap that then holds still: frames that make nothing leave it.
  Lua("kept = {} for i = 1, 2000 do kept[i] = {i} end; dropped = setmetatable({}, {__mode = 'k'}); dropped[{}] = true");
  // The table has weak keys and its one key is held nowhere else, so the entry disappears once a
  // collection has run. That makes it a sign of collection that does not depend on heap sizes.
  const auto collected = [&] { return Lua("return next(dropped) == nil").As<bool>(); };
  // Nothing is allocated between these ticks, so however many there are, the collector must not be
  // moved on far enough to drop the key.
  for (int i = 0; i < 5000; ++i) Scripts().Tick();
  EXPECT_FALSE(collected());
  // A heap that grows is collected as before.
  for (int i = 0; i < 5000 && !collected(); ++i) {
    // Each round makes 65 tables and lets go of them, so the heap grows until the ticks start to
    // collect. The loop ends as soon as the key is gone, and 5000 rounds is the limit.
    Lua("local made = {} for i = 1, 64 do made[i] = {i} end");
    Scripts().Tick();
  }
  EXPECT_TRUE(collected());
}

TEST_F(Binding, HeldTablesAreLiveOrderedAndHonourMetatables) {
  const Table proxy = Lua(R"(
    data = {[10] = 1, b = 2, [2] = 3, a = 4}
    return setmetatable({}, {__index = data, __pairs = function() return next, data, nil end}))")
                          .As<Table>();
  // The proxy itself is empty: its entries come from __pairs. They are given with numbers first in
  // rising order and then texts in theirs, whatever order Lua's own next would use.
  std::string keys;
  for (const auto& entry : proxy.Entries()) keys += ToText(entry.key) + " ";
  EXPECT_EQ(keys, "2 10 a b ");
  // Changed after the C++ side took hold of the table, so reading 9 shows that Table refers to the
  // script's table and is not a copy.
  Lua("data.a = 9");
  EXPECT_EQ(proxy.Get<int>("a"), 9);

  // A proxy's iterator may give keys that are the same number, 1 and 1.0 or 0 and -0.0: those stay as they came.
  const Table ties = Lua(R"(
    local keys = {1, 1.0, 0, -0.0}
    return setmetatable({}, {__pairs = function()
      local i = 0
      return function() i = i + 1; if i <= 40 then return keys[i % 4 + 1], i end end
    end}))")
                         .As<Table>();
  // The iterator gives the values 1 to 40. The keys for 1, 2, 3, 4 are 1.0, 0, -0.0 and 1, and so
  // on in turn.
  std::vector<int> came;
  for (const auto& entry : ties.Entries()) came.push_back(entry.value.As<int>());
  std::vector<int> expected;
  // The zeros come first: 2, 3, 6, 7 and so on, then the ones: 1, 4, 5, 8. Within each group the
  // values must keep rising, which only a sort that leaves equal keys in place can promise.
  for (const bool zero : {true, false}) {
    for (int i = 1; i <= 40; ++i) {
      if ((i % 4 >= 2) == zero) expected.push_back(i);
    }
  }
  EXPECT_EQ(came, expected);
  // A table held beyond the interpreter's end must answer nil instead of reaching into a closed
  // Lua state.
  Scripts().Dispose();
  EXPECT_TRUE(proxy.Get("a").IsNil());
}

// Scripts hand over small records in every frame, and now and then a long list: each is read into one block of
// exactly its size, neither grown as it fills nor larger than it needs.
TEST_F(Binding, AScriptsTableIsReadIntoOneBlockOfItsSize) {
  std::optional<int64_t> small;
  for (const int size : {1, 3, 9, 40}) {
    // The keys 7, 14, 21 do not form a list from 1, so Lua's length operator does not tell how
    // many entries there are.
    const Table table =
        Lua("local t = {} for i = 1, " + std::to_string(size) + " do t[i * 7] = i end return t").As<Table>();
    std::vector<TableEntry> entries;
    const int64_t allocations = AllocationsDuring([&] { entries = table.Entries(); });
    ASSERT_EQ(entries.size(), static_cast<size_t>(size));
    // Equal capacity and size rule out a block that grew by steps, which would usually end up
    // larger than needed.
    EXPECT_EQ(entries.capacity(), entries.size()) << size;
    // Reading a number allocates nothing: what a size allocates is the same for every size.
    if (!small) small = allocations;
    EXPECT_EQ(allocations, *small) << size;
  }
}

// A vector, a colour or a record that a script sets or passes in every frame is read from its table where it lies:
// nothing is held for it. A member that keeps what it is given, and a table with a metatable, still hold the table.
TEST_F(Binding, ATableReadIntoAVectorOrARecordIsLentForTheCallWithoutAllocating) {
  const Function set = Lua(R"(
    gadget = Native.Gadget()
    place, part, values = {x = 1, y = 2, z = 3}, {count = 4}, {a = 1, c = 2, b = 3}
    return function(times)
      local counted = 0
      for _ = 1, times do
        gadget.Place = place
        counted = counted + gadget:Count(part) + gadget:Sum(values) + Native.Gadget.Total(part)
      end
      return counted
    end)")
                           .As<Function>();
  set(1);  // the first call finds its members
  // One round adds 4 from Count, 6 from Sum and 4 from Total, so 14, and fifty rounds give 700.
  const int64_t once = AllocationsDuring([&] { EXPECT_EQ(set(1).As<int>(), 14); });
  const int64_t often = AllocationsDuring([&] { EXPECT_EQ(set(50).As<int>(), 700); });
  // A member that asks for a table's entries is given them in one block, which is all that it costs.
  EXPECT_EQ(often - once, 49);
  EXPECT_EQ(Lua("return gadget.Place.z").As<double>(), 3);

  // What the member keeps is the script's own table, live, and a proxy is read through its metatable.
  Lua(R"(
    levels = {1, 2}
    gadget.levels = levels
    levels[3] = 9
    gadget.Place = setmetatable({}, {__index = {x = 5, y = 6, z = 7}})
    assert(gadget:Count(setmetatable({}, {__index = {count = 8}})) == 8))");
  // The third entry was added after the assignment, so finding it proves that the member kept the
  // table itself.
  EXPECT_EQ(Lua("return gadget.levels[3]").As<int>(), 9);
  EXPECT_EQ(Lua("return gadget.Place.y").As<double>(), 6);
}

TEST_F(Binding, CallbacksGoInertAndClosingFromInsideIsDeferred) {
  const Function count = Lua("calls = 0; return function() calls = calls + 1; return calls end").As<Function>();
  // Disposes of the interpreter while a script of that interpreter is calling. From then on a held
  // function returns nil without running.
  Scripts().Globals().Set("close", ToValue(Action([&] {
                            Scripts().Dispose();
                            EXPECT_TRUE(count().IsNil());
                          })));
  EXPECT_EQ(count(), Value(1));
  // The script must still finish after close returns: calls is 1, because the call inside close
  // did nothing, and the text adds 100. Only afterwards is the interpreter really closed, and it
  // refuses new scripts.
  EXPECT_EQ(Lua("close(); return calls + #string.rep('x', 100)"), Value(101));
  EXPECT_THROW(Scripts().DoString("return 1"), ScriptError);
}

TEST_F(Binding, AFinaliserThatComesAfterItsObjectsFindsThemDestroyed) {
  // Lua runs finalisers in the reverse of the order in which objects were marked for them. The
  // wrapper gets its metatable before its gadget is made, so the gadget goes first and the
  // wrapper's finaliser meets a destroyed one. The work is done in a function of its own so that
  // no local keeps the wrapper reachable when the collection runs.
  Lua(R"(
    local kill, complaint, read = Native.Gadget().Kill
    local function abandon()
      local wrapper = setmetatable({}, {__gc = function(self)
        complaint = select(2, pcall(kill, self.gadget))
        read = select(2, pcall(function() return self.gadget.Size end))
      end})
      wrapper.gadget = Native.Gadget()
      wrapper.gadget:Self()
    end
    abandon()
    collectgarbage()
    assert(complaint:find("Gadget.Kill: the object must be a live Gadget"), complaint)
    assert(read:find("Gadget.Size: the object must be a live Gadget"), read))");
}

TEST_F(Binding, AnObjectsLookupHandedAnotherValueStillFindsItsMembers) {
  // debug.getmetatable gets past the text that getmetatable gives for a gadget. The lookup is then
  // called by hand with 5, nil and true where Lua would pass a table. It still finds Size as 3, so
  // it must not rely on its first argument to know the object.
  Lua(R"(
    local gadget = Native.Gadget(3)
    local lookup = debug.getmetatable(debug.getmetatable(gadget).__index).__index
    assert(lookup(5, "Size") == 3 and lookup(nil, "Kill") == gadget.Kill and lookup(true, "Self")(gadget) == gadget))");
}

TEST_F(Binding, MethodsBeyondTheFunctionsOfTheirOwnStillCallTheirOwn) {
  // The Same methods are numbered from 0, so the loop in the script runs to crowd_size - 1. Each
  // is called with a number of its own, three times its index.
  Scripts().Globals().Set("crowd_size", kCrowdSize);
  Lua(R"(
    local crowd = Native.Crowd()
    -- The first has a function of its own, the last are past them: closures that hold their method.
    assert(debug.getupvalue(crowd.First, 1) == nil and debug.getupvalue(crowd.Later, 1) ~= nil)
    assert(crowd:First(1) == 2 and crowd:Apart(5, 3) == 2 and crowd:Later(1) == 3)
    for i = 0, crowd_size - 1 do assert(crowd["Same" .. i](crowd, i * 3) == i * 3, i) end
    local ok, complaint = pcall(crowd.Later, crowd, 1, 2)
    assert(not ok and complaint:find("Crowd.Later: its arguments must number at most 1, got 2", 1, true), complaint)
    assert(select(2, pcall(crowd.Apart, crowd, 1)):find("Crowd.Apart: argument 2 must be"))
    assert(select(2, pcall(crowd.Later, 5, 1)):find("Crowd.Later: the object before the colon must be a Crowd"))
  )");
}

// Interpreters on other threads push the same classes, each taking its methods' functions as it first shows them.
TEST_F(Binding, InterpretersOnTwoThreadsCallTheirObjectsMethods) {
  // Each thread gets its own interpreter and its own objects, so what the two share is only what
  // the process keeps about their classes.
  struct Side {
    Ref<Interpreter> scripts = New<Interpreter>();
    Ref<Gadget> gadget;
    Ref<Crowd> crowd = New<Crowd>();
    Value sum;
  };
  std::vector<Side> sides;
  for (int size : {3, 5}) {
    sides.push_back({.gadget = New<Gadget>(size)});
    // Their classes are learnt here, so that the threads only call; learning on two threads is object_test's.
    Types().Of(*sides.back().gadget), Types().Of(*sides.back().crowd);
  }
  // Holds both threads until the second has arrived, so that they show the classes for the first
  // time at nearly the same moment.
  std::latch start(static_cast<ptrdiff_t>(sides.size()));
  {
    // The jthreads join when this block ends, so each sum has been written, and no thread still
    // uses an interpreter, before they are disposed of below.
    std::vector<std::jthread> threads;
    for (Side& side : sides) {
      threads.emplace_back([&] {
        start.arrive_and_wait();
        // Their classes are first shown here, on this thread.
        side.scripts->Globals().Set("gadget", side.gadget);
        side.scripts->Globals().Set("crowd", side.crowd);
        side.sum = side.scripts->DoString(R"(
          local sum = 0
          for i = 1, 200 do sum = sum + gadget:SizeOf(gadget) + crowd:Later(i) end
          return sum)");
      });
    }
  }
  for (Side& side : sides) side.scripts->Dispose();
  // SizeOf gives the size 200 times, and Later gives i + 2 for i from 1 to 200, which makes 20100
  // + 400. The sums are 21100 here and 21500 for the gadget of size 5.
  EXPECT_EQ(sides[0].sum, Value(200 * 3 + 20100 + 400));
  EXPECT_EQ(sides[1].sum, Value(200 * 5 + 20100 + 400));
}

// The fixture fails the test when an object outlives the world.
TEST_F(Binding, WhatFinalisersMakeWhileTheWorldClosesGoesWithIt) {
  const auto gadget = New<Gadget>();
  // The filter is a C++ function that owns another gadget, so a finaliser that reads Filter takes
  // hold of something that keeps an object alive.
  gadget->filter = [held = New<Gadget>()](int) { return held->size; };
  Scripts().Globals().Set("gadget", gadget);
  // Being a global, the table stays reachable until the interpreter closes, so its finaliser runs
  // only then. It makes a new scene object and fetches a callback at that late moment, and both
  // must still be let go of.
  Lua("last = setmetatable({}, {__gc = function() return Native.SceneObject('late'), gadget.Filter end})");
}

TEST_F(Binding, LoadersAreAskedInOrder) {
  using Chunk = std::optional<Interpreter::Chunk>;
  // Leaves every name but "a" to the next loader. The second one would answer "a" with a script
  // that fails, so getting 1 proves that the first is asked first.
  Scripts().AddLoader(
      [](const std::string& name) { return name == "a" ? Chunk({"return 1", "a.lua"}) : std::nullopt; });
  // An exception thrown by a loader must reach the script as an error with its text, and the name
  // given with the chunk must appear in errors from inside it.
  Scripts().AddLoader([](const std::string& name) -> Chunk {
    if (name == "c") throw std::runtime_error("refused");
    return {{"error('inside')", "b.lua"}};
  });
  EXPECT_EQ(Scripts().Require("a"), Value(1));
  EXPECT_THAT(LuaError("require('b')"), HasSubstr("b.lua:1: inside"));
  EXPECT_THAT(LuaError("require('c')"), HasSubstr("refused"));
  // Found without the loaders, since the second would have given its failing script for this name
  // too.
  Lua(R"(local lpeg = require("lpeg"); assert(lpeg.C(lpeg.R("09")^1):match("42x") == "42"); assert(not pcall(lpeg.R, "abc")))");
}

TEST_F(Binding, ProtocolBuffersAgreeWithProtoc) {
  // The schema mixes the kinds of field that are easily confused: zigzag and plain integers, bytes
  // with a zero in them, a message inside itself, a map, an enumeration and a repeated float.
  WriteFile(Folder() / "m.proto", R"(syntax = "proto3"; package game;
    enum Kind { NONE = 0; ELF = 2; }
    message Item { sint32 id = 1; Item inner = 2; }
    message Bag { int64 gold = 1; uint64 mask = 2; bytes blob = 3; repeated Item items = 4; map<string, int32> tally = 5;
                  Kind kind = 6; repeated float weights = 7; bool open = 8; })");
  const std::string protoc = Format("cd '{0}' && protoc m.proto ", Folder().Path());
  const std::string theirs =
      RunCommand(protoc + "--encode=game.Bag", R"(gold: -9007199254740993 mask: 18446744073709551615
    blob: "\000\377" items { id: -1 inner { id: 2 } } items {} tally { key: "a" value: 1 } tally { key: "b" value: 2 }
    kind: ELF weights: 0.5)");
  // Given this option, protoc writes the compiled schema, which is the form that pb.load takes. It
  // goes to the standard output, so it can be handed on without a file.
  Scripts().Globals().Set("schema", RunCommand(protoc + "-o /dev/stdout"));
  Scripts().Globals().Set("theirs", theirs);
  // gold is one beyond 2^53 in size, so it would be rounded if it passed through a double. mask
  // has all 64 bits set and appears as -1, since Lua's integers are signed. The second item is
  // empty: its id reads as 0 while its inner message stays nil. open was never sent and reads as
  // false.
  const Value ours = Lua(R"(
    pb = require("pb"); pb.load(schema)
    local bag = pb.decode("game.Bag", theirs)
    assert(bag.gold == -9007199254740993 and bag.mask == -1 and bag.blob == "\0\255" and bag.open == false)
    assert(bag.items[1].inner.id == 2 and bag.items[2].id == 0 and bag.items[2].inner == nil)
    assert(bag.tally.b == 2 and bag.kind == "ELF" and bag.weights[1] == 0.5)
    assert(pb.enum("game.Kind", "ELF") == 2 and pb.enum("game.Kind", 2) == "ELF" and pb.enum("game.Kind", 9) == nil)
    return pb.encode("game.Bag", bag))");
  // Both encodings are compared as protoc's text and not byte by byte, because one message can be
  // encoded in several ways, with map entries in any order.
  EXPECT_EQ(RunCommand(protoc + "--decode=game.Bag", ours.As<std::string>()),
            RunCommand(protoc + "--decode=game.Bag", theirs));
  // Cutting off the last byte leaves the final field incomplete, which must raise an error and not
  // give half a message.
  EXPECT_THAT(LuaError("pb.decode('game.Bag', theirs:sub(1, -2))"), HasSubstr("no whole game.Bag"));
  EXPECT_THAT(LuaError("pb.encode('game.Bag', {items = {{id = 'x'}}})"), HasSubstr("items: id: expected an integer"));
  // The table contains itself, so encoding would never end by itself; a limit on depth has to stop
  // it.
  EXPECT_THAT(LuaError("local a = {}; a.inner = a; pb.encode('game.Item', a)"), HasSubstr("nested too deeply"));
}

}  // namespace
}  // namespace dusk

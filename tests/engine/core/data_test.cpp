/*
 * Tests the basic data helpers: text formatting and parsing, rounding, rotations and curves, JSON,
 * file names, leftover draft files, and codecs. Most tests compare a call with a value worked out
 * by hand or with a refusal. The codec tests instead run the system's command-line tools on the
 * same bytes, so those tools must be installed. The draft test starts a real child process to get
 * the number of one that has ended.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/exact_text.h"
#include "engine/core/maths/curve.h"
#include "engine/core/system/codec.h"
#include "engine/core/text.h"
#include "engine/core/types/json.h"
#include "support/shell.h"
#include "support/world_test.h"

namespace dusk {
namespace {

TEST(Text, FormatsWithoutALocale) {
  // A positive width pads on the left, a negative one on the right, and doubled braces stand for
  // single ones. A placeholder without an argument, such as {1} in the second case, stays as
  // written.
  const std::pair<std::string, std::string> cases[] = {
      {Format("{1}{0}{{{2}}}", "a", 2, true), "2a{True}"},
      {Format("{0,3}|{0,-3}|{1}", 7), "  7|7  |{1}"},
      {Format("{0:D3} {1:X2} {2:F1} {3:N0} {0:00}", 7, 255, 2.26f, 1234567), "007 FF 2.3 1,234,567 07"},
      {ToText(0.1f), "0.1"},
      {ToText(1.0f / 3), "0.3333333"},
      {ToText(15e6f), "1.5E+07"},
      {ToText(-2.0), "-2"},
      // A number as given: the fewest digits that read back, in the same form as the text above.
      {ExactText(1e9), "1000000000"},
      {ExactText(100.0), "100"},
      {ExactText(-2500.0), "-2500"},
      {ExactText(1e15), "1E+15"},
      {ExactText(0.0001), "0.0001"},
      {ExactText(0.00001), "1E-05"},
      {ExactText(30.999999999999993), "30.999999999999993"},
      {ExactText(5e-324), "5E-324"},
      {ExactText(-1e300), "-1E+300"},
  };
  for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

TEST(Text, ParsesWholeNumbersOnly) {
  // Spaces around the number and one plus sign are allowed. 2147483648 is one more than an int can
  // hold and is refused, not wrapped.
  EXPECT_EQ(ParseInt(" +12 "), 12);
  EXPECT_EQ(ParseFloat("-1.5E+02"), -150);
  for (const char* bad : {"", "1x", "1.5", "2147483648", "+-1"}) EXPECT_FALSE(ParseInt(bad)) << bad;
}

TEST(Text, CountsUtf16UnitsAndReplacesMalformedBytes) {
  // The first two characters take one unit each and the last a surrogate pair, which makes four.
  EXPECT_EQ(Utf16Length("a文😀"), 4U);
  EXPECT_EQ(FromUtf16(ToUtf16("a文😀")), "a文😀");
  // The last byte opens a three-byte character that never comes, and becomes a single replacement
  // character.
  EXPECT_EQ(ToCodePoints("a\xE6"), U"a\uFFFD");
}

TEST(Maths, RoundsHalfToEvenAndSaturates) {
  // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2, -2.5 to -2. Too large a number stops at
  // the limit of the type, and NaN gives 0.
  EXPECT_THAT((std::array{RoundToInt(0.5), RoundToInt(1.5), RoundToInt(-2.5), Truncate(1e30), Truncate(NAN)}),
              testing::ElementsAre(0, 2, -2, INT32_MAX, 0));
}

TEST(Maths, TurnsLeftHandedAboutZThenXThenY) {
  EXPECT_LT(glm::distance(FromEuler({0, 90, 0}) * kForward, kRight), 1e-5);
  // Shows the order: z first turns right into up, then x turns up into forward. With x first,
  // right would stay put and end as up.
  EXPECT_LT(glm::distance(FromEuler({90, 0, 90}) * kRight, kForward), 1e-5);
  // Angles come back between 0 and 360, so -40 is read as 320.
  EXPECT_LT(glm::distance(ToEuler(FromEuler({30, -40, 50})), Vector3(30, 320, 50)), 1e-3);
  EXPECT_LT(glm::distance(LookRotation({1, 1, 0}) * kForward, Normalized(Vector3(1, 1, 0))), 1e-5);
}

TEST(Maths, CurvesAndGradientsInterpolateBetweenKeys) {
  Curve curve = Curve::EaseInOut(0, 0, 2, 8);
  // A quarter of the way along, the smooth curve gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, and
  // times 8 that is 1.25.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.25f);
  EXPECT_FLOAT_EQ(curve.Evaluate(9), 8);
  curve.post_wrap = Curve::Wrap::PingPong;
  // The time runs back from 2, so 3.5 is the same as 0.5. Before the wrap was set, times past the
  // end kept the last value.
  EXPECT_FLOAT_EQ(curve.Evaluate(3.5f), 1.25f);
  // Colour and opacity have separate keys. At 0.75 the colour is three quarters to white, but the
  // opacity is only halfway between its keys at 0.5 and 1.
  const Gradient gradient{{{Color::Black(), 0}, {Color::White(), 1}}, {{0, 0.5f}, {1, 1}}};
  EXPECT_EQ(gradient.Evaluate(0.75f), (Color{0.75f, 0.75f, 0.75f, 0.5f}));
}

TEST(Json, KeepsOrderAndRefusesBadTexts) {
  const std::string text = R"({"z":[1,2.5,"文",null],"a":{},"e":[]})";
  EXPECT_EQ(WriteJson(ParseJson(text)), text);
  EXPECT_THROW(ParseJson("{\"a\":"), BadValue);
  // The brackets match, so only their depth is wrong; it has to end in an exception and not in an
  // exhausted stack.
  EXPECT_THROW(ParseJson(std::string(100000, '[') + std::string(100000, ']')), BadValue);
}

TEST(Files, NamesCannotLeaveTheirFolder) {
  EXPECT_EQ(PathInside("/data", "a/b.txt"), "/data/a/b.txt");
  // The fourth name enters a folder before climbing out of it, so looking at the start of a name
  // is not enough.
  for (const char* bad : {"", "..", "../x", "a/../../x", "/etc/passwd"}) EXPECT_FALSE(PathInside("/data", bad)) << bad;
}

TEST(Files, TheDraftsThatEndedProcessesLeftAreRemoved) {
  const pid_t ended = fork();
  // Leaves at once without running the test program's own cleanup in the child.
  if (ended == 0) _exit(0);
  // Until the child has been waited for, its number still belongs to a process and its drafts
  // would not count as dead.
  waitpid(ended, nullptr, 0);
  const TemporaryFolder folder;
  // A draft is named after the file, the number of the writing process, a dash with a counter, and
  // ".part".
  const auto draft = [&](pid_t process, std::string_view rest) {
    return Format("{0}.{1}{2}.part", folder / "save.txt", process, rest);
  };
  const std::vector<std::string> dead = {draft(ended, "-1"), draft(ended, "-7"),
                                         Format("{0}.{1}-5.part", folder / "deep/save.txt", ended)};
  // Of this process, of one that lives, and names that are no drafts.
  std::vector<std::string> kept = {draft(getpid(), "-2"), draft(1, "-3"),        draft(ended, ""),
                                   draft(ended, "-x"),    folder / "notes.part", folder / "save.txt"};
  for (const auto& paths : {dead, kept}) {
    for (const std::string& path : paths) WriteFile(path, "");
  }
  // A folder named like a dead draft must not upset the removal. Whether it stays is not checked,
  // since only regular files are collected below.
  std::filesystem::create_directories(Format("{0}.{1}-4.part/inner", folder / "saves", ended));

  RemoveDeadDrafts(folder.Path());
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    if (entry.is_regular_file()) left.push_back(entry.path());
  }
  EXPECT_THAT(left, testing::UnorderedElementsAreArray(kept));
}

TEST(Codec, AgreesWithTheCommandLineTools) {
  // The length is given because the text holds a zero byte, at which a plain conversion would
  // stop.
  const std::string bytes("some\0bytes \xFF", 12);
  const std::string key(24, 'k');
  const std::string iv(16, 'v');
  // Leaving out one or two bytes gives 11 and 10, so both lengths of base64 padding occur. The
  // tool's output in the next check also ends in a line break, which decoding has to accept.
  EXPECT_EQ(ToBase64(bytes.substr(1)), RunCommand("base64 | tr -d '\\n'", bytes.substr(1)));
  EXPECT_EQ(FromBase64(RunCommand("base64", bytes.substr(2))), bytes.substr(2));
  EXPECT_EQ(Hash(HashKind::Sha256, bytes), RunCommand("openssl sha256 -binary", bytes));
  EXPECT_EQ(Hmac(HashKind::Sha1, "key", bytes), RunCommand("openssl sha1 -binary -hmac key", bytes));
  // The 24-byte key is what selects the 192-bit cipher named in the command.
  EXPECT_EQ(AesEncrypt(bytes, key, iv),
            RunCommand(Format("openssl aes-192-cbc -K {0} -iv {1}", ToHex(key), ToHex(iv)), bytes));
  // Compressed bytes may differ between programs, so each side unpacks what the other packed
  // instead of comparing them.
  EXPECT_EQ(RunCommand("gunzip", Deflate(Compression::Gzip, bytes)), bytes);
  EXPECT_EQ(Inflate(Compression::Gzip, RunCommand("gzip", bytes)), bytes);
}

TEST(Codec, RefusesDamagedInput) {
  for (const char* bad : {"abc", "a=bc", "ab=c", "====", "ab*d"}) EXPECT_THROW(FromBase64(bad), CodecError) << bad;
  // A megabyte of one letter packs very small, so the limit of 1000 below has to stop the output
  // while it grows.
  const std::string packed = Deflate(Compression::Zlib, std::string(1 << 20, 'x'));
  EXPECT_THROW(Inflate(Compression::Zlib, packed.substr(0, packed.size() - 1)), CodecError);
  EXPECT_THROW(Inflate(Compression::Zlib, packed, 1000), CodecError);
  EXPECT_THROW(AesDecrypt("short", std::string(16, 'k')), CodecError);
  EXPECT_THROW(RsaVerify("no key", "", ""), CodecError);
}

TEST(Codec, SaysWhetherACipherTextWasCutOrItsKeyIsWrong) {
  const std::string key(32, 'k');
  const std::string sealed = AesEncrypt("a data file's content", key);
  // Gives the error's text, or "nothing" when decryption went through, so that a missing exception
  // shows up as a plain mismatch.
  const auto complaint = [&](std::string_view bytes, std::string_view with) -> std::string {
    try {
      AesDecrypt(bytes, with);
    } catch (const CodecError& error) {
      return error.what();
    }
    return "nothing";
  };
  EXPECT_EQ(complaint(sealed.substr(0, 3), key),
            "the data is damaged: 3 bytes are not a whole number of 16-byte blocks");
  // Zero is a multiple of 16, but padding adds at least one byte to even an empty text, so a real
  // cipher text is never empty.
  EXPECT_EQ(complaint("", key), "the data is damaged: 0 bytes are not a whole number of 16-byte blocks");
  EXPECT_EQ(complaint(sealed, std::string(32, 'w')), "the padding is invalid: a wrong key, or damaged data");
  EXPECT_EQ(AesDecrypt(sealed, key), "a data file's content");
}

}  // namespace
}  // namespace dusk

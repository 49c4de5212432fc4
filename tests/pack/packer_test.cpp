#include <complex>
#include <filesystem>
#include <numbers>
#include <set>

#include "engine/core/types/json.h"
#include "pack/game_fixture.h"
#include "pack/json_place.h"
#include "pack/level_picture.h"
#include "pack/synth.h"

namespace dusk::pack {
namespace {

using testing::HasSubstr;
using PackerTest = GameTest;

TEST_F(PackerTest, SourcesBecomeWhatTheGameLoads) {
  Write(
      "Art/Gem.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill="red"/></svg>)");
  Write("Pop.sound.json", R"({"voices": [{"notes": "C5 - E5", "length": 0.1}]})");
  Write("Lua/Battle/HeroView.lua", "return 'hero'");
  Write("Levels/1.txt", "streamed");
  Write("Levels/Secret/2.txt", "shifted");
  Write("Lamp.json", R"({"layer": "Board"})");
  Write("Replay/Fight.record.json", R"({"RecordType": 1})");
  Write(".notes", "private");
  Write("bundles.json", R"({"Levels": {"load": "stream"}, "Levels/Secret": {"load": "offset"}})");
  WriteFile(folder_ / "builtin/ProjectSettings.json", R"({"layers": {"Board": 9}})");
  ASSERT_EQ(PackInto("shipped"), "");
  EXPECT_EQ(RunCommand(Format("grep -rl streamed '{0}' || true", folder_ / "shipped")), "");

  Boot();
  Lua(R"(
    local function load(...) return Native.Assets.LoadAssetSync(...).AssetObject end
    local gem = load("Art/Gem", Native.Texture)
    assert(gem.Width == 8 and gem:GetPixel(1, 1).r == 1 and gem:GetPixel(1, 1).g == 0)
    assert(math.abs(load("Pop").Length - 0.3) < 0.001)
    assert(require("Battle/HeroView") == "hero" and load("Lamp").Layer == 9)
    assert(text("Levels/1") == "streamed" and text("Levels/Secret/2") == "shifted")
    assert(Native.ReplayBattleController.DeCompressRecord(text("Replay/Fight")) == '{"RecordType": 1}')
    assert(not package:HasLocation(".notes") and not package:HasLocation("bundles"))
  )");
}

TEST_F(PackerTest, OneRunNamesEveryFileAndFieldAtFaultAndWritesNothing) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"Lamp.json", R"({"components": [{"type": "Camera", "Dpeth": 1}]})", "there is no field \"Dpeth\""},
      {"Scene/Town.json", R"({"objects": [{"name": "Gate", "template": "Gone"}]})",
       ":1:31: Gate: there is no asset \"Gone\""},
      {"UI/Shop_fui.json", R"({"components": {"Main": {"children": [{"is": "text", "colour": "#FFF"}]}}})",
       ":1:54: components.Main.children[0].colour: property must name one of the TextWidget's that can be set, "
       "got \"colour\""},
      {"Table.json", "{\"rows\": [1,", "line 1"},
      // Said once, by the reader, and not again by each check that walks the objects.
      {"Scene/Five.json", R"({"objects": [{"name": "A", "components": 5}]})",
       ": A: components: expected a table, got the number 5"},
      {"Scene/Kids.json", R"({"objects": [{"name": "A", "children": 5}]})",
       ": A: children: expected a table, got the number 5"},
      // The game keeps the last value of a key that is given twice.
      {"UI/Twice_fui.json", "{\"components\": {\"Main\": {},\n \"Main\": {}}}",
       ":2:2: components.Main: the key is given again, and the game keeps only this value"},
      {"Scene/Twice.json", R"({"objects": [{"name": "A", "name": "B"}]})",
       ":1:28: objects[0].name: the key is given again"},
      // A material would draw with the plain shader.
      {"Glow.json", R"({"type": "Material", "Shader": "Sprites/Additiv"})",
       "Shader: Shader must name a shader that exists, got the text \"Sprites/Additiv\""},
      // Scene and content files are held to the domains that scripts are.
      {"Flat.json", R"({"type": "Sprite", "PixelsPerUnit": 0})", "PixelsPerUnit must be at least 0.015625, got 0"},
      // A negative side would take the whole texture, as an empty rectangle does.
      {"Scene/Sky.json",
       R"({"objects": [{"name": "Sky", "components": [{"type": "SpriteRenderer", "Sprite": {"$type": "Sprite",
           "Rect": [0, 0, 4, -1]}}]}]})",
       ":2:12: Sky: SpriteRenderer: Sprite: Rect: Rect must have no negative side (an empty one takes the whole "
       "texture), got a width of 4 and a height of -1"},
      // Not a template, for its components are no list, and so text that a clone would find no object in.
      {"Lone.json", R"({"name": "T", "components": 5})",
       "Lone.json:1:15: components: expected a list, got the number 5, and so the file is read as text and not as a "
       "template"},
      {"Banner.json", R"({"components": [{"type": "SpriteRenderer", "DrawMode": "Sliced", "Size": [1e30, 1]}]})",
       "Size must hold from -1000000 to 1000000 each"},
      // A gesture that no count of pointers can start.
      {"Pan.json", R"({"components": [{"type": "DragPinchGesture", "MaxPointers": -1}]})",
       "MaxPointers must lie from 1 to 16, got -1"},
      // The same fault in another file, whose name ends as the first one's does, is its own.
      {"Old: Glow.json", R"({"type": "Material", "Shader": "Sprites/Additiv"})",
       "Old: Glow.json:1:22: Shader: Shader must name a shader that exists, got the text \"Sprites/Additiv\""},
      {"Gem.png", "no picture", ""},
      {"Broken.svg", "<svg", "rasterised"},
      {"Pop.sound.json", R"({"voices": [{"length": -1}]})", "length"},
      {"Hush.sound.json", R"({"voices": []})", "voices: a sound needs a voice, or else a length"},
      {"Replay/Cut.record.json", R"({"HeroList": [)", "line 1"},
      {"Replay/Rich.record.json", R"({"HeroList": [{"HP": "lots"}]})", "record.HeroList.1.HP must be an integer"},
      {"Replay/List.record.json", "[1,2,3]", "not a JSON object"},
      {"Replay/Flat.record.json", R"({"MoveList": [{"Pos3": []}]})",
       "record.MoveList.1.Pos3 must hold x and z, got 0 numbers"},
      {"Replay/Typo.record.json",
       R"({"HeroLisst": [], "HeroList": [{"HeroId": 1, "HP": 5, "Deff": 2, "Pos3": [0, 0, 0]}]})",
       "HeroLisst, HeroList: 1: Deff: a battle record has no such field"},
      {"Replay/Stray.record.json",
       R"({"HeroList": [{"HeroId": 101, "Pos3": [0, 0]}, {"HeroId": 101, "Pos3": [1, 0]}], "HPList": [{"HID": 201}],
           "SkillList": [{"HID": 101, "EffectTargetList": [{"Targets": [101, 202]}]}]})",
       "HeroList: 2: HeroId: another hero also has the id 101; SkillList: 1: EffectTargetList: 1: Targets: there is "
       "no hero 202; HPList: 1: HID: there is no hero 201"},
      // A content without an audio configuration has no audio event to post.
      {"UI/Door.json", R"({"components": [{"type": "Quenor.UI.Button", "eventName": "Knock"}]})",
       ": Button: eventName: there is no audio event \"Knock\": the content has no Audio/config.toml"},
      // A side's carrier of team bonds is a hero that the list does not hold; a bunker shoots only at heroes.
      {"Replay/Bond.record.json",
       R"({"HeroList": [{"HeroId": 101, "Pos3": [0, 0]}, {"HeroId": 1002, "Pos3": [1, 0]}],
           "BuffList": [{"HID": 1001}, {"HID": 1002}], "BunkerList": [{"Targets": [101, 203]}]})",
       ".record.json: HeroList: 2: HeroId: 1002 is the id of a side's carrier of team bonds, which the replay finds "
       "by it; BunkerList: 1: Targets: there is no hero 203"},
      // Its size is refused before it is drawn, under the name of the author's own file.
      {"Story/Tallow.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="300mm"></svg>)",
       "it declares a size of 30000 by 1133"},
      {"Story/Wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 9000 10"></svg>)", "9000 by 10"},
      // It would be drawn at another size than it gives.
      {"Story/Half.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8.5" height="4"></svg>)",
       "it declares a size of 8.5 by 4, and a picture is a whole number of pixels a side"},
      // Without their list, these would be texts, which no scene loads; and a scene reads its objects alone.
      {"Scene/Loose.json", R"({"objects": {"Gate": {}}})",
       "Scene/Loose.json:1:2: objects: expected a list, got a table, and so the file is read as text and not as a "
       "scene"},
      {"Torch.json", R"({"name": "Torch", "children": {"Wick": {}}})",
       "Torch.json:1:19: children: expected a list, got a table, and so the file is read as text and not as a "
       "template"},
      {"Scene/Extra.json", R"({"objects": [], "objcts": []})",
       "Scene/Extra.json:1:17: objcts: a scene holds its objects and nothing else, and this is passed over"},
      {"Opening.clip.json", R"({"size": [287, 511], "length": 0.1})", "size: each side an even number of pixels"},
      // A clip's frames are whole, and what its reader does not know it would pass over.
      {"Fraction.clip.json", R"({"size": [16, 16], "length": 0.1, "rate": 24.5})",
       "rate: a whole number of frames a second, got the number 24.5"},
      {"Disks.clip.json", R"({"size": [16, 16], "length": 0.1, "discs": [{"colour": "#FFF"}]})",
       "there is no field \"colour\""},
      {"Isle.map.json", R"({"seed": 7, "chunks": 20, "chunkSise": 10})", "there is no field \"chunkSise\""},
      {"Sound/Theme.mp3", "ID3\x03", "the game plays only .wav and .ogg sounds"},
      {"Replay/Far.record.json", R"({"HeroList": [{"Pos3": [1e6, 1e6]}]})",
       "record.HeroList.1.Pos3 must hold x and z from -64 to 64"},
      {"Sign.level", "{legend: {o: Gem}, rows: {o ox}}", "\"x\" in the cell 1x0"},
      {"Ragged.level", "{legend: {o: Gem}, rows: {o o, o}}", "does not have 2 cells"},
      {"Lua/Typo.lua", "\nif then", ":2:"},
      {"Lua/a_b.lua", "", "another script is also named Lua/a_b.lua"},
      // A module is found in any case, and the interpreter's own need no script.
      {"Lua/Needs.lua", "require('lpeg') require 'string' require('a/B')\nrequire('A/C') require('x' .. y)",
       ":2: require: there is no script \"A/C\", Lua/A/C.lua in any case, nor a module of the interpreter"},
      {"City/Letter.txt", "10001,1000a", ":1: field 2: \"1000a\" is not a tile code"},
      {"City/Negative.txt", "0,0\n-10001", ":2: field 1: \"-10001\" is not a tile code"},
      // A rule for a folder that holds nothing, such as a file's name, would leave the folder meant under the default.
      {"bundles.json", R"({"Scene": {"load": "plain"}, "Lamp": {"tags": []}})",
       ":1:30: Lamp: no file of the content lies in the folder \"Lamp\""}};
  Write("Lua/A/B.lua", "");
  // Whole pixels in other units, which pack.
  Write("Story/Exact.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2.8575cm" height="16.66875mm"></svg>)");
  // The road tables are read with the size of the road asset that names them.
  Write("Scene/City.json", R"({"objects": [{"name": "Roads", "components": [
      {"type": "RoadManager", "roadAsset": {"$type": "RoadAsset", "size": [2, 2], "roadConfig": {"$asset": "City/Letter"}}},
      {"type": "RoadManager", "roadAsset": {"$type": "RoadAsset", "size": [2, 2], "roadConfig": {"$asset": "City/Negative"}}}]}]})");
  for (const auto& [path, bytes, message] : cases) Write(path, bytes);
  const std::vector<std::string> problems = Split(PackInto("shipped"), '\n');
  for (const auto& [path, bytes, message] : cases) {
    EXPECT_THAT(problems, Contains(AllOf(testing::StartsWith(path), HasSubstr(message))));
  }
  EXPECT_EQ(problems.size(), std::size(cases)) << Join(problems, "\n");
  TakeErrors();
  EXPECT_FALSE(std::filesystem::exists(folder_ / "shipped"));
}

/// The scripts are bundled in Lua by their module's name, so a rule for a folder below it is for none.
TEST_F(PackerTest, ARuleForAFolderOfScriptsIsForNone) {
  Write("Lua/Battle/HeroView.lua", "return 'hero'");
  Write("bundles.json", R"({"Lua": {"load": "offset"}, "Lua/Battle": {"load": "stream"}})");
  EXPECT_EQ(PackInto("shipped"),
            "bundles.json:1:29: Lua/Battle: no file of the content lies in the folder "
            "\"Lua/Battle\" (folders are named in their case, and every script is bundled in "
            "Lua), so its rule is for none");
  TakeErrors();
}

/// The game runs the script that its built-in provider names, and stops before its first screen without it.
TEST_F(PackerTest, AGameWithoutTheScriptThatItRunsFirstIsRefused) {
  std::filesystem::remove(folder_ / "content/Lua/GameMain.lua");
  Write("Lua/Start/Here.lua", "");
  EXPECT_EQ(PackInto("shipped"),
            "Lua/GameMain.lua: there is no such script, and the game runs it first: the built-in script provider "
            "names the module \"GameMain\"");
  WriteFile(folder_ / "builtin/App.json", R"({"components": [{"type": "Game.Main"}], "children": [
      {"components": [{"type": "LuaServiceProvider", "luaEntry": "start/here"}]}]})");
  EXPECT_EQ(PackInto("shipped"), "");
}

TEST_F(PackerTest, AMistakeInAPackageThatOthersUseIsSaidOnceAtItsOwnLineAndField) {
  // The style is used only by the inn, and the tag by both; the inn's own override is the inn's. A component stops at
  // its first fault.
  Write("UI/Common_fui.json", R"({"styles": {"heading": {"fontSise": 52}},
 "components": {"Button": {"is": "button", "children": [{"is": "text", "name": "title"}]},
   "Tag": {"children": [{"is": "text", "name": "title", "colour": "#000"}]}, "Ask": {"children": [{"is": "Tag"}]}}})");
  Write("UI/Inn_fui.json", R"({"uses": ["Common"], "components": {
  "Main": {"children": [{"is": "text", "style": "heading"}]}, "Sign": {"children": [{"is": "Tag"}, {"is": "Common/Ask"}]},
  "Order": {"children": [{"is": "Button", "name": "order", "title.colour": "#FFF"}]},
  "Gone": {"children": [{"is": "Common/Buton"}]}}})");
  EXPECT_THAT(
      Split(PackInto("shipped"), '\n'),
      testing::UnorderedElementsAre(
          "UI/Common_fui.json:1:25: styles.heading.fontSise: property must name one of the TextWidget's that can "
          "be set, got \"fontSise\"",
          "UI/Common_fui.json:3:57: components.Tag.children[0].colour: property must name one of the TextWidget's "
          "that can be set, got \"colour\"",
          "UI/Inn_fui.json:3:60: components.Order.children[0].title.colour: property must name one of the "
          "TextWidget's that can be set, got \"colour\"",
          "UI/Inn_fui.json:4:26: components.Gone.children[0].is: there is no kind or item \"Common/Buton\""));
}

/// The sample's audio configuration, its materials and its sounds, with one mistake at a time.
TEST_F(PackerTest, TheAudioConfigurationIsReadAsTheGameReadsItAndNamesOnlyWhatExists) {
  namespace fs = std::filesystem;
  for (const char* folder : {"Audio", "Sound"}) {
    fs::copy(fs::path(DUSK_SAMPLE_CONTENT) / folder, fs::path(folder_ / "content") / folder,
             fs::copy_options::recursive);
  }
  ASSERT_EQ(PackInto("shipped"), "");
  const std::string config = ReadFile(folder_ / "content/Audio/config.toml").value_or("");
  const std::string goals =
      R"(output = "Master/Sound", include = { bundle = "Board", name = "Board/GoalsAreReached" })";
  const std::tuple<std::string, std::string, const char*> mistakes[] = {
      {"[[event]]\nname = \"StopMusic\"", "[[event]\nname = \"StopMusic\"", "Audio/config.toml: line 19: "},
      {"mode = \"Break\" }", "mode = \"Brake\" }", "Audio/config.toml: \"Brake\" is no mode"},
      {"name = \"pop\"", "name = \"click\"", "Audio/config.toml: two groups are named \"click\""},
      {"name = \"CityFightWin\"", "name = \"CityFightWin\"\nstates = []\n\n[[event]]\nname = \"CityFightWin\"",
       "Audio/config.toml: line 179: name: the event \"CityFightWin\" is also the name of the entry at line 175, and a "
       "post applies the states of both"},
      {"name = \"Board/Swap\"", "name = \"Board/Swapp\"",
       "Audio/config.toml: line 57: include: name: there is no sound \"Sound/Board/Swapp\""},
      {"{ group = \"pop\" }", "{ group = \"pops\" }", "Audio/config.toml: line 53: group: there is no group \"pops\""},
      {"mat = \"tap\"", "mat = \"taps\"",
       "Audio/config.toml: line 69: include: mat: there is no material Audio/taps.toml"},
      {"\"Click\"\nstates = [{ using = \"click\" }]", "\"Click\"\nstates = [{ using = \"clik\" }]",
       "Audio/config.toml: line 39: event \"Click\": using: there is no state \"clik\""},
      {"\"Click\"\nstates = [{ using = \"click\" }]",
       "\"Click\"\nstates = [{ using = \"click\", transition = [\"StopMusik\"] }]",
       "Audio/config.toml: line 39: \"Click\": transition: there is no event \"StopMusik\""},
      // An exclusion names an event, a group, a material or no material; in a state entry, no event is known yet.
      {goals, R"x(exclude = ["Click", "click", "effect", "AudioMaterial(default)", "Clik"], )x" + goals,
       "Audio/config.toml: line 101: event \"GoalsAreReached\": exclude: there is no event, group or material "
       "\"Clik\""},
      // A sound's material is the name that it was given, in its case, though its file is found in any.
      {goals, R"(exclude = ["effect", "Effect"], )" + goals,
       "Audio/config.toml: line 101: event \"GoalsAreReached\": exclude: no sound plays with the material "
       "\"Effect\", so this stops none"},
      // A state with an output stops only the sounds on it.
      {"exclude = [\"tag://{0}\"]", "exclude = [\"tag://{0}\", \"battle\", \"tap\"]",
       "Audio/config.toml: line 130: event \"StopBattleSoundByTag\": exclude: the sounds of the material \"tap\" "
       "play on \"Master/Sound\", and the state stops only those on \"Master/Sound/Battle\""},
      {"exclude = [\"tag://{0}\"]", "exclude = [\"tag://{0}\", \"PlayBattleSound\", \"Match\"]",
       "Audio/config.toml: line 130: event \"StopBattleSoundByTag\": exclude: the sounds of the event \"Match\" "
       "play on \"Master/Sound\", and the state stops only those on \"Master/Sound/Battle\""},
      {"exclude = [\"tag://{0}\"]", "exclude = [\"tag://{0}\", { group = \"click\" }]",
       "Audio/config.toml: line 130: event \"StopBattleSoundByTag\": exclude: the sounds of the group \"click\" "
       "play on \"Master/Sound\", and the state stops only those on \"Master/Sound/Battle\""},
      {goals, R"(exclude = [{ bundle = "Music", name = "Board/Shuffle" }], )" + goals,
       "Audio/config.toml: line 101: event \"GoalsAreReached\": exclude: no event plays the group "
       "\"Music/Board/Shuffle\", so this stops none"},
      {"exclude = [\"tag://{0}\"]", "exclude = [\"tag://{0}\", \"pop\"]",
       "Audio/config.toml: line 130: event \"StopBattleSoundByTag\": exclude: the sounds of the group \"pop\" "
       "play on \"Master/Sound\", and the state stops only those on \"Master/Sound/Battle\""},
      {goals, R"(exclude = ["StopMusic"], )" + goals,
       "Audio/config.toml: line 101: event \"GoalsAreReached\": exclude: the event \"StopMusic\" plays no sound, "
       "so this stops none"},
      {"include = { group = \"click\" } }", "include = { group = \"click\" }, exclude = [\"Swap\", \"pop\"] }",
       "Audio/config.toml: line 35: state \"click\": exclude: \"Swap\" is taken for a material, which is not there: "
       "only an event's states stop the sounds of an event"},
      {"output = \"Master/Background\", clear = true }",
       "output = \"Master/Background\", clear = true, "
       "exclude = [\"tag://music\"] }",
       "Audio/config.toml: line 21: event \"StopMusic\": exclude: \"tag://music\" stops nothing, since the state has "
       "no tag"},
      {"states = [{ output = \"Master/Background\", clear = true }]",
       "states = [{ output = \"Master/Backgrund\", clear = true }]",
       "Audio/config.toml: line 21: event \"StopMusic\": output: there is no mixer group \"Master/Backgrund\""},
      {"volume = { name = \"MusicVolume\" }", "volume = { name = \"MusicVolume\", duration = -0.5 }",
       "Audio/config.toml: line 25: event \"SetMusicVolume\": volume: duration: it must be a number of seconds from 0 "
       "that a float holds, got -0.5"},
      {"volume = { name = \"MusicVolume\" }", "volume = { name = \"MusicVolume\", target = -1e300 }",
       "Audio/config.toml: line 25: event \"SetMusicVolume\": volume: target: it must be a number that a float holds, "
       "got -Infinity"},
      {"volume = { name = \"MusicVolume\" }", "volume = { name = \"MusicVolum\" }",
       "Audio/config.toml: line 25: event \"SetMusicVolume\": volume: the mixer \"Master\" has no parameter "
       "\"MusicVolum\""},
      {"{ output = \"Master/Background\", volume = { name = \"MusicVolume\" } }",
       "{ volume = { name = \"MusicVolume\" } }",
       "Audio/config.toml: line 25: event \"SetMusicVolume\": volume: \"MusicVolume\" is a parameter of the output's "
       "mixer, and the state has no output"},
      {"\"Ui/Click\", mode = \"Break\" }", "\"Ui/Click\", mode = \"Break\", prefab = \"Clicker\" }",
       "Audio/config.toml: line 5: group \"click\": prefab: a sound is not started from a prefab, such as "
       "\"Clicker\""},
      {"states = [{ output = \"Master/Sound\", include = { group = \"click\" } }]",
       "states = [{ using = \"click\", output = \"Master/Sound\", include = { group = \"click\" } }]",
       "Audio/config.toml: line 35: using: only the states of an event apply other states first"},
      {"{ bundle = \"Board\", name = \"Board/Swap\"", "{ name = \"Board/Swap\"",
       "Audio/config.toml: line 57: a table here is a group's name under \"group\", or a sound with its \"bundle\""},
      // What the reader would pass over: a field of no table, a value of another kind, a sound that is never played.
      {"random = true", "random = \"yes\"",
       "Audio/config.toml: line 10: random: it must be true or false, got the text \"yes\""},
      {"[[event]]\nname = \"StopMusic\"", "[[evnt]]\nname = \"StopMusic\"",
       "Audio/config.toml: line 19: evnt: the configuration has no such field; it has group, state, event"},
      {"\"StopMusic\"\nstates = [{ output = \"Master/Background\", clear = true }]",
       "\"StopMusic\"\nstates = [{ output = \"Master/Background\", clear = true, fade = 1 }]",
       "Audio/config.toml: line 21: fade: a state has no such field; it has output, tag, using"},
      {"{ name = \"Board/Pop\", mode = \"Override\" }", "{ name = \"Board/Pop\", mode = \"Override\", volume = 0.5 }",
       "Audio/config.toml: line 11: volume: a sound has no such field; it has name, mode, mat"},
      {"output = \"Master/Background\", include", "output = 5, include",
       "Audio/config.toml: line 17: output: it must be a text, got the number 5"},
      {"\"Click\"\nstates = [{ using = \"click\" }]", "\"Click\"\nstates = { using = \"click\" }",
       "Audio/config.toml: line 39: states: it must be a list of tables, got a table"},
      {"srcs = [{ name = \"Board/Pop\", mode = \"Override\" }, { name = \"Board/PopHigh\", mode = \"Override\" }]",
       "srcs = []",
       "Audio/config.toml: line 7: srcs: a group needs a sound, under src or srcs, or a sound that names it as its "
       "group"},
      {"src = { name = \"Ui/Click\", mode = \"Break\" }",
       "src = { name = \"Ui/Click\", mode = \"Break\" }\nsrcs = [{ name = \"Board/Pop\" }]",
       "Audio/config.toml: line 6: srcs: a group with a src plays only that sound, and passes over srcs"},
  };
  for (const auto& [right, wrong, said] : mistakes) {
    SCOPED_TRACE(wrong);
    ASSERT_TRUE(Contains(config, right));
    Write("Audio/config.toml", Replace(config, right, wrong));
    EXPECT_THAT(Split(PackInto("shipped"), '\n'), testing::ElementsAre(testing::StartsWith(said)));
  }
  // A group of no sound of its own gives its material to the sounds that name it as their group.
  const std::string battle = R"(include = { bundle = "{0}", name = "{0}/{1}", mat = "battle", mode = "Override" })";
  ASSERT_TRUE(Contains(config, battle));
  Write("Audio/config.toml",
        "[[group]]\nname = \"battle\"\nmat = \"battle\"\n\n" +
            Replace(config, battle,
                    R"(include = { bundle = "{0}", name = "{0}/{1}", group = "battle", mode = "Override" })"));
  EXPECT_EQ(PackInto("shipped"), "");
  Write("Audio/config.toml", config);

  // A material's numbers, each in what the sound can do; the game plays on with what it read, and says so.
  const std::string tap = ReadFile(folder_ / "content/Audio/tap.toml").value_or("");
  const std::string pitch = "pitch = { min = 0.94, max = 1.06 }";
  const std::tuple<std::string, std::string, const char*> numbers[] = {
      {"volume = 0.8", "volume = 1e300", "line 3: volume: it must be a number from 0 to 1, got 1E+300"},
      {"volume = 0.8", "volume = -0.5", "line 3: volume: it must be a number from 0 to 1, got -0.5"},
      {"volume = 0.8", "volume = nan", "line 3: volume: it must be a number from 0 to 1, got NaN"},
      {"volume = 0.8", "volume = 'nan'", "line 3: volume: it must be a number, got the text \"nan\""},
      {"max_count = 3", "max_count = 0", "line 2: max_count: it must be a number from 1 to 2147483647, got 0"},
      {"max_count = 3", "max_count = 2.5", "line 2: max_count: it must be a whole number, got 2.5"},
      {"max_count = 3", "loop = 1e10",
       "line 2: loop: it must be a number from -2147483648 to 2147483647, got 10000000000"},
      {pitch, "pitch = { min = 1.06, max = 0.94 }", "line 4: pitch: min, 1.06, is above max, 0.94"},
      {pitch, "pitch = { min = 0, max = 1.06 }", "line 4: pitch.min: it must be a number above 0 and at most 3, got 0"},
      {pitch, "pitch = { min = 0.94, max = inf }",
       "line 4: pitch.max: it must be a number above 0 and at most 3, got Inf"},
      {pitch, "pitch = 1", "line 4: pitch: it must be a table of min, max, got the number 1"},
      {pitch, "pitch = { max = 1.06 }",
       "line 4: pitch.min: a pitch needs both bounds: the game takes a missing one as 0"},
      {pitch, "pitch = { min = 0.94, max = 1.06, mid = 1 }", "line 4: pitch.mid: a material has no such field"},
      {pitch, "fade_out = { duration = -1, volume = 0 }",
       "line 4: fade_out.duration: it must be a number of seconds from 0 that a float holds, got the number -1"},
      {pitch, "fade_out = { duration = 1e39, volume = 0 }",
       "line 4: fade_out.duration: it must be a number of seconds"},
      {pitch, "fade_in = { duration = 1, volume = 2 }", "line 4: fade_in.volume: it must be a number from 0 to 1"},
      // A fade takes a missing number as 0: one without a duration never fades, and a fade-in to 0 is to silence.
      {pitch, "fade_out = { volume = 0.2 }",
       "line 4: fade_out.duration: a fade needs its duration: the game takes a missing one as 0"},
      {pitch, "fade_in = { duration = 0.5 }",
       "line 4: fade_in.volume: a fade-in needs the volume that it rises to: the game takes a missing one as 0"},
      {"volume = 0.8", "volme = 0.8", "line 3: volme: a material has no such field; it has loop, max_count"},
  };
  for (const auto& [right, wrong, said] : numbers) {
    SCOPED_TRACE(wrong);
    ASSERT_TRUE(Contains(tap, right));
    Write("Audio/tap.toml", Replace(tap, right, wrong));
    EXPECT_THAT(Split(PackInto("shipped"), '\n'),
                testing::ElementsAre(testing::StartsWith("Audio/tap.toml: " + std::string(said))));
  }
  // A fade-out to silence needs no volume.
  Write("Audio/tap.toml", Replace(tap, pitch, "fade_out = { duration = 0.5 }"));
  EXPECT_EQ(PackInto("shipped"), "");
  Write("Audio/tap.toml", tap);
}

/// The whole sample, with mistakes in its files. Packing it is slow, so each run makes every mistake that hides no
/// other: a map without its world's levels is refused once, and not at each of its locations.
/// Each run packs the whole sample once; the runs are dealt to a few shards, so that they are played side by side.
class NamesInTheSample : public GameTest, public testing::WithParamInterface<size_t> {
 public:
  static constexpr size_t kShards = 4;
};

TEST_P(NamesInTheSample, NameWhatExists) {
  namespace fs = std::filesystem;
  const fs::path sample = fs::path(DUSK_SAMPLE_CONTENT).parent_path();
  const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  fs::copy(sample / "content", fs::path(folder_ / "content"), options);
  fs::copy(sample / "builtin", fs::path(folder_ / "builtin"), options);
  const std::string maps = "Match3/LevelMaps.qs";
  struct Mistake {
    std::string file;
    const char* right;
    const char* wrong;
  };
  struct Run {
    std::vector<Mistake> mistakes;
    std::vector<std::string> said;
    std::vector<std::string> warned = {};
    /// Files that the run adds, and takes away after it.
    std::vector<std::pair<std::string, std::string>> added = {};
  };
  const std::string strip = R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}"></svg>)";
  const Run runs[] = {
      {{// The sample's twelve levels fill its two locations.
        {maps, "locations: {Lanternwood, Duskreach}", "locations: {Lanternwood, Duskreach, Duskreach, Nowhere}"},
        {maps, "levelButton: LevelButton", "levelButton: LevelBtn"},
        {maps, "levelLine: Trail", "levelLine: Lanternwood"},
        // A map of too few points leaves levels without a button.
        {maps, "fieldColor: 255.255.255.255}}}",
         "fieldColor: 255.255.255.255}, {type: QMatchThree.Seasons.LevelMap, ID: Short, worldName: Duskreach, "
         "levelButton: LevelButton, levelLine: Trail, locations: {Lanternwood}}}}"},
        // Two buttons would show one number, and both be the level to play next, however the number is written.
        {"Puzzle/Levels/Cellar.level", "world: Duskreach, order: 11,", "world: Duskreach, order: 05,"},
        // A kit sound is an audio event or a sound of the catalogue, which the sample does not have.
        {"Puzzle/Bodies/Chip.json", R"("clip": "event:/Land"}, {"name": "Destroying", "clip": "event:/Match"})",
         R"("clip": "event:/Lnd"}, {"name": "Destroying", "clip": "Pop"})"},
        {"Map/LevelSelected.json", R"("StartLevel"}, "eventName": "Click")", R"("StartLevel"}, "eventName": "Clik")"},
        // The keys that the scripts, the stories and the game's own code post.
        {"Lua/Screens/Camp.lua", R"(PostEvent("Match"))", R"(PostEvent("Mach") -- PostEvent("Gone")
  local later = [[PostEvent("Gone")]]
  Services.audio:PostEvent("Pitch" .. "Up"))"},
        {"Lua/Settings.lua", R"(on and "PlayMusic" or "StopMusic")", R"(on and "PlayMusic" or "StopMusik")"},
        {"Lua/GameMain.lua", R"(Services.audio:PostEvent("Click"))",
         R"(Services.audio.PostEvent(Services.audio, "Clik"))"},
        {"Scene/Story.json", R"({"type": "Flowchart", "StartBlock": "Main"})",
         R"({"type": "Flowchart", "StartBlock": "Main", "Variables": {"cue": "Chime"}},
    {"type": "PlayAudio", "_sourceBundlePath": {"variable": "cue"}}, {"type": "PlayAudio"})"},
        {"Scene/Story.json", R"("_sourceBundlePath": "GoalsAreReached")", R"("_sourceBundlePath": "GoalsReached")"},
        // A story names only blocks of its own flowchart, and one name is one block.
        {"Scene/Story.json", R"("StartBlock": "Main", "Variables")", R"("StartBlock": "Begin", "Variables")"},
        {"Scene/Story.json", R"({"type": "FlowBlock", "BlockName": "Main"})",
         R"({"type": "FlowBlock", "BlockName": "Main"}, {"type": "CallBlockCommand", "Block": "Mian"},
    {"type": "LoadUI", "option2TargetBlock": "Ending"}, {"type": "FlowBlock", "BlockName": "Main"},
    {"type": "LoadObjFromBundle", "_sourceBundlePath": "Story/Dialog"},
    {"type": "LoadObjFromBundle", "_sourceBundlePath": {"variable": "cue"}},
    {"type": "LoadSprite", "_sourceBundlePath": "Story/Lamps"}, {"type": "CallFlowchart", "_sourceBundlePath": "Dialog"})"},
        // Sound: an object made from a template starts the template's block, which its own file does not hold, and so
        // does a child that it changes by its name; and blocks of no name, which no name asks for.
        {"Story/Dialog.json", R"({"name": "Canvas", "components": [)",
         R"({"name": "Canvas", "components": [{"type": "Flowchart", "Variables": {"sting": "Click"}},
    {"type": "FlowBlock", "BlockName": "Open"}, {"type": "FlowBlock"}, {"type": "FlowBlock", "BlockName": ""},
    {"type": "PlayAudio", "_sourceBundlePath": {"variable": "sting"}},)"},
        {"Story/Dialog.json", R"({"name": "Dialog", "components": [)",
         R"({"name": "Dialog", "components": [{"type": "FlowBlock", "BlockName": "Talk"},)"},
        {"Scene/Story.json", R"({"name": "Canvas", "template": "Story/Dialog"})",
         // The template's command plays the variable that the clone's flowchart starts.
         R"({"name": "Canvas", "template": "Story/Dialog", "components": [{"type": "Flowchart", "StartBlock": "Open",
     "Variables": {"sting": "Stng"}}],
     "children": [{"name": "Dialog", "components": [{"type": "Flowchart", "StartBlock": "Talk"}]}]})"},
        {"Audio/config.toml", R"(name = "CityFightWin")", R"(name = "CityFightWon")"},
        // A piece's body, icon and effects are templates and pictures of the content manager.
        {"Match3/LevelContent.qs", "ID: Acorn, body: Acorn, miniIcon: AcornIcon",
         "ID: Acorn, body: Acron, miniIcon: AcornIcn"},
        {"Match3/LevelContent.qs", "destroyingEffect: Pop}", "destroyingEffect: Gem}"},
        {"Puzzle/Levels/Cellar.level", "id: Cellar,", "id: Cellar, chipBody: Gemm,"},
        {"Match3/LevelContent.qs", "slotHighlighter: Highlight, hintDelay: 4",
         "slotHighlighter: Hilight, hintDelay: 4"},
        // An animator controller names only its own states.
        {"Battle/Figure/States.json", R"("type": "AnimatorController",)",
         R"("type": "AnimatorController", "Default": "rest",)"},
        {"Battle/Figure/States.json", R"({"to": "stun",)", R"({"from": "idel", "to": "stn",)"},
        // The same of one written inline in a scene.
        {"Transitions/CardStage.json", R"({"$type": "AnimatorController", "States")",
         R"({"$type": "AnimatorController", "Default": "dael",
      "Transitions": [{"from": "deal", "to": "shuffle"}], "States")"}},
       {"Match3/LevelMaps.qs:4:47: items[0].locations[2]: no level comes to \"Duskreach\": the 12 levels of the "
        "world \"Duskreach\" fill the locations before it",
        "Match3/LevelMaps.qs:4:58: items[0].locations[3]: there is no location template \"Nowhere\"",
        "Match3/LevelMaps.qs:3:84: items[0].levelButton: there is no level button template \"LevelBtn\" (one with a "
        "LevelButtonBody)",
        "Match3/LevelMaps.qs:3:107: items[0].levelLine: there is no line template \"Lanternwood\" (one with a "
        "QLine2D)",
        "Match3/LevelMaps.qs:4:212: items[1].locations: the locations have 6 points, one for each level's button, and "
        "the 12 levels of the world \"Duskreach\" are more: the later ones would have none",
        "Puzzle/Levels/Cellar.level:3:91: order: Puzzle/Levels/AcornFalls.level is also the level 05 of the world "
        "\"Duskreach\"",
        "Puzzle/Bodies/Chip.json:13:26: Chip: ContentSound: clips[0].clip: there is no audio event \"Lnd\" in "
        "Audio/config.toml",
        "Puzzle/Bodies/Chip.json:13:72: Chip: ContentSound: clips[1].clip: there is no sound \"Pop\" in the catalogue "
        "Match3/Sounds.qs, and an audio event is \"event:/KEY\"",
        "Map/LevelSelected.json:18:73: LevelSelected/Card/Play: Button: eventName: there is no audio event \"Clik\" in "
        "Audio/config.toml",
        "Lua/Screens/Camp.lua:49: PostEvent: there is no audio event \"Mach\" in Audio/config.toml",
        "Lua/Settings.lua:14: PostEvent: there is no audio event \"StopMusik\" in Audio/config.toml",
        "Lua/GameMain.lua:11: PostEvent: there is no audio event \"Clik\" in Audio/config.toml",
        "Scene/Story.json:9:49: Story: PlayAudio: _sourceBundlePath.variable: the flowchart's variable \"cue\" starts "
        "as "
        "\"Chime\", and there is no audio event \"Chime\" in Audio/config.toml",
        "Scene/Story.json:9:70: Story: PlayAudio: _sourceBundlePath: a PlayAudio command plays the audio event that it "
        "names, and names none",
        "Scene/Story.json:22:27: Story: PlayAudio: _sourceBundlePath: there is no audio event \"GoalsReached\" in "
        "Audio/config.toml",
        "Scene/Story.json:37:5: Story/Canvas: PlayAudio: _sourceBundlePath.variable: the flowchart's variable "
        "\"sting\" starts as \"Stng\", and there is no audio event \"Stng\" in Audio/config.toml",
        "Scene/Story.json:8:27: Story: Flowchart: StartBlock: the flowchart on this object has no block \"Begin\"",
        "Scene/Story.json:11:78: Story: CallBlockCommand: Block: the flowchart on this object has no block \"Mian\"",
        "Scene/Story.json:12:24: Story: LoadUI: option2TargetBlock: the flowchart on this object has no block "
        "\"Ending\"",
        "Scene/Story.json:12:79: Story: FlowBlock: BlockName: an earlier block is also \"Main\": the flowchart runs "
        "the "
        "first of a name, never this one",
        "Scene/Story.json:14:57: Story: LoadObjFromBundle: _sourceBundlePath.variable: \"Chime\": the flowchart's "
        "variable "
        "\"cue\" starts as it, and there is no asset at that location",
        "Scene/Story.json:15:28: Story: LoadSprite: _sourceBundlePath: \"Story/Lamps\": there is no asset at that "
        "location",
        "Scene/Story.json:15:91: Story: CallFlowchart: _sourceBundlePath: \"Dialog\": the command loads only a "
        "location of a "
        "folder and a name, as \"Story/Dialog\"",
        "Audio/config.toml: the game posts the audio event \"CityFightWin\", and the configuration has no such "
        "event",
        "Match3/LevelContent.qs:16:100: items[6].destroyingEffect: \"Gem\" in the catalogue of templates is a "
        "SceneObject, not an EffectBody",
        "Match3/LevelContent.qs:44:50: items[24].body: \"Acron\" is not in the catalogue of templates",
        "Puzzle/Levels/Cellar.level:3:57: chipBody: \"Gemm\" is not in the catalogue of templates",
        "Match3/LevelContent.qs:44:63: items[24].miniIcon: \"AcornIcn\" is not in the catalogue of templates",
        "Match3/LevelContent.qs:58:4: items[32].slotHighlighter: \"Hilight\" is not in the catalogue of templates",
        "Battle/Figure/States.json:2:33: Default: the controller has no state \"rest\"",
        "Battle/Figure/States.json:9:6: Transitions[0].from: the controller has no state \"idel\"",
        "Battle/Figure/States.json:9:22: Transitions[0].to: the controller has no state \"stn\"",
        "Transitions/CardStage.json:7:72: children[1].components[2].Controller.Default: the controller has no state "
        "\"dael\"",
        "Transitions/CardStage.json:8:40: children[1].components[2].Controller.Transitions[0].to: the controller has "
        "no state \"shuffle\""}},
      // A clone's components change its template's: its flowchart starts a block that neither has, and its block
      // renames the template's first, which the template's flowchart starts. A variable that nothing on the object
      // sets reads nothing, and is waited for in vain, unless a script sets it.
      {{{"Story/Dialog.json", R"({"name": "Canvas", "components": [)",
         R"({"name": "Canvas", "components": [{"type": "Flowchart", "StartBlock": "Open"},
    {"type": "FlowBlock", "BlockName": "Open"},)"},
        {"Scene/Story.json", R"({"name": "Canvas", "template": "Story/Dialog"})",
         R"({"name": "Canvas", "template": "Story/Dialog",
     "components": [{"type": "Flowchart", "StartBlock": "Shut"}, {"type": "CallBlockCommand", "Block": "Open"}]},
    {"name": "Aside", "template": "Story/Dialog", "components": [{"type": "FlowBlock", "BlockName": "Aside"}]})"},
        {"Scene/Story.json", R"({"type": "SayCommand", "Speaker": "Wren", "Text": "Then)",
         R"({"type": "SetFlagCommand", "Variable": "lit"}, {"type": "WaitForFlagCommand", "Variable": "lit"},
    {"type": "WaitForFlagCommand", "Variable": "lamp"},
    {"type": "SetFlagCommand", "Variable": "seen", "Value": {"variable": "lit"}},
    {"type": "SayCommand", "Speaker": {"variable": "heor"}, "Text": "Then)"}},
       {"Scene/Story.json:36:43: Story/Canvas: Flowchart: StartBlock: the flowchart on this object has no block "
        "\"Shut\"",
        "Scene/Story.json:37:5: Story/Aside: Flowchart: StartBlock: the flowchart on this object has no block "
        "\"Open\""},
       {"Scene/Story.json:19:40: Story: SayCommand: Speaker.variable: no flowchart on this object has a variable "
        "\"heor\" in its Variables, nor does a SetFlagCommand set it: the command reads nothing unless a script sets "
        "it first",
        "Scene/Story.json:17:36: Story: WaitForFlagCommand: Variable: no flowchart on this object has a variable "
        "\"lamp\" in its Variables, nor does a SetFlagCommand set it: the command waits for ever unless a script sets "
        "it"}},
      // A template that holds itself is refused, and never built; said under its own file, not again under each that
      // loads it.
      {{{"Story/Dialog.json", R"({"name": "Mark", "active": false,)",
         R"({"name": "Again", "template": "Story/Dialog"}, {"name": "Mark", "active": false,)"}},
       {"Story/Dialog.json:21:25: Canvas: children: Dialog: children: Box: children: Again: Story/Dialog.json refers "
        "to itself"}},
      // A fault in a file that many load, the catalogue of templates among them, is said once, under that file.
      {{{"Match3/Dialogue/Pop.json", R"("LocalScale")", R"("LocalScal")"}},
       {"Match3/Dialogue/Pop.json:1:38: Tracks: LocalScal: Transform has no writable property \"LocalScal\""}},
      // A sequence's sound is its folder and its name, filled into what the battle sound event plays.
      {{{"Tools/Sequences/Shot.json", R"("audioName": "Shot")", R"("audioName": "Hitt")"},
        {"Tools/Sequences/Stun.json", R"("audioPath": "Battle")", R"("audioPath": "Sound/Battle")"}},
       {"Tools/Sequences/Shot.json:24:6: Tracks[1].Clips[0].audioName: the audio event \"PlayBattleSound\" plays the "
        "sound \"Sound/Battle/Hitt\" from it, and the content has no such sound",
        "Tools/Sequences/Stun.json:24:6: Tracks[1].Clips[0].audioName: the audio event \"PlayBattleSound\" plays the "
        "sound \"Sound/Sound/Battle/Hit\" from it, and the content has no such sound"}},
      // Said under the catalogue's own file; the names that it would hold are then not looked for.
      {{{"Match3/Quenor.ContentManager.AssetManager.json", R"({"item": {"$asset": "Puzzle/Bodies/Board"}},)",
         R"({"item": {"$asset": "Puzzle/Bodies/Board"}}, {"item": {"$asset": "Puzzle/Bodies/Board"}},)"}},
       {"Match3/Quenor.ContentManager.AssetManager.json: The content catalogue has two entries named \"Board\""}},
      {{{maps, "worldName: Duskreach", "worldName: Dusk"}},
       {"Match3/LevelMaps.qs:3:62: items[0].worldName: no level is of the world \"Dusk\": a level names its world "
        "under \"world\""}},
      {{{maps, "worldName: Duskreach, ", ""}},
       {"Match3/LevelMaps.qs:3:10: items[0]: a level map needs the worldName of the world whose levels it shows"}},
      // Said at their line and field: what the rooms of a building hold once they are loaded, and what the reader
      // of scenes, templates and typed objects refuses. An object of no list of components is no template.
      {{{"Scene/Building.json", R"("NumIndex": 1, "assetName": "Room_6x4")",
         R"("NumIndex": 1, "assetName": "Room_6x4", "EventList": [{"EventID": 3}, {"EventID": 7}])"},
        {"Scene/Building.json", R"("type": "Explore.RoomBattle", "F": 0, "NumIndex": 2,)",
         R"("type": "Explore.RoomBattle", "EventList": [{"EventID": 7}], "F": 0, "NumIndex": 2,)"},
        {"Scene/Building.json", R"("type": "Explore.RoomElevator", "F": 1, "NumIndex": 4,)",
         R"("type": "Explore.RoomElevator", "F": 1, "NumIndex": 4, "IsDoorOpened": false,)"},
        {"Scene/Story.json", R"({"name": "Canvas", "template": "Story/Dialog"})",
         R"({"name": "Canvas", "template": "Story/Dialg"})"},
        {"sceneexplore/common/Lamp.json",
         R"("components": [{"type": "SpriteRenderer", "Sprite": {"$asset": "sceneexplore/common/Lantern"}, "SortingOrder": -10}])",
         R"("components": {"type": "SpriteRenderer", "Sprite": {"$asset": "sceneexplore/common/Lantern"}, "SortingOrder": -10})"}},
       {"Scene/Building.json:43:70: Level/Rooms/Den: RoomBattle: EventList[0].EventID: the event 7 is also "
        "Level/Rooms/Hall's, where it is found",
        "Scene/Building.json:48:97: Level/Rooms/Loft: RoomNormal: IsDoorOpened: no doorway or elevator leads to room "
        "102 from the entry, Level/Rooms/Entry",
        "Scene/Story.json:32:24: Story: children: Canvas: there is no asset \"Story/Dialg\"",
        "sceneexplore/common/Lamp.json:1:18: components: expected a list, got a table, and so the file is read as "
        "text and not as a template"}},
      // A template's command that a clone takes unchanged is the template's, also where the clone writes its
      // flowchart: it is said once, in the template's file.
      {{{"Story/Dialog.json", R"({"name": "Canvas", "components": [)",
         R"({"name": "Canvas", "components": [{"type": "Flowchart", "Variables": {"sting": "Click"}},
    {"type": "PlayAudio", "_sourceBundlePath": "Clik"}, {"type": "LoadSprite", "_sourceBundlePath": "Story/Lamps"},)"},
        {"Scene/Story.json", R"({"name": "Canvas", "template": "Story/Dialog"})",
         R"({"name": "Canvas", "template": "Story/Dialog", "components": [{"type": "Flowchart", "StartBlock": ""}]})"},
        // A sprite whose rectangle has a negative side, which scenes that draw it refuse too, as said once.
        {"Vista/Dusk.json", R"("Rect": [-3000, -3000, 8304, 7280])", R"("Rect": [-3000, -3000, -8304, 7280])"}},
       {"Story/Dialog.json:2:27: Canvas: PlayAudio: _sourceBundlePath: there is no audio event \"Clik\" in "
        "Audio/config.toml",
        "Story/Dialog.json:2:80: Canvas: LoadSprite: _sourceBundlePath: \"Story/Lamps\": there is no asset at that "
        "location",
        "Vista/Dusk.json:1:61: Rect: Rect must have no negative side (an empty one takes the whole texture), got a "
        "width of -8304 and a height of 7280"}},
      // An atlas's pictures that no page holds together, and a page that would take another file's place.
      {{{"Puzzle/Art/Board.atlas.json", R"("Puzzle/Art/Arrows",)", R"("Puzzle/Art/Arrows", "Puzzle/Long",)"}},
       {"Puzzle/Art/Board.atlas.json:1:2: pictures: its pictures do not fit on a page of 8192 pixels a side, and "
        "these are left out: Puzzle/Long/Wide.png"},
       {},
       {{"Puzzle/Long/Wide.svg", Format(strip, 8150, 100)}, {"Puzzle/Long/Tall.svg", Format(strip, 100, 8150)}}},
      {{{"Puzzle/Art/Board.atlas.json", R"({"pictures": [)", R"({"pictures": [)"},
        {"Scene/Building.json", R"("type": "Explore.RoomElevator", "F": 0, "NumIndex": 4,)",
         R"("type": "Explore.RoomElevator", "F": 0, "NumIndex": -4,)"}},
       {"Puzzle/Art/Board.atlas.json:1:2: pictures: its page Puzzle/Art/Board.png would replace a file of that name",
        "Scene/Building.json:46:65: Level/Rooms/Lift: RoomElevator: NumIndex: NumIndex must lie from 0 to 99, got -4"},
       {},
       {{"Puzzle/Art/Board.svg", Format(strip, 4, 4)}}},
  };
  for (size_t at = GetParam(); at < std::size(runs); at += kShards) {
    const Run& run = runs[at];
    SCOPED_TRACE(run.mistakes.front().wrong);
    for (const auto& [file, bytes] : run.added) Write(file, bytes);
    const ScopeExit take_away([&] {
      for (const auto& [file, bytes] : run.added) fs::remove(folder_ / ("content/" + file));
    });
    std::set<std::string> changed;
    for (const auto& [file, right, wrong] : run.mistakes) {
      changed.insert(file);
      const std::string text = ReadFile(folder_ / ("content/" + file)).value_or("");
      ASSERT_TRUE(Contains(text, right)) << file;
      Write(file, Replace(text, right, wrong));
    }
    std::vector<std::string> warnings;
    EXPECT_THAT(Split(PackInto("shipped", "1", &warnings), '\n'), testing::UnorderedElementsAreArray(run.said));
    EXPECT_THAT(warnings, testing::UnorderedElementsAreArray(run.warned));
    for (const std::string& file : changed) Write(file, ReadFile(sample / "content" / file).value_or(""));
  }
  // Loading a catalogue of templates that is at fault logs that as well.
  TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Shards, NamesInTheSample, testing::Range<size_t>(0, NamesInTheSample::kShards));

/// A path of names, or a component's type, that two written objects could answer to places its fault no nearer than
/// what holds them both: a line at the wrong object is worse than none.
TEST_F(PackerTest, AFaultIsPlacedOnlyWhereItsPathLeadsWithoutDoubt) {
  const std::string good = R"({"type": "SpriteRenderer", "Sprite": {"$type": "Sprite", "Rect": [0, 0, 4, 4]}})";
  const std::string bad = Replace(good, "4, 4]", "4, -1]");
  const auto room = [](const std::string& name, const std::string& fields) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Explore.RoomNormal", "assetName": "Room", )" +
           fields + "}]}";
  };
  const auto building = [](const std::vector<std::string>& rooms) {
    return R"({"objects": [{"name": "Level", "components": [{"type": "Explore.LevelManager"}],
  "children": [{"name": "Rooms", "children": [)" +
           Join(rooms, ",\n") + "]}]}]}";
  };
  Write("sceneexplore/common/Room.json", R"({"name": "Room"})");
  Write("T/Lamp.json", R"({"name": "Lamp", "components": [{"type": "SpriteRenderer"}]})");
  // Two components of one type: the message names the type only.
  Write("Scene/Two.json", R"({"objects": [{"name": "Sky", "components": [
  {"type": "SpriteRenderer"}, )" +
                              bad + "]}]}");
  // A clone that gives no name has its template's, the same as the object before it.
  Write("Scene/Clone.json", R"({"objects": [{"name": "Lamp", "components": [)" + good + R"(]},
  {"template": "T/Lamp", "components": [)" +
                                bad + "]}]}");
  // A name that holds what separates the parts of a message.
  Write("Scene/Colon.json", R"({"objects": [{"name": "A", "components": [)" + good + R"(]},
  {"name": "A: SpriteRenderer", "components": [)" +
                                bad + "]}]}");
  Write("Scene/Gate.json", R"({"objects": [{"name": "Gate", "children": [
  {"name": "Lamp", "template": "T/Lamp"},
  {"name": "Lamp", "template": "T/Gone"}]}]})");
  // Two rooms of one name, the second at fault: the reader's own domain, an event's id and a doorway.
  Write("Scene/Tower.json",
        building({room("Hall", R"("IsEntry": true, "EventList": [{"EventID": 7}])"),
                  room("Den", R"("NumIndex": 1, "EventList": [{"EventID": 8}])"),
                  room("Den", R"("NumIndex": 2, "IsDoorOpened": false, "EventList": [{"EventID": 7}])")}));
  Write("Scene/Shed.json", building({room("Hall", R"("IsEntry": true)"), room("Den", R"("NumIndex": 1)"),
                                     room("Den", R"("NumIndex": -2)")}));
  // A clone's own value of a flowchart's variable whose name has a dot is its own to say.
  Write("Story/Talk.json", R"({"name": "Talk", "components": [{"type": "Flowchart", "Variables": {"a.b": "Click"}},
  {"type": "PlayAudio", "_sourceBundlePath": {"variable": "a.b"}}]})");
  Write("Scene/Story.json", R"({"objects": [{"name": "Talk", "template": "Story/Talk",
  "components": [{"type": "Flowchart", "Variables": {"a.b": "Clik"}}]}]})");
  const std::string negative =
      ": SpriteRenderer: Sprite: Rect: Rect must have no negative side (an empty one takes "
      "the whole texture), got a width of 4 and a height of -1";
  const std::string no_event =
      "Talk: PlayAudio: _sourceBundlePath.variable: the flowchart's variable \"a.b\" starts "
      "as \"{0}\", and there is no audio event \"{0}\": the content has no Audio/config.toml";
  EXPECT_THAT(
      Split(PackInto("shipped"), '\n'),
      testing::UnorderedElementsAre(
          "Scene/Two.json:1:14: Sky" + negative, "Scene/Clone.json: Lamp" + negative,
          "Scene/Colon.json: A: SpriteRenderer" + negative,
          "Scene/Gate.json:1:31: Gate: children: Lamp: there is no asset \"T/Gone\"",
          "Scene/Tower.json:2:16: Level/Rooms/Den: RoomNormal: EventList[0].EventID: the event 7 is also "
          "Level/Rooms/Hall's, where it is found",
          "Scene/Tower.json:2:16: Level/Rooms/Den: RoomNormal: IsDoorOpened: no doorway or elevator leads to "
          "room 2 from the entry, Level/Rooms/Hall",
          "Scene/Shed.json:2:16: Level/Rooms/Den: RoomNormal: NumIndex: NumIndex must lie from 0 to 99, got -2",
          "Story/Talk.json:2:47: " + Format(no_event, "Click"), "Scene/Story.json:1:14: " + Format(no_event, "Clik")));
}

TEST_F(PackerTest, BuildingsAndSkillSchedulesAreCheckedAsTheGameReadsThem) {
  Write("sceneexplore/common/Room.json", R"({"name": "Room"})");
  Write("sceneexplore/levels/Hills.json", R"({"name": "Hills"})");
  Write("Scene/Tower.json", R"({"objects": [{"name": "Level", "components": [{"type": "Explore.LevelManager"}],
    "children": [{"name": "Rooms", "children": [
      {"name": "Hall", "components": [{"type": "Explore.RoomNormal", "NumIndex": 1, "IsEntry": true, "assetName": "Room"}]},
      {"name": "Den", "components": [{"type": "Explore.RoomBattle", "F": 0, "NumIndex": 1,
                                      "bundleName": "sceneexplore/common", "assetName": "Room"}]},
      {"name": "Shut", "active": false,
       "components": [{"type": "Explore.RoomNormal", "NumIndex": 1, "assetName": "Room"}]},
      {"name": "Vault", "components": [{"type": "Explore.RoomNormal", "NumIndex": -1, "assetName": "Room"}]},
      {"name": "Attic", "components": [{"type": "Explore.RoomNormal", "F": 1, "NumIndex": 1, "assetName": "Gone"}]},
      {"name": "Lift", "components": [{"type": "Explore.RoomElevator", "F": 2}]}]},
    {"name": "Rooms", "children": [
      {"name": "Spare", "components": [{"type": "Explore.RoomNormal", "NumIndex": 1, "assetName": "Room"}]}]}]}]})");
  Write("Scene/Shed.json", R"({"objects": [{"name": "Level", "components": [{"type": "Explore.LevelManager"}],
    "children": [{"name": "Rooms", "children": [
      {"name": "Hut", "components": [{"type": "Explore.RoomNormal", "NumIndex": 1, "assetName": "Room"}]},
      {"name": "Loft", "components": [{"type": "Explore.RoomNormal", "F": 1073741824, "NumIndex": 1,
                                       "assetName": "Room"}]}]}]}]})");
  // From the stairs, a doorway leads to the cask room, and one on to the lift, which rides to the attic's floor.
  Write("Scene/Cellar.json", R"({"objects": [{"name": "Level", "components": [{"type": "Explore.LevelManager"}],
    "children": [{"name": "Rooms", "children": [
      {"name": "Stairs", "components": [{"type": "Explore.RoomNormal", "IsEntry": true, "IsDoorOpened": false,
                                         "assetName": "Room"}]},
      {"name": "Cask", "components": [{"type": "Explore.RoomNormal", "NumIndex": 1, "assetName": "Room",
                                       "EventList": [{"EventID": 100001}, {"EventID": 100002}]}]},
      {"name": "Lift", "components": [{"type": "Explore.RoomElevator", "NumIndex": 2, "assetName": "Room"}]},
      {"name": "Vault", "components": [{"type": "Explore.RoomNormal", "NumIndex": 4, "assetName": "Room",
                                        "EventList": [{"EventID": 300001}]}]},
      {"name": "Upper", "children": [
        {"name": "Lift", "components": [{"type": "Explore.RoomElevator", "F": 1, "NumIndex": 2, "assetName": "Room"}]},
        {"name": "Attic", "components": [{"type": "Explore.RoomNormal", "F": 1, "NumIndex": 3, "RoomWidth": "W2",
                                          "assetName": "Room", "EventList": [{"EventID": 100002}]}]},
        {"name": "Shut", "components": [{"type": "Explore.RoomNormal", "F": 1, "NumIndex": 5, "IsDoorOpened": false,
                                         "assetName": "Room"}]}]}]}]}]})");
  // Event ids at the edges of a group and of their domain: each has a group, and one past the last group's ids has
  // none that a stage can give.
  const auto crypt = [&](const char* name, const char* well, const char* crypt) {
    Write(Format("Scene/{0}.json", name), Format(R"({"objects": [{{"name": "Level",
      "components": [{{"type": "Explore.LevelManager"}], "children": [{{"name": "Rooms", "children": [
        {{"name": "Well", "components": [{{"type": "Explore.RoomNormal", "IsEntry": true, "assetName": "Room",
                                          "EventList": [{0}]}]},
        {{"name": "Crypt", "components": [{{"type": "Explore.RoomNormal", "NumIndex": 1, "assetName": "Room",
                                           "EventList": [{1}]}]}]}]}]})",
                                                 well, crypt));
  };
  crypt("Crypt", R"({"EventID": 0}, {"EventID": 99999}, {"EventID": 2147399999})",
        R"({"EventID": 100000}, {"EventID": 199999}, {"EventID": 2147300003})");
  crypt("Pit", R"({"EventID": 1}, {"EventID": -5})", "");
  crypt("Sky", "", R"({"EventID": 2147400000})");
  crypt("Cave", R"({"EventID": 2, "EventTriggerType": 3})", "");
  crypt("Lair", "", R"({"EventID": 3, "EventTriggerType": 2, "EventCategory": 14})");
  Write("sceneexplore/levels/Level1.json", R"({"name": "Level1", "components": [
    {"type": "MultiBattle.MultiBattleLevelManager", "BundleName": "sceneexplore/levels", "AssetName": "Hils"}]})");
  Write("sceneexplore/levels/Level2.json", R"({"name": "Level2", "components": [
    {"type": "MultiBattle.MultiBattleLevelManager", "BundleName": "sceneexplore/levels", "AssetName": "Hills"}]})");
  const std::string schedules = "Lua/HeroBattle/View/SkillActionConfig/";
  Write(schedules + "1.lua",
        "return {[_G.HBEnums.HBSkillTriggerType.Caster] = {[_G.HBEnums.HBSkillActionType.PlayMove] =\n"
        "  {{StartTime = 0, Duration = 1, MoveType = _G.HBEnums.MoveType.Sideways}}}}");
  Write(schedules + "2.lua", "return {[0] = {[0] = {{StartTime = 0, Duration = 'long', ResetToIdle = true}}}}");
  Write(schedules + "3.lua", "return {[0] = {[0] = {{StartTime = 0, Duration = 5, ResetToIdle = true}}}}");
  const std::vector<std::string> problems = Split(PackInto("shipped"), '\n');
  EXPECT_THAT(
      problems,
      testing::UnorderedElementsAre(
          "Scene/Tower.json:4:77: Level/Rooms/Den: RoomBattle: NumIndex: room 1 is also Level/Rooms/Hall",
          "Scene/Tower.json:8:71: Level/Rooms/Vault: RoomNormal: NumIndex: NumIndex must lie from 0 to 99, got -1",
          "Scene/Shed.json:4:70: Level/Rooms/Loft: RoomNormal: F: F must lie from 0 to 21474835, got 1073741824",
          "Scene/Shed.json:2:18: Level/Rooms: IsEntry: no room is the entry, where the party comes in",
          "Scene/Cellar.json:13:79: Level/Rooms/Upper/Attic: RoomNormal: EventList[0].EventID: the event 100002 is "
          "also "
          "Level/Rooms/Cask's, where it is found",
          "Scene/Cellar.json:9:56: Level/Rooms/Vault: RoomNormal: EventList[0].EventID: the event 300001 is "
          "Level/Rooms/Cask's 100001 once a stage applies its group: the two differ only above their last 5 "
          "digits",
          "Scene/Crypt.json:6:59: Level/Rooms/Crypt: RoomNormal: EventList[0].EventID: the event 100000 is "
          "Level/Rooms/Well's 0 once a stage applies its group: the two differ only above their last 5 digits",
          "Scene/Crypt.json:6:80: Level/Rooms/Crypt: RoomNormal: EventList[1].EventID: the event 199999 is "
          "Level/Rooms/Well's 99999 once a stage applies its group: the two differ only above their last 5 "
          "digits",
          "Scene/Pit.json:4:43: Level/Rooms/Well: RoomNormal: EventList: EventList.2.EventID must lie from 0 to "
          "2147399999, got -5",
          "Scene/Sky.json:6:44: Level/Rooms/Crypt: RoomNormal: EventList: EventList.1.EventID must lie from 0 to "
          "2147399999, got 2147400000",
          "Scene/Cave.json:4:43: Level/Rooms/Well: RoomNormal: EventList: EventList.1.EventTriggerType must lie "
          "from 0 to 2, got 3",
          "Scene/Lair.json:6:44: Level/Rooms/Crypt: RoomNormal: EventList: EventList.1.EventCategory must lie from "
          "0 to 13, got 14",
          "Scene/Cellar.json:8:40: Level/Rooms/Vault: RoomNormal: IsDoorOpened: no doorway or elevator leads to "
          "room 4 from the entry, Level/Rooms/Stairs",
          "Scene/Cellar.json:14:95: Level/Rooms/Upper/Shut: RoomNormal: IsDoorOpened: no doorway or elevator leads "
          "to room 105 from the entry, Level/Rooms/Stairs",
          "Scene/Tower.json:9:94: Level/Rooms/Attic: RoomNormal: assetName: there is no room asset "
          "\"sceneexplore/common/Gone\"",
          "Scene/Tower.json:10:39: Level/Rooms/Lift: RoomElevator: assetName: there is no room asset "
          "\"sceneexplore/common/Room_6x4_C_elevator\"",
          "sceneexplore/levels/Level1.json:2:90: Level1: MultiBattleLevelManager: AssetName: there is no scenery "
          "\"sceneexplore/levels/Hils\"",
          schedules + "1.lua:2: _G.HBEnums.MoveType has no name Sideways",
          schedules + "2.lua: Caster, PlayAnimation, action 1: Duration: expected an integer, got the text "
                      "\"long\""))
      << Join(problems, "\n");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "shipped"));
}

/// Templates whose clones hold clones of others nest deeper, together, than one file can; the game reads so far and no
/// further, and the story check builds the clones no deeper. Two templates that hold each other are never built.
TEST_F(PackerTest, ClonesOfTemplatesAreBuiltNoDeeperThanTheGameReads) {
  // A chain of `count` templates, each 60 objects deep, the last of which holds no clone.
  const auto chain = [&](const std::string& folder, int count) {
    for (int i = 0; i < count; ++i) {
      std::string object = i + 1 < count ? Format(R"({{"name": "End", "template": "{0}/T{1}"}})", folder, i + 1) : "{}";
      for (int level = 0; level < 60; ++level) object = Format(R"({{"name": "L", "children": [{0}]}})", object);
      Write(Format("{0}/T{1}.json", folder, i),
            Format(R"({{"name": "T", "components": [{{"type": "Flowchart"}}, {{"type": "FlowBlock", "BlockName": "B"}}],
                       "children": [{0}]}})",
                   object));
    }
  };
  chain("Deep", 400);
  // Its first clone is too deep when built in the first template, and can be built from the last, which it holds.
  chain("Chain", 5);
  // Each of these templates holds two clones of the next: the first would make 2^41 - 1 objects. The counts are
  // refused, and nothing is built; the last that is within them packs.
  for (int i = 0; i <= 40; ++i) {
    Write(Format("Twice/T{0}.json", i),
          i == 40 ? R"({"name": "T"})"
                  : Format(R"({{"name": "T", "children": [{{"name": "A", "template": "Twice/T{0}"}},
                                                      {{"name": "B", "template": "twice/t{0}.json"}}]}})",
                           i + 1));
  }
  Write("Scene/Twice.json", R"({"objects": [{"name": "Both", "template": "Twice/T0"}]})");
  Write("Pair/A.json", R"({"name": "A", "children": [{"name": "B", "template": "pair/b.json"}]})");
  Write("Pair/B.json", R"({"name": "B", "children": [{"name": "A", "template": "Pair/A"}]})");
  Write("Scene/Story.json", R"({"objects": [
  {"name": "Deep", "template": "Deep/T0", "components": [{"type": "Flowchart", "StartBlock": "Nowhere"}]},
  {"name": "Pair", "template": "Pair/A", "components": [{"type": "Flowchart", "StartBlock": "Nowhere"}]},
  {"name": "Last", "template": "Chain/T4", "components": [{"type": "Flowchart", "StartBlock": "B"}]}]})");
  const std::vector<std::string> problems = Split(PackInto("shipped"), '\n');
  EXPECT_THAT(problems, testing::Contains(testing::AllOf(testing::StartsWith("Deep/T0.json:2:1673: T: children: L: "),
                                                         testing::EndsWith("the value is nested too deeply"))));
  EXPECT_THAT(problems, testing::Contains(testing::AllOf(testing::StartsWith("Scene/Story.json:2:20: Deep: "),
                                                         testing::EndsWith("the value is nested too deeply"))));
  EXPECT_THAT(problems,
              testing::IsSupersetOf({"Pair/A.json:1:42: A: children: B: Pair/B.json: B: children: A: Pair/A.json "
                                     "refers to itself",
                                     "Pair/B.json:1:42: B: children: A: Pair/A.json: A: children: B: Pair/B.json "
                                     "refers to itself"}));
  const auto refused = [&](int i) {
    return testing::Contains(AllOf(testing::StartsWith(Format("Twice/T{0}.json: its objects and those of the "
                                                              "templates that its clones are made from come to ",
                                                              i)),
                                   HasSubstr("more than the 200000 that one file may make")));
  };
  EXPECT_THAT(problems, refused(0));
  EXPECT_THAT(problems, refused(23));
  EXPECT_THAT(problems, testing::Not(refused(24)));
  EXPECT_THAT(problems, testing::Contains(testing::StartsWith("Scene/Twice.json: its objects")));
  // The pair's clone is built once round: its flowchart is the scene's, and starts no block it has.
  EXPECT_THAT(problems, testing::Contains("Scene/Story.json:3:79: Pair: Flowchart: StartBlock: the flowchart on "
                                          "this object has no block \"Nowhere\""));
  // The last template of the short chain, which a clone too deep was built from, is whole again for the next: it
  // starts its own block.
  EXPECT_THAT(problems, testing::Each(testing::Not(testing::HasSubstr(": Last: "))));
  // Each is said with the path of objects that leads to it, and only so.
  EXPECT_THAT(problems, testing::Each(testing::AnyOf(testing::Not(testing::EndsWith("nested too deeply")),
                                                     testing::HasSubstr(": children: "))));
}

TEST_F(PackerTest, ItNeverWritesOverOrAmongItsSources) {
  for (const char* out : {"", "content/../", "content/out"}) EXPECT_THAT(PackInto(out), HasSubstr("overlaps")) << out;
  EXPECT_FALSE(std::filesystem::exists(folder_ / "builtin/key_ras.pub"));
  EXPECT_EQ(PackInto("content-packed"), "");
}

// Keys are compared as the game's reader decodes them: an escape is the character it stands for, and case counts.
TEST(RepeatedJsonKeys, AreTheKeysThatTheGameReadsAsOne) {
  const std::pair<std::string_view, std::vector<std::string>> cases[] = {
      {R"({"a": {"b": 1, "b": 2}, "c": [{"d": 1, "d": 2}]})", {"a.b", "c[0].d"}},
      {R"({"name": 1, "n\u0061me": 2})", {"name"}},
      {R"({"\u00e9t\u00E9": 1, "\u00e9t\u00e9": 2, "\ud83d\ude00": 3, "\uD83D\uDE00": 4})",
       {"\u00e9t\u00e9", "\U0001F600"}},
      {R"({"a\/b": 1, "a/b": 2, "a\"": 3, "a\"": 4})", {"a/b", "a\""}},
      // Distinct keys: an escape that is not its letter, and another case.
      {R"({"a\nb": 1, "anb": 2, "a\tb": 3, "atb": 4, "Name": 5, "name": 6})", {}},
      // A text cut after a backslash ends the walk, and so does one that closes what it did not open.
      {"{\"a\\", {}},
      {"[1}", {}},
      {"{\"a\": [{\"b\": 1, \xd7"
       "c\": 2}]}",
       {}},
      // So does a list or an object that the other bracket closes, after what it found before.
      {R"({"a": 1, "a": [1, 2}, "a": 3})", {"a"}},
      {R"([{"b": 1, "b": {"c": 1]}])", {"[0].b"}},
  };
  for (const auto& [text, fields] : cases) {
    std::vector<std::string> found;
    for (const JsonPlace& place : RepeatedJsonKeys(text)) found.push_back(place.field);
    EXPECT_EQ(found, fields) << text;
  }
  EXPECT_EQ(FindInJson("[1}, 2]", {"5"}).depth, 0U);
}

TEST(LevelPicture, RowsBecomeCellsFromTheBottomUpAndFillTheListsOfExtensions) {
  const char* drawn = R"(A note. {name: "a \"b\", c", level: {
    legend: {o: Gem, J: {ID: Jelly, layers: 2}, |: {extension: Walls, orientation: 2}},
    rows: {"o3J| .",
           "_    |"}}})";
  const char* spelled = R"({name: "a \"b\", c", level: {size: 2x2, slots: {
      {type: SlotInfo, coordinate: 0x0, content: {}},
      {type: SlotInfo, coordinate: 1x0, content: {}},
      {type: SlotInfo, coordinate: 0x1, content: {{type: ContentInfo, ID: Gem, info: {type: ItemColorInfo, t: 1, ID: 3}},
                                                  {type: ContentInfo, ID: Jelly, layers: 2}}}},
    extensions: {{type: ContentInfo, ID: Walls, orientationKeys: {1x0, 0x1}, orientationValues: {2, 2}}}}})";
  EXPECT_EQ(ExpandLevelPictures(drawn), ExpandLevelPictures(spelled));
  EXPECT_THAT(ExpandLevelPictures(drawn), testing::StartsWith(R"({"name":"a \"b\", c","level":{"size":"2x2",)"));
}

TEST(Synth, PlaysNotesAtTheirPitchWithRestsAndHoldsAndNeverClips) {
  const AudioSamples sound =
      Synthesise(ParseJson(R"({"rate": 8000, "voices": [{"notes": "A4 . - A5", "length": 1, "volume": 3}]})"));
  ASSERT_EQ(sound.values.size(), 32000U);
  const int periods[] = {440, 440, 0, 880};
  for (size_t second = 0; second < 4; ++second) {
    int rises = 0;
    for (size_t i = second * 8000 + 1; i < (second + 1) * 8000; ++i)
      rises += sound.values[i - 1] < 0 && sound.values[i] >= 0;
    EXPECT_NEAR(rises, periods[second], 2) << second;
  }
  // Scaled to 1 dB under full scale, leaving room for a resampler's overshoot.
  EXPECT_EQ(std::ranges::max(sound.values), 29195);
}

TEST(Synth, ALengthThatCutsANoteFadesItOutAndAQuietSoundKeepsItsLevel) {
  const AudioSamples cut = Synthesise(
      ParseJson(R"({"rate": 8000, "length": 0.4, "voices": [{"wave": "square", "pitch": 1, "length": 1}]})"));
  ASSERT_EQ(cut.values.size(), 3200U);
  EXPECT_EQ(cut.values.back(), 0);
  // Half of full scale falls to nothing over the last 5 ms, in steps of a fortieth.
  for (size_t i = cut.values.size() - 41; i < cut.values.size(); ++i)
    EXPECT_LE(std::abs(cut.values[i] - cut.values[i - 1]), 420) << i;

  const AudioSamples quiet = Synthesise(ParseJson(R"({"voices": [{"wave": "square", "volume": 0.25}]})"));
  EXPECT_EQ(std::ranges::max(quiet.values), 8192);
}

TEST(Synth, OvertonesAboveHalfTheRateDoNotFoldBack) {
  // At 22050 frames a second, the seventh overtone of 1760 Hz would come back at 9730 Hz.
  const auto strength = [](const AudioSamples& sound, double hertz) {
    std::complex<double> sum;
    const auto count = static_cast<double>(sound.values.size());
    for (size_t i = 0; i < sound.values.size(); ++i) {
      const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / count);
      sum += sound.values[i] * window * std::polar(1.0, -2 * std::numbers::pi * hertz * static_cast<double>(i) / 22050);
    }
    return std::abs(sum);
  };
  // Drawn sharp, these are at -34, -17 and -17 dB.
  for (const auto& [wave, most] : {std::pair("triangle", -40.0), {"saw", -23.0}, {"square", -23.0}}) {
    const AudioSamples sound =
        Synthesise(ParseJson(std::string(R"({"voices": [{"pitch": 1760, "length": 1, "wave": ")") + wave + "\"}]}"));
    EXPECT_LT(20 * std::log10(strength(sound, 9730) / strength(sound, 1760)), most) << wave;
  }
}

}  // namespace
}  // namespace dusk::pack

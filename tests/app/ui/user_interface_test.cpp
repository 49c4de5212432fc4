/*
 * Starts the user interface services inside a small application and checks, mostly from Lua, how
 * packages are counted, icons loaded, texts fitted and panels filled. The fixture writes a package
 * with its pictures into the test's folder, starts the Lua and user interface providers below one
 * app object, and then defines ui, util and open in the game's interpreter. Scripts run through
 * Game share that interpreter, so a global set by one call can be read by the next. Work that ends
 * later is awaited with Frames, RunUntil or AwaitIo before a script looks at its result.
 */
#include "app/audio/audio_api.h"
#include "app/base/logger.h"
#include "app/base/main.h"
#include "app/lua/lua_system.h"
#include "app/pool/spawner.h"
#include "app/scene/scene_system.h"
#include "app/ui/ui_panels.h"
#include "app/ui/user_interface_system.h"
#include "engine/assets/asset_package.h"
#include "engine/core/types/json.h"
#include "engine/scene/instantiate.h"
#include "support/http/loopback_server.h"
#include "support/world_test.h"

namespace dusk::app {
namespace {

using testing::HasSubstr;

// Tests reach the children by these names. Pulse starts by itself, so a test can find it playing
// without having started it.
constexpr const char* kHud = R"({"components": {
  "Bar": {"size": [200, 40], "controllers": {"result": ["none", "vic"]}, "children": [
    {"is": "text", "name": "label"}, {"is": "loader", "name": "icon"}, {"is": "button", "name": "ok"},
    {"is": "list", "name": "rows", "item": "Row"}]},
  "Row": {"transitions": {"Pulse": {"auto": true, "times": -1, "steps": [{"for": 1, "from": {"alpha": 0}}]}}}}})";

// Stands in for the audio service and notes the posted keys. They are joined without a separator,
// so comparing with one key also proves that it was posted only once.
class PostedEvents final : public Service, public IAudioSystem {
 public:
  Ref<AudioMixerAsset> GetAudioMixerAsset() const override { return {}; }
  void PushArg(const std::string&) override {}
  void PushInt(int) override {}
  void PushFloat(float) override {}
  void PushArg(bool) override {}
  void PushArg(const Ref<SceneObject>&) override {}
  void PostEvent(const std::string& key) override { keys += key; }

  std::string keys;
};

// The width tells the pictures apart: 3 for the atlas image, 9 for the loose texture and 7 for the
// downloaded one.
std::string Picture(int width) { return Image(width, 4).EncodePng(); }

class UserInterface : public WorldTest {
 protected:
  UserInterface()
      : WorldTest({RegisterLuaTypes, RegisterPoolTypes, RegisterSceneServiceTypes, RegisterUserInterfaceTypes}) {
    World::Current().SetScreenSize({720, 1280});
    Assets::Simulate();
    ObjectPooling::Initalize();
    Content("UI/Hud_fui.json", kHud);
    // All three atlases map cool to the same picture, so the width of a shown icon cannot tell
    // which atlas it came from; the tests read the reference counts for that.
    for (const std::string atlas : {"Atlas_A", "Atlas_B", "Emoji"}) {
      Content("UI/" + atlas + "_fui.json", R"({"images": {"cool": "dot"}})");
    }
    Content("UI/dot.png", Picture(3));
    Content("Texture/Wide.png", Picture(9));

    const auto app = SceneObject::Create("App");
    // The app stays inactive while Main and both providers are put together, so that the single
    // activation below starts them with the tree complete.
    app->SetActive(false);
    app->AddComponent<Main>();
    Spawn<LuaServiceProvider>("Lua", app->GetTransform());
    Spawn<UserInterfaceServiceProvider>("Ui", app->GetTransform());
    app->SetActive(true);
    Frames();
    TessalLogger::SetEnableLog(true);
    // These globals need the running services, so they come after the first frame. The function
    // open returns what the callback received and therefore relies on LoadCom answering before it
    // returns.
    Game(R"(ui, util = Native.Tessal.Services.UserInterfaceService.Api.Facade.UserInterfaceSystem.That, Native.UiUtil
            function open() local made; ui:LoadCom("Hud", "Bar", function(bar) made = bar end); return made end)");
  }

  void Content(const std::string& path, std::string_view bytes) {
    WriteFile(Folder() / ("package/content/" + path), bytes);
  }
  /// Runs in the game's own interpreter, where the toolkit finds its globals.
  Value Game(std::string_view source) { return Facade<ILuaSystem>::That()->LuaEnv()->DoString(source); }
  static Ref<SceneObject> Make(const char* json) { return Instantiate(*ReadTemplate(ParseJson(json))); }
};

TEST_F(UserInterface, APackageStaysWhileItIsCountedOrStable) {
  // A stable package reads as -0x80000000 and IncRef does not change that, so Emoji survives the
  // sweep, as does Hud with its count of 1, while the uncounted Atlas_A goes. Taking 5 from Hud
  // stops at 0, and the next sweep also disposes the row parked in the pool. Removing by name
  // works even on a stable package, but leaves the count of a package that was never loaded. The
  // callback error would raise if the missing component were delivered.
  Game(R"(local find = Native.WidgetPackage.Find
    assert(not ui:UnloadUnusedAssets())
    ui:InitStablePackageList({"Emoji"}); ui:IncRef("Emoji", 1); assert(ui:RefCount("Emoji") == -0x80000000)
    assert(open().Batching and ui:RefCount("Hud") == 1); ui:TryAddPackage("Atlas_A")
    assert(ui:UnloadUnusedAssets() and find("Hud") and find("Emoji") and not find("Atlas_A"))
    local parked = Native.ObjectPooling.CreateSpawner("DefaultPackage"):Spawn("Hud", "Row")
    Native.SpawnerUiExtensions.Restore(parked)
    ui:IncRef("Hud", -5); assert(ui:RefCount("Hud") == 0)
    assert(ui:UnloadUnusedAssets() and not find("Hud") and parked.IsDisposed)
    ui:IncRef("Never", 2); ui:TryRemovePackage("Never"); assert(ui:RefCount("Never") == 2)
    ui:TryRemovePackage("Emoji"); assert(not find("Emoji"))
    ui:LoadCom("Hud", "Missing", error); assert(ui:RefCount("Hud") == 0); ui:UnloadUnusedAssets())");
  EXPECT_THAT(TakeErrors(), HasSubstr("\"Hud/Missing\" cannot be created"));
  // With all packages gone, the assets behind them must be unloadable too; a handle kept by the
  // service would leave the count above zero.
  Assets::DefaultPackage().UnloadUnusedAssets();
  EXPECT_EQ(Assets::DefaultPackage().LoadedAssetCount(), 0U);
}

TEST_F(UserInterface, LoadingASceneDropsThePackagesThatNobodyUses) {
  Content("Scene/Town.json", R"({"objects": []})");
  // Both packages are loaded, but only Hud is counted, through the bar on the stage. That count is
  // what must carry it through the scene change.
  Game(R"(ui:TryAddPackage("Emoji"); bar = Native.WidgetStage.Root:AddChild(open()))");
  bool loaded = false;
  New<SceneSystem>(*Framework::Instance())->LoadScene("Town", [&] { loaded = true; });
  ASSERT_TRUE(RunUntil([&] { return loaded; }));
  Game(R"(assert(bar.OnStage and Native.WidgetPackage.Find("Hud") and not Native.WidgetPackage.Find("Emoji")))");
}

TEST_F(UserInterface, TheScriptsHearOfComponentsClicksEventsAndDisposals) {
  // The click on the child ok first reaches OnButtonClick and then the listener on its parent bar.
  // OnDispose is filtered to the bar, because other objects may be reported as well. The last
  // argument of LoadCom makes it answer later, hence the empty late until frames have passed.
  Game(R"(heard = {}
    function OnLoadComponent(component) bar = component end
    function OnButtonClick(button) heard[#heard + 1] = "click " .. button.Name end
    function OnEvent(name, event, listener) heard[#heard + 1] = name .. " at " .. listener.Owner.Name end
    function OnDispose(object) if object == bar then heard[#heard + 1] = "dispose " .. object.Name end end
    ui:LoadComponent("Hud", "Bar", true)
    bar:Listener("Click"); bar:GetChild("ok"):Click(); bar:Dispose()
    assert(table.concat(heard, ", ") == "click ok, Click at Bar, dispose Bar")
    ui:LoadCom("Hud", "Bar", function(made) late = made end, true); assert(not late))");
  Frames();
  Game("assert(late.ItemName == 'Bar')");
}

TEST_F(UserInterface, ReleasingTheServiceDisposesEveryScreen) {
  const auto shown = Game("return Native.WidgetStage.Root:AddChild(open())").As<Ref<Widget>>();
  // This one is never put on the stage, so clearing the stage alone would not dispose it.
  const auto loose = Game("return open()").As<Ref<Widget>>();
  Framework::Instance()->GetSceneObject().DestroyImmediate();
  EXPECT_TRUE(shown->IsDisposed() && loose->IsDisposed());
}

TEST_F(UserInterface, FontsAreFoundByNameAndAlias) {
  Content("Fonts/Heavy.json", R"({"type": "FontPreset", "OutlineWidth": 2})");
  Content("Fonts/Notes.txt", "no font");
  // The outline of 2 comes from the preset and proves that the alias title leads to it. Bold needs
  // both conditions: the text's font must be the bold font, here matched through its alias, and
  // the language flag must be set. Unregistering by name also removes the alias.
  Game(R"(ui:RegisterFont("Notes", "notes", "", true); assert(Native.WidgetFonts.DefaultFont == "")
    ui:RegisterFont("Heavy", "heavy", "title", false)
    local text = Native.TextWidget(); text.Font = "title"; assert(text.OutlineWidth == 2)
    util.BoldFont = "heavy"; util.SetBoldByFont(text); assert(not text.Bold)
    util.IsBoldLang = true; util.SetBoldByFont(text); assert(text.Bold)
    ui:UnregisterFont("heavy"); assert(not Native.WidgetFonts.Get("title")))");
}

TEST_F(UserInterface, AGraphShowsOneSceneObjectAtATime) {
  // Loading the same object twice must not destroy it as the one being replaced, while loading
  // another does. A graph has only two scale factors, so the wrapper takes its depth from the
  // first, 2.
  Game(R"(local graph, first, second = Native.GraphWidget(), Native.SceneObject("First"), Native.SceneObject("Second")
    graph.Scale = {2, 3}
    ui:LoadGameObjectToUI(graph, first); ui:LoadGameObjectToUI(graph, first)
    assert(first.Transform.Parent.Name == "SceneWrapper" and first.Transform.Parent.LocalScale.z == 2)
    ui:LoadGameObjectToUI(graph, second)
    assert(not Native.SceneObject.Find("First") and graph.Content.Wrapped == second))");
}

TEST_F(UserInterface, ALoaderCountsItsAtlasAndDropsWhatArrivesLate) {
  // The prefix is read in any case. Reloading must not count the atlas again, and a new address
  // gives the old count back. Passing false leaves Texture/Wide to arrive later, and by then the
  // loader has moved on to the other atlas.
  Game(R"(loader = open():GetChild("icon")
    util.SetGLoaderUrl(loader, "ICON/A/cool", true); assert(loader.Texture.Width == 3)
    loader:ReLoadContent(); assert(ui:RefCount("Atlas_A") == 1)
    util.SetGLoaderUrl(loader, "Texture/Wide", false); assert(not loader.Texture)
    util.SetGLoaderUrl(loader, "icon/B/cool", true)
    assert(ui:RefCount("Atlas_A") == 0 and ui:RefCount("Atlas_B") == 1))");
  // The wide picture may arrive during these frames. The width has to stay 3; a 9 would mean that
  // a superseded load was applied.
  Frames(5);
  Game(R"(assert(loader.Texture.Width == 3); loader.IsAsync = true; loader.Url = "Texture/Wide")");
  EXPECT_TRUE(RunUntil([&] { return !Game("return loader.Texture").IsNil(); }));
  Game(R"(assert(loader.Texture.Width == 9); loader.Url = "icon/B/cool"
          loader:Dispose(); assert(ui:RefCount("Atlas_B") == 0); loader = Native.UiLoaderExt())");

  // Each address is wrong at another stage: one without parts, one with an unknown first part, and
  // an icon address without its name.
  const std::pair<std::string, const char*> errors[] = {
      {"plain", "plain正确的资源路径"}, {"other/x", "错误的url配置other/x"}, {"icon/A", "should be icon/atlas/name"}};
  for (const auto& [address, message] : errors) {
    Game("loader.Url = '" + address + "'");
    EXPECT_THAT(TakeErrors(), HasSubstr(message));
  }
}

TEST_F(UserInterface, APictureFileIsDownloadedOnceRetriedAndKeptInsideItsFolder) {
  LoopbackServer server([](const LoopbackServer::Request& request) {
    // Any other path is answered as well, with bytes that are no picture, so the failure below
    // arises from the content and not from the connection.
    return LoopbackServer::Reply{.body = request.path == "/me.png" ? Picture(7) : "no picture"};
  });
  // Each show adds one answer, whether it succeeds or fails, so the number of answers tells when
  // all downloads are settled.
  const auto await_answers = [&](int count) { return AwaitIo([&] { return Game("return #answers") == count; }); };
  // Both loaders ask for the same file before either has it, and show the atlas icon in the
  // meantime. One request must serve them both.
  Game("server = '" + server.Url() + R"('; answers = {}
    function show(file, tries)
      local loader = Native.UiLoaderExt()
      util.SetGLoaderUrl(loader, "icon/A/cool", true, server, file, tries, function(ok) answers[#answers + 1] = ok end)
      return loader
    end
    first, second = show("me.png", 1), show("me.png", 1); assert(first.Texture.Width == 3))");
  ASSERT_TRUE(await_answers(2));
  // The third loader is answered within the call, from the kept file, so the server still counts
  // one request.
  Game(R"(assert(second.Texture.Width == 7 and show("me.png", 1).Texture.Width == 7 and answers[3]))");
  EXPECT_EQ(server.TakeRequests().size(), 1U);

  // Two tries make two requests but only one answer, the fourth. TakeRequests was emptied above,
  // so the count covers this file alone.
  Game(R"(show("bad.png", 2))");
  ASSERT_TRUE(await_answers(4));
  EXPECT_EQ(server.TakeRequests().size(), 2U);
  EXPECT_THAT(TakeErrors(), HasSubstr("第2次失败"));

  // This file lies outside the downloads' folder, where the name ../save.dat would lead. The
  // refusal comes at once as the fifth answer, and the content must be untouched.
  WriteFile(Folder() / "data/save.dat", "precious");
  Game(R"(show("../save.dat", 1); assert(answers[4] == false and answers[5] == false))");
  EXPECT_EQ(ReadFile(Folder() / "data/save.dat"), "precious");
  EXPECT_THAT(TakeErrors(), HasSubstr("outside its folder"));
}

TEST_F(UserInterface, EmojiTagsAndCharactersBecomePictures) {
  // The package has to be loaded before parsing, because [:cool] is looked up in it. An unknown
  // name such as [:no] stays as typed, and [b] becomes an ordinary tag. A mapped character turns
  // into one U+FFFC, which holds the picture's place in the text.
  Game(R"(local parser, field = Native.EmojiParser.inst, Native.RichTextWidget()
    ui:TryAddPackage("Emoji")
    assert(parser:Parse("[:cool][:88][:no][b]") == "<img src='ui://Emoji/cool'/><img src=''/>[:no]<b>")
    parser:SetRichTextFieldEmojies(field, 0x1F600, "ui://Emoji/cool")
    field.Text = "a\u{1F600}"; assert(field.ParsedText == "a\u{FFFC}")
    assert(not pcall(parser.SetRichTextFieldEmojies, parser, field, 0x1F600, "")))");
}

TEST_F(UserInterface, TextsAreCutToWhatFits) {
  // At font size 20 the twelve characters need 240, so 241 keeps them whole while 201 and 61 force
  // a cut. Each cut runs twice on one field, since a second pass must not shorten a text that
  // already ends in the ellipsis. A field that adapts its height is left whole at any of these
  // widths.
  Game(R"(local function cut(width, auto_size)
      local field = Native.TextWidget()
      field.FontSize, field.Size, field.AutoSize = 20, {width, 20}, auto_size or 0
      for _ = 1, 2 do util.SetWithEllipsis(field, "一二三四五六七八九十百千", "…") end
      return field.Text
    end
    assert(cut(201) == "一二三四五六七八…" and cut(61) == "…")
    assert(cut(241) == "一二三四五六七八九十百千" and cut(61, Native.TextAutoSize.Height) == cut(241)))");
}

TEST_F(UserInterface, TheUtilityReachesListsTransitionsAndShapes) {
  // The bar is 200 wide, so at -199 one unit still shows and at -200 nothing does. In
  // SetRectPolygon the corners are fractions of the frame and the last pair is an offset: {2, 0}
  // is held to 1 and gives 200 + 1 = 201, {1, 1} gives 300 + 1 = 301, and {0, 0.5} lies halfway
  // between 100 and 0 on the left edge, 50 + 1 = 51.
  Game(R"(local bar = Native.WidgetStage.Root:AddChild(open()); local rows = bar:GetChild("rows")
    util.SetGListItemRenderer(rows, function(index, row) row.Data = index end); util.SetGListNumItems(rows, 2)
    local pulse = rows:GetChildAt(1):GetTransition("Pulse"); assert(rows:GetChildAt(1).Data == 1 and pulse.Playing)
    util.EnableTransitions(bar, false); assert(not pulse.Playing)
    util.EnableTransitions(bar, true); assert(pulse.Playing)
    bar.X = -199; assert(util.IsInStageRect(bar)); bar.X = -200; assert(not util.IsInStageRect(bar))
    bar:Dispose(); util.SetGListNumItems(rows, 1); util.SetButtonTitle(nil, "")

    local graph, frame = Native.GraphWidget(), Native.GraphWidget()
    util.GetPolygonMesh(frame).Points = {{100, 0}, {200, 0}, {300, 100}, {0, 100}}
    util.SetRectPolygon(graph, frame, {0, 0}, {2, 0}, {1, 1}, {0, 0.5}, {1, 2})
    local points = graph.Points
    assert(points[2].x == 201 and math.abs(points[3].x - 301) < 0.01 and math.abs(points[4].x - 51) < 0.01)
    frame.Points = {{0, 0}, {200, 0}, {300, 100}, {-100, 100}}
    assert(util.GetPolygonFixedPoint(graph, frame, {1, 1}).x == 200))");
}

TEST_F(UserInterface, BillboardsFollowTheSceneAndTheInputLock) {
  Layers::SetName(20, "UIBillboard");
  Layers::SetName(21, "Ignore");
  const Ref<Camera> camera = Spawn<Camera>("Eye");
  camera->GetSceneObject().SetTag(Camera::kMainTag);
  camera->GetTransform().SetEulerAngles({0, 90, 0});
  // The lock is set before the sign exists, so the billboard has to read its state on starting and
  // cannot wait for a change.
  LockInput::SetTouchable(false);
  const Ref<SceneObject> sign = Make(R"({"name": "Sign", "components": [
    {"type": "WidgetPanel", "Package": "Hud", "Component": "Bar"},
    {"type": "UiBillboard", "managed": true, "visible": true, "offsetPos": [0, 2, 0]},
    {"type": "PanelCamera", "uiBillboard": {"$ref": "", "component": "UiBillboard"}}]})");
  const Ref<UiBillboard> billboard = sign->GetComponent<UiBillboard>();
  const Ref<ComponentWidget> bar = sign->GetComponent<WidgetPanel>()->Ui();
  // The camera is turned by 90 degrees and looks along x, and the sign takes over that direction.
  EXPECT_NEAR(sign->GetTransform().Forward().x, 1, 1e-5f);
  EXPECT_TRUE(!bar->Touchable() && bar->GetSceneObject().Layer() == 21);

  billboard->target_transform = SceneObject::Create("Hero")->GetTransform();
  billboard->target_transform->SetPosition({10, 0, 0});
  Game(R"(tag = Native.WidgetStage.Root:AddChild(open())
    local hero = Native.SceneObject.Find("Hero"); hero:AddComponent(Native.UiTouchable):Attach(tag)
    local follower = hero:AddComponent(Native.UiScreenSpaceBillboard)
    follower.target, follower.fObject, follower.offset = hero.Transform, tag, {5, -5, 0})");
  Frames(2);
  EXPECT_EQ(sign->GetTransform().Position(), Vector3(10, 2, 0));
  // Disabling the billboard gives touch and layer back although the lock is still on.
  billboard->SetEnabled(false);
  EXPECT_TRUE(billboard->CanTouch() && bar->GetSceneObject().Layer() == 20);
  for (const bool touchable : {true, false}) LockInput::SetTouchable(touchable);
  // The hero stands at the centre of the screen, (360, 640). The 200 by 40 bar is centred above
  // that point and then offset by (5, -5): 360 - 100 + 5 = 265 and 640 - 40 - 5 = 595. The lock
  // was last set to false, so the tag cannot be touched.
  Game("assert(tag.X == 265 and tag.Y == 595 and not tag.Touchable)");
}

TEST_F(UserInterface, PanelComponentsFillTheirPanelOnce) {
  // Bound before the sign is built, because choosing the page vic posts a sound.
  Container::Current()->Singleton<IAudioSystem, PostedEvents>();
  Game(R"(injected = 0
    function _L(key) return "<" .. key .. ">" end
    function IconOf(name) return "icon/A/" .. name end
    function injectListRender(component) bar, injected = component, injected + 1 end)");
  const Ref<SceneObject> sign = Make(R"({"components": [{"type": "WidgetPanel", "Package": "Hud", "Component": "Bar"},
    {"type": "PanelText", "uiPanel": {"$ref": "", "component": "WidgetPanel"}, "path": "label", "key": "hi"},
    {"type": "PanelUrl", "uiPanel": {"$ref": "", "component": "WidgetPanel"}, "path": "icon", "luaFunc": "IconOf", "arg": "cool"},
    {"type": "PanelController", "uiPanel": {"$ref": "", "component": "WidgetPanel"}, "controller": "result", "page": "vic"},
    {"type": "PanelRenderLayer", "path": "Front"},
    {"type": "WorldText"}, {"type": "EngineUiText", "key": "hi", "content": "Hello"}]})");
  Frames(2);
  Game(R"(assert(injected == 4 and bar:GetChild("label").Text == "<hi>" and bar.Icon == "icon/A/cool")
          assert(bar:GetController("result").SelectedIndex == 1))");
  EXPECT_EQ(Facade<IAudioSystem>::That().As<PostedEvents>()->keys, "CityFightWin");
  EXPECT_EQ(sign->GetComponentInChildren<UiCanvas>()->SortingLayerName(), "Front");
  EXPECT_EQ(sign->GetComponent<WorldText>()->Text(), "Hello");
}

TEST_F(UserInterface, TypingUncoversATextUntilItEndsOrIsFinished) {
  // The 0.5 is the time of a step and not of the whole text: after 0.7 seconds it is still typing,
  // with a, the space and b uncovered.
  Game(R"(field = Native.TextWidget(); field.Text = "a bc"
          effect = Native.SceneObject():AddComponent(Native.PanelTypeEffect); effect:StartType(field, 0.5))");
  Seconds(0.7f);
  Game("assert(effect.IsTyping and field.VisibleCharacters == 3)");
  Seconds(1);
  Game(R"(assert(not effect.IsTyping); effect:StartType(field, 9); assert(field.VisibleCharacters <= 1)
          effect:Finish(); assert(not effect.IsTyping and field.VisibleCharacters >= 4))");
}

}  // namespace
}  // namespace dusk::app

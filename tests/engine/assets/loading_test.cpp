/*
 * Tests how files in a package become assets, how long those stay loaded, and what a failed load
 * leaves behind. The fixture registers an asset type with its own importer and a component that
 * refers to it, then writes a small chain: a scene uses a template, which uses a note. Tests add
 * files, load by location and look at the handle's object, status and logged errors. Unloading
 * unused assets is then the probe for what is still in use.
 */
#include "engine/assets/asset_package.h"
#include "engine/assets/resources.h"
#include "engine/core/types/describe.h"
#include "support/world_test.h"

namespace dusk {
namespace {

using testing::HasSubstr;

// The link may point to an object of whatever type, which lets the tests build references between
// files, including one to itself.
struct Note : Asset {
  std::string text;
  Ref<Object> next;
};

struct Sign : Component {
  Ref<Note> note;
};

// Makes a note out of a file's raw bytes. An exception thrown here fails the load, and its text is
// logged after the file's name, as in "Empty.note: a note needs".
Ref<Object> ImportNote(const AssetSource& source) {
  if (source.bytes.empty()) throw std::runtime_error("a note needs a text");
  const Ref<Note> note = New<Note>();
  note->text = source.bytes;
  return note;
}

void RegisterNotes(TypeRegistry& types) {
  types.Include(RegisterAssetTypes);
  // Registered with a prefix, though the test files write just "Note" and "Sign". The marker ties
  // the file ending to the importer.
  types.Class<Note, Asset>("Test.Note")
      .Marker(Importer{{".note"}, &ImportNote})
      .Field("Text", &Note::text)
      .Field("Next", &Note::next);
  types.Class<Sign, Component>("Test.Sign").Field("Note", &Sign::note);
}

class LoadingTest : public WorldTest {
 protected:
  // The package member is initialised before this body runs, so the files are written after the
  // package has started. Tests rely on the same when they write more.
  LoadingTest() : WorldTest({RegisterNotes}) {
    Write("Notes/Hello.note", "hello");
    Write("Sign.json", R"({"components": [{"type": "Sign", "Note": {"$asset": "Notes/Hello"}}]})");
    Write("Scene/Town.json", R"({"objects": [{"name": "Gate", "template": "Sign"}]})");
  }
  void Write(const std::string& path, std::string_view bytes) {
    WriteFile(Folder() / ("package/content/" + path), bytes);
  }

  Ref<AssetPackage> package_ = Assets::Simulate();
};

TEST_F(LoadingTest, AFileBecomesWhatItsKindSays) {
  Write("Typed.json", R"({"type": "Note", "Text": "typed"})");
  Write("Table.json", R"({"rows": [1, 2]})");
  Write("Table.note", "twin");
  // Letter case and the file ending may be left out of account: this and the two forms below name
  // the same file.
  EXPECT_EQ(Assets::LoadAssetSync("notes/HELLO")->Get<Note>()->text, "hello");
  EXPECT_EQ(Assets::LoadAssetSync("Notes/Hello.note")->AssetObject(),
            Assets::LoadAssetSync<Note>("Notes/Hello")->AssetObject());
  // An asset is named after its file, without folder or ending.
  EXPECT_EQ(Assets::LoadAssetSync<Note>("Typed")->Get<Note>()->Name(), "Typed");
  EXPECT_EQ(Assets::LoadAssetSync("Sign")->Get<SceneObject>()->Name(), "Sign");
  // Two files share the location "Table". Without a type the JSON one is taken, as text because it
  // names no type; asking for a Note picks the other.
  EXPECT_EQ(Assets::LoadAssetSync("Table")->Get<TextAsset>()->Text(), R"({"rows": [1, 2]})");
  EXPECT_EQ(Assets::LoadAssetSync<Note>("Table")->Get<Note>()->text, "twin");
  // Asking for text gives the file's own bytes, even where an importer or a type in the JSON would
  // make something else of it.
  EXPECT_EQ(Assets::LoadAssetSync<TextAsset>("Notes/Hello")->Get<TextAsset>()->Text(), "hello");
  EXPECT_THAT(Assets::LoadAssetSync<TextAsset>("Typed")->Get<TextAsset>()->Text(), HasSubstr("\"type\""));
}

TEST_F(LoadingTest, BadContentFailsItsHandleAndIsNamed) {
  Write("Empty.note", "");
  Write("Cut.json", "{\"a\":");
  // The reference stands before the misspelt field, so the note it names may already be loaded
  // when this file fails. The count of 0 at the end shows that it is not kept.
  Write("Typo.json", R"({"type": "Note", "Next": {"$asset": "Notes/Hello"}, "Txet": 1})");
  Write("Loop.json", R"({"type": "Note", "Next": {"$asset": "Loop"}})");
  // The file does exist, just outside the content folder; the location must be refused with the
  // same message as a missing one.
  WriteFile(Folder() / "package/Secret.txt", "outside");
  const std::pair<const char*, const char*> cases[] = {
      {"Nothing", "location must name an asset, got \"Nothing\", which names none"},
      {"Empty", "Empty.note: a note needs"},
      {"Cut", "Cut.json"},
      {"Typo", "Typo.json: there is no field \"Txet\""},
      {"Loop", "Loop.json refers to itself"},
      {"../Secret", "location must name an asset, got \"../Secret\", which names none"}};
  for (const auto& [location, message] : cases) {
    const auto handle = Assets::LoadAssetSync(location);
    EXPECT_EQ(handle->Status(), OperationStatus::Failed);
    EXPECT_FALSE(handle->AssetObject());
    EXPECT_THAT(TakeErrors(), HasSubstr(message));
  }
  package_->UnloadUnusedAssets();
  EXPECT_EQ(package_->LoadedAssetCount(), 0U);
}

TEST_F(LoadingTest, AnAssetStaysWhileAHandleAnAssetOrASceneUsesIt) {
  const auto first = Assets::LoadAssetSync("Sign");
  const auto second = Assets::LoadAssetSync("Sign");
  // This reference does not keep the note loaded. It only shows whether the note is still there,
  // and reads as empty after the last unload.
  const Ref<Note> note = first->Get<SceneObject>()->GetComponent<Sign>()->note;
  first->Release();
  // Releasing a handle twice counts once; otherwise this call would take away the use that the
  // second handle still has.
  first->Release();
  package_->UnloadUnusedAssets();
  EXPECT_TRUE(note);

  const auto scene = Assets::LoadSceneAsync("Scene/Town");
  // The scene's load has begun but not finished. From here the scene alone has to keep the
  // template and its note.
  second->Release();
  Frames();
  package_->UnloadUnusedAssets();
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Town");
  // The scene uses the very note loaded before, not a second copy.
  EXPECT_EQ(SceneObject::Find("Gate")->GetComponent<Sign>()->note, note);
  EXPECT_TRUE(note);

  SceneManager::Unload(*scene->GetScene());
  package_->UnloadUnusedAssets();
  EXPECT_FALSE(note);
  EXPECT_EQ(package_->LoadedAssetCount(), 0U);
}

TEST_F(LoadingTest, AsynchronousLoadsFinishLaterUnlessGivenUp) {
  // Loads do not finish within the call, so a callback or an instantiation can still be added. A
  // handle released before then never calls back. Unloading the whole package fails the load still
  // under way and makes finished handles invalid; the callback on the late one raises an error so
  // that a call would fail the test.
  Lua(R"(
    local Assets, heard = Native.Assets, {}
    local kept, released = Assets.LoadAssetAsync("Sign"), Assets.LoadAssetAsync("Notes/Hello", Native.TextAsset)
    kept:WhenDone(function() heard[#heard + 1] = kept.AssetObject.Name end)
    released:WhenDone(function() heard[#heard + 1] = "released" end)
    local copy = kept:InstantiateAsync()
    released:Release()
    assert(not kept.IsDone and not copy.Result)
    frames()
    assert(table.concat(heard) == "Sign" and copy.Result.ActiveInHierarchy)

    local late = Assets.LoadAssetAsync("Notes/Hello")
    late:WhenDone(function() error("told " .. late.Location) end)
    Assets.FindPackage():UnloadAllAssets()
    frames()
    assert(not kept.IsValid and not kept.AssetObject and late.Status == Native.OperationStatus.Failed)
  )");
}

TEST_F(LoadingTest, AFailedSceneLeavesTheOldOne) {
  Write("Scene/Ruin.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
  // Belongs to the scene that is active before the load, and must outlive the failed attempt to
  // replace it.
  const auto resident = SceneObject::Create();
  const auto load = Assets::LoadSceneAsync("Scene/Ruin");
  Frames();
  EXPECT_FALSE(load->Succeeded());
  EXPECT_TRUE(resident);
  EXPECT_THAT(TakeErrors(), HasSubstr("Scene/Ruin.json"));
}

TEST_F(LoadingTest, BuiltinResourcesStandApartButCanBeReferredTo) {
  WriteFile(Folder() / "package/builtin/Motto.note", "built in");
  WriteFile(Folder() / "package/builtin/Launcher.json", R"({"objects": [{"name": "Boot"}]})");
  Write("Quote.json", R"({"type": "Note", "Next": {"$asset": "Motto"}})");
  // Neither side finds the other's files by name: content is hidden from Resources, and built-in
  // files from Assets. Only a reference inside a file reaches across, and it gives the same object
  // that Resources returns.
  EXPECT_FALSE(Resources::Load<Note>("Notes/Hello"));
  EXPECT_FALSE(Assets::HasLocation("Motto"));
  EXPECT_EQ(Resources::LoadText("Motto"), "built in");
  EXPECT_EQ(Assets::LoadAssetSync("Quote")->Get<Note>()->next, Resources::Load<Note>("Motto"));
  EXPECT_EQ(Resources::LoadScene("Launcher")->RootObjects().at(0)->Name(), "Boot");
}

}  // namespace
}  // namespace dusk

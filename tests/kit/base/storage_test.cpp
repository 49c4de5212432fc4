/*
 * Checks how a Storage loads its items from a text file, looks them up by class and ID, filters
 * them and reports what it cannot read. A test ships a file into the package folder, and the first
 * look-up or a launch then loads it; a file that is changed later is read again through LoadFast.
 * The neighbouring text catalogs, encrypted files, packages behind a URL and services called by
 * name are covered as well.
 */
#include "kit/base/storage/storage.h"

#include "engine/assets/asset_package.h"
#include "engine/core/types/describe.h"
#include "kit/base/util/third_party_api.h"
#include "stored_examples.h"
#include "support/http/loopback_server.h"

namespace dusk::kit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Item : Object, ISerializable, ISerializableID, IStorageElementExtraData {
  static Storage<Item>& Catalogue() { return SharedStorage<Item>("Items"); }

  const std::string& ID() const override { return id; }
  void SetID(std::string new_id) override { id = std::move(new_id); }
  StorageElementFlags GetStorageElementFlags() const override { return flags; }
  void SetStorageElementFlags(StorageElementFlags new_flags) override { flags = new_flags; }

  void Serialize(Writer& writer) const override {
    writer.Write("ID", id);
    writer.Write("flags", flags);
  }
  void Deserialize(const Reader& reader) override {
    reader.Read("ID", id);
    reader.Read("flags", flags);
    // The look-up goes to the storage that is still being read, so it has to work on a half-loaded
    // one; in kItems, a stands before c, which refers to it.
    if (const TextEntry* like = reader.FindEntry("like")) model = Catalogue().GetItemByID(like->Text());
  }

  std::string id;
  StorageElementFlags flags{};
  Ref<Item> model;
};

struct Sword : Item {};
struct Shield : Item {};

struct Scoreboard : ThirdPartyAPI {
  std::string GetName() const override { return "Scores"; }
  void Post(int points) { total += points; }
  int total = 0;
};

void RegisterItems(TypeRegistry& types) {
  // Brings in Tag, which kItems puts among the items as an entry of the wrong class.
  types.Include(RegisterExampleTypes);
  types.Class<Item, Object, ISerializable>("Example.Item")
      .Marker(SerializeShort())
      .Marker(PreloadStorage{[]() -> StorageBase& { return Item::Catalogue(); }});
  types.Class<Sword, Item>("Example.Sword");
  types.Class<Shield, Item>("Example.Shield");
  types.Class<Scoreboard, ThirdPartyAPI>("Example.Scoreboard").Method("Post", &Scoreboard::Post);
}

// Holds an entry without a value and a Tag, both of which loading leaves out, so a, b, c and d
// remain; c and d carry flags, and like points back to a.
constexpr std::string_view kItems =
    "{items:{{type:Item,ID:a},:,{type:Tag},{type:Sword,ID:b},{type:Sword,ID:c,flags:6,like:a},{type:Sword,ID:d,flags:2}"
    "}}";

class Storages : public WorldTest {
 protected:
  Storages() : WorldTest({RegisterItems}) { Assets::Simulate(); }

  void Ship(std::string_view name, std::string_view text) {
    WriteFile(Folder() / Format("package/content/Match3/{0}.qs", name), text);
  }
  static std::string IDs(const auto& items) {
    std::string ids;
    for (const auto& item : items) ids += item->id;
    return ids;
  }
};

TEST_F(Storages, TheFirstLookUpLoadsOnce) {
  Ship("Items", kItems);
  Storage<Item>& storage = Item::Catalogue();
  EXPECT_FALSE(storage.IsLoaded());
  EXPECT_EQ(storage.GetDefault()->id, "c");
  EXPECT_EQ(IDs(storage.Items()), "abcd");
  EXPECT_EQ(IDs(storage.Items<Sword>()), "bcd");
  EXPECT_EQ(storage.GetItem<Sword>()->id, "b");
  EXPECT_EQ(storage.GetItemByID("c")->model, storage.GetItem());
  EXPECT_TRUE(storage.GetItemByID<Sword>("a").IsEmpty());
  EXPECT_TRUE(storage.GetDefault<Shield>().IsEmpty());

  Assets::DefaultPackage().UnloadUnusedAssets();
  // The storage keeps the items it has read and not the asset they came from.
  EXPECT_EQ(Assets::DefaultPackage().LoadedAssetCount(), 0);
  Ship("Items", "");
  storage.LoadFast();
  EXPECT_EQ(IDs(storage.Items()), "abcd") << "an empty file changes nothing";
}

TEST_F(Storages, ALaunchPreloadsThroughTheFilter) {
  Ship("Items", kItems);
  Item::Catalogue().filter = [](Item& item) { return item.flags == StorageElementFlags(); };
  StorageBase::OnLaunch().Step();
  // Asked before any look-up, which would load the storage by itself and hide a launch that did
  // nothing.
  EXPECT_TRUE(Item::Catalogue().IsLoaded());
  EXPECT_EQ(IDs(Item::Catalogue().Items()), "ab");
  // The filter has turned away the items with flags, so the first of the rest stands in for the
  // default.
  EXPECT_EQ(Item::Catalogue().GetDefault()->id, "a");
}

TEST_F(Storages, AMissingFileIsLoggedOnce) {
  EXPECT_THAT(Item::Catalogue().Items(), ElementsAre());
  EXPECT_THAT(TakeErrors(), HasSubstr("Match3/Items.qs"));
  EXPECT_TRUE(Item::Catalogue().GetDefault().IsEmpty());
}

TEST_F(Storages, WhatReadingTheFileLogsNamesIt) {
  // A bad field costs the item that field alone, an unknown type costs the whole entry, and what
  // follows is still read.
  Ship("Items", "{items:{{type:Item,ID:a,flags:x},{type:Nope},{type:Item,ID:b}}}");
  EXPECT_EQ(IDs(Item::Catalogue().Items()), "ab");
  const std::string errors = TakeErrors();
  EXPECT_THAT(errors, HasSubstr("Match3/Items.qs: The text \"x\" is not the number of an enumerator"));
  EXPECT_THAT(errors, HasSubstr("Match3/Items.qs: Uknown type for deserialization: Nope"));
}

TEST_F(Storages, ReadStrictlyAnItemOfAnotherClassIsRefused) {
  const TextEntry root = ParseKitText("{items:{{type:Item,ID:a},{type:Tag,id:1}}}");
  // Collects the faults of what is read during its lifetime, so it is made before the reading
  // starts.
  const StrictReading strict;
  Item::Catalogue().Deserialize(Reader(root));
  EXPECT_EQ(IDs(Item::Catalogue().Items()), "a");
  ASSERT_EQ(strict.Faults().size(), 1U);
  EXPECT_EQ(strict.Faults()[0].text, "a Example.Tag is not a Example.Item");
  EXPECT_EQ(strict.Faults()[0].at, root.Find("items")->childs[1].at);
}

TEST_F(Storages, AnEncryptedFileNeedsItsPhrase) {
  Ship("Items", kItems);
  const std::string text = Item::Catalogue().ToTextData();
  EXPECT_THAT(text, HasSubstr("\"Quenor.Serialization.Storage<Example.Item>\""));
  Ship("Secret", CryptUtils::Encrypt(text, CryptKey::Get("another phrase")));

  const auto storage = New<Storage<Item>>("Secret", TextCatalog::BundleFolder, true);
  // The load fails and is logged while the phrase is not set; LoadFast reads the file again once
  // it is.
  EXPECT_THAT(storage->Items(), ElementsAre());
  EXPECT_THAT(TakeErrors(), HasSubstr("Secret.qs"));
  Lua("Native.Quenor.Serialization.Storage.SetPassPhrase('another phrase')");
  storage->LoadFast();
  EXPECT_EQ(IDs(storage->Items()), "abcd");
}

TEST_F(Storages, TextFilesAreReadOnlyFromTheirCatalog) {
  // The literal is split after the byte order mark because a hex escape takes in all hex digits
  // that follow, and the E of English is one.
  WriteFile(Folder() / "package/builtin/Languages/list.ini",
            "\xEF\xBB\xBF"
            "English");
  WriteFile(Folder() / "data/save.txt", "saved");
  EXPECT_EQ(TextData::LoadText("Languages/list.ini"), "English");
  // The file is there, as the end of this test shows, so it is the way out of the catalog that is
  // refused.
  EXPECT_EQ(TextData::LoadText("../../data/save.txt"), std::nullopt);
  EXPECT_EQ(TextData::LoadText("http://127.0.0.1/save.txt"), std::nullopt);

  std::optional<std::string> result;
  // False from the first step means that the routine is done and has already handed over its text.
  EXPECT_FALSE(
      TextData::LoadTextProcess("save.txt", [&](const auto& text) { result = text; }, TextCatalog::Persistent).Step());
  EXPECT_EQ(result, "saved");
}

TEST(PackagedTexts, AFolderThatIsAUrlIsFetchedFrom) {
  // A missing text is answered with the same body as the one that is found, so the status alone
  // must tell them apart.
  LoopbackServer server([](const LoopbackServer::Request& request) {
    return LoopbackServer::Reply{request.path == "/app/builtin/list.qs" ? 200 : 404, "English", {}};
  });
  World world({.data_folder = {}, .package_folder = server.Url("/app")});
  EXPECT_EQ(TextData::LoadText("list.qs"), "English");
  EXPECT_EQ(TextData::LoadText("missing.qs"), std::nullopt);

  std::optional<std::string> result;
  const Routine loading = TextData::LoadTextProcess("list.qs", [&](const auto& text) { result = text; });
  while (loading.Step()) world.RunFrame(0.01f);
  EXPECT_EQ(result, "English");
}

TEST_F(Storages, AnOptionalServiceIsCalledByName) {
  const Ref<ThirdPartyAPI> api = ThirdPartyAPI::Get("SCORES");
  const Value arguments[] = {3};
  api->Call("Post", arguments);
  // A call without a name is ignored, which leaves the total at 3, while a name that was not
  // registered throws.
  api->Call("");
  EXPECT_EQ(api.As<Scoreboard>()->total, 3);
  EXPECT_THAT([&] { api->Call("GetType"); },
              testing::ThrowsMessage<std::invalid_argument>(testing::StrEq("Wrong API Call: 'GetType')")));
  EXPECT_TRUE(ThirdPartyAPI::Get("other").IsEmpty());
}

}  // namespace
}  // namespace dusk::kit

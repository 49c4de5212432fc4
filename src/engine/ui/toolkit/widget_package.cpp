/*
 * Keeps a world's packages by name and reads their JSON descriptions into the values, styles and
 * items that widgets are made from. Add loads a description, lets Read fill a new package and
 * registers it once that has succeeded; Require first asks the world's Source for a package that
 * is missing. FindItem looks in one package, while Resolve goes on to the packages that it uses.
 * The widgets themselves are made by WidgetBuilder.
 */
#include "engine/ui/toolkit/widget_package.h"

#include <set>

#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/layer/ui_text.h"
#include "engine/ui/toolkit/picture_widgets.h"
#include "engine/ui/toolkit/widget_builder.h"

namespace dusk {
namespace {

struct Packages {
  Packages() {
    // Lets text labels show pictures by item address. An unknown address gives null, and so does a
    // component, whose sprite is empty.
    TextLabel::PictureSource() = [](const std::string& url) {
      const WidgetPackage::Item* item = WidgetPackage::FindItem(url);
      return item ? item->sprite : nullptr;
    };
  }

  std::map<std::string, Ref<WidgetPackage>> by_name;
  /// Those that could not be added: each is tried again when asked for, and told of once.
  std::set<std::string, std::less<>> refused;
  // Require looks for the package again as soon as this returns, so it has to be added within the
  // call.
  Callback<void(const std::string&)> source;
  Callback<Ref<LoaderWidget>()> loader_factory;
};

/// "Package/item" in two; the package is empty when there is no "/".
std::pair<std::string, std::string> SplitPath(std::string_view path) {
  if (path.starts_with(WidgetPackage::kScheme)) path.remove_prefix(WidgetPackage::kScheme.size());
  const size_t slash = path.find('/');
  // "Shop/coin" gives "Shop" and "coin". For "coin" alone, npos + 1 wraps round to 0, so the whole
  // text becomes the item. Only the first "/" splits: "a/b/c" gives "a" and "b/c".
  return {std::string(path.substr(0, slash == path.npos ? 0 : slash)), std::string(path.substr(slash + 1))};
}

}  // namespace

Ref<WidgetPackage> WidgetPackage::Add(const std::string& name, const FileLoader& load) {
  if (const Ref<WidgetPackage> known = Find(name)) return known;
  try {
    // A package is registered only after its Read, so two that use each other would go on loading
    // one another through Require. The guard is there to bound that nesting.
    const NestingGuard guard;
    const Ref<TextAsset> description = load(name + "_fui", TypeOf<TextAsset>()).As<TextAsset>();
    if (!description) throw BadValue(Format("there is no file \"{0}_fui\"", name));
    const Ref<WidgetPackage> package = new WidgetPackage(name);
    package->Read(detail::ToTable(ParseJson(description->Text())), load);
    // Comes last, so that Find never gives a package whose Read has thrown halfway.
    return WorldLocal<Packages>().by_name[name] = package;
  } catch (const BadValue& error) {
    // The insertion succeeds only for a name that is not there yet, so repeated attempts log one
    // error until Remove or RemoveAll forgets the name.
    if (WorldLocal<Packages>().refused.insert(name).second) {
      LogError(Format("The interface package \"{0}\" cannot be added: {1}", name, error.what()));
    }
    return nullptr;
  }
}

void WidgetPackage::Remove(const std::string& name) {
  Packages& packages = WorldLocal<Packages>();
  packages.by_name.erase(name);
  packages.refused.erase(name);
}

void WidgetPackage::RemoveAll() {
  Packages& packages = WorldLocal<Packages>();
  packages.by_name.clear();
  packages.refused.clear();
}

Ref<WidgetPackage> WidgetPackage::Find(const std::string& name) {
  const auto& packages = WorldLocal<Packages>().by_name;
  const auto found = packages.find(name);
  return found == packages.end() ? nullptr : found->second;
}

Ref<WidgetPackage> WidgetPackage::Require(const std::string& name) {
  if (!Find(name) && !name.empty()) Source()(name);
  return Find(name);
}

const WidgetPackage::Item& WidgetPackage::ItemOf(const std::string& package, const std::string& item) {
  // This uses Find and not Require: creating an item does not load its package, which must have
  // been added before.
  if (!Find(package)) throw BadValue("the package has not been added");
  const Item* found = FindItem(Format("{0}{1}/{2}", kScheme, package, item));
  if (!found) throw BadValue("the package has no such item");
  return *found;
}

Ref<Widget> WidgetPackage::CreateObject(const std::string& package, const std::string& item) {
  try {
    return WidgetBuilder::Create(ItemOf(package, item));
  } catch (const std::exception& error) {
    LogError(Format("\"{0}/{1}\" cannot be created: {2}", package, item, error.what()));
    return nullptr;
  }
}

void WidgetPackage::Check(const std::string& package, const std::string& item) {
  WidgetBuilder::Create(ItemOf(package, item))->Dispose();
}

Ref<Widget> WidgetPackage::CreateObjectFromUrl(const std::string& url) {
  const auto [package, item] = SplitPath(url);
  return CreateObject(package, item);
}

void WidgetPackage::CreateObjectAsync(std::string package, std::string item, const Object& owner,
                                      Callback<void(Ref<Widget>)> done) {
  // The item is looked up only when the posted call runs. If its package has been removed by then,
  // the error is logged and `done` is given null.
  World::Current().Post(
      [package = std::move(package), item = std::move(item), done, owner = Weak<Object>(AsObject(&owner))] {
        if (owner) done(CreateObject(package, item));
      });
}

const WidgetPackage::Item* WidgetPackage::FindItem(std::string_view url) {
  // A plain lookup, which never asks Source to load a package.
  const auto [package_name, item] = SplitPath(url);
  const Ref<WidgetPackage> package = Find(package_name);
  if (!package) return nullptr;
  const auto found = package->items_.find(item);
  return found == package->items_.end() ? nullptr : &found->second;
}

std::string WidgetPackage::GetItemUrl(const std::string& package, const std::string& item) {
  const std::string url = Format("{0}{1}/{2}", kScheme, package, item);
  return FindItem(url) ? url : "";
}

const WidgetPackage::Item* WidgetPackage::Resolve(std::string_view name, const std::string& from) {
  const auto [named, item] = SplitPath(name);
  // With "coin" named from "Shop", Shop's own items are searched first and then those of each
  // package in its "uses", in the order listed. The search goes one level deep: what a used
  // package uses in turn is not searched.
  const Ref<WidgetPackage> package = Require(named.empty() ? from : named);
  if (!package) return nullptr;
  if (const Item* own = FindItem(package->name_ + "/" + item)) return own;
  for (const std::string& used : package->uses_) {
    // Require brings back a used package that has been removed since, if Source can add it.
    if (const Item* found = Require(used) ? FindItem(used + "/" + item) : nullptr) return found;
  }
  return nullptr;
}

const WidgetPackage* WidgetPackage::LacksPicture(std::string_view name, const std::string& from) {
  const auto [named, item] = SplitPath(name);
  // Searches in the same order as Resolve, but with Find, so that asking for the reason of a
  // failure loads nothing.
  const Ref<WidgetPackage> package = Find(named.empty() ? from : named);
  if (!package) return nullptr;
  if (package->lacked_pictures_.contains(item)) return package.Get();
  for (const std::string& used : package->uses_) {
    const Ref<WidgetPackage> other = Find(used);
    if (other && other->lacked_pictures_.contains(item)) return other.Get();
  }
  return nullptr;
}

Callback<void(const std::string&)>& WidgetPackage::Source() { return WorldLocal<Packages>().source; }
Callback<Ref<LoaderWidget>()>& WidgetPackage::LoaderFactory() { return WorldLocal<Packages>().loader_factory; }

Table WidgetPackage::Style(const std::string& name) const {
  const auto found = styles_.find(name);
  return found == styles_.end() ? Table() : found->second;
}

std::string WidgetPackage::StyleOwner(const std::string& name) const {
  const auto found = style_owners_.find(name);
  // A style without a recorded owner counts as this package's own.
  return found == style_owners_.end() ? name_ : found->second;
}

void WidgetPackage::Read(const Table& json, const FileLoader& load) {
  // A misspelt section fails the whole package here instead of being passed over in silence.
  for (const auto& [key, value] : json.Entries()) {
    if (key != "uses" && key != "values" && key != "styles" && key != "images" && key != "components") {
      throw BadValue(Format("a package has no key \"{0}\"", key));
    }
  }
  uses_ = json.GetOr<std::vector<std::string>>("uses", {});
  for (const std::string& name : uses_) {
    const Ref<WidgetPackage> used = Require(name);
    if (!used) throw BadValue(Format("it uses the package \"{0}\", which is missing", name));
    // Inserting keeps what is there already, so if "uses" lists A and then B and both have "gold",
    // A's holds. The used package's maps already include what it took from its own "uses", so
    // values and styles are passed on through several levels, unlike items.
    values_.insert(used->values_.begin(), used->values_.end());
    styles_.insert(used->styles_.begin(), used->styles_.end());
    style_owners_.insert(used->style_owners_.begin(), used->style_owners_.end());
  }
  const auto section = [&](const char* key) { return Substituted(json.Get<Table>(key)).As<Table>(); };
  // The whole section is substituted before its first value is stored. A value here can therefore
  // stand for one of a used package, but not for another of the same section, which would stay as
  // the text "$name".
  for (const auto& [key, value] : section("values").Entries()) values_[ToText(key)] = value;
  const Table styles = section("styles");
  for (const auto& [key, value] : styles.Entries()) {
    // Assigned rather than inserted, so that the package's own style replaces a used one of the
    // same name, and its owner with it.
    styles_[ToText(key)] = styles.Get<Table>(key);
    style_owners_[ToText(key)] = name_;
  }
  for (const auto& [key, value] : section("images").Entries()) {
    if (const Ref<Sprite> sprite = ReadImage(value, load)) {
      items_[ToText(key)] = {name_, ToText(key), sprite};
    } else {
      // A missing picture does not fail the package. Its name is kept so that LacksPicture can
      // tell it from a name that was never there.
      lacked_pictures_.insert(ToText(key));
    }
  }
  const Table components = section("components");
  for (const auto& [key, value] : components.Entries()) {
    // Components are stored after images, so a component takes the place of a picture with the
    // same name.
    items_[ToText(key)] = {name_, ToText(key), {}, components.Get<Table>(key)};
  }
}

// With "gold" as "#F5B041", the text "$gold" becomes "#F5B041". Only a text that starts with "$"
// is replaced, and as a whole; one with an unknown name stays as written. What is put in is not
// searched again.
Value WidgetPackage::Substituted(const Value& value) const {
  const NestingGuard guard;
  if (const auto* text = value.If<std::string>(); text && text->starts_with('$')) {
    const auto found = values_.find(text->substr(1));
    return found == values_.end() ? value : found->second;
  }
  const auto* table = value.If<Table>();
  if (!table) return value;
  // Built anew, so that the description passed in stays as it was. Keys are carried over
  // unchanged, and only what they hold is substituted.
  const Table copy = table->IsList() ? Table::List() : Table::Map();
  for (const auto& [key, item] : table->Entries()) copy.Set(key, Substituted(item));
  return copy;
}

Ref<Sprite> WidgetPackage::ReadImage(const Value& json, const FileLoader& load) const {
  // A bare "Shop/coin" is short for {"file": "Shop/coin"}.
  const Table details = json.If<Table>() ? json.As<Table>() : Table::Map({{"file", json}});
  const std::string file = details.Get<std::string>("file");
  const Ref<Sprite> whole = load(file, TypeOf<Sprite>()).As<Sprite>();
  // A missing file gives null and lets Read go on, whereas a bad "rect" or "border" further down
  // throws and fails the package.
  if (!whole || !whole->texture) {
    LogError(Format("The interface package \"{0}\" lacks its picture \"{1}\"", name_, file));
    return nullptr;
  }
  // A copy, because the loaded sprite belongs to whoever loaded it, and several images may cut
  // different parts from one sheet.
  const Ref<Sprite> sprite = New<Sprite>(*whole);
  if (const auto part = details.Get<std::optional<Rect>>("rect")) {
    // The description counts from the top of the picture and the sprite from the bottom. In a
    // texture 256 high, [0, 0, 64, 64] ends at 64 and so gets y 256 - 64 = 192.
    sprite->rect = {part->x, whole->texture->Size().y - part->Max().y, part->width, part->height};
  }
  if (const auto border = details.Get<std::optional<Insets>>("border")) {
    sprite->border = {border->left, border->bottom, border->right, border->top};
  }
  // Held to what a sprite may hold, as a script or a scene would be.
  for (const auto& [key, member, value] :
       {std::tuple("rect", "Rect", ToValue(sprite->rect)), std::tuple("border", "Border", ToValue(sprite->border))}) {
    // The check goes by the property's name, such as "Rect", but the error starts with the key as
    // the description writes it, "rect".
    if (const auto refused = TypeOf<Sprite>().FindProperty(member)->domain.Refused(member, value)) {
      throw BadValue(Format("{0}: {1}", key, refused->what()));
    }
  }
  return sprite;
}

}  // namespace dusk

/*
 * Turns a content folder and an optional built-in folder into the two folders of a package, or
 * into a list of problems. `Pack` wraps `PackOrReport`, which reads the sources, takes out the
 * bundle rules, runs the checks and writes only while the shared `Problems` is still empty. The
 * steps change one `content` map in place, so their order matters: the rules file leaves before
 * the content is checked, and scripts are signed and renamed only after the checks that read them
 * as source. The bundles are made last, one for each folder, and fill the manifest that is written
 * beside them.
 */
#include "pack/packer.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/lua/lua_system.h"
#include "app/resource/package_services.h"
#include "engine/assets/bundles/bundle_files.h"
#include "engine/assets/resources.h"
#include "engine/core/system/codec.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "kit/base/text/entry.h"
#include "pack/buildings.h"
#include "pack/content_check.h"
#include "pack/json_place.h"
#include "pack/schedules.h"
#include "pack/world_map.h"

namespace dusk::pack {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRulesFile = "bundles.json";
// In bytes. An RSA signature is as long as its modulus, so a key of 1024 bits gives 128.
constexpr size_t kSignatureSize = 128;

/// By folder: the tags and the way to load of the bundles in and below it.
using Rules = std::map<std::string, BundleInfo>;

BundleInfo DefaultRule() {
  BundleInfo rule;
  rule.tags = {std::string(Manifest::kBuiltinTag)};
  return rule;
}

// Tags that are given replace the default list and do not add to it, so {"tags": ["music"]} loses
// the built-in tag, while {"load": "stream"} keeps it. An unknown key and a "load" outside the
// three methods end in the same throw.
BundleInfo ReadRule(const Table& json) {
  const std::map<std::string, BundleLoadMethod> methods = {
      {"plain", BundleLoadMethod::Plain}, {"offset", BundleLoadMethod::Offset}, {"stream", BundleLoadMethod::Stream}};
  BundleInfo rule = DefaultRule();
  for (const auto& [key, value] : json.Entries()) {
    if (key == "tags") {
      rule.tags = json.Get<std::vector<std::string>>(key);
    } else if (key == "load" && methods.contains(ToText(value))) {
      rule.load = methods.at(ToText(value));
    } else {
      throw BadValue(Format("\"{0}\" cannot be {1}", key, value.Description()));
    }
  }
  return rule;
}

/// "." at the top.
std::string FolderOf(const std::string& path) {
  // "Music/Theme.wav" gives "Music" and "Theme.wav" gives "."; "." gives itself.
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

/// Whether a file of `content` lies in `folder` or below it, as `RuleFor` finds it: in its case.
bool HoldsFilesIn(const Files& content, const std::string& folder) {
  // The rule of the top reaches the folders below as well, so any file at all is enough.
  if (folder == ".") return !content.empty();
  return std::ranges::any_of(content, [&](const auto& file) {
    const std::string in = FolderOf(file.first);
    // The slash keeps a rule for "Music" from being satisfied by "MusicOld".
    return in == folder || in.starts_with(folder + "/");
  });
}

/// The rules of `bundles.json`, which is taken out of `content`; its text stays in `text`.
Rules TakeRules(Files& content, Problems& problems, std::string& text) {
  Rules rules;
  const auto file = content.extract(kRulesFile);
  if (!file) return rules;
  // Kept for `CheckRulesAreForFiles`, which needs the text to turn a folder's key into a line and
  // a column.
  text = file.mapped();
  problems.Attempt(kRulesFile, [&] {
    const Table json = ParseJson(text).As<Table>();
    for (const auto& entry : json.Entries()) rules[ToText(entry.key)] = ReadRule(json.Get<Table>(entry.key));
  });
  return rules;
}

/// Says each rule for a folder that no bundle is made of, `content` being laid out as it is bundled: the scripts
/// are all in Lua.
void CheckRulesAreForFiles(const std::string& text, const Rules& rules, const Files& content, Problems& problems) {
  for (const auto& [folder, rule] : rules) {
    if (HoldsFilesIn(content, folder)) continue;
    const auto [line, column] = kit::LineAndColumn(text, FindInJson(text, {folder}).at);
    problems.Add(
        Format("{0}:{1}:{2}: {3}: no file of the content lies in the folder \"{3}\" (folders are named in their "
               "case, and every script is bundled in Lua), so its rule is for none",
               kRulesFile, line, column, folder));
  }
}

// Climbs until a rule is found: "Music/Themes/Old" tries itself, "Music/Themes", "Music" and then
// ".". The nearest rule holds whole and is not merged with those above it, so one that gives only
// "load" has the default tags, not its parent's.
BundleInfo RuleFor(std::string folder, const Rules& rules) {
  while (!rules.contains(folder) && folder != ".") folder = FolderOf(folder);
  return rules.contains(folder) ? rules.at(folder) : DefaultRule();
}

/// The modules that the built-in objects' script providers run first.
void FindEntryModules(const Value& value, std::set<std::string>& modules) {
  const Table* table = value.If<Table>();
  if (!table) return;
  const NestingGuard nesting;
  if (table->Get("type") == Value("LuaServiceProvider")) {
    // A provider without "luaEntry" runs the default module, so that one is looked for too.
    modules.insert(table->GetOr<std::string>("luaEntry", std::string(app::LuaServiceProvider::kDefaultEntry)));
  }
  for (const TableEntry& entry : table->Entries()) FindEntryModules(entry.value, modules);
}

/// A game whose first script is not there stops before its first screen.
void CheckEntryScripts(const Files& builtin, const Files& content, Problems& problems) {
  std::set<std::string> modules;
  for (const auto& [path, bytes] : builtin) {
    // A plain text search first, so that only files that mention the provider are parsed.
    if (!path.ends_with(".json") || !Contains(bytes, "LuaServiceProvider")) continue;
    problems.Attempt(path, [&] { FindEntryModules(ParseJson(bytes), modules); });
  }
  for (const std::string& module : modules) {
    const bool found = std::ranges::any_of(content, [&](const Files::value_type& file) {
      // Both sides go through `ModuleFile`, by which `SignScripts` names the files, so two
      // spellings that end as one file are one module.
      return IsScript(file.first) && ModuleFile(ModuleOf(file.first)) == ModuleFile(module);
    });
    if (!found) {
      problems.Add(
          Format("Lua/{0}.lua: there is no such script, and the game runs it first: the built-in script "
                 "provider names the module \"{0}\"",
                 module));
    }
  }
}

/// The script loader looks for a module's name in lower case, with "_" for each "/".
void SignScripts(Files& content, const std::string& key, Problems& problems) {
  // Gathered apart from `content`: names added to it while `erase_if` walks it could be met again
  // and signed twice.
  Files scripts;
  std::erase_if(content, [&](const Files::value_type& file) {
    const auto& [path, source] = file;
    if (!IsScript(path)) return false;
    const std::string name = "Lua/" + ModuleFile(ModuleOf(path));
    // The signature covers the source alone and stands in front of it. `Lua/Ui/Title.lua` and
    // `Lua/ui_title.lua` both end as the second name: the first that is met stays, and the other
    // is a problem.
    if (!scripts.emplace(name, RsaSign(key, source) + source).second) {
      problems.Add(Format("{0}: another script is also named {1}", path, name));
    }
    return true;
  });
  content.merge(scripts);
}

// The offset method puts zero bytes in front, and the stream method XORs each byte with one
// constant, which a second pass undoes. Both constants come from the class that decrypts, so the
// two sides change together.
std::string Scramble(std::string bytes, BundleLoadMethod method) {
  using app::GameDecryptionServices;
  if (method == BundleLoadMethod::Offset) bytes.insert(0, GameDecryptionServices::kFileOffset, '\0');
  if (method == BundleLoadMethod::Stream) {
    for (char& byte : bytes) byte ^= GameDecryptionServices::kScrambleByte;
  }
  return bytes;
}

/// Fills `manifest`, and gives the bundle files.
Files MakeBundles(const Files& content, const Rules& rules, const References& references, Manifest& manifest) {
  std::map<std::string, BundleContents> folders;
  for (const auto& file : content) folders[FolderOf(file.first)].insert(file);

  Files files;
  for (const auto& [folder, contents] : folders) {
    // A reference into the manifest's vector, good until the next bundle is added.
    BundleInfo& bundle = manifest.bundles.emplace_back(RuleFor(folder, rules));
    std::set<std::string> needs;
    for (const auto& [path, bytes] : contents) {
      bundle.assets.push_back(path);
      // An asset's references count by their folder, since a folder is a bundle; the bundle itself
      // is then taken out of its own needs.
      for (auto [each, end] = references.equal_range(path); each != end; ++each) needs.insert(FolderOf(each->second));
    }
    needs.erase(folder);
    std::string bytes = Scramble(WriteBundle(contents), bundle.load);
    bundle.name = folder;
    bundle.needs.assign(needs.begin(), needs.end());
    // Size and hash are those of the scrambled bytes, as they lie in the file, and are taken
    // before `bytes` is moved away.
    bundle.size = std::ssize(bytes);
    bundle.sha256 = ToHex(Hash(HashKind::Sha256, bytes));
    files[bundle.FileName()] = std::move(bytes);
  }
  return files;
}

std::string BuiltinList(const Manifest& manifest) {
  // Takes in the bundles that a tagged one needs, so one without the tag can be listed too.
  const std::set<std::string> shipped = manifest.NamesWithNeeds({std::string(Manifest::kBuiltinTag)});
  std::string list;
  for (const BundleInfo& bundle : manifest.bundles) {
    if (shipped.contains(bundle.name)) list += bundle.FileName() + "\n";
  }
  return list;
}

/// The folder appears whole, never half written.
void ReplaceFolder(const fs::path& folder, const Files& files) {
  // The draft lies beside the folder, as "bundles.part" for "bundles", and what an interrupted run
  // left there goes first. The old folder is removed only after all files are written, so a failed
  // write leaves it as it was.
  const std::string draft = folder.string() + ".part";
  fs::remove_all(draft);
  WriteFiles(draft, files);
  fs::remove_all(folder);
  fs::rename(draft, folder);
}

std::string ReadKey(const std::string& path) {
  const std::string key = ReadFile(path).value_or("");
  // Signing an empty text is enough to learn the key's length.
  if (RsaSign(key, "").size() != kSignatureSize) throw BadValue("the key does not have 1024 bits");
  return key;
}

bool IsWithin(const fs::path& inner, const fs::path& outer) {
  // The slash that both paths end in keeps "out/bundles2" from lying within "out/bundles". A path
  // that does not exist yet can be compared as well.
  const auto whole = [](const fs::path& path) { return (fs::weakly_canonical(fs::absolute(path)) / "").string(); };
  return whole(inner).starts_with(whole(outer));
}

/// What is written replaces whole folders, and must not be read as a source the next time either.
void CheckSourcesAreApart(const PackOptions& options) {
  for (const std::string_view name : {Resources::kFolder, PackageFolders::kShippedFolder}) {
    const fs::path written = fs::path(options.out) / name;
    for (const std::string& source : {options.content, options.builtin, options.key}) {
      // Tested both ways. With "game" as the output folder, the content folder "game" is refused
      // because "game/bundles" lies in it, while "game/assets" passes.
      if (source.empty() || !(IsWithin(source, written) || IsWithin(written, source))) continue;
      throw BadValue(Format("its folder \"{0}\" overlaps the source {1}", name, source));
    }
  }
}

void PackOrReport(const PackOptions& options, Problems& problems) {
  CheckSourcesAreApart(options);
  for (const std::string& name : {options.package, options.version}) {
    if (!IsPlainName(name)) problems.Add(Format("\"{0}\" may hold only letters, digits, '_', '-' and '.'", name));
  }
  std::string key;
  // A key that cannot be used leaves `key` empty: the content is still checked, only the signing
  // is left out, and the problem stops the writing.
  problems.Attempt(options.key, [&] { key = ReadKey(options.key); });
  Files builtin = options.builtin.empty() ? Files() : ReadSources(options.builtin, options.cache, problems);
  Files kit_texts;
  Files content = ReadSources(options.content, options.cache, problems, &kit_texts);
  std::string rules_text;
  const Rules rules = TakeRules(content, problems, rules_text);
  const References references = CheckContent(builtin, content, kit_texts, problems);
  CheckBuildings(content, problems);
  CheckSchedules(content, problems);
  CheckRoadTables(content, problems);
  CheckEntryScripts(builtin, content, problems);
  if (!key.empty()) SignScripts(content, key, problems);
  // After the signing, because that moves scripts: one from "Lua/Ui" now lies in "Lua", and a rule
  // for "Lua/Ui" no longer finds it.
  CheckRulesAreForFiles(rules_text, rules, content, problems);
  if (!problems.All().empty()) return;

  Manifest manifest{options.package, options.version, {}};
  // Has to come before `ToJson` and `BuiltinList`, which read the bundles that it adds to the
  // manifest.
  Files bundles = MakeBundles(content, rules, references, manifest);
  bundles[ManifestFileName(options.package, options.version)] = manifest.ToJson();
  bundles[VersionFileName(options.package)] = options.version + "\n";
  builtin["key_ras.pub"] = ToBase64(RsaPublicKeyBlob(key));
  builtin[Format("{0}.txt", app::GameQueryServices::kListName)] = BuiltinList(manifest);
  ReplaceFolder(fs::path(options.out) / Resources::kFolder, builtin);
  ReplaceFolder(fs::path(options.out) / PackageFolders::kShippedFolder, bundles);
}

}  // namespace

std::vector<std::string> Pack(const PackOptions& options, std::vector<std::string>* warnings) {
  Problems problems;
  // What is thrown past the single attempts, such as overlapping folders or a failed write, is
  // listed under the output folder.
  problems.Attempt(options.out, [&] { PackOrReport(options, problems); });
  if (warnings) *warnings = problems.Warnings();
  return problems.All();
}

}  // namespace dusk::pack

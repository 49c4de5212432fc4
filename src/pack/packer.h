#pragma once
// Builds a package folder: "builtin" with the built-in resources, and "bundles", which is also what a patch host
// serves.
//
//   Gem.svg             becomes Gem.png, at the picture's own size
//   Pop.sound.json      becomes Pop.wav; see synth.h
//   First.level         becomes First.txt, with its boards spelled out; see level_picture.h. It and the catalogues
//                       in Match3/ are read as strictly as kit_texts.h says
//   Opening.clip.json   becomes Opening.mp4, a video that it draws; see clip.h
//   Lua/Ui/Title.lua    is checked for syntax, signed, and becomes Lua/ui_title.lua
//   UI/Shop_fui.json    is checked by making each of its components
//   .anything           is left out
//
// Every folder's files make one bundle, tagged "buildin". A file "bundles.json" at the top of the content changes that
// for a folder and those below it; the longest folder that fits holds:
//
//   {"Music": {"tags": ["music"]}, "Levels": {"load": "stream"}}
//
// "load" is "plain", or "offset" or "stream" for the two scramblings. In the host play modes a bundle without the tag
// "buildin", unless one that has it needs it, is fetched from the host and need not ship.

#include <string>
#include <vector>

namespace dusk::pack {

struct PackOptions {
  std::string content;
  /// May be empty.
  std::string builtin;
  /// The path of the signing key. Its public half becomes the built-in resource "key_ras.pub".
  std::string key;
  std::string out;
  std::string package = "DefaultPackage";
  std::string version = "1";
  /// May be empty.
  std::string cache;
};

/// Gives all that is wrong with the content, each naming its file; it then writes nothing. Content is checked by
/// loading it into a world of its own, so the classes that it names must be described and no other world may exist.
/// What may be meant and may not (see `Problems::Warn`) goes to `warnings`, when given, and refuses nothing.
std::vector<std::string> Pack(const PackOptions& options, std::vector<std::string>* warnings = nullptr);

}  // namespace dusk::pack

#pragma once
// The two markups of texts. Square brackets are what authors and players type; they become angle-bracket tags, which
// is what a text shows:
//
//   [b]..[/b] [i]..[/i] [u]..[/u]   <b> <i> <u>
//   [color=#FC0]..[/color]          <color=#FC0>
//   [size=40]..[/size]              <size=40>
//   [url=shop]..[/url]              <a href='shop'>
//   [img]ui://Pack/coin[/img]       <img src='ui://Pack/coin'/>
//                                   <br>, &lt; &gt; &amp;
//
// A tag that is not known stays in the text as written.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/render/text/text_layout.h"

namespace dusk {

inline constexpr float kMaxFontSize = 1000;

/// A stretch of one style, or one picture.
struct TextSpan {
  TextStyle style;
  /// What a click on it reports; empty for no link.
  std::string link;
  std::string text;
  /// The address of a picture, which counts as one character.
  std::optional<std::string> image;
};

std::vector<TextSpan> ParseRichText(std::string_view text, const TextStyle& base);

/// Turns square-bracket tags into angle-bracket ones. A subclass may add tags of its own.
class MarkupParser : public Object {
 public:
  /// From the name of a tag, whether it is the closing one, and what follows its "=".
  using Handler = Callback<std::string(const std::string& name, bool end, const std::string& attribute)>;

  MarkupParser();

  std::string Parse(std::string_view text) const;

 protected:
  void SetHandler(std::string tag, Handler handler) { handlers_.insert_or_assign(std::move(tag), std::move(handler)); }

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace dusk

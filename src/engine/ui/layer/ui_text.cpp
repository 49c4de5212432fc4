/*
 * Takes a label from text to pictures on the screen in stages, each kept until its input changes.
 * `Parse` splits the text into styled spans, `Layout` places their characters in the box, and
 * `DrawText` builds geometry from that. A stage that runs again clears what the later ones rest
 * on, so drawing code must go through `Layout` and not read `layout_` itself. One span, one
 * picture slot and one run share an index throughout. `UiText` adds sizing, selection and a caret,
 * while `WorldText` draws the same label in the scene.
 */
#include "engine/ui/layer/ui_text.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

/// A picture is this much of the font size high, and hangs this much of its own height below the baseline.
constexpr float kPictureHeight = 1.15f;
constexpr float kPictureDrop = 0.18f;

// Held through `WorldLocal`, so labels of a world share one source of pictures.
struct TextPictures {
  Callback<Ref<Sprite>(const std::string&)> source;
};

Vector2 PictureSize(const Ref<Sprite>& sprite, float font_size) {
  // A missing sprite, or one without height, counts as square. A sprite of 64 by 32 at font size
  // 20 becomes 46 by 23.
  const Vector2 pixels = sprite ? sprite->PixelArea().Size() : Vector2();
  return Vector2(pixels.y > 0 ? pixels.x / pixels.y : 1, 1) * font_size * kPictureHeight;
}

}  // namespace

void TextLabel::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // The key that `Parse` compares holds the format and colour but not the text, so a new text has
  // to clear it.
  parsed_for_.reset();
}

std::string TextLabel::ParsedText() {
  std::u32string codes;
  for (const TextLayout::Character& character : Layout().characters) codes += character.code;
  return FromCodePoints(codes);
}

const TextLayout& TextLabel::Layout() {
  constexpr float kShrinkStep = 0.94f;
  constexpr float kSmallestScale = 0.25f;
  Parse();
  const Vector2 box = Box();
  // `Parse` has to run first: it empties `laid_out_for_` when the spans changed, which makes this
  // comparison fail even for the same box.
  if (std::exchange(laid_out_for_, box) == box) return layout_;
  geometry_for_.reset();
  // Tries scales of 1, 0.94, 0.8836 and so on. The first one below 0.25 is accepted even if it
  // does not fit, so there are at most 24 layouts.
  for (float scale = 1;; scale *= kShrinkStep) {
    layout_ = LayOut(box, scale);
    const bool fits = layout_.size.x <= box.x && layout_.size.y <= box.y;
    if (!shrink || fits || scale < kSmallestScale) return layout_;
  }
}

Vector2 TextLabel::PreferredSize(float width) {
  Parse();
  // Measured at full scale, whatever `shrink` says, and remembered for one width at a time.
  if (!preferred_ || preferred_->first != width) preferred_ = {width, LayOut({width, 0}, 1).size};
  return preferred_->second;
}

std::string TextLabel::LinkAt(Vector2 point) {
  const TextLayout& layout = Layout();
  for (const TextLayout::Character& character : layout.characters) {
    const Rect& line = layout.lines[character.line].area;
    // The whole height of the line counts, so small letters are as easy to hit as tall ones.
    if (Rect{character.pen.x, line.y, character.advance, line.height}.Contains(point))
      return spans_[character.run].link;
  }
  return {};
}

void TextLabel::SetEmoji(uint32_t code, std::string address) {
  emojis_.insert_or_assign(code, std::move(address));
  // Emojis are cut out of the spans while parsing, so the text has to be split again.
  parsed_for_.reset();
}

Callback<Ref<Sprite>(const std::string&)>& TextLabel::PictureSource() { return WorldLocal<TextPictures>().source; }

void TextLabel::PrepareGlyphs(float pixels_per_unit, std::u32string_view also) {
  // A copy, because the characters added below must not show up in the kept layout.
  TextLayout layout = Layout();
  for (int run = 0; run < std::ssize(layout.styles); ++run) {
    for (const char32_t code : also) layout.characters.push_back({.code = code, .advance = 1, .run = run});
  }
  // Every character, also those that a text typing itself out does not show yet.
  TextEffects effects = *this;
  effects.visible_characters = TextEffects().visible_characters;
  TextGeometry(layout, pixels_per_unit, effects);
}

void TextLabel::DrawText(DrawList& list, Vector2 origin, const UiBrush& brush) {
  const TextLayout& layout = Layout();
  const std::pair<TextEffects, float> wanted(*this, brush.pixels_per_unit);
  // `Layout` above has cleared the key if it placed the text anew. Origin and tint are left out of
  // it, as they are given on submitting, so moving or fading a label does not rebuild it.
  if (std::exchange(geometry_for_, wanted) != wanted) geometry_ = {layout, wanted.second, wanted.first};
  geometry_.Submit(list, origin, brush.tint, UiShaders::TextMaterial(brush.material));
  if (std::ranges::all_of(pictures_, &Ref<Sprite>::IsEmpty)) return;
  // Pictures obey `visible_characters` too, so they appear in turn while a text types itself out.
  for (int i = 0; i < std::min<ptrdiff_t>(visible_characters, std::ssize(layout.characters)); ++i) {
    const TextLayout::Character& character = layout.characters[i];
    const Ref<Sprite>& sprite = pictures_[character.run];
    if (!sprite) continue;
    const Vector2 size = PictureSize(sprite, layout.styles[character.run].size);
    const Vector2 corner = origin + character.pen - Vector2(0, size.y * kPictureDrop);
    list.AddSprite(*sprite, Rect::FromCorners(corner, corner + size), brush.tint,
                   UiShaders::ImageMaterial(brush.material));
  }
}

void TextLabel::Parse() {
  const TextFormat& format = *this;
  // The base colour is part of the key because it is written into the style of the spans.
  if (parsed_for_ && parsed_for_->first == format && parsed_for_->second == BaseColor()) return;
  parsed_for_ = {format, BaseColor()};
  // Clearing these makes `PreferredSize` and `Layout` work anew, and `Layout` in turn clears the
  // geometry.
  preferred_.reset();
  laid_out_for_.reset();
  spans_.clear();
  pictures_.clear();
  const TextStyle style{BaseColor(), Clamp(font_size, 0.0f, kMaxFontSize), bold, italic, underline};
  if (rich_text) std::ranges::for_each(ParseRichText(text_, style), [this](const TextSpan& span) { AddSpan(span); });
  // Even an empty text has a style, which gives its one line a height.
  if (!rich_text || spans_.empty()) AddSpan({.style = style, .text = rich_text ? "" : text_});
}

void TextLabel::AddSpan(const TextSpan& span) {
  // Spans and pictures grow together, with an empty picture for plain text, so that one index fits
  // both.
  const auto add = [&](std::string text, std::optional<std::string> image) {
    pictures_.push_back(image ? PictureSource()(*image) : nullptr);
    spans_.push_back({span.style, span.link, std::move(text), std::move(image)});
  };
  if (span.image || emojis_.empty()) return add(span.text, span.image);
  std::u32string plain;
  for (const char32_t code : ToCodePoints(span.text)) {
    if (const auto emoji = emojis_.find(code); emoji != emojis_.end()) {
      // The text gathered so far goes in before the picture. With X as an emoji, "abXcd" gives
      // "ab", a picture and "cd"; an emoji at the start leaves an empty span before it.
      add(FromCodePoints(std::exchange(plain, {})), std::nullopt);
      add({}, emoji->second);
    } else {
      plain += code;
    }
  }
  add(FromCodePoints(plain), std::nullopt);
}

TextLayout TextLabel::LayOut(Vector2 box, float scale) const {
  std::vector<TextRun> runs;
  // Every span gives a run, even an empty one, or `character.run` would no longer point at the
  // right span and picture.
  for (size_t i = 0; i < spans_.size(); ++i) {
    TextRun& run = runs.emplace_back(TextRun{spans_[i].text, spans_[i].style});
    run.style.size *= scale;
    // The part that hangs below the baseline is left out of the height: 23 becomes 18.86 at font
    // size 20.
    if (spans_[i].image) run.gap = PictureSize(pictures_[i], run.style.size) * Vector2(1, 1 - kPictureDrop);
  }
  return LayOutText(
      runs, {font, box, wrap, align, vertical_align, line_spacing, letter_spacing, WorldLocal<TextDirection>()});
}

void UiText::Arrange() {
  if (auto_size == AutoSize::None) return;
  const Rect frame = GetRect().Frame();
  Vector2 size = PreferredSize(auto_size == AutoSize::Both ? 0 : frame.width);
  if (auto_size != AutoSize::Both) size.x = frame.width;
  // Stops here when nothing changed, as this runs before each frame.
  if (size == frame.Size()) return;
  // Relies on the numbers of the alignment enums: 0 keeps the left or top edge, 1 the middle, 2
  // the far edge. A frame of 100 around a text of 60 moves its corner by 20 for a value of 1.
  const Vector2 kept = Vector2(static_cast<int>(align), static_cast<int>(vertical_align)) / 2.0f;
  const Vector2 corner = frame.Min() + (frame.Size() - size) * kept;
  GetRect().SetFrame({corner.x, corner.y, size.x, size.y});
}

void UiText::Draw(DrawList& list, const UiBrush& brush) {
  constexpr float kCaretWidth = 2;
  constexpr float kSelectionAlpha = 0.35f;
  const Vector2 origin = Origin();
  const TextLayout& layout = Layout();
  // The text may have become shorter than the selection.
  const int selected_end = std::min(selection_end, static_cast<int>(layout.characters.size()));
  for (int i = std::max(selection_start, 0); i < selected_end; ++i) {
    const TextLayout::Character& mark = layout.characters[i];
    const Rect line = layout.lines[mark.line].area;
    // Drawn before the text, so the letters lie on top of the mark.
    list.AddRect({}, {origin.x + mark.pen.x, origin.y + line.y, mark.advance, line.height},
                 color.WithAlpha(color.a * kSelectionAlpha) * brush.tint);
  }
  DrawText(list, origin, brush);
  fitted_ = Layout().size.x <= Box().x && Layout().size.y <= Box().y;
  if (caret < 0 || !caret_lit) return;
  const Rect bar = Layout().CaretAt(caret);
  list.AddRect({}, {origin.x + bar.x - kCaretWidth / 2, origin.y + bar.y, kCaretWidth, bar.height}, color * brush.tint);
}

Vector2 UiText::Origin() {
  const Rect area = GetRect().LocalRect();
  const Vector2 corner(area.x, area.Max().y);
  // `caret_lit` plays no part here, or a text that was shifted would jump with every blink.
  if (caret < 0) return corner;
  const Rect bar = Layout().CaretAt(caret);
  const float below = Layout().lines.size() > 1 ? std::max(-area.height - bar.y, 0.0f) : 0;
  // Shifts the text so that the caret stays in view: at 250 in an area 200 wide it moves 50 to the
  // left. With several lines, a bar whose foot is 80 below the top of an area 60 high lifts the
  // text by 20.
  return corner + Vector2(Clamp(bar.x, 0.0f, area.width) - bar.x, below);
}

WorldText::WorldText() {
  align = TextAlign::Center;
  vertical_align = TextVerticalAlign::Middle;
}

void WorldText::Submit(DrawList& list) {
  // The text is laid out in its own units and scaled down here: at 100 per unit, a width of 200
  // becomes 2. The floor prevents a division by zero.
  list.SetTransform(list.GetTransform() * Compose({}, {}, Vector3(1 / std::max(pixels_per_unit, 0.001f))));
  for (const Material* material : MaterialsToDraw(list)) DrawText(list, {}, {Color::White(), material, kSharpness});
}

}  // namespace dusk

#pragma once
// A conversation inside a level: the characters that stand at the sides of the screen, and their speech bubble.
//
// The layout is the interface's: objects tagged "Character.Left", "Character.Right", "Character.LeftBack",
// "Character.RightBack" and "Character.Bubble", and the button "Dialogue.TapToContinue". Each may be missing, and each
// may have an animator with the clips "Show" and "Hide".

#include <map>

#include "kit/pages/rect_transforms.h"
#include "match3/content/dialogues/dialogue_bodies.h"
#include "match3/names.h"

namespace dusk::match3 {

/// While it is in the puzzle space, the "FieldRect" areas take the end of their interpolators.
class Dialogue final : public kit::GameEntity {
 public:
  enum class Side { Left = 0, Right = 1, LeftBack = 2, RightBack = 3 };
  static constexpr Side kSides[] = {Side::Left, Side::Right, Side::LeftBack, Side::RightBack};

  /// Holds the dialogue until the result goes out of scope. Throws while another holds it.
  auto Act() {
    if (std::exchange(acting_, true)) throw std::logic_error("It already acting!");
    return ScopeExit([self = Ref<Dialogue>(this)] { self->Dispose(); });
  }
  void Dispose() { acting_ = false; }
  bool IsActing() const { return acting_; }
  /// Kills it unless a character is shown.
  void Release();

  Routine Show(Side side, std::string character_name);
  Routine Hide(Side side);
  Routine Say(Side side, std::string text);
  Routine HideBubble();
  /// Hides the bubble, and then all sides at once.
  Routine Clear();
  Routine TapToContinue();
  /// Moves the field's areas toward their normal layout (0) or that of a dialogue (1), in unscaled time.
  Routine AnimateRects(float target_time);
  /// Puts all that is shown on the anchors that are active now.
  void Refresh();

  static std::vector<Ref<kit::RectTransformLerp>> GetRects();
  static std::vector<Ref<Transform>> GetParents(std::string_view anchor_name);
  /// The first of them that is active; empty when there is none.
  static Ref<Transform> GetParent(std::string_view anchor_name);
  static Ref<Transform> GetParent(Side side);

  /// Empty when nobody stands there.
  Ref<Character> CharacterAt(Side side) const;
  const Ref<SpeachBubble>& Bubble() const { return bubble_; }

  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;

 private:
  void Dismiss(Side side);
  void DropBubble();
  bool HasSuccessor() const;
  Routine RestoreRects();

  std::map<Side, Ref<Character>> characters_;
  Ref<SpeachBubble> bubble_;
  bool bubble_is_hiding_ = false;
  bool acting_ = false;
  bool in_space_ = false;
};

}  // namespace dusk::match3

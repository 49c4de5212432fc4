#pragma once
// A board in one of the three modes, and a finger.

#include "engine/animation/clip/animation_clip.h"
#include "engine/input/input.h"
#include "kit/runtime/presentation/content_animator.h"
#include "match3/support/board_test.h"
#include "match3/support/boards/games.h"
#include "match3/support/boards/touch_player.h"

namespace dusk::match3 {

class ModeTest : public BoardTest {
 protected:
  explicit ModeTest(std::string played) : BoardTest(RegisterGameTestTypes), mode(std::move(played)) {
    script = MakeScript(10);
  }

  /// Without turns, so that ready matches stay.
  void Lay(const Rows& rows) { Build(MakeLevel(rows, mode)); }
  void Start(const Rows& rows) { Play(MakeLevel(rows, mode)); }

  /// In cells: (0, 0) is the centre of the first.
  void Finger(Vector2 place, bool down, int finger = 0) {
    Input::FeedTouch(finger, TouchPlayer::ScreenPointOf((place + 0.5f) * Slot::Offset), down);
    Frames();
  }
  void Draw(const std::vector<Vector2>& places) {
    for (const Vector2& place : places) Finger(place, true);
  }
  void Stroke(const std::vector<Vector2>& places) {
    Draw(places);
    Finger(places.back(), false);
  }
  void Tap(float x, float y) { Stroke({{x, y}}); }
  /// Also waits for a swap, during which the board counts as at rest.
  void Finish() {
    Seconds(0.5f);
    Settle();
  }

  /// Chips whose body can play the clip of a refused move.
  static void RefusingBodies() {
    const auto animator =
        AddPrefab<SlotContentBody>("RefusingBody")->GetSceneObject().AddComponent<kit::ContentAnimator>();
    // Dropping a chain plays "OnUnselect", which must not hide the refusal.
    for (const char* name : {"OnSelect", "OnUnselect", "OnRefuse"}) {
      animator->clips.push_back({name, New<AnimationClip>()});
      animator->clips.back().clip->SetLength(0.3f);
    }
    LevelContent::GetItem("Chip")->body_name = "RefusingBody";
  }
  /// The cells whose content plays that clip now.
  std::string Refused() const {
    std::string cells;
    for (const Ref<Slot>& slot : field->slots->Cells()) {
      const Ref<SlotContent> content = slot->GetCurrentContent();
      const auto animator = content ? content->animator : nullptr;
      if (animator && animator->IsPlaying("OnRefuse")) cells += slot->coordinate.ToString();
    }
    return cells;
  }

  int Turns() const { return field->gameplay->Turns(); }
  std::string Selection() const {
    std::string cells;
    for (const Ref<Slot>& slot : field->slots->selection) cells += slot->coordinate.ToString();
    return cells;
  }

  const std::string mode;
  Games games{*this};
};

}  // namespace dusk::match3

#pragma once
// The pieces of the screen that show the score and the stars.

#include "kit/runtime/presentation/content_animator.h"

namespace dusk::match3 {

struct LevelStars;

/// How far a score has come on the way to the third star: 1 at that star.
float ShareOfThirdStar(int score, const LevelStars& stars);

/// A bar that is full at the third star. Its ID is "Field.ScoreBar".
class ScoreBar final : public kit::Behaviour {
 public:
  /// From 0, which hides the fill, to 1.
  void SetFillValue(float value);

  Weak<UiRect> fill_rect;
  /// Of the fill at the smallest value.
  float width_min = 0;
};

/// Marks the score of one star along its parent, with the clips "Fill" and "Rollback". Its ID is "Field.StarNotch".
class StarNotch final : public kit::Behaviour {
 public:
  void Initialize() override;
  /// Moves it to its threshold, and empties it.
  void Place(const LevelStars& stars);
  void OnChangeScore(int score);

  /// Which star, from 1 to 3.
  int index = 1;

 private:
  Weak<kit::ContentAnimator> animator_;
  int target_score_ = 0;
  bool fill_ = false;
};

/// A star of the result page, with the clip "Award".
class LevelCompleteStar final : public kit::Behaviour {
 public:
  void No();
  void Award();

  /// From 1 to 3. Stars of one number are awarded together.
  int number = 1;
};

}  // namespace dusk::match3

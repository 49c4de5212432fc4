#pragma once
// Idle figures that cycle through a list of skeletal animations, each repeated a drawn number of times before the
// next takes over; and a developer overlay that plays any animation of a figure.

#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/ui/layer/ui_skeleton.h"

namespace dusk::world {

/// One entry of a loop list.
struct SkeletonLoopData {
  std::string animationName;
  int minLoopTimes = 0;
  /// Not included in the draw, unless it equals `minLoopTimes`.
  int maxLoopTimes = 0;
  /// How often it plays in its current turn, drawn when the turn begins.
  int loopTimes = 0;
  /// How often it has played in that turn.
  int playTimes = 0;
  /// Not used.
  int randomTimes = 0;
};

/// Picks the entry that plays next and plays it through `play`. It tries at most twice the list's length of entries,
/// so that a list in which nothing can play plays nothing; false then.
bool PlayNextLoop(std::vector<SkeletonLoopData>& datas, int& loop_index,
                  const Callback<void(const std::string&)>& play);

/// What both loop components share: the list, where it stands, and the figure's completions that move it on.
class SkeletonLoopBase : public Component {
 public:
  /// Plays the entry that is due on the figure.
  virtual void PlayAnimation() = 0;

  std::vector<SkeletonLoopData> skeletonLoopDatas;
  int _loopIndex = 0;

 protected:
  /// Each end of a loop of the figure plays the entry that is due.
  void Listen(Skeleton& skeleton);
  /// Stops listening, and every entry starts its count again; the place in the list stays.
  void OnDisable() override;

 private:
  Weak<Skeleton> listened_;
};

/// The list's figure in the scene. An entry that plays on keeps its loop going.
class SkeletonLoopAnimation final : public SkeletonLoopBase {
 public:
  void PlayAnimation() override;

  Weak<SkeletonAnimation> skeletonAnimation;

 private:
  void OnEnable() override;
};

/// The list's figure in an interface. Each entry starts its animation again on track 0.
class SkeletonLoopAnimationForUI final : public SkeletonLoopBase {
 public:
  void PlayAnimation() override;

  Weak<SkeletonGraphic> skeletonGraphic;

 private:
  void OnEnable() override;
};

/// Lists the animations of a figure as a column of buttons over the screen, for developers; a press plays that one.
class SkeletonOverView final : public Component {
 public:
  static constexpr int kTrackIndex = 1000;
  /// The buttons' place: the first at (100, 0) from the screen's upper left, each 140 × 50, one every 60 down.
  static constexpr Rect kFirstButton{100, 0, 140, 50};
  static constexpr float kButtonStep = 60;
  static constexpr float kFontSize = 40;

  /// Queued on its own track, so that it lies over what the figure plays and follows what was pressed before.
  /// `track_index` and `done` are not used.
  void PlayAnimation(const std::string& name, int track_index, bool loop, const Callback<void()>& done);
  void ClearTrack();
  const std::vector<std::string>& Animations() const { return _animations; }

  Weak<SkeletonAnimation> SkeletonAnimation;
  bool Loop = false;

 private:
  void Start() override;
  /// One button for each animation, on a canvas of its own below this object.
  void ShowButtons();

  std::vector<std::string> _animations;
  int _trackIndex = kTrackIndex;
};

}  // namespace dusk::world

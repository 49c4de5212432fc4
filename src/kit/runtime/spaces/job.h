#pragma once
// Jobs: work that is done for each subscriber in every loop of the frame.

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"

namespace dusk::kit {

class LiveContext;
class Space;

class IJob {
 public:
  virtual ~IJob() = default;
  /// Subscribing twice is subscribing once. During a pass both take effect when that pass is over.
  virtual void Subscribe(Object& object) = 0;
  virtual void Unsubscribe(Object& object) = 0;
  /// Higher works first.
  virtual int GetPriority() const = 0;
  virtual bool IsSuitable(const Object& object) const = 0;

  Weak<LiveContext> context;
};

class IUpdateJob : public IJob {
 public:
  virtual void Do() = 0;
};

/// A job that waits for something to appear in its space.
class ICatchJob {
 public:
  virtual ~ICatchJob() = default;
  virtual void CatchInSpace(Space& space) = 0;
};

/// Every space gets one job of each registered class that has this interface.
class ISpaceJob {
 public:
  virtual ~ISpaceJob() = default;
  Weak<Space> space;
};

/// A subscriber that turns some jobs down.
class IJobFiltered {
 public:
  virtual ~IJobFiltered() = default;
  virtual bool IsSuitableForJob(const IJob& job) const = 0;
};

/// The part of a job that does not depend on the class of its subscribers.
class JobBase : public Object, public IUpdateJob {
 public:
  void Subscribe(Object& object) final { Request({object, true}); }
  void Unsubscribe(Object& object) final { Request({object, false}); }
  int GetPriority() const override { return 0; }
  /// One pass of `ToWork`; from inside a pass it does nothing.
  void Do() override;

 protected:
  virtual void ToWork() = 0;

 private:
  struct Change {
    Ref<Object> object;
    bool subscribes;
  };

  virtual void AddSubscriber(Object& object) = 0;
  virtual void RemoveSubscriber(Object& object) = 0;
  void Request(const Change& change);

  std::vector<Change> delayed_;
  bool working_ = false;
};

template <class S>
class Job : public JobBase {
 public:
  bool IsSuitable(const Object& object) const override { return dynamic_cast<const S*>(&object) != nullptr; }
  /// In the order they subscribed. A place may be empty where one unsubscribed since the list was last closed up.
  const std::vector<Ref<S>>& Subscribers() const { return subscribers_; }
  size_t SubscriberCount() const { return places_.size(); }

 protected:
  virtual void OnSubscribe(S& /*subscriber*/) {}
  virtual void OnUnsubscribe(S& /*subscriber*/) {}

  /// For `ToWork`. An error in the work for one subscriber is logged, and the others still get theirs.
  template <class Work>
  void ForEachSubscriber(Work work) {
    for (const Ref<S>& subscriber : subscribers_) {
      if (subscriber) Guarded([&] { work(*subscriber); });
    }
  }

 private:
  void AddSubscriber(Object& object) final {
    S* subscriber = dynamic_cast<S*>(&object);
    if (!subscriber || !places_.try_emplace(&object, subscribers_.size()).second) return;
    subscribers_.emplace_back(subscriber);
    if (!Guarded([&] { OnSubscribe(*subscriber); })) Drop(object);
  }

  void RemoveSubscriber(Object& object) final {
    if (!places_.contains(&object)) return;
    const Ref<S> subscriber = Drop(object);
    OnUnsubscribe(*subscriber);
  }

  /// A board subscribes thousands of pieces and drops them as they go: each knows its place in the list, which is
  /// emptied and closed up once half of it is empty, so that the list keeps its order and a removal costs no search.
  Ref<S> Drop(const Object& object) {
    const auto found = places_.find(&object);
    Ref<S> dropped = std::exchange(subscribers_[found->second], {});
    places_.erase(found);
    if (++empty_places_ > places_.size()) CloseUp();
    return dropped;
  }

  void CloseUp() {
    std::erase_if(subscribers_, [](const Ref<S>& subscriber) { return subscriber.IsEmpty(); });
    for (size_t place = 0; place < subscribers_.size(); ++place) places_[subscribers_[place].Identity()] = place;
    empty_places_ = 0;
  }

  std::vector<Ref<S>> subscribers_;
  std::unordered_map<const Object*, size_t> places_;
  size_t empty_places_ = 0;
};

struct Updater {
  /// A subscriber sets it to ask for another pass in the same loop.
  bool repeate = false;
  int frame_id = 0;
};

/// What entities and behaviours already answer, so that an `ISelfUpdate` among them adds only `UpdateFrame`.
class IUpdateState {
 public:
  virtual ~IUpdateState() = default;
  virtual bool ReadyForUpdate() const = 0;

  /// The pass in which it last took a step.
  int update_id = 0;
};

class ISelfUpdate : public virtual IUpdateState {
 public:
  /// In a space: once in the update, once in the late update and once in each fixed step.
  virtual void UpdateFrame(Updater& updater) = 0;
};

class SelfUpdateJob final : public Job<ISelfUpdate>, public ISpaceJob {
 public:
  int GetPriority() const override { return -1; }
  void Do() override;

 private:
  void ToWork() override;

  Updater updater_;
  int frame_id_ = INT_MIN;
};

/// Steps the self-updating behaviours, which belong to no space, once a frame.
class JobSystem {
 public:
  JobSystem();

  /// Starts its routine, as the first subscription also does.
  static void Initialize();
  static void Subscribe(Object& object);
  static void Unsubscribe(Object& object);

 private:
  Ref<SelfUpdateJob> job_ = New<SelfUpdateJob>();
};

}  // namespace dusk::kit

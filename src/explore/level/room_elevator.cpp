/*
 * Takes the party into and out of an elevator car in stages, each started by the last arrival or
 * the end of a sequence. OnEnter picks the path from the entry state: a departure runs through
 * GoToElevator, and an arrival through LeaveElevator and then MoveToStayPos. The stages share
 * arrived_count_, so each must clear it before its first walk. OnEnable has to find the entry
 * point, the sequences and the places in the car before a ride can use them. Callbacks hold the
 * room weakly and stop if it is gone.
 */
#include "explore/level/room_elevator.h"

#include "app/animation/animation_api.h"
#include "app/audio/audio_api.h"
#include "app/base/logger.h"
#include "battle/core/unit/hero_base.h"
#include "engine/animation/sequence/sequence_director.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "explore/level/level_manager.h"

namespace dusk::explore {

using battle::HeroFacing;
using battle::UnitView;
using battle::ViewList;

void RoomElevator::Connect() {
  RoomBase::Connect();
  // Without a level manager the shaft is left for OnEnable, which connects it once there is one.
  if (level_manager) ConnectShaft();
}

void RoomElevator::ConnectShaft() {
  // Connect and OnEnable may both come here, so the list is rebuilt from nothing, and the search
  // below keeps a room from entering connected_room_list twice.
  connected_elevator_rooms.clear();
  for (const Ref<RoomBase>& room : level_manager->FindConnectedElevatorRooms(*this)) {
    connected_elevator_rooms.emplace_back(room);
    if (std::ranges::find(connected_room_list, Weak<RoomBase>(room)) == connected_room_list.end()) {
      connected_room_list.emplace_back(room);
    }
  }
}

void RoomElevator::OnEnable() {
  CreateRoomObj(true);
  if (!level_manager) return;
  ConnectShaft();
  enter_point = FindPoint("EnterPoint");
  if (const Ref<Transform> timelines = FindPoint("ElevatorAnim/Timelines")) {
    const auto child = [&](std::string_view name) {
      const Ref<Transform> found = timelines->Find(name);
      // A missing child gives an empty reference, which PlaySequence later takes as nothing to
      // play.
      return found ? Ref<SceneObject>(found->GetSceneObject()) : Ref<SceneObject>();
    };
    open_time_line = child("Open");
    close_time_line = child("Close");
  }
  if (close_time_line) PlaySequence(close_time_line, {});
  elevator_pos_list_.clear();
  for (int place = 1; place <= kMostPlaces; ++place) {
    const Ref<Transform> point = FindPoint("ElevatorAnim/ElevatorPoint_" + std::to_string(place));
    // Places are numbered from 1 without gaps: with points 1, 2 and 4 the car has two places.
    if (!point) break;
    elevator_pos_list_.push_back(point->Position());
  }
}

void RoomElevator::UnlockArroundRooms() {
  RoomBase::UnlockArroundRooms();
  for (const Weak<RoomBase>& weak : connected_elevator_rooms) {
    // Rooms of the shaft that no longer exist are passed over.
    if (const Ref<RoomBase> room = weak.Live()) room->SetIsUnlocked(true);
  }
}

void RoomElevator::PlaySequence(const Weak<SceneObject>& sequence, Action done) const {
  const Ref<SceneObject> object = sequence.Live();
  const Ref<IAnimationSystem> animations = Facade<IAnimationSystem>::That();
  if (!object || !object->GetComponent<SequenceDirector>() || !animations) {
    // Here the follow-up runs before PlaySequence returns, so callers must have their state ready
    // first, as GoToElevator does by clearing arrived_count_.
    done();
    return;
  }
  animations->PlayTimeLine(*object, std::move(done));
}

float RoomElevator::InOutTime(Vector3 from, Vector3 to) const {
  const float speed = HeroMoveSpeed();
  // Only the difference in z counts, not x or y. From z 0 to z 3 at speed 2 this gives 3 / 2 * 0.5
  // = 0.75 seconds. A speed of 0 gives no walking time instead of a division by zero.
  return speed > 0 ? std::abs(from.z - to.z) / speed * kInOutScale : 0;
}

void RoomElevator::OnEnter(EnterRoomState state, float /*scale*/) {
  SetIsFinishTasks(false);
  const ViewList heroes = LivingAttackers();
  if (heroes.empty()) {
    app::TessalLogger::LogError("没有一个攻击者");
    // With nobody to walk there would be no arrival to finish the room's tasks, so they are
    // finished here.
    SetIsFinishTasks(true);
    return;
  }
  arrived_count_ = 0;
  const int needed = static_cast<int>(heroes.size());
  const Weak<RoomElevator> self(*this);
  const Ref<Transform> entry = enter_point;

  // is_coming_ is true only while the party is still walking to the car. Leaving in that time
  // means nobody has boarded, so it is handled as a plain entry, with no doors.
  if (state == EnterRoomState::Destination || state == EnterRoomState::Cloaking ||
      (state == EnterRoomState::LeaveElevator && is_coming_)) {
    is_coming_ = false;
    SetCanBreak(true);
    EnterPlainRoom(state, 1);
  } else if (state == EnterRoomState::EnterElevator) {
    is_coming_ = true;
    SetCanBreak(true);
    for (const Ref<UnitView>& view : heroes) {
      const Vector3 at = ViewPosition(*view);
      // Only x changes, so the heroes keep their depth; without an entry point the target is where
      // each one stands.
      const Vector3 target{entry ? entry->Position().x : at.x, at.y, at.z};
      view->EnterMoveState();
      Face(*view, target.x > at.x ? HeroFacing::FacingRight : HeroFacing::FcingLeft);
      Walk(*view, target, GetMoveTime(target, at, 1), [self, view, needed] {
        const Ref<RoomElevator> room = self.Live();
        if (!room) return;
        view->EnterIdleState();
        Settle(*view);
        if (++room->arrived_count_ != needed) return;
        // The walk could be broken off until now; once all stand at the car the ride has to run to
        // its end.
        room->SetCanBreak(false);
        room->is_coming_ = false;
        room->GoToElevator();
      });
    }
  } else if (state == EnterRoomState::Transfer) {
    CheckStayPoints(heroes);
    TransferHere(heroes);
  } else if (state == EnterRoomState::LeaveElevator) {
    SetCanBreak(false);
    for (const Ref<UnitView>& view : heroes) {
      const Vector3 at = ViewPosition(*view);
      // Brings each hero to this room's entry in x and y but keeps its own z, so the depth is left
      // for LeaveElevator to walk.
      const Vector3 target = entry ? Vector3(entry->Position().x, entry->Position().y, at.z) : at;
      Walk(*view, target, GetMoveTime(target, at, kInOutScale), [self, needed] {
        const Ref<RoomElevator> room = self.Live();
        if (room && ++room->arrived_count_ == needed) room->LeaveElevator();
      });
    }
  }
}

void RoomElevator::GoToElevator() {
  arrived_count_ = 0;
  app::PostAudio(app::GameEvent("ElevatorOpen"));
  PlaySequence(open_time_line, [self = Weak<RoomElevator>(*this)] {
    const Ref<RoomElevator> room = self.Live();
    if (!room) return;
    const ViewList heroes = LivingAttackers();
    // Counted afresh when the doors have opened, as the number of living attackers may have
    // changed since OnEnter.
    const int needed = static_cast<int>(heroes.size());
    const auto arrive = [self, needed] {
      const Ref<RoomElevator> room = self.Live();
      if (!room || ++room->arrived_count_ != needed) return;
      app::PostAudio(app::GameEvent("ElevatorClose"));
      room->PlaySequence(room->close_time_line, [self] {
        // The departure is finished only when the doors have closed, not when the last hero is in.
        if (const Ref<RoomElevator> room = self.Live()) room->SetIsFinishTasks(true);
      });
    };
    const size_t places = room->elevator_pos_list_.size();
    if (heroes.size() > places) {
      app::TessalLogger::LogError("GoToElevator _elevatorPos not set");
    }
    for (size_t i = 0; i < heroes.size(); ++i) {
      const Ref<UnitView> view = heroes[i];
      if (i >= places) {
        // Heroes beyond the places count as arrived at once, or the doors would never close: with
        // five heroes and three places, two count here and three walks remain.
        arrive();  // rides where it stands
        continue;
      }
      const Vector3 place = room->elevator_pos_list_[i];
      view->EnterMoveState();
      Walk(*view, place, room->InOutTime(ViewPosition(*view), place), [view, arrive] {
        view->EnterIdleState();
        arrive();
      });
    }
  });
}

void RoomElevator::LeaveElevator() {
  arrived_count_ = 0;
  app::PostAudio(app::GameEvent("ElevatorArriveOpen"));
  PlaySequence(open_time_line, [self = Weak<RoomElevator>(*this)] {
    const Ref<RoomElevator> room = self.Live();
    if (!room) return;
    const ViewList heroes = LivingAttackers();
    const int needed = static_cast<int>(heroes.size());
    const Ref<Transform> entry = room->enter_point;
    for (const Ref<UnitView>& view : heroes) {
      const Vector3 at = ViewPosition(*view);
      // All walk to the same point in front of the car and spread out only in MoveToStayPos.
      const Vector3 target = entry ? entry->Position() : at;
      view->EnterMoveState();
      Walk(*view, target, room->InOutTime(at, target), [self, needed] {
        const Ref<RoomElevator> room = self.Live();
        if (!room || ++room->arrived_count_ != needed) return;
        app::PostAudio(app::GameEvent("ElevatorClose"));
        // Nothing waits for the doors here; they close while the party walks on.
        room->PlaySequence(room->close_time_line, {});
        room->MoveToStayPos();
      });
    }
  });
}

void RoomElevator::MoveToStayPos() {
  arrived_count_ = 0;
  const ViewList heroes = LivingAttackers();
  // Heroes beyond the stay points neither walk nor count. Waiting for all of them would leave the
  // room unfinished.
  const int needed = static_cast<int>(std::min(heroes.size(), stay_points.size()));
  CheckStayPoints(heroes);
  if (needed == 0) {
    SetIsFinishTasks(true);
    return;
  }
  const Weak<RoomElevator> self(*this);
  for (int i = 0; i < needed; ++i) {
    const Ref<UnitView> view = heroes[static_cast<size_t>(i)];
    const Vector3 target = stay_points[static_cast<size_t>(i)];
    // No move state is entered here, because the heroes are still in the one LeaveElevator gave
    // them.
    Walk(*view, target, GetMoveTime(ViewPosition(*view), target, kInOutScale), [self, view, needed] {
      const Ref<RoomElevator> room = self.Live();
      if (!room) return;
      Settle(*view);
      view->EnterIdleState();
      if (++room->arrived_count_ != needed) return;
      room->SetIsFinishTasks(true);
      room->OnArrived();
    });
  }
}

}  // namespace dusk::explore

/*
 * Checks how a Transform lists its children while they leave, return and change places, both when
 * the holder keeps their order and when it does not. The first test compares exact orders worked
 * out by hand. The second shuffles 64 objects between two holders at random and compares the
 * holder's list with what the children say of their parent. In both, each child's stored index
 * must match its place in the list.
 */
#include <algorithm>

#include "engine/core/maths/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/world_test.h"

namespace dusk {
namespace {

class Hierarchy : public WorldTest {
 protected:
  ~Hierarchy() override { SceneManager::Unload(SceneManager::ActiveScene()); }

  // Joins the children's names in listed order, so that one text comparison checks both order and
  // membership.
  static std::string Names(const Transform& parent) {
    std::string names;
    for (const Ref<Transform>& child : parent.ChildrenView()) names += child->Name();
    return names;
  }
  /// Every child's index is where it lies.
  static void ExpectIndicesRight(const Transform& parent) {
    for (int i = 0; i < parent.ChildCount(); ++i) EXPECT_EQ(parent.GetChild(i).SiblingIndex(), i);
  }
};

TEST_F(Hierarchy, ChildrenKeepTheirOrderUnlessTheHolderSaysItMeansNothing) {
  for (const bool kept : {true, false}) {
    const auto holder = SceneObject::Create("holder");
    holder->GetTransform().SetKeepsChildOrder(kept);
    std::vector<Ref<SceneObject>> children;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
      children.push_back(SceneObject::Create(name, holder->GetTransform()));
    }
    // Without order the last child fills the gap. From "abcde", taking out b gives "aecd", and
    // taking out a then gives "dec". With order the rest close up to "cde".
    children[1]->GetTransform().SetParent(nullptr);  // from the middle
    children[0]->GetTransform().SetParent(nullptr);  // from the front
    EXPECT_EQ(Names(holder->GetTransform()), kept ? "cde" : "dec");
    ExpectIndicesRight(holder->GetTransform());
    children[0]->GetTransform().SetParent(holder->GetTransform());
    children[4]->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(Names(holder->GetTransform()), kept ? "ecda" : "edca");
    ExpectIndicesRight(holder->GetTransform());
    holder->DestroyImmediate();
  }
}

TEST_F(Hierarchy, AHolderWithoutOrderKeepsTrackOfEveryChildThroughAnyChurn) {
  const auto holder = SceneObject::Create("holder");
  const auto elsewhere = SceneObject::Create("elsewhere");
  holder->GetTransform().SetKeepsChildOrder(false);
  std::vector<Ref<SceneObject>> objects;
  for (int i = 0; i < 64; ++i) objects.push_back(SceneObject::Create(std::to_string(i), holder->GetTransform()));
  for (int step = 0; step < 2000; ++step) {
    // Range must leave out its upper bound here, since index 64 would lie past the end of objects.
    const Ref<SceneObject>& object = objects[static_cast<size_t>(Random::Range(0, 64))];
    Transform& transform = object->GetTransform();
    if (step % 97 == 0) {
      // The index may be larger than the number of children that the current parent has at that
      // step, so SetSiblingIndex has to cope with one past the end.
      transform.SetSiblingIndex(Random::Range(0, 64));
    } else {
      transform.SetParent(transform.Parent() == &holder->GetTransform() ? elsewhere->GetTransform()
                                                                        : holder->GetTransform());
    }
  }
  std::vector<std::string> listed;
  for (const Ref<Transform>& child : holder->GetTransform().ChildrenView()) listed.push_back(child->Name());
  std::vector<std::string> expected;
  for (const Ref<SceneObject>& object : objects) {
    if (object->GetTransform().Parent() == &holder->GetTransform()) expected.push_back(object->Name());
  }
  // The holder promises no order, so both lists are sorted. A child listed twice, left out or left
  // behind still makes them differ.
  std::ranges::sort(listed);
  std::ranges::sort(expected);
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(holder->GetTransform().ChildCount() + elsewhere->GetTransform().ChildCount(), 64);
  ExpectIndicesRight(holder->GetTransform());
  // The other holder was never told to give up its order, so both ways of removing a child are
  // checked after the same moves.
  ExpectIndicesRight(elsewhere->GetTransform());
}

}  // namespace
}  // namespace dusk

/*
 * Registers the fixture's spaces and probe with the world beside the kit's own types, and opens a
 * plain space that is already enabled for the tests to fill.
 */
#include "runtime_test.h"

#include "engine/core/types/describe.h"

namespace dusk::kit {
namespace {

void RegisterFixtureTypes(TypeRegistry& types) {
  types.Class<PlainSpace, Space>("RuntimeTest.PlainSpace");
  types.Class<OtherSpace, PlainSpace>("RuntimeTest.OtherSpace");
  types.Class<Probe, GameEntity>("RuntimeTest.Probe");
}

}  // namespace

RuntimeTest::RuntimeTest() : WorldTest({RegisterKitRuntimeTypes, RegisterFixtureTypes}) {}

Ref<Space> RuntimeTest::OpenSpace() {
  const Ref<Space> space = Space::Create<PlainSpace>();
  space->SetEnabled(true);
  return space;
}

}  // namespace dusk::kit

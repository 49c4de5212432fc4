#pragma once
// Part of `RegisterAnimationTypes`.

#include "engine/core/object.h"

namespace dusk {

void DescribeSkeletons(TypeRegistry& types);

}  // namespace dusk

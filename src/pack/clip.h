#pragma once
// Video clips drawn by the packer, so that a game can do without film made elsewhere:
//
//   {"size": [320, 180], "rate": 24, "length": 3, "fade": 0.5,
//    "top": ["#15123A", "#2B1D5C"], "bottom": ["#3A1F5C", "#F08A4B"],
//    "discs": [{"color": "#FFD56B", "radius": 0.12, "from": [0.1, 0.2], "to": [0.5, 0.6], "start": 0.5, "end": 2}]}
//
// "size" is in pixels, each side even, "rate" frames a second and "length" seconds. The sky is a gradient from its
// "top" colour to its "bottom" one; each is one colour, or two that it turns from and to over the clip. "fade" is the
// seconds in which it comes out of black and goes back into it. A disc glides, easing in and out, from "from" to "to"
// between "start" and "end" (by default the whole clip) and is seen only then; places run from 0 to 1 from the bottom
// left, and "radius" is in heights of the picture. Discs are drawn in order, and a colour with alpha is see-through.

#include <string>
#include <vector>

#include "engine/core/types/value.h"
#include "engine/render/resources/image.h"

namespace dusk::pack {

/// Throws a `BadValue` that names the field at fault.
std::vector<Image> DrawClip(const Value& description);
/// Reads the description as `DrawClip` does, faults and all, and draws nothing.
void CheckClip(const Value& description);
/// The frames of `DrawClip`, as an MPEG-4 file.
std::string MakeClip(const Value& description);

}  // namespace dusk::pack

#pragma once
// The classes of the match-three game that name each other, and the kit's names that all of them use.

#include "kit/base/text/serializable.h"
#include "kit/base/values/grid.h"
#include "kit/runtime/items/physical_item.h"

namespace dusk::match3 {

using kit::area;
using kit::int2;
using kit::ISerializable;
using kit::LiveContext;
using kit::QRandom;
using kit::Reader;
using kit::Side;
using kit::Space;
using kit::SpaceObject;
using kit::Writer;
namespace Sides = kit::Sides;

class Chip;
class ContentInfo;
class ContentInfoVariable;
class Effect;
class Field;
class HitContext;
class ItemColorPalette;
class Level;
class LevelColorSettings;
class LevelContent;
class LevelEvents;
class LevelGameplay;
class LevelScriptBase;
class PuzzleSpace;
class Score;
class Slot;
class SlotContent;
class SlotInfo;
class SlotLayerBase;
class Slots;
class Task;
struct Solution;

}  // namespace dusk::match3

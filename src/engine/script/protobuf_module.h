#pragma once
// The scripts' "pb" module: protocol buffers as tables.
//
//   pb.load(bytes)          adds the types of a descriptor set, as `protoc -o` writes it
//   pb.encode(type, table)  the message's bytes; an enumeration may be given by name or by number
//   pb.decode(type, bytes)  a table; enumerations by name, lists and maps always there, and defaults for the plain
//                           fields that cannot tell whether they were sent
//   pb.enum(type, value)    the number of a name, or the name of a number; nil when there is none
//
// Unsigned 64-bit numbers keep their bits, and so look negative from 2^63 up.

#include "engine/core/types/value.h"

namespace dusk {

/// Each one has its own set of types.
Table MakeProtobufModule();

}  // namespace dusk

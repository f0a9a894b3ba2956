#pragma once
// Laying one JSON document over another, as extension documents are laid
// over the base document of the same key.

#include <json/value.h>

namespace storage {

// Merges source into target:
// - a null target becomes a copy of the source;
// - values of different types (an integer and a real, a signed and an unsigned
//   integer count as different) leave the target as it is;
// - objects are merged member by member, members missing in the target copied;
// - arrays: a source element that is an object with a member "@target" holding
//   an object or null is merged, without that member, into every target element
//   the selector matches (each selector member is a path text without
//   arguments and the value expected there; an empty or null selector matches
//   every element; no match drops the element). The string "@deduped" makes
//   the rest of the source array skip elements already in the target. Every
//   other element is appended;
// - other values of the same type replace the target.
// Throws only what the library throws when it runs out of memory.
void mergeJson(Json::Value& target, const Json::Value& source);

}  // namespace storage

/*
 * Merges one JSON document into another in place. mergeJson walks objects member by member and
 * calls itself for members that both sides have, while arrays go to mergeArrays, which appends
 * elements or, for those with a selector, merges them into matching target elements through
 * mergeJson again. Directives inside source arrays steer this and are consumed on the way.
 */
#include "storage/JsonMerge.h"

#include "storage/JsonPath.h"

#include <algorithm>
#include <string>

namespace storage {

namespace {

const char targetMember[] = "@target";
const char dedupedMarker[] = "@deduped";

// The "@target" selector of a source array element, or null when the element
// is to be appended as it is (its "@target", if any, included).
const Json::Value* selectorOf(const Json::Value& element)
{
    if (!element.isObject()) {
        return nullptr;
    }
    // The size of the array counts the terminating 0, which is not part of the key.
    const Json::Value* selector = element.find(targetMember, targetMember + sizeof targetMember - 1);
    if (selector == nullptr || !(selector->isObject() || selector->isNull())) {
        return nullptr;
    }
    return selector;
}

bool matches(const Json::Value& element, const Json::Value& selector)
{
    if (selector.isNull()) {
        return true;
    }
    // Each member name is read as a path into the element, and the value there must equal the
    // selector's. All must agree; a selector without members matches every element.
    for (auto it = selector.begin(); it != selector.end(); ++it) {
        const std::string name = it.name();
        if (!(followJsonPath(element, makeJsonPath(name, {})) == *it)) {
            return false;
        }
    }
    return true;
}

void mergeArrays(Json::Value& target, const Json::Value& source)
{
    bool deduplicate = false;
    for (const Json::Value& element : source) {
        if (const Json::Value* given = selectorOf(element)) {
            // Taken apart before the first merge, so that the merges cannot
            // change what later target elements are matched against.
            const Json::Value selector = *given;
            Json::Value change = element;
            // The directive is removed from the copy so that it does not end up in the target.
            // When no candidate matches, the element has no effect and is not appended.
            change.removeMember(targetMember);
            for (Json::Value& candidate : target) {
                if (matches(candidate, selector)) {
                    mergeJson(candidate, change);
                }
            }
        } else if (element.isString() && element.asString() == dedupedMarker) {
            // Applies only to the elements after the marker: target [1] with source [1,
            // "@deduped", 1, 2] gives [1, 1, 2].
            deduplicate = true;
        } else if (!deduplicate || std::find(target.begin(), target.end(), element) == target.end()) {
            target.append(element);
        }
    }
}

}  // namespace

void mergeJson(Json::Value& target, const Json::Value& source)
{
    // A null target takes the source whole, so directives in its arrays are copied as ordinary
    // data.
    if (target.isNull()) {
        target = source;
        return;
    }
    // Values of different types leave the target as it is, so a null in the source does not clear
    // a member.
    if (target.type() != source.type()) {
        return;
    }
    if (source.isObject()) {
        for (auto it = source.begin(); it != source.end(); ++it) {
            const std::string name = it.name();
            if (target.isMember(name)) {
                mergeJson(target[name], *it);
            } else {
                target[name] = *it;
            }
        }
    } else if (source.isArray()) {
        mergeArrays(target, source);
    } else {
        target = source;
    }
}

}  // namespace storage

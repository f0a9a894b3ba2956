/*
 * Typed, tolerant reading of layout parameters. Nearly every reader goes through findMatching,
 * which looks the key up and tests the stored type name against a pattern; the scalar and object
 * readers then pass through readHeld, which also checks the C++ class before taking the content. A
 * missing hash, missing key or wrong type ends in the fallback or an empty pointer, not an
 * exception, so callers need no checks beforehand.
 */
#include "gui/layout/ParameterReaders.h"

#include "gui/layout/PatternMatch.h"

namespace gui::layout {

namespace {

// The value under the key when its type name matches the pattern.
std::shared_ptr<DI::Value> findMatching(const ParameterHash& params, const std::wstring& key,
                                        const std::wstring& pattern)
{
    if (!params) {
        return nullptr;
    }
    std::shared_ptr<DI::Value> value = params->get(key);
    if (!value || !matchesPattern(value->typeName(), pattern)) {
        return nullptr;
    }
    return value;
}

template <class Kind, class T>
T readHeld(const ParameterHash& params, const std::wstring& key, const std::wstring& pattern, T fallback)
{
    // The cast guards against wide patterns: with "DI::.*" a text stored under an integer's key
    // passes the name test, yet fails here and gives the fallback. The temporary shared pointer
    // ends with this statement; held stays usable because the hash still owns the value.
    const auto* held = dynamic_cast<const Kind*>(findMatching(params, key, pattern).get());
    return held ? held->value() : fallback;
}

}  // namespace

std::int32_t getDiInteger(const ParameterHash& params, const std::wstring& key, const std::wstring& pattern,
                          std::int32_t fallback)
{
    return readHeld<DI::Integer>(params, key, pattern, fallback);
}

bool getDiBoolean(const ParameterHash& params, const std::wstring& key, const std::wstring& pattern, bool fallback)
{
    return readHeld<DI::Boolean>(params, key, pattern, fallback);
}

std::wstring getDiString(const ParameterHash& params, const std::wstring& key, const std::wstring& pattern,
                         const std::wstring& fallback)
{
    return readHeld<DI::String>(params, key, pattern, fallback);
}

std::shared_ptr<void> getDiObject(const ParameterHash& params, const std::wstring& key, const std::wstring& pattern,
                                  std::shared_ptr<void> fallback)
{
    // Asking for DI::Object by class is what turns away a reference to another layout node, even
    // when its type name fits the pattern.
    return readHeld<DI::Object>(params, key, pattern, std::move(fallback));
}

std::shared_ptr<DI::Value> getDiValue(const ParameterHash& params, const std::wstring& key,
                                      const std::wstring& pattern)
{
    // An empty pattern skips the name test altogether, so the null check on the hash that
    // findMatching would make has to be repeated here.
    if (pattern.empty()) {
        return params ? params->get(key) : nullptr;
    }
    return findMatching(params, key, pattern);
}

std::shared_ptr<void> getDiContent(const ParameterHash& params, const std::wstring& key,
                                   const std::wstring& pattern)
{
    const std::shared_ptr<DI::Value> value = findMatching(params, key, pattern);
    // Unlike readHeld, this accepts a value of any class whose type name matches, because getValue
    // is called through the base class.
    return value ? value->getValue() : nullptr;
}

std::shared_ptr<DI::Set::Hash> getDiHash(const ParameterHash& params, const std::wstring& key)
{
    return std::dynamic_pointer_cast<DI::Set::Hash>(findMatching(params, key, L"DI::Set::Hash"));
}

std::shared_ptr<DI::Set::Array> getDiArray(const ParameterHash& params, const std::wstring& key)
{
    return std::dynamic_pointer_cast<DI::Set::Array>(findMatching(params, key, L"DI::Set::Array"));
}

gui::framework::ControlRect getDiRect(const ParameterHash& params, std::int32_t height, std::uint32_t style)
{
    return gui::framework::ControlRect(getDiInteger(params, L"x", L"DI::Integer", 0),
                                       getDiInteger(params, L"y", L"DI::Integer", 0),
                                       getDiInteger(params, L"width", L"DI::Integer", 0), height, style);
}

gui::framework::ControlRect getDiRect(const ParameterHash& params)
{
    // Only the height is read here; the other overload reads the rest, with style 0. A hash with x
    // 5, y 8, width 60 and no height gives a rectangle of height 0.
    return getDiRect(params, getDiInteger(params, L"height", L"DI::Integer", 0));
}

std::shared_ptr<void> getDiGroupBoxContent(const ParameterHash& params, const std::wstring& key)
{
    return getDiContent(params, key, L"Gui::GroupBox");
}

}  // namespace gui::layout

#pragma once
// The typed values of a layout module. Every value answers its content
// (getValue) and a type name (typeName); builders never look at a value's
// class, they match its type name against the type they expect
// (gui/layout/ParameterReaders.h). Values live in shared pointers and one
// value may be reachable from several places at once.
//
// What getValue answers, by kind (the pointee type follows from the kind):
//   String, Integer, Boolean   a new copy of the held std::wstring,
//                              std::int32_t or bool
//   Object                     the bound program object itself (shared)
//   Set::Hash                  the Set::Hash::Map itself (shared, no copy;
//                              empty before the first set)
//   Set::Array                 the Set::Array::List itself (likewise)
//   Function, Deferred         see gui/layout/DiFunction.h, DiDeferred.h
//
// Made and read on the dialog's thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace gui::layout::DI {

class Value {
public:
    Value() = default;
    Value(const Value&) = default;
    Value& operator=(const Value&) = default;
    virtual ~Value() = default;

    [[nodiscard]] virtual std::shared_ptr<void> getValue() = 0;
    [[nodiscard]] virtual std::wstring typeName() const = 0;
};

// A held value of type T and the type name given at construction, which
// setValue leaves as it is.
template <class T>
class Held : public Value {
public:
    Held(T value, std::wstring typeName) : value_(std::move(value)), typeName_(std::move(typeName)) {}

    [[nodiscard]] std::shared_ptr<void> getValue() override { return std::make_shared<T>(value_); }
    [[nodiscard]] std::wstring typeName() const override { return typeName_; }
    virtual void setValue(T value) { value_ = std::move(value); }

    [[nodiscard]] const T& value() const noexcept { return value_; }

private:
    T value_;
    std::wstring typeName_;
};

class String final : public Held<std::wstring> {
public:
    explicit String(std::wstring text, std::wstring typeName = L"DI::String")
        : Held(std::move(text), std::move(typeName))
    {
    }
};

class Integer final : public Held<std::int32_t> {
public:
    explicit Integer(std::int32_t number, std::wstring typeName = L"DI::Integer")
        : Held(number, std::move(typeName))
    {
    }
};

class Boolean final : public Held<bool> {
public:
    explicit Boolean(bool flag, std::wstring typeName = L"DI::Boolean") : Held(flag, std::move(typeName)) {}
};

// A program object bound into a module under the binder's type name
// ("ScreenContext", "Application", a screen's own type name, ...).
class Object final : public Held<std::shared_ptr<void>> {
public:
    Object(std::shared_ptr<void> object, std::wstring typeName) : Held(std::move(object), std::move(typeName)) {}

    [[nodiscard]] std::shared_ptr<void> getValue() override { return value(); }
};

// The base of both parameter sets; "DI::Set.*" is the pattern that
// recognises either. An empty value or key given to set is ignored.
class Set : public Value {
public:
    class Hash;
    class Array;

    virtual void set(std::shared_ptr<Value> value, const std::wstring& key) = 0;
    [[nodiscard]] virtual std::shared_ptr<Value> get(const std::wstring& key) const = 0;
};

// Members ordered by the UTF-16 code units of their keys (no case folding);
// the first value stored under a key stays, nothing is ever removed.
class Set::Hash final : public Set {
public:
    using Map = std::map<std::wstring, std::shared_ptr<Value>>;

    [[nodiscard]] std::shared_ptr<void> getValue() override { return members_; }
    [[nodiscard]] std::wstring typeName() const override { return L"DI::Set::Hash"; }
    void set(std::shared_ptr<Value> value, const std::wstring& key) override;
    [[nodiscard]] std::shared_ptr<Value> get(const std::wstring& key) const override;
    [[nodiscard]] std::vector<std::wstring> keys() const;

    // Empty until the first set, even one that was ignored.
    [[nodiscard]] const std::shared_ptr<Map>& members() const noexcept { return members_; }

private:
    std::shared_ptr<Map> members_;
};

// Values in the order they were added; the keys are not kept with them, only
// remembered so that a second value under a non-empty key is dropped.
class Set::Array final : public Set {
public:
    using List = std::vector<std::shared_ptr<Value>>;

    [[nodiscard]] std::shared_ptr<void> getValue() override { return list_; }
    [[nodiscard]] std::wstring typeName() const override { return L"DI::Set::Array"; }
    void set(std::shared_ptr<Value> value, const std::wstring& key) override;
    // The key read as a decimal position (0 is the first value); empty for an
    // empty key, before the first set and past the end. A key that is not a
    // plain decimal number throws BadCast.
    [[nodiscard]] std::shared_ptr<Value> get(const std::wstring& key) const override;

    // Empty until the first set, even one that was ignored.
    [[nodiscard]] const std::shared_ptr<List>& values() const noexcept { return list_; }

private:
    std::shared_ptr<List> list_;
    std::set<std::wstring> usedKeys_;
};

// An array position that is no decimal number.
class BadCast : public std::bad_cast {
public:
    [[nodiscard]] const char* what() const noexcept override { return "bad cast"; }
};

}  // namespace gui::layout::DI

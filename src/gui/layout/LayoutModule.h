#pragma once
// The built form of one layout file. The loader (gui/layout/DijLoader.h)
// fills it in document order through the builder operations; a dialog then
// binds its program objects into it, resolves it (every typed item gets its
// Feature, every "call::" value its target and coordinator creator), reads
// the item named after the screen as the root of its controls, and releases
// what resolving made when the screen ends. One module serves the screens of
// its dialog one after another.
//
// Child nodes become entries in document order as they open; the root, when
// its type has a create function, becomes the last entry, after all of its
// descendants. A node's children are stored in its own parameters under
// "@children" when the node closes. A builder call that the
// current state does not accept is ignored, as is a value with nowhere to go.
// Every operation lets only std::bad_alloc through; any other failure ends
// the operation where it arose.

#include "gui/layout/DiDeferred.h"
#include "gui/layout/DiFunction.h"
#include "gui/layout/DiValue.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gui::layout {

class FeatureRegistry;  // gui/layout/FeatureRegistry.h

// A program object handed into a module under a name, with the type name
// that its DI::Object reports.
struct ObjectBinding {
    std::wstring name;
    std::wstring typeName;
    std::shared_ptr<void> object;
};

[[nodiscard]] ObjectBinding makeObjectBinding(const std::wstring& name, const std::wstring& typeName,
                                              const std::shared_ptr<void>& object);

class LayoutModule {
public:
    enum class State { Fresh = 0, InNode = 1, InSet = 2, Loaded = 3 };

    explicit LayoutModule(std::shared_ptr<FeatureRegistry> registry);
    LayoutModule(const LayoutModule&) = delete;
    LayoutModule& operator=(const LayoutModule&) = delete;
    virtual ~LayoutModule();

    // --- builder operations, in document order (virtual so that a test can
    // watch what the loader asks for)

    // The root opens a frame only when its type has a create function;
    // otherwise its own parameters are dropped and it never becomes an entry.
    virtual void beginRootNode(const std::wstring& name, const std::wstring& typeName);
    virtual void beginUntypedRoot();
    // A name met before reuses that entry: its parameters are joined (the
    // first value of each key stays) and the first children array stays.
    virtual void beginChildNode(const std::wstring& name, const std::wstring& typeName);
    virtual void endRootNode();
    virtual void endChildNode();
    // setTypeName is "DI::Set::Hash" or "DI::Set::Array"; a set that already
    // stands under the key is extended rather than replaced.
    virtual void beginSetValue(const std::wstring& setTypeName, const std::wstring& key);
    virtual void endSetValue();
    virtual void addIntegerValue(const DI::Integer& value, const std::wstring& key);
    virtual void addStringValue(const DI::String& value, const std::wstring& key);
    virtual void addBooleanValue(const DI::Boolean& value, const std::wstring& key);
    virtual void addFunctionValue(const DI::Function& value, const std::wstring& key);
    // placeholder names a "module::" reference: the entry of that name is put
    // under the key, made now (without creator) when the file defines it
    // later or never.
    virtual void addReferenceValue(const DI::Deferred& placeholder, const std::wstring& key);

    // --- dialog side; all but findValue act on a Loaded module only

    // In order: the bindings spread into every entry (an entry's own value
    // under the name stays), each "call::" value gets its target (a bound
    // object before an entry of that name) and its coordinator creator, every
    // entry is instantiated, then every entry is linked.
    void resolveReferences();
    // Drops every entry's Feature and every function value's target.
    void releaseResolved();
    // The content of the first entry of the name when it has one, else of the
    // object bound under it; empty unless Loaded.
    [[nodiscard]] std::shared_ptr<void> findValue(const std::wstring& name);

    // Accepted while Fresh or Loaded. A name bound a second time keeps its
    // DI::Object and type name, which then hold the new object, so that
    // every entry that holds it sees the new object.
    friend void bindObjectToModule(LayoutModule& module, const ObjectBinding& binding);

    [[nodiscard]] State state() const noexcept { return state_; }
    [[nodiscard]] const std::vector<std::shared_ptr<DI::Deferred>>& entries() const noexcept { return entries_; }
    // The first entry of the name, or empty.
    [[nodiscard]] std::shared_ptr<DI::Deferred> findEntry(const std::wstring& name) const;

private:
    struct Frame {
        std::shared_ptr<DI::Deferred> node;
        std::shared_ptr<DI::Set::Array> children;
    };

    // Puts the value in the top node's parameters (InNode) or the top set
    // (InSet); false when there is neither.
    bool putValue(const std::shared_ptr<DI::Value>& value, const std::wstring& key);
    // Puts a copy of the value and keeps it; dropped when it has nowhere to go.
    template <class Kind>
    std::shared_ptr<Kind> addCopy(const Kind& value, const std::wstring& key);
    [[nodiscard]] FeatureCreateFunction findCreator(const std::wstring& typeName) const;
    void pushFrame(const std::shared_ptr<DI::Deferred>& node);
    void closeTopNode();

    State state_ = State::Fresh;
    std::vector<Frame> nodeStack_;
    std::vector<std::shared_ptr<DI::Set>> setStack_;
    std::vector<std::shared_ptr<DI::Deferred>> entries_;
    std::vector<std::shared_ptr<DI::Function>> functions_;
    std::map<std::wstring, std::shared_ptr<DI::Object>> bindings_;
    // Every value the module made, kept alive for the module's life.
    std::vector<std::shared_ptr<DI::Value>> values_;
    std::shared_ptr<FeatureRegistry> registry_;
};

void bindObjectToModule(LayoutModule& module, const ObjectBinding& binding);

// What the repository caches and hands out: one module.
class LayoutModuleHandle {
public:
    explicit LayoutModuleHandle(std::shared_ptr<LayoutModule> module) : module_(std::move(module)) {}
    LayoutModuleHandle(const LayoutModuleHandle&) = delete;
    LayoutModuleHandle& operator=(const LayoutModuleHandle&) = delete;
    virtual ~LayoutModuleHandle() = default;

    [[nodiscard]] const std::shared_ptr<LayoutModule>& module() const noexcept { return module_; }

private:
    std::shared_ptr<LayoutModule> module_;
};

// findValue of the handle's module; empty without handle or module.
[[nodiscard]] std::shared_ptr<void> lookupModuleValue(const std::shared_ptr<LayoutModuleHandle>& handle,
                                                      const std::wstring& name);

}  // namespace gui::layout

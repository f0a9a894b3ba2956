/*
 * Collects a layout as a stream of begin, add and end calls, then turns it into live features. The
 * state moves from Fresh or Loaded to InNode, to InSet while a set is open, and back to Loaded
 * when the root ends; a call that does not fit the state is ignored. Open nodes and sets sit on
 * two stacks, and values go to the innermost one. Finished nodes wait in entries_ until
 * resolveReferences binds, builds and links them, and releaseResolved undoes that.
 */
#include "gui/layout/LayoutModule.h"

#include "gui/layout/FeatureRegistry.h"
#include "gui/layout/LayoutFailure.h"
#include "gui/layout/PatternMatch.h"

namespace gui::layout {

namespace {

// Must stay the key that buildLabelAndChildren reads.
const std::wstring kChildrenKey = L"@children";

}  // namespace

ObjectBinding makeObjectBinding(const std::wstring& name, const std::wstring& typeName,
                                const std::shared_ptr<void>& object)
{
    return ObjectBinding{name, typeName, object};
}

LayoutModule::LayoutModule(std::shared_ptr<FeatureRegistry> registry) : registry_(std::move(registry)) {}

LayoutModule::~LayoutModule() = default;

// Scans in order, so the first entry of a name wins.
std::shared_ptr<DI::Deferred> LayoutModule::findEntry(const std::wstring& name) const
{
    for (const std::shared_ptr<DI::Deferred>& entry : entries_) {
        if (entry->getName() == name) {
            return entry;
        }
    }
    return nullptr;
}

FeatureCreateFunction LayoutModule::findCreator(const std::wstring& typeName) const
{
    return registry_ ? registry_->findCreator(typeName) : nullptr;
}

// Puts the value into the innermost open set or node. False when there is none, as directly under
// an untyped root, where the state is InNode but the node stack is empty.
bool LayoutModule::putValue(const std::shared_ptr<DI::Value>& value, const std::wstring& key)
{
    if (state_ == State::InNode && !nodeStack_.empty()) {
        nodeStack_.back().node->setDiMember(key, value);
        return true;
    }
    if (state_ == State::InSet && !setStack_.empty()) {
        setStack_.back()->set(value, key);
        return true;
    }
    return false;
}

// Stores a copy, so the caller's value need not outlive the call. The module records the copy only
// once it has found a place.
template <class Kind>
std::shared_ptr<Kind> LayoutModule::addCopy(const Kind& value, const std::wstring& key)
{
    if (state_ != State::InNode && state_ != State::InSet) {
        return nullptr;
    }
    auto copy = std::make_shared<Kind>(value);
    if (!putValue(copy, key)) {
        return nullptr;
    }
    values_.push_back(copy);
    return copy;
}

// Opens a node with its own child list, which the node gets only when closeTopNode runs.
void LayoutModule::pushFrame(const std::shared_ptr<DI::Deferred>& node)
{
    auto children = std::make_shared<DI::Set::Array>();
    values_.push_back(children);
    nodeStack_.push_back(Frame{node, std::move(children)});
}

void LayoutModule::closeTopNode()
{
    Frame& top = nodeStack_.back();
    top.node->setDiMember(kChildrenKey, top.children);
}

void LayoutModule::beginRootNode(const std::wstring& name, const std::wstring& typeName)
{
    runLayoutOperation([&] {
        if (state_ != State::Fresh && state_ != State::Loaded) {
            return;
        }
        // Set before the type is looked up: with an unknown root type no frame is opened, yet
        // child nodes are still accepted and endRootNode still returns the module to Loaded.
        state_ = State::InNode;
        auto node = std::make_shared<DI::Deferred>(name);
        values_.push_back(node);
        const FeatureCreateFunction creator = findCreator(typeName);
        if (creator == nullptr) {
            return;
        }
        node->attachCreator(typeName, creator);
        pushFrame(node);
    });
}

void LayoutModule::beginUntypedRoot()
{
    if (state_ == State::Fresh || state_ == State::Loaded) {
        state_ = State::InNode;
    }
}

// Opens a child inside the innermost node. An entry that a reference already made under this name
// is reused, so everything that points at it gets the definition.
void LayoutModule::beginChildNode(const std::wstring& name, const std::wstring& typeName)
{
    runLayoutOperation([&] {
        if (state_ != State::InNode) {
            return;
        }
        std::shared_ptr<DI::Deferred> node = findEntry(name);
        if (!node) {
            node = std::make_shared<DI::Deferred>(name);
            entries_.push_back(node);
            values_.push_back(node);
        }
        // A child of unknown type stays without a creator but still gets an entry and a frame,
        // which keeps its values and its endChildNode call matched.
        if (const FeatureCreateFunction creator = findCreator(typeName); creator != nullptr) {
            node->attachCreator(typeName, creator);
        }
        // Under an untyped root there is no parent to list the child; it is then reachable only
        // through entries_.
        if (!nodeStack_.empty()) {
            nodeStack_.back().children->set(node, name);
        }
        pushFrame(node);
    });
}

void LayoutModule::endRootNode()
{
    runLayoutOperation([&] {
        if (state_ != State::InNode) {
            return;
        }
        // Set first, so the module counts as Loaded even when a later step fails.
        state_ = State::Loaded;
        if (nodeStack_.empty()) {
            return;
        }
        closeTopNode();
        // The root joins entries_ after its children, so the passes in resolveReferences reach
        // them before it.
        entries_.push_back(nodeStack_.back().node);
        nodeStack_.pop_back();
    });
}

// Unlike the root, a child is in entries_ since it began, so only its child list is left to store.
void LayoutModule::endChildNode()
{
    runLayoutOperation([&] {
        if (state_ != State::InNode || nodeStack_.empty()) {
            return;
        }
        closeTopNode();
        nodeStack_.pop_back();
    });
}

void LayoutModule::beginSetValue(const std::wstring& setTypeName, const std::wstring& key)
{
    runLayoutOperation([&] {
        std::shared_ptr<DI::Value> existing;
        if (state_ == State::InNode && !nodeStack_.empty()) {
            existing = nodeStack_.back().node->getDiMember(key);
        } else if (state_ == State::InSet && !setStack_.empty()) {
            existing = setStack_.back()->get(key);
        } else if (state_ != State::InNode && state_ != State::InSet) {
            return;
        }
        // A set already stored under the key is reopened and extended: a "label" hash given once
        // with "text" and again with "x" ends up with both. The cast is needed as well, because
        // the type name is only text.
        if (existing && matchesPattern(existing->typeName(), L"DI::Set.*")) {
            if (auto set = std::dynamic_pointer_cast<DI::Set>(existing)) {
                setStack_.push_back(std::move(set));
                state_ = State::InSet;
                return;
            }
        }
        std::shared_ptr<DI::Set> set;
        if (setTypeName == L"DI::Set::Array") {
            set = std::make_shared<DI::Set::Array>();
        } else if (setTypeName == L"DI::Set::Hash") {
            set = std::make_shared<DI::Set::Hash>();
        } else {
            return;
        }
        // The answer is ignored on purpose of balance: a set that found no place is still pushed,
        // so its contents and its endSetValue call have something to act on.
        putValue(set, key);
        setStack_.push_back(set);
        values_.push_back(set);
        state_ = State::InSet;
    });
}

// With two nested sets the first call leaves one open and the state InSet; the second returns to
// InNode.
void LayoutModule::endSetValue()
{
    if (state_ != State::InSet) {
        return;
    }
    if (!setStack_.empty()) {
        setStack_.pop_back();
    }
    if (setStack_.empty()) {
        state_ = State::InNode;
    }
}

void LayoutModule::addIntegerValue(const DI::Integer& value, const std::wstring& key)
{
    runLayoutOperation([&] { addCopy(value, key); });
}

void LayoutModule::addStringValue(const DI::String& value, const std::wstring& key)
{
    runLayoutOperation([&] { addCopy(value, key); });
}

void LayoutModule::addBooleanValue(const DI::Boolean& value, const std::wstring& key)
{
    runLayoutOperation([&] { addCopy(value, key); });
}

void LayoutModule::addFunctionValue(const DI::Function& value, const std::wstring& key)
{
    runLayoutOperation([&] {
        if (auto function = addCopy(value, key)) {
            // Listed apart from the other values, because resolveReferences has to give each
            // function its target.
            functions_.push_back(std::move(function));
        }
    });
}

void LayoutModule::addReferenceValue(const DI::Deferred& placeholder, const std::wstring& key)
{
    runLayoutOperation([&] {
        if (state_ != State::InNode && state_ != State::InSet) {
            return;
        }
        std::shared_ptr<DI::Deferred> entry = findEntry(placeholder.getName());
        if (!entry) {
            // Referred to before its definition (or never defined): the
            // definition, when it comes, finds this entry by its name.
            entry = std::make_shared<DI::Deferred>(placeholder);
            entries_.push_back(entry);
            values_.push_back(entry);
        }
        // The shared entry itself is stored, not a copy, so a creator attached later is seen
        // through this reference.
        putValue(entry, key);
    });
}

// Makes an outside object available under a name; ignored while a node or set is open. Bindings
// made before loading reach the entries in resolveReferences, later ones are also set on them at
// once.
void bindObjectToModule(LayoutModule& module, const ObjectBinding& binding)
{
    runLayoutOperation([&] {
        if (module.state_ != LayoutModule::State::Fresh && module.state_ != LayoutModule::State::Loaded) {
            return;
        }
        if (const auto bound = module.bindings_.find(binding.name); bound != module.bindings_.end()) {
            // Changes the existing value in place, so every node already holding it gets the new
            // object; the type name of the first binding stays.
            bound->second->setValue(binding.object);
            return;
        }
        auto value = std::make_shared<DI::Object>(binding.object, binding.typeName);
        module.bindings_.emplace(binding.name, value);
        module.values_.push_back(value);
        if (module.state_ == LayoutModule::State::Loaded) {
            for (const std::shared_ptr<DI::Deferred>& entry : module.entries_) {
                entry->setDiMember(binding.name, value);
            }
        }
    });
}

// Runs in a fixed order: bindings, function targets, instances, links. An exception that reaches
// this level ends all the steps still to come.
void LayoutModule::resolveReferences()
{
    runLayoutOperation([&] {
        if (state_ != State::Loaded) {
            return;
        }
        // Building reads parameters such as "context" from the node, so the bindings must be
        // members before any instantiate call.
        for (const std::shared_ptr<DI::Deferred>& entry : entries_) {
            for (const auto& [name, value] : bindings_) {
                entry->setDiMember(name, value);
            }
        }
        for (const std::shared_ptr<DI::Function>& function : functions_) {
            std::shared_ptr<DI::Value> found;
            // A bound object takes precedence over a node of the same name. A function whose name
            // matches neither is left without a target.
            if (const auto bound = bindings_.find(function->getName()); bound != bindings_.end()) {
                found = bound->second;
            } else {
                found = findEntry(function->getName());
            }
            if (!found) {
                continue;
            }
            function->setTarget(found->getValue());
            // Chosen by the type of the object found and the function's own name; null without a
            // registry or a match.
            function->setCoordinatorCreator(
                registry_ ? registry_->findCoordinatorCreator(found->typeName(), function->functionName()) : nullptr);
        }
        // Every Feature exists before the first link, so that linking can
        // wire siblings together.
        for (const std::shared_ptr<DI::Deferred>& entry : entries_) {
            entry->instantiate();
        }
        for (const std::shared_ptr<DI::Deferred>& entry : entries_) {
            entry->link();
        }
    });
}

// Drops what resolving made but keeps entries, bindings and functions, so the module stays Loaded
// and resolveReferences can run again. Function targets are cleared too, since they were taken
// from the resolved values.
void LayoutModule::releaseResolved()
{
    if (state_ != State::Loaded) {
        return;
    }
    for (const std::shared_ptr<DI::Deferred>& entry : entries_) {
        entry->releaseInstance();
    }
    for (const std::shared_ptr<DI::Function>& function : functions_) {
        function->setTarget(nullptr);
    }
}

// Answers a node's value first and a bound object only when there is no such node or its value is
// empty, the reverse of the order used for function targets. Null before loading is complete, and
// when reading the value fails.
std::shared_ptr<void> LayoutModule::findValue(const std::wstring& name)
{
    std::shared_ptr<void> content;
    runLayoutOperation([&] {
        if (state_ != State::Loaded) {
            return;
        }
        if (const std::shared_ptr<DI::Deferred> entry = findEntry(name)) {
            content = entry->getValue();
            if (content) {
                return;
            }
        }
        if (const auto bound = bindings_.find(name); bound != bindings_.end()) {
            content = bound->second->getValue();
        }
    });
    return content;
}

// Lets a caller hold a handle instead of the module: an empty handle, or one without a module,
// gives the same null as an unknown name.
std::shared_ptr<void> lookupModuleValue(const std::shared_ptr<LayoutModuleHandle>& handle, const std::wstring& name)
{
    if (!handle || !handle->module()) {
        return nullptr;
    }
    return handle->module()->findValue(name);
}

}  // namespace gui::layout

/*
 * Maintains one object's place in the hierarchy, its active flag and its components, and passes
 * what follows from a change on to the Scene. Parent links are walked upwards for questions about
 * state, child lists downwards for searches by name. Destruction has two routes: a queue in the
 * scene, or an immediate kill.
 */
#include "platform/Object.h"

#include "platform/Scene.h"

#include <atomic>

namespace platform {

// The first key is 1, so 0 stays free for a component without a key, which Object::as then
// compares by typeid.
int detail::newTypeKey() {
    static std::atomic<int> last{0};
    return ++last;
}

Object::Object(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this), life_(std::make_shared<detail::Life>()) {}

Object::~Object() {
    // Components are cleared by hand because life_ is declared after them and would otherwise be
    // destroyed first.
    life_->alive = false;
    components_.clear();
}

Engine& Object::engine() const {
    return scene_.engine();
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (!o->active_) {
            return false;
        }
    }
    return true;
}

void Object::setActive(bool active) {
    if (active_ == active || dead_) {
        return;
    }
    active_ = active;
    scene_.updateEnabled(*this);
}

void Object::refreshEnabledState() {
    scene_.updateEnabled(*this);
}

bool Object::survivesLoads() const {
    // Only the root's flag counts; one set on a child has no effect while it has a parent.
    const Object* root = this;
    while (root->parent_) {
        root = root->parent_;
    }
    return root->surviveLoads_;
}

void Object::setParent(Object* parent, bool keepWorld) {
    // Refusing descendants prevents a cycle: with A above B, putting A under B would make the
    // parent walks endless.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) {
        return;
    }
    // Read before the links change, while it still reflects the old parent.
    const glm::vec3 world = transform_.position();
    if (parent_) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (keepWorld) {
        transform_.setPosition(world);
    } else {
        transform_.setLocalPosition(transform_.localPosition());
    }
    if (created_) {
        scene_.updateEnabled(*this);
    }
}

bool Object::isDescendantOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

Object* Object::findChild(std::string_view name) const {
    for (Object* c : children_) {
        if (c->name_ == name && !c->dead_) {
            return c;
        }
    }
    return nullptr;
}

Object* Object::findDescendant(std::string_view name) const {
    for (Object* c : children_) {
        // A dead child hides its whole subtree from the search.
        if (c->dead_) {
            continue;
        }
        if (c->name_ == name) {
            return c;
        }
        if (Object* d = c->findDescendant(name)) {
            return d;
        }
    }
    return nullptr;
}

void Object::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_.onComponentAttached(ref);
}

bool Object::sendMessage(std::string_view name) {
    if (dead_) {
        return false;
    }
    bool handled = false;
    // Handlers may add components or destroy this object; walk a snapshot of live handles.
    std::vector<Handle<Component>> snapshot;
    snapshot.reserve(components_.size());
    for (const auto& c : components_) {
        snapshot.emplace_back(c.get());
    }
    for (const auto& h : snapshot) {
        if (Component* c = h.get()) {
            // The call stands left of ||, so later components still get the message after one
            // handled it.
            handled = c->receiveMessage(name) || handled;
        }
    }
    return handled;
}

void Object::destroy() {
    if (dead_ || pendingDestroy_) {
        return;
    }
    // Set at once so that repeated calls queue the object only once.
    pendingDestroy_ = true;
    scene_.destroyQueue_.push_back(handle());
}

void Object::destroyNow() {
    if (!dead_) {
        scene_.kill(*this);
    }
}

} // namespace platform

/*
 * Owns every object of a scene and runs its components' hooks in a fixed order. New trees are
 * marked created and then enabled, which queues first ticks; a first tick puts a component on the
 * lists that the frame and physics loops walk. Killing only marks objects dead and runs their last
 * hooks, while compact() later removes them from the lists and frees them. Raw pointers in those
 * lists therefore stay valid until compact(), which must not run while a list is being walked.
 */
#include "platform/Scene.h"

#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Time.h"

#include <algorithm>

namespace platform {

namespace {
// Hooks may create objects that need their own first tick or destroy others in onDestroy; these
// stages repeat until nothing new shows up, within a bound that stops a runaway chain.
constexpr int maxSettleRounds = 16;
// Sums of frame times carry rounding errors; without this slack a total a hair short of one step
// would delay that step by a frame.
constexpr double stepEpsilon = 1e-9;

// Lists a parent before its children. Handles are stored because hooks run while the list is
// walked and may destroy objects further along it.
void collectSubtree(Object& root, std::vector<Handle<Object>>& out) {
    out.emplace_back(&root);
    for (Object* child : root.children()) {
        collectSubtree(*child, out);
    }
}
} // namespace

Scene::Scene(Engine& engine) : engine_(engine), physics_(std::make_unique<PhysicsWorld>(*this)) {}

Scene::~Scene() {
    // Only roots are killed directly; children go with them. The size is read again each round, so
    // objects that an onDestroy creates are reached too. Services and physics are released last
    // because hooks and destructors may still use them.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]->dead_ && !objects_[i]->parent_) {
            kill(*objects_[i]);
        }
    }
    objects_.clear();
    services_.clear();
    physics_.reset();
}

PhysicsWorld& Scene::physics() {
    return *physics_;
}

// Adds the object without running any hook. Objects sit behind unique_ptr, so the reference stays
// valid as the list grows. Appending keeps the list in creation order, and sceneIndex_ must always
// match the position, since compact() relies on it.
Object& Scene::newObject(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& o = *objects_.back();
    o.sceneIndex_ = objects_.size() - 1;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    return o;
}

Object& Scene::createObject(std::string name, Object* parent) {
    Object& o = newObject(std::move(name), parent);
    createTree(o);
    return o;
}

Object& Scene::createChild(Object& parent, std::string name) {
    Object& o = newObject(std::move(name), &parent);
    // Under a parent that is still being built the child waits, and the createTree call for the
    // whole tree later brings it to life.
    if (parent.created_) {
        createTree(o);
    }
    return o;
}

Object& Scene::instantiate(const Template& build, const Placement& placement) {
    Object& o = newObject("", placement.parent);
    Handle<Object> alive(&o);
    // The template runs before creation, so onCreate sees the finished tree. An empty template
    // leaves a bare object.
    if (build) {
        build(o);
    }
    // Set after the template, so the placement overrides what it gave the root, and before
    // createTree, so the first hooks already see the final place.
    o.transform().setLocalPosition(placement.position);
    o.transform().setLocalRotation(placement.rotation);
    createTree(o);
    (void)alive;
    return o;
}

void Scene::createTree(Object& root) {
    std::vector<Handle<Object>> tree;
    collectSubtree(root, tree);
    // The whole tree is marked before any hook runs. A hook that attaches a component to a later
    // object of the tree then finds it created, and the component is handled at once.
    for (const auto& h : tree) {
        h->created_ = true;
    }
    updateEnabled(root);
}

// Brings each component of the tree in line with its present state and calls the hooks for what
// changed. It can be called at any time, even from a hook, because the stored state is updated
// before the hook it triggers.
void Scene::updateEnabled(Object& root) {
    if (!root.created_) {
        return;
    }
    std::vector<Handle<Object>> tree;
    collectSubtree(root, tree);
    for (const auto& h : tree) {
        Object* o = h.get();
        if (!o || o->dead_ || !o->created_) {
            continue;
        }
        const bool active = o->activeInHierarchy();
        // Walked by index because a hook may attach components and so grow the list; those are
        // visited in the same pass.
        for (std::size_t i = 0; i < o->components_.size() && !o->dead_; ++i) {
            Component& c = *o->components_[i];
            // onCreate runs once, at the first moment the object is active, so parts that never
            // show are never created.
            if (active && !c.created_) {
                c.created_ = true;
                c.onCreate();
                if (o->dead_) {
                    break;
                }
            }
            const bool now = c.created_ && c.isActiveAndEnabled();
            if (now != c.wasActiveAndEnabled_) {
                c.wasActiveAndEnabled_ = now;
                if (now) {
                    c.onEnable();
                    // Switching off and on before the first tick can queue a component twice;
                    // runFirstTicks drops the second entry.
                    if (!c.firstTicked_) {
                        enqueueFirstTick(c);
                    }
                } else {
                    c.onDisable();
                }
            }
            // Timers stop when the object is inactive. When just the component is disabled, this
            // step leaves them running.
            if (!active) {
                c.stopTimers();
            }
        }
    }
}

void Scene::onComponentAttached(Component& c) {
    // Only types someone has already asked for are kept up to date; for others listed() collects
    // them on first request.
    if (const auto key = static_cast<std::size_t>(c.typeKey_); key < typeListed_.size() && typeListed_[key]) {
        byType_[key].push_back(&c);
    }
    // Given before any hook can run, since this number later decides the component's place in the
    // hook lists.
    c.attachOrder_ = ++attachCount_;
    if (c.object_->created_) {
        updateEnabled(*c.object_);
    }
}

const std::vector<Component*>& Scene::listed(int typeKey) const {
    const auto key = static_cast<std::size_t>(typeKey);
    if (key >= typeListed_.size()) {
        typeListed_.resize(key + 1, false);
        byType_.resize(key + 1);
    }
    // The first request for a type walks all objects once; after that, attaching adds entries and
    // compact() removes them. The list includes disabled components and, until compact(), those of
    // dead objects.
    if (!typeListed_[key]) {
        typeListed_[key] = true;
        for (const auto& o : objects_) {
            for (const auto& c : o->components_) {
                if (c->typeKey_ == typeKey) {
                    byType_[key].push_back(c.get());
                }
            }
        }
    }
    return byType_[key];
}

void Scene::onTimersStarted(Component& c) {
    // The flag prevents a second entry, which would run the timers twice in a pass. compact()
    // clears it when it drops the component.
    if (!c.inTimerList_) {
        c.inTimerList_ = true;
        timerList_.push_back(&c);
    }
}

void Scene::enqueueFirstTick(Component& c) {
    firstTickQueue_.emplace_back(&c);
}

// Returns the earliest created match. Dead objects are tested for because they stay in the list
// until compact().
Object* Scene::find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->dead_ && o->name_ == name && o->activeInHierarchy()) {
            return o.get();
        }
    }
    return nullptr;
}

Object* Scene::findIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->dead_ && o->name_ == name) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<Object*> Scene::findWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const auto& o : objects_) {
        if (!o->dead_ && o->tag_ == tag && o->activeInHierarchy()) {
            out.push_back(o.get());
        }
    }
    return out;
}

std::vector<Object*> Scene::objects() const {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_) {
        if (!o->dead_) {
            out.push_back(o.get());
        }
    }
    return out;
}

std::size_t Scene::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->dead_; }));
}

void Scene::runFirstTicks() {
    for (int round = 0; round < maxSettleRounds && !firstTickQueue_.empty(); ++round) {
        // Swapping the queue out lets hooks queue more ticks safely; those run in the next round.
        // What is left after the last round waits for the next call.
        std::vector<Handle<Component>> queue;
        queue.swap(firstTickQueue_);
        for (const auto& h : queue) {
            Component* c = h.get();
            // A component disabled since it was queued is dropped here and queued again by
            // updateEnabled when it comes back.
            if (c && !c->firstTicked_ && c->isActiveAndEnabled()) {
                c->firstTicked_ = true;
                joinHookLists(*c);
                c->onFirstTick();
            }
        }
    }
}

// Only first-ticked components are called, so a component joins the hook lists at its first tick,
// in its place by the order of adding: the many parts of panels that never show (a pause panel's
// images) then cost the lists nothing, and the hooks run in the same order as before.
void Scene::joinHookLists(Component& c) {
    const auto before = [](const Component* a, const Component* b) {
        return a->attachOrder_ < b->attachOrder_;
    };
    // Each list stays sorted by attach order: 8 goes between 7 and 9. Inserting shifts later
    // entries, so this must not happen while a loop is walking either list by index.
    for (std::vector<Component*>* list : {&frameList_, &physicsList_}) {
        list->insert(std::upper_bound(list->begin(), list->end(), &c, before), &c);
    }
}

void Scene::runPhysicsSteps() {
    Time& t = engine_.time();
    physicsAccumulator_ += t.deltaTime();
    const double step = t.fixedDeltaTime();
    // Time left over is carried to the next frame: with a step of 0.02, a frame of 0.05 runs two
    // steps and keeps 0.01. The step must be above zero, or the loop would not end.
    while (physicsAccumulator_ + stepEpsilon >= step) {
        physicsAccumulator_ -= step;
        // Objects made during the previous step get their first tick before this step's hooks and
        // simulation.
        runFirstTicks();
        t.setInPhysicsStep(true);
        const std::size_t n = physicsList_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = physicsList_[i];
            if (!c->physicsHookUnused_ && c->firstTicked_ && c->isActiveAndEnabled()) {
                c->onPhysicsStep();
            }
        }
        // Hooks run first so that their changes count in this step, and contacts are delivered
        // once the simulation has finished, still marked as inside the step.
        physics_->step(static_cast<float>(step));
        physics_->deliverContacts();
        t.setInPhysicsStep(false);
    }
}

void Scene::runFrame() {
    const std::size_t n = frameList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = frameList_[i];
        if (!c->frameHookUnused_ && c->firstTicked_ && c->isActiveAndEnabled()) {
            c->onFrame();
        }
    }
}

void Scene::runTimers() {
    // The count is fixed at the start, so a component that joins during a callback waits for the
    // next pass. Indexing stays valid even if that addition reallocates the list.
    const std::size_t n = timerList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = timerList_[i];
        if (!c->object_->dead_ && c->life_->alive) {
            c->runDueTimers();
        }
    }
}

void Scene::runBeforeDraw() {
    std::erase_if(drawList_, [](const Handle<Component>& h) { return h.get() == nullptr; });
    // Indexed: a hook may create objects (and so add components that ask for the hook too).
    for (std::size_t i = 0; i < drawList_.size(); ++i) {
        // Components added by a hook are reached in this same pass, but they are skipped until
        // they have had their first tick.
        Component* c = drawList_[i].get();
        if (c != nullptr && c->firstTicked_ && c->isActiveAndEnabled()) {
            c->onBeforeDraw();
        }
    }
}

void Scene::kill(Object& root) {
    if (root.dead_) {
        return;
    }
    // The parent may live on, so it must forget the root now; its child pointer would dangle once
    // compact() frees the object.
    if (root.parent_) {
        std::erase(root.parent_->children_, &root);
        root.parent_ = nullptr;
    }
    std::vector<Handle<Object>> tree;
    collectSubtree(root, tree);
    for (const auto& h : tree) {
        if (Object* o = h.get()) {
            killOne(*o);
        }
    }
    anyDead_ = true;
}

void Scene::killOne(Object& o) {
    if (o.dead_) {
        return;
    }
    // Set before any hook, so a hook that kills the same object again returns at once and none of
    // its hooks runs twice.
    o.dead_ = true;
    // Remembers the lowest dead position so that compact() can leave everything before it
    // untouched.
    firstDead_ = std::min(firstDead_, o.sceneIndex_);
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.wasActiveAndEnabled_) {
            c.wasActiveAndEnabled_ = false;
            c.onDisable();
        }
        if (c.created_) {
            c.onDestroy();
        }
        c.stopTimers();
    }
    // The life flags fall only after all of the object's hooks have run, so its components can
    // still be reached through them during onDestroy.
    for (const auto& c : o.components_) {
        c->life_->alive = false;
    }
    o.life_->alive = false;
}

// Runs every frame: with nothing killed and no list entry to drop it does nothing, and the object
// list is walked only from the first object killed (usually a recent shot or blast) onwards.
void Scene::compact() {
    if (!anyDead_ && !listsStale_) {
        return;
    }
    listsStale_ = false;
    auto gone = [](Component* c) { return c->object_->dead_; };
    // The lists are purged before the objects are erased, because the tests read through component
    // pointers that would be dangling afterwards.
    std::erase_if(frameList_, [&](Component* c) { return gone(c) || c->frameHookUnused_; });
    std::erase_if(physicsList_, [&](Component* c) { return gone(c) || c->physicsHookUnused_; });
    std::erase_if(timerList_, [&](Component* c) {
        const bool drop = gone(c) || (c->repeats_.empty() && c->sequences_.empty());
        if (drop) {
            c->inTimerList_ = false;
        }
        return drop;
    });
    if (anyDead_) {
        for (std::vector<Component*>& list : byType_) {
            std::erase_if(list, gone);
        }
        anyDead_ = false;
        const std::size_t from = std::min(firstDead_, objects_.size());
        firstDead_ = SIZE_MAX;
        const auto kept = std::remove_if(objects_.begin() + static_cast<std::ptrdiff_t>(from), objects_.end(),
                                         [](const auto& o) { return o->dead_; });
        objects_.erase(kept, objects_.end());
        // Removal keeps the order and closes the gaps: if object 3 of 0 to 5 dies, 4 and 5 become
        // 3 and 4. Indices below the first dead one are still right.
        for (std::size_t i = from; i < objects_.size(); ++i) {
            objects_[i]->sceneIndex_ = i;
        }
    }
}

void Scene::flushDestroys() {
    // Requests made by onDestroy hooks are handled in further rounds, and a handle already null
    // from an earlier kill is ignored. Freeing waits for the compact() at the end, so pointers
    // stay valid throughout the hooks.
    for (int round = 0; round < maxSettleRounds && !destroyQueue_.empty(); ++round) {
        std::vector<Handle<Object>> queue;
        queue.swap(destroyQueue_);
        for (const auto& h : queue) {
            if (Object* o = h.get()) {
                kill(*o);
            }
        }
    }
    compact();
}

void Scene::resetForLoad(std::string name) {
    flushDestroys();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        // Survival is asked of roots only; a child shares the fate of its root.
        if (!o.dead_ && !o.parent_ && !o.surviveLoads_) {
            kill(o);
        }
    }
    // Requests queued by the hooks of the old scene are dropped here and not carried into the new
    // one.
    destroyQueue_.clear();
    compact();
    services_.clear();
    // The old world is replaced only after the killed objects are freed, so their destructors
    // still find it.
    physics_ = std::make_unique<PhysicsWorld>(*this);
    // Unused time from the old scene must not trigger a step in the new one.
    physicsAccumulator_ = 0.0;
    name_ = std::move(name);
}

} // namespace platform

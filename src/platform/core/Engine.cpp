/*
 * Runs the game frame by frame and swaps scenes. frame() moves the clock, then goes through input,
 * as many fixed steps as the elapsed time covers, creation handlers, updates, delayed calls and
 * removals, and ends with any scene load asked for meanwhile. Systems are called in the order they
 * were added, before and after the scene's behaviour lists are walked. Delayed calls wait in one
 * list, ordered by game time, and are dropped with the scene they belong to.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/assets/FolderAssets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"

namespace hh {

Engine::Engine() : assets_(std::make_unique<assets::NoAssets>()) {
    registerEngineTypes(types_);
}

Engine::~Engine() {
    // The scene goes while the systems still exist, because they are told of the unloading. Left
    // to member destruction, systems_ would go first, being declared after scene_.
    discardScene();
    systems_.clear();
}

void Engine::setAssets(std::unique_ptr<assets::AssetSource> source) {
    assets_ = source ? std::move(source) : std::make_unique<assets::NoAssets>();
    // Comes after the switch, so a scene source that reads assets during this call gets the new
    // ones.
    if (sceneSource_) sceneSource_->assetsChanged();
}

void Engine::setAssetRoots(const std::vector<std::filesystem::path>& roots) {
    setAssets(std::make_unique<assets::FolderAssets>(roots));
}

void Engine::log(LogLevel level, const std::string& message) const {
    if (logSink_) {
        logSink_(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}

// --- scenes --------------------------------------------------------------------

void Engine::loadScene(std::string name) {
    pendingScene_ = std::move(name);
}

void Engine::discardScene() {
    if (!scene_) return;
    // Systems are told while the scene's objects still exist. The delayed calls go last: they hold
    // raw pointers to behaviours that die with the scene.
    for (auto& s : systems_) s->sceneUnloading(*scene_);
    scene_.reset();
    delayed_.clear();
}

std::string Engine::loadSceneNow(const std::string& name) {
    HH_PROFILE(profiler_, Stage::SceneLoad);
    // An immediate load overrides a deferred one asked for earlier, even if it fails. A
    // loadScene() made while the new scene is being built comes later and is kept.
    pendingScene_.clear();
    // Parse and check the whole file before the current scene is touched, so
    // a broken scene never replaces a working one.
    std::string error;
    std::unique_ptr<SceneSource::Prepared> prepared;
    if (sceneSource_)
        prepared = sceneSource_->prepareScene(name, error);
    else
        error = "no scene source to load \"" + name + "\" from";
    if (!prepared) {
        log(LogLevel::Error, error);
        return error;
    }
    discardScene();
    // scene_ is set before build(), so code that runs during the build already finds the new scene
    // through scene().
    scene_ = std::make_unique<Scene>(*this, name);
    for (auto& s : systems_) s->sceneCreated(*scene_);
    prepared->build(*scene_);
    for (auto& s : systems_) s->sceneLoaded(*scene_);
    profiler_.markSceneStart();
    if (onSceneChanged) onSceneChanged(*scene_);
    return {};
}

// Each pass takes the pending behaviours that are active now; inactive ones stay pending until a
// later call finds them active. The limit of sixteen passes stops handlers that keep creating
// objects from looping forever, and what remains waits for the next call.
void Engine::runCreationHandlers() {
    if (!scene_) return;
    HH_PROFILE(profiler_, Stage::Creation);
    // Objects created by a creation handler get theirs in the same pass.
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<Behaviour*> due;
        for (Behaviour* b : scene_->pendingCreation_)
            if (b && !b->created_ && b->isActiveAndEnabled()) due.push_back(b);
        if (due.empty()) return;
        // Lower priority runs first and equal ones keep their pending order: priorities 5, -1, 5
        // run as second, first, third.
        std::stable_sort(due.begin(), due.end(),
                         [](Behaviour* a, Behaviour* b) { return a->type().priority < b->type().priority; });
        for (Behaviour* b : due) b->created_ = true;  // mark first: a handler may remove others
        std::erase_if(scene_->pendingCreation_, [](Behaviour* b) { return b && b->created_; });
        for (Behaviour* b : due) {
            if (b->gameObject().destroyed() && !b->isActiveAndEnabled()) continue;
            ObjectRef alive = b->gameObject().ref();
            if (!alive) continue;
            b->onCreate();
        }
    }
}

GameObject* Engine::instantiate(Scene& scene, std::string_view path, Transform* parent, const Placement* at) {
    // This text is logged only when there is no scene source; otherwise the source is given the
    // string to fill in.
    std::string error = "no scene source to instantiate \"" + std::string(path) + "\" from";
    GameObject* g = nullptr;
    if (sceneSource_) {
        for (auto& s : systems_) s->buildingObjects(scene);
        g = at ? sceneSource_->instantiateAt(scene, path, parent, *at, error)
               : sceneSource_->instantiate(scene, path, parent, error);
        // Runs even when nothing was built, so a system that began holding work in
        // buildingObjects() gets its matching call.
        for (auto& s : systems_) s->objectsBuilt(scene);
    }
    if (!g) {
        log(LogLevel::Error, error);
        return nullptr;
    }
    ++instantiated_[std::string(path)];
    return g;
}

// --- the frame ------------------------------------------------------------------

void Engine::frame(float dt) {
    auto start = profiler_.enabled() ? Profiler::Clock::now() : Profiler::Clock::time_point{};
    profiler_.beginFrame();
    time_.deltaTime = time_.frameTime = dt;
    time_.time += dt;
    {
        HH_PROFILE(profiler_, Stage::Input);
        for (auto& s : systems_) s->input(dt);
    }
    fixedAccumulator_ += dt;
    const double step = time_.fixedDeltaTime;
    // The remainder carries over to the next frame. With a step of 0.02, a dt of 0.05 runs two
    // steps and leaves 0.01; another 0.05 makes 0.06 and runs three. The small tolerance keeps
    // rounding from delaying a step that is due.
    while (fixedAccumulator_ >= step - 1e-7) {
        fixedAccumulator_ -= step;
        time_.inFixedStep = true;
        // Handlers that read deltaTime see the step's length here; the frame's own value is put
        // back after the loop.
        time_.deltaTime = time_.fixedDeltaTime;
        for (auto& s : systems_) s->beforeFixedStep(time_.fixedDeltaTime);
        runFixedUpdates();
        for (auto& s : systems_) s->fixedStep(time_.fixedDeltaTime);
        ++time_.fixedStepCount;
    }
    time_.inFixedStep = false;
    time_.deltaTime = dt;
    // Placed after the fixed steps and before the updates, so an active behaviour added during a
    // step gets its onCreate before its first update.
    runCreationHandlers();
    runUpdates();
    {
        HH_PROFILE(profiler_, Stage::Navigation);
        for (auto& s : systems_) s->afterUpdate(dt);
    }
    runDelayedCalls();
    removeDestroyed();
    for (auto& s : systems_) s->endFrame();
    ++time_.frameCount;
    if (profiler_.enabled()) profiler_.endFrame(Profiler::Clock::now() - start);
    if (!pendingScene_.empty()) {
        // The name is moved out first because loadSceneNow() takes it by reference and clears
        // pendingScene_ before using it.
        std::string name = std::exchange(pendingScene_, {});
        if (!loadSceneNow(name).empty()) tellSceneLoadFailed(name);
    }
}

void Engine::tellSceneLoadFailed(const std::string& name) {
    if (!scene_) return;
    for (auto& s : systems_) s->sceneLoadFailed(*scene_, name);
    // A copy: a handler may add or remove behaviours.
    std::vector<ObjectRef> owners;
    std::vector<Behaviour*> told;
    for (Behaviour* b : scene_->behaviours())
        if (b && b->isActiveAndEnabled()) {
            owners.push_back(b->gameObject().ref());
            told.push_back(b);
        }
    // An earlier handler may have destroyed this object, in which case its behaviour is no longer
    // told.
    for (size_t i = 0; i < told.size(); ++i)
        if (owners[i] && !owners[i]->destroyed()) told[i]->onSceneLoadFailed(name);
}

// Index loops: handlers may add behaviours (they start next frame, after
// their creation handler) or null out removed ones. A behaviour whose base
// handler ran once does not override it and leaves the list. The loop reads
// only the behaviour's own flags (the handler's wish, created, taking part),
// which share a cache line with the pointer to its handlers.
template <bool Behaviour::*Wants, void (Behaviour::*Handler)()>
void Engine::tick(std::vector<Behaviour*>& list) {
    bool dropped = false;
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        if (!(b->*Wants)) {
            // Nulled rather than erased, so the entries after it keep their index during the walk.
            list[i] = nullptr;
            dropped = true;
            continue;
        }
        // A behaviour that is not created yet or not taking part keeps its place in the list and
        // is only passed over this time.
        if (b->created_ && b->takingPart()) (b->*Handler)();
    }
    if (dropped) std::erase(list, nullptr);
}

void Engine::runUpdates() {
    if (!scene_) return;
    HH_PROFILE(profiler_, Stage::Update);
    tick<&Behaviour::wantsUpdate_, &Behaviour::update>(scene_->updateList_);
}

void Engine::runFixedUpdates() {
    if (!scene_) return;
    HH_PROFILE(profiler_, Stage::PhysicsHandlers);
    tick<&Behaviour::wantsFixedUpdate_, &Behaviour::fixedUpdate>(scene_->fixedList_);
}

void Engine::removeDestroyed() {
    if (!scene_) return;
    HH_PROFILE(profiler_, Stage::Destroy);
    scene_->removeDestroyed();
}

// --- delayed calls ---------------------------------------------------------------

void Engine::invoke(Behaviour& target, std::string_view op, float seconds) {
    // A negative delay counts as zero: at time 10, a delay of -2 is due at 10. The order number
    // keeps calls due at the same time in the order they were made.
    delayed_.push_back({target.gameObject().ref(), &target, std::string(op),
                        time_.time + std::max(0.0f, seconds), delayedOrder_++});
}

void Engine::scheduleDestroy(GameObject& object, float seconds) {
    delayed_.push_back({object.ref(), nullptr, {}, time_.time + std::max(0.0f, seconds), delayedOrder_++});
}

void Engine::cancelInvoke(const Behaviour& target, std::string_view op) {
    // An empty op matches every call of the target. Scheduled destructions have a null target, so
    // they never match.
    std::erase_if(delayed_,
                  [&](const DelayedCall& d) { return d.target == &target && (op.empty() || d.op == op); });
}

bool Engine::isInvoking(const Behaviour& target, std::string_view op) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) {
        return d.target == &target && (op.empty() || d.op == op);
    });
}

void Engine::behaviourRemoved(Behaviour& b) {
    // Calls are matched by address, so one left behind could reach a freed behaviour or a new one
    // at the same address.
    std::erase_if(delayed_, [&](const DelayedCall& d) { return d.target == &b; });
}

void Engine::runDelayedCalls() {
    if (delayed_.empty()) return;
    HH_PROFILE(profiler_, Stage::DelayedCalls);
    std::vector<DelayedCall> due;
    // The margin absorbs rounding in the summed frame times.
    const double now = time_.time + 1e-6;
    for (auto& d : delayed_)
        if (d.due <= now) due.push_back(d);
    if (due.empty()) return;
    // Due calls leave the list before any of them runs, since an operation may add new ones. A
    // call added with zero delay therefore waits for the next frame.
    std::erase_if(delayed_, [&](const DelayedCall& d) { return d.due <= now; });
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& d : due) {
        GameObject* g = d.object.get();
        if (!g) continue;
        if (!d.target) {
            g->scene().destroy(*g);
            continue;
        }
        // The behaviour may have been removed by an earlier call of this batch.
        bool stillThere = false;
        // Only addresses are compared, so d.target is not dereferenced until it is known to exist.
        for (auto& c : g->components())
            if (c.get() == d.target) stillThere = true;
        if (stillThere && !callOperation(*d.target, d.op))
            log(LogLevel::Error,
                "delayed call: " + d.target->type().name + " has no operation \"" + d.op + "\"");
    }
}

bool Engine::callOperation(Component& target, std::string_view op, const Json* arg) {
    const OpInfo* info = target.type().op(op);
    if (!info) return false;
    static const Json none;
    // An operation is always handed a Json, a default-built one when the caller gave no argument.
    info->call(target.type().cast(&target), arg ? *arg : none);
    return true;
}

}  // namespace hh

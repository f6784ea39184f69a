/*
 * Builds a complete engine for the bridge tests and steps it at a fixed frame time. The
 * constructor registers the types, scene source, asset folder and log sink first, then adds the
 * UI, physics and navigation systems, and only then loads the scene, which needs them all. The
 * recorder turns the events its object receives into short strings that tests compare or count.
 */
#include "BridgeFixture.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace hh::testing {

void BridgeRecorder::onTriggerEnter(GameObject& o) {
    // Written down before the destroy below, while the other object's name and tag can still be
    // read.
    events.push_back("enter " + o.name() + " " + o.tag());
    if (DestroyOther) o.scene().destroy(o);
}

void BridgeRecorder::onControllerHit(const ControllerHit& hit) {
    events.push_back("hit " + hit.other->name());
    // Shaped like the game's push (an impulse at the contact point unless the
    // move only touched ground), along the move: a blocked controller's own
    // velocity is zero.
    auto* cc = gameObject().getComponent<CharacterController>();
    auto* rb = hit.other->getComponent<Rigidbody>();
    if (PushBodies && cc && rb && !rb->isKinematic() && cc->collisionFlags() != CharacterController::Below)
        rb->addForceAtPosition(hit.moveDirection * 0.2f, hit.point, Rigidbody::Impulse);
}

int BridgeRecorder::count(const std::string& e) const {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
}

HH_SCRIPT(BridgeRecorder) {
    t.field("DestroyOther", &BridgeRecorder::DestroyOther);
    t.field("PushBodies", &BridgeRecorder::PushBodies);
    t.field("Bumps", &BridgeRecorder::Bumps);
    t.op("Bump", &BridgeRecorder::Bump);
}

Bridge::Bridge(const std::string& sceneName, bool realNav) {
    test::registerTestTypes(engine.types());
    engine.setSceneSource(std::make_unique<JsonSceneSource>(engine));
    engine.setAssetRoots({std::filesystem::path(HH_SOURCE_DIR) / "tests" / "fixtures"});
    // Set before the scene loads, so that warnings and errors from loading, such as a failed mesh
    // bake, are kept for the tests.
    engine.setLogSink([this](LogLevel level, const std::string& m) {
        if (level != LogLevel::Info) errors.push_back(m);
    });
    ui = &engine.addSystem(std::make_unique<UiSystem>(engine));
    physics = &engine.addSystem(std::make_unique<PhysicsSystem>(engine, bulletWorlds()));
    ui->setWorldPicker(std::bind_front(&PhysicsSystem::pick, physics));
    nav = &engine.addSystem(std::make_unique<NavSystem>(engine, navWorlds(realNav)));
    EXPECT_EQ(engine.loadSceneNow(sceneName), "");
    engine.runCreationHandlers();
}

GameObject& Bridge::make(const std::string& name, Vec3 position,
                         const std::function<void(GameObject&)>& setup) {
    GameObject& g = scene().create(name);
    g.setActive(false);
    g.transform().setPosition(position);
    setup(g);
    g.setActive(true);
    return g;
}

void Bridge::frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
}

void Bridge::run(float seconds) {
    // Adding a half rounds to the nearest frame: 0.5 seconds is 30 frames, even if the division
    // comes out just under 30.
    frames(static_cast<int>(seconds / kFrame + 0.5f));
}

}  // namespace hh::testing

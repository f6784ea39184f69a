#include "app/autopilot/Meat.h"

#include "app/autopilot/Geometry.h"
#include "app/autopilot/Pilot.h"
#include "game/enemies/Antagonist.h"
#include "game/enemies/DogGrandpa.h"
#include "game/state/VariblesGlobal.h"
#include "platform/core/GameObject.h"

namespace hh::autopilot {

namespace {

constexpr char kMeat[] = "meat", kKnife[] = "Knife";
constexpr char kDrop[] = "IcoDropDown";  // the HUD's drop button
// The dog smells the meat within 7; dropped at the feet, it falls a little
// off them, and the dog runs 9 a second while the tap is read.
constexpr float kThrowWithin = 5.5f;
// A cut drops the meat 1 below the carcass; inside it, it is not cut yet.
constexpr float kCut = 0.5f;
constexpr float kCutReach = 2.5f;
// How near the dog's patrol point the body waits for it, and how long at
// most the dog is waited for.
constexpr float kMeetReach = 6.0f;
constexpr float kLongestLure = 60.0f;

}  // namespace

bool Meat::inHand() const {
    return p_.run.globals().SelectObject == kMeat;
}

bool Meat::welcomes(const Hunter& h) const {
    return h.dog && inHand();
}

const Hunter* Meat::dog() {
    for (const Hunter& h : p_.sight.hunters())
        if (h.dog) return &h;
    return nullptr;
}

bool Meat::throwIfNear() {
    if (!inHand()) return false;
    const Hunter* d = dog();
    if (!d || !d->awake() || d->holding()) return false;
    Run& run = p_.run;
    const float near = flatDistance(d->at(), run.feet());
    if (near > kThrowWithin) return false;
    run.press(kDrop);
    // The tap is read in the frames after it, and the meat falls in the next.
    for (int i = 0; i < 3 && inHand(); ++i) run.frame();
    if (inHand()) return false;
    ++run.counts().meatThrows;
    run.tell("threw the meat to the dog (%.1f m off)", near);
    for (int i = 0; i < 3; ++i) run.frame();
    if (const Hunter* after = dog())
        run.trace("  (the dog %s)\n",
                  after->mind->State == game::Antagonist::kEating ? "eats" : "does not eat");
    return true;
}

// Where it lay at level start is in the carcass; cut, it lies a metre
// lower, and put down anywhere else.
bool Meat::cut(Pilot& p, const char* meat) {
    GameObject* m = p.run.find(meat);
    return m && distance(m->transform().position(), p.run.globals().game2_meatCoor) > kCut;
}

void Meat::lure(const char* carcass, const char* meat, const char* knife) {
    Run& run = p_.run;
    const Hunter* d = dog();
    if (!d) return;
    if (!d->awake()) {
        run.trace("the dog is %s already (at %.1f %.1f): no meat for it\n",
                  d->mind->State == game::Antagonist::kEating ? "eating" : "knocked out", d->at().x,
                  d->at().z);
        return;
    }
    const Tool keep = p_.tool;
    run.tell("went for the meat, to throw the dog off");
    if (!inHand()) {
        if (!cut(p_, meat)) {
            verbs::take(p_, take(knife, kKnife));
            verbs::use(p_, use(carcass, kCutReach, {&Meat::cut, meat}));
            run.tell("cut a piece of meat from the carcass");
        }
        verbs::take(p_, take(meat, kMeat));
    }
    // To where the dog is going (or is), and there until it comes near:
    // the walks' answers throw the meat once it does.
    float t = 0;
    for (int walks = 0; walks < 8 && inHand() && t < kLongestLure; ++walks) {
        d = dog();
        if (!d || !d->awake()) break;
        const Vec3 to = d->mind->State == game::Antagonist::kWalk ? d->target(p_) : d->at();
        const float before = run.time();
        if (flatDistance(to, run.feet()) > kMeetReach) p_.walker.tryWalkTo(to, kMeetReach, "the dog", 2);
        for (int i = run.framesFor(4.0f); i > 0 && inHand() && !throwIfNear(); --i) {
            run.fingers().setStick({0, 0});
            run.frame();
        }
        t += run.time() - before;
    }
    if (inHand()) run.trace("  (the dog did not come for the meat)\n");
    p_.tool = keep;
}

namespace verbs {
void lure(Pilot& p, const Step& s) {
    p.meat.lure(s.object, s.item, s.target);
}
}  // namespace verbs

}  // namespace hh::autopilot

/*
 * Reduces the simulation's state to six 32-bit numbers that two runs can compare. hashState feeds
 * separate Hashers, so a difference in one part does not spread to the others: it hashes the
 * random and game-wide values itself, then Walk goes down the scene's objects and sorts them into
 * the remaining four by tag. The hash depends on order, so both runs must list objects, components
 * and fields in the same sequence to match.
 */
#include "app/replay/StateHash.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::replay {

namespace {

// FNV-1a, 64 bits, folded to 32 when shown: the same on every build.
class Hasher {
  public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    void text(std::string_view s) {
        bytes(s.data(), s.size());
        bytes("", 1);  // "ab"+"c" differs from "a"+"bc"
    }
    // Takes the raw bytes, so equality is exact: 0.0 and -0.0 differ. A struct with padding would
    // bring its padding bytes in; pass plain numbers and flags.
    template <class T>
    void value(T v) {
        bytes(&v, sizeof v);
    }
    void vec(Vec3 v) { value(v.x), value(v.y), value(v.z); }
    void quat(Quat q) { value(q.x), value(q.y), value(q.z), value(q.w); }
    // Values read through the type registry, walked rather than printed
    // (printing every float of the house each second costs a frame).
    void json(const Json& j) {
        // The type goes in first, so an integer 1 and a floating 1.0 differ, and a null, which
        // adds nothing more, still counts.
        value(static_cast<unsigned char>(j.type()));
        switch (j.type()) {
            case Json::value_t::boolean:
                value(j.get<bool>());
                break;
            case Json::value_t::number_integer:
                value(j.get<std::int64_t>());
                break;
            case Json::value_t::number_unsigned:
                value(j.get<std::uint64_t>());
                break;
            case Json::value_t::number_float:
                value(j.get<double>());
                break;
            case Json::value_t::string:
                text(j.get_ref<const std::string&>());
                break;
            case Json::value_t::array:
                // The size marks where an array ends: without it [[1],2] and [[1,2]] would feed
                // the same bytes.
                value(j.size());
                for (const Json& e : j) json(e);
                break;
            case Json::value_t::object:
                value(j.size());
                for (auto it = j.begin(); it != j.end(); ++it) {
                    text(it.key());
                    json(it.value());
                }
                break;
            default:
                break;
        }
    }
    std::uint32_t folded() const { return static_cast<std::uint32_t>(h_ ^ (h_ >> 32)); }

  private:
    std::uint64_t h_ = 14695981039346656037ull;
};

void hashFields(Hasher& h, const Component& c) {
    const TypeInfo& type = c.type();
    h.text(type.name);
    h.value(c.enabled());
    // Without a cast there is no object to read fields from, but the name and enabled flag are
    // already in.
    if (!type.cast) return;
    const void* self = type.cast(const_cast<Component*>(&c));
    for (const FieldInfo& f : type.fields) {
        if (!f.get) continue;
        h.text(f.name);
        h.json(f.get(self));
    }
}

void hashPlace(Hasher& h, const GameObject& g) {
    h.text(g.name());
    h.text(g.tag());
    h.value(g.activeSelf());
    h.value(g.destroyed());
    h.vec(g.transform().position());
    h.quat(g.transform().rotation());
}

class Walk {
  public:
    explicit Walk(StateHash& out) : out_(out) {}
    // The owner is passed by value, so it holds for the whole subtree and not for siblings. Once
    // it is set, tags below are not looked at: a "Bot" under the "Player" goes into the player's
    // part.
    void visit(const GameObject& g, Hasher* owner) {
        // Everything below the player or an antagonist belongs to them.
        if (!owner) {
            if (g.compareTag("Player"))
                owner = &player_;
            else if (g.compareTag("Bot"))
                owner = &antagonists_;
        }
        if (owner) {
            hashPlace(*owner, g);
            for (auto& c : g.components()) hashFields(*owner, *c);
        } else {
            hashPlace(objects_, g);
            // The name goes in here too, so that the fields that follow are tied to their object.
            scripts_.text(g.name());
            for (auto& c : g.components()) hashFields(scripts_, *c);
        }
        for (const Transform* child : g.transform().children()) visit(child->gameObject(), owner);
    }
    void finish() {
        out_.parts[static_cast<std::size_t>(StatePart::Player)] = player_.folded();
        out_.parts[static_cast<std::size_t>(StatePart::Antagonists)] = antagonists_.folded();
        out_.parts[static_cast<std::size_t>(StatePart::Objects)] = objects_.folded();
        out_.parts[static_cast<std::size_t>(StatePart::Scripts)] = scripts_.folded();
    }

  private:
    StateHash& out_;
    Hasher player_, antagonists_, objects_, scripts_;
};

}  // namespace

// Floor rather than a plain cast, which rounds towards zero: 2.99 is second 2, and -0.5 is second
// -1, not 0.
std::int64_t secondOf(double gameTime) {
    return static_cast<std::int64_t>(std::floor(gameTime));
}

StateHash hashState(Engine& engine) {
    StateHash out;

    Hasher random;
    for (std::uint64_t word : engine.random().state()) random.value(word);
    out.parts[static_cast<std::size_t>(StatePart::Random)] = random.folded();

    Hasher game;
    game.value(engine.time().time);
    game.value(engine.time().frameCount);
    game.text(engine.scene() ? engine.scene()->name() : std::string());
    for (const RecordFields& record : engine.globalRecords())
        for (const FieldInfo& f : record.fields()) {
            if (!f.get) continue;
            game.text(f.name);
            game.json(f.get(record.self()));
        }
    for (const TypeInfo* type : engine.types().all())
        for (const ClassFieldInfo& f : type->classFields) {
            if (!f.get) continue;
            // Two types may have class-wide fields of the same name; the type's name keeps them
            // apart.
            game.text(type->name);
            game.text(f.name);
            game.json(f.get(engine));
        }
    out.parts[static_cast<std::size_t>(StatePart::Game)] = game.folded();

    Walk walk(out);
    if (Scene* s = engine.scene())
        for (const GameObject* root : s->roots()) walk.visit(*root, nullptr);
    // Needed even without a scene: it fills the last four parts, then from untouched hashers, so
    // two runs without a scene agree on them.
    walk.finish();
    return out;
}

}  // namespace hh::replay

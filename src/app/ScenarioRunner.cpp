#include "app/ScenarioRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateCache.h"

namespace hh {

namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

struct Malformed {
    std::string message;
};

std::vector<Token> tokenize(const std::string& line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token t{"", true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    if (i >= line.size()) throw Malformed{"a backslash ends the line"};
                    char e = line[i++];
                    if (e == 'n') t.text += '\n';
                    else if (e == '"' || e == '\\') t.text += e;
                    else throw Malformed{std::string("unknown escape \\") + e};
                } else {
                    t.text += d;
                }
            }
            if (!closed) throw Malformed{"a string is not closed"};
            out.push_back(t);
        } else {
            Token t;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
            out.push_back(t);
        }
    }
    return out;
}

bool toNumber(const Token& t, double& out) {
    if (t.quoted || t.text.empty()) return false;
    const char* b = t.text.data();
    const char* e = b + t.text.size();
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

// A value: a string, true/false, a number, or two to four numbers (vectors,
// and colours as r g b a).
Json parseValue(const std::vector<Token>& t, size_t from) {
    size_t n = t.size() - from;
    if (n == 1) {
        const Token& v = t[from];
        if (v.quoted) return v.text;
        if (v.text == "true") return true;
        if (v.text == "false") return false;
        double d;
        if (toNumber(v, d)) {
            if (std::floor(d) == d && std::abs(d) < 2e9 && v.text.find_first_of(".eE") == std::string::npos)
                return static_cast<int64_t>(d);
            return d;
        }
        throw Malformed{"not a value: " + v.text + " (strings need double quotes)"};
    }
    if (n >= 2 && n <= 4) {
        Json a = Json::array();
        for (size_t i = from; i < t.size(); ++i) {
            double d;
            if (!toNumber(t[i], d)) throw Malformed{"a vector is two to four numbers"};
            a.push_back(d);
        }
        return a;
    }
    throw Malformed{n == 0 ? "a value is missing" : "too many values"};
}

bool sameValue(const Json& got, const Json& want) {
    constexpr double kTol = 1e-3;
    if (got.is_number() && want.is_number())
        return std::abs(got.get<double>() - want.get<double>()) <= kTol * std::max(1.0, std::abs(want.get<double>()));
    if (got.is_array() && want.is_array()) {
        if (got.size() != want.size()) return false;
        for (size_t i = 0; i < want.size(); ++i)
            if (!sameValue(got[i], want[i])) return false;
        return true;
    }
    if (got.is_null() && want.is_string()) return want.get<std::string>().empty();
    if (got.is_string() && want.is_string()) {
        // An object reference reads as its path; its bare name matches too.
        std::string g = got.get<std::string>(), w = want.get<std::string>();
        if (g == w) return true;
        auto slash = g.rfind('/');
        return slash != std::string::npos && g.substr(slash + 1) == w;
    }
    return got == want;
}

std::string show(const Json& v) {
    if (v.is_number_float()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", v.get<double>());
        return buf;
    }
    if (v.is_array()) {
        std::string s;
        for (auto& e : v) s += (s.empty() ? "" : " ") + show(e);
        return s;
    }
    if (v.is_null()) return "(none)";
    return v.dump();
}

// expect-translated: every message of the table in force is in its own
// language. The failure to report, or "" when it holds.
std::string untranslatedFailure(const ScenarioHooks& hooks) {
    std::string keys;
    for (const std::string& k : hooks.untranslated()) keys += (keys.empty() ? "" : " ") + k;
    return keys.empty() ? "" : "no text of the language in force: " + keys;
}

}  // namespace

int ScenarioRunner::runFile(const std::string& path) {
    std::string text;
    if (!readTextFile(path, text)) {
        std::printf("%s: cannot be read\n", path.c_str());
        return 2;
    }
    return runText(text, path);
}

int ScenarioRunner::runText(const std::string& text, const std::string& file) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        ++failed_;
        std::printf("FAIL %s:%d: %s\n", file.c_str(), lineNo, what.c_str());
    };
    auto pass = [&] { ++passed_; };

    // Object by `@Script`, name or path; hidden objects are found by name too.
    auto object = [&](const std::string& spec) -> GameObject* {
        Scene* s = engine_.scene();
        if (!s) return nullptr;
        if (!spec.empty() && spec[0] == '@') {
            std::string script = spec.substr(1);
            return s->visit([&](GameObject& g) { return g.getComponent(script) != nullptr; }, true);
        }
        if (GameObject* g = s->find(spec)) return g;
        return s->findAny(spec);
    };

    struct FieldRef {
        const FieldInfo* field = nullptr;
        void* self = nullptr;
        const ClassFieldInfo* classField = nullptr;
        std::string error;
    };
    auto resolveField = [&](const std::string& spec) {
        FieldRef r;
        if (auto cc = spec.find("::"); cc != std::string::npos) {
            const TypeInfo* t = TypeRegistry::instance().find(spec.substr(0, cc));
            if (!t) r.error = "no script " + spec.substr(0, cc);
            else if (!(r.classField = t->classField(spec.substr(cc + 2))))
                r.error = spec.substr(0, cc) + " has no class-wide field " + spec.substr(cc + 2);
            return r;
        }
        std::string objSpec, rest;
        if (spec[0] == '@') {
            auto dot = spec.find('.');
            if (dot == std::string::npos) throw Malformed{"expected @Script.Field"};
            objSpec = spec.substr(0, dot);
            rest = spec.substr(1);
        } else if (auto colon = spec.find(':'); colon != std::string::npos) {
            objSpec = spec.substr(0, colon);
            rest = spec.substr(colon + 1);
        } else {
            r.field = engine_.globalField(spec, r.self);
            if (!r.field) r.error = "no game-state field " + spec;
            return r;
        }
        auto dot = rest.find('.');
        if (dot == std::string::npos) throw Malformed{"expected OBJECT:Script.Field"};
        std::string script = rest.substr(0, dot), name = rest.substr(dot + 1);
        GameObject* g = object(objSpec);
        if (!g) {
            r.error = "no object " + objSpec;
            return r;
        }
        Component* c = g->getComponent(script);
        if (!c) {
            r.error = g->path() + " has no " + script;
            return r;
        }
        r.field = c->type().field(name);
        r.self = c->type().cast(c);
        if (!r.field) r.error = script + " has no field " + name;
        return r;
    };
    struct SceneRefs : RefResolver {
        Engine& e;
        explicit SceneRefs(Engine& en) : e(en) {}
        ObjectRef resolve(std::string_view n) override {
            if (!e.scene()) return {};
            GameObject* g = e.scene()->find(n);
            if (!g) g = e.scene()->findAny(n);
            return g ? g->ref() : ObjectRef();
        }
    } sceneRefs(engine_);
    auto readField = [&](const FieldRef& f) {
        return f.classField ? f.classField->get(engine_) : f.field->get(f.self);
    };
    auto advance = [&](int frames) {
        for (int i = 0; i < frames; ++i) engine_.frame(frameTime_);
    };
    // Clips played straight on an audio source (footsteps) rather than by a
    // sound template; counted from the previous expect-clip on.
    size_t clipsSeen = 0;
    auto recorder = [&]() -> const audio::RecordingAudioDevice* {
        auto* a = engine_.system<AudioSystem>();
        return a ? dynamic_cast<const audio::RecordingAudioDevice*>(&a->device()) : nullptr;
    };
    if (auto* r = recorder()) clipsSeen = r->plays().size();
    auto needHook = [&](bool present, const std::string& cmd) {
        if (!present) throw Malformed{cmd + ": not available yet in this build"};
    };

    while (std::getline(in, line)) {
        ++lineNo;
        try {
            std::vector<Token> t = tokenize(line);
            if (t.empty()) continue;
            const std::string cmd = t[0].text;
            auto arity = [&](size_t lo, size_t hi) {
                if (t.size() - 1 < lo || t.size() - 1 > hi) throw Malformed{cmd + ": wrong number of arguments"};
            };
            auto boolArg = [&](size_t i) {
                if (t[i].text == "true") return true;
                if (t[i].text == "false") return false;
                throw Malformed{cmd + ": expected true or false"};
            };
            auto numArg = [&](size_t i) {
                double d;
                if (!toNumber(t[i], d)) throw Malformed{cmd + ": expected a number, found " + t[i].text};
                return static_cast<float>(d);
            };
            auto needObject = [&](size_t i) -> GameObject* {
                GameObject* g = object(t[i].text);
                if (!g) fail(cmd + ": no object " + t[i].text);
                return g;
            };

            if (cmd == "scene") {
                arity(1, 1);
                std::string err = engine_.loadSceneNow(t[1].text);
                if (!err.empty()) fail("scene " + t[1].text + ": " + err);
                engine_.runCreationHandlers();
            } else if (cmd == "set") {
                if (t.size() < 3) throw Malformed{"set FIELD VALUE"};
                Json v = parseValue(t, 2);
                FieldRef f = resolveField(t[1].text);
                if (!f.error.empty()) { fail(f.error); continue; }
                std::string err = f.classField ? f.classField->set(engine_, v) : f.field->set(f.self, v, &sceneRefs);
                if (!err.empty()) fail("set " + t[1].text + ": " + err);
            } else if (cmd == "expect") {
                if (t.size() < 3) throw Malformed{"expect FIELD VALUE"};
                Json want = parseValue(t, 2);
                FieldRef f = resolveField(t[1].text);
                if (!f.error.empty()) { fail(f.error); continue; }
                Json got = readField(f);
                if (sameValue(got, want)) pass();
                else fail(t[1].text + ": expected " + show(want) + ", found " + show(got));
            } else if (cmd == "wait") {
                arity(1, 1);
                float s = numArg(1);
                if (s < 0) throw Malformed{"wait: negative time"};
                advance(static_cast<int>(std::ceil(s / frameTime_ - 1e-4)));
            } else if (cmd == "frames") {
                arity(1, 1);
                double d;
                if (!toNumber(t[1], d) || d < 0 || std::floor(d) != d) throw Malformed{"frames: a whole number"};
                advance(static_cast<int>(d));
            } else if (cmd == "expect-active" || cmd == "expect-exists") {
                arity(2, 2);
                bool want = boolArg(2);
                Scene* s = engine_.scene();
                GameObject* g = s ? (t[1].text[0] == '@' ? object(t[1].text) : s->findAny(t[1].text)) : nullptr;
                bool got = cmd == "expect-exists" ? g != nullptr : (g && g->activeInHierarchy());
                if (cmd == "expect-active" && !g && want) { fail("no object " + t[1].text); continue; }
                if (got == want) pass();
                else fail(t[1].text + ": expected " + cmd.substr(7) + " " + (want ? "true" : "false") +
                          ", found " + (got ? "true" : "false"));
            } else if (cmd == "expect-text") {
                arity(2, 2);
                if (!t[2].quoted) throw Malformed{"expect-text OBJECT \"TEXT\""};
                GameObject* g = needObject(1);
                if (!g) continue;
                const FieldInfo* tf = nullptr;
                Component* holder = nullptr;
                for (auto& c : g->components())
                    if (const FieldInfo* f = c->type().field("text"); f && f->kind == FieldKind::String) {
                        tf = f;
                        holder = c.get();
                        break;
                    }
                if (!tf) { fail(g->path() + " has no text"); continue; }
                std::string got = tf->get(holder->type().cast(holder)).get<std::string>();
                if (got == t[2].text) pass();
                else fail(g->path() + ": expected text " + Json(t[2].text).dump() + ", found " + Json(got).dump());
            } else if (cmd == "expect-scene") {
                arity(1, 1);
                std::string got = engine_.scene() ? engine_.scene()->name() : "";
                if (got == t[1].text) pass();
                else fail("expected scene " + t[1].text + ", found " + (got.empty() ? "(none)" : got));
            } else if (cmd == "expect-near") {
                arity(5, 5);
                Vec3 want{numArg(2), numArg(3), numArg(4)};
                float tol = numArg(5);
                GameObject* g = needObject(1);
                if (!g) continue;
                Vec3 p = g->transform().position();
                if (distance(p, want) <= tol) pass();
                else {
                    char buf[160];
                    std::snprintf(buf, sizeof buf, "%s: expected within %g of (%g, %g, %g), found (%g, %g, %g)",
                                  t[1].text.c_str(), tol, want.x, want.y, want.z, p.x, p.y, p.z);
                    fail(buf);
                }
            } else if (cmd == "expect-sound") {
                arity(1, 2);
                auto counts = engine_.templates().takeInstantiated();
                int got = counts.count(t[1].text) ? counts[t[1].text] : 0;
                if (t.size() == 3) {
                    int want = static_cast<int>(numArg(2));
                    if (got == want) pass();
                    else fail(t[1].text + ": expected " + std::to_string(want) + " plays, found " + std::to_string(got));
                } else if (got > 0) pass();
                else fail(t[1].text + ": expected a play, found none");
            } else if (cmd == "expect-clip") {
                arity(1, 2);
                const audio::RecordingAudioDevice* r = recorder();
                if (!r) throw Malformed{"expect-clip: this run records no sound"};
                int got = 0;
                for (size_t i = clipsSeen; i < r->plays().size(); ++i)
                    if (r->plays()[i].clip == t[1].text) ++got;
                clipsSeen = r->plays().size();
                if (t.size() == 3) {
                    int want = static_cast<int>(numArg(2));
                    if (got == want) pass();
                    else fail(t[1].text + ": expected " + std::to_string(want) + " plays of the clip, found " +
                              std::to_string(got));
                } else if (got > 0) pass();
                else fail(t[1].text + ": expected the clip to play, found none");
            } else if (cmd == "print") {
                arity(1, 1);
                const std::string& what = t[1].text;
                void* record = nullptr;
                if (what.find(':') != std::string::npos || what.find('.') != std::string::npos ||
                    engine_.globalField(what, record)) {
                    FieldRef f = resolveField(what);
                    if (f.error.empty()) std::printf("%s:%d: %s = %s\n", file.c_str(), lineNo, what.c_str(), show(readField(f)).c_str());
                    else std::printf("%s:%d: %s\n", file.c_str(), lineNo, f.error.c_str());
                } else if (GameObject* g = object(what)) {
                    Vec3 p = g->transform().position(), e = g->transform().eulerAngles();
                    std::printf("%s:%d: %s active=%s position=(%g, %g, %g) rotation=(%g, %g, %g)\n", file.c_str(), lineNo,
                                g->path().c_str(), g->activeInHierarchy() ? "true" : "false", p.x, p.y, p.z, e.x, e.y, e.z);
                } else {
                    std::printf("%s:%d: nothing named %s\n", file.c_str(), lineNo, what.c_str());
                }
            } else if (cmd == "call") {
                arity(2, 2);
                GameObject* g = needObject(1);
                if (!g) continue;
                bool done = false;
                for (auto& c : g->components())
                    if (c->type().op(t[2].text)) {
                        engine_.callOperation(*c, t[2].text);
                        done = true;
                        break;
                    }
                if (!done) fail(g->path() + " has no operation " + t[2].text);
            } else if (cmd == "teleport") {
                if (t.size() >= 3 && t[2].text == "at") {
                    if (t.size() != 4 && t.size() != 7) throw Malformed{"teleport OBJECT at OTHER [DX DY DZ]"};
                } else {
                    arity(4, 4);
                }
                GameObject* g = needObject(1);
                if (!g) continue;
                Vec3 to;
                if (t[2].text == "at") {
                    GameObject* other = needObject(3);
                    if (!other) continue;
                    to = other->transform().position();
                    if (t.size() == 7) to += Vec3{numArg(4), numArg(5), numArg(6)};
                } else {
                    to = {numArg(2), numArg(3), numArg(4)};
                }
                if (hooks_.teleport) hooks_.teleport(*g, to);
                else g->transform().setPosition(to);
            } else if (cmd == "face" || cmd == "press" || cmd == "click") {
                arity(1, 1);
                auto& hook = cmd == "face" ? hooks_.face : cmd == "press" ? hooks_.press : hooks_.click;
                needHook(bool(hook), cmd);
                GameObject* g = needObject(1);
                if (!g) continue;
                std::string err;
                if (!hook(*g, err)) fail(cmd + " " + t[1].text + ": " + err);
            } else if (cmd == "tap") {
                arity(1, 2);
                needHook(bool(hooks_.tap), cmd);
                float hold = t.size() == 3 ? numArg(2) : 0.1f;
                GameObject* g = needObject(1);
                if (!g) continue;
                std::string err;
                if (!hooks_.tap(*g, hold, err)) fail("tap " + t[1].text + ": " + err);
            } else if (cmd == "release") {
                arity(0, 0);
                needHook(bool(hooks_.release), cmd);
                std::string err;
                if (!hooks_.release(err)) fail("release: " + err);
            } else if (cmd == "joystick" || cmd == "look") {
                arity(2, 2);
                auto& hook = cmd == "joystick" ? hooks_.joystick : hooks_.look;
                needHook(bool(hook), cmd);
                hook({numArg(1), numArg(2)});
            } else if (cmd == "ad-reward") {
                arity(1, 1);
                needHook(bool(hooks_.adReward), cmd);
                if (t[1].text != "grant" && t[1].text != "deny") throw Malformed{"ad-reward grant|deny"};
                hooks_.adReward(t[1].text == "grant");
            } else if (cmd == "expect-translated") {
                arity(0, 0);
                needHook(bool(hooks_.untranslated), cmd);
                if (std::string f = untranslatedFailure(hooks_); f.empty()) pass();
                else fail(f);
            } else {
                throw Malformed{"unknown command " + cmd};
            }
        } catch (const Malformed& m) {
            std::printf("%s:%d: malformed: %s\n", file.c_str(), lineNo, m.message.c_str());
            return 2;
        }
    }
    std::printf("%d passed, %d failed\n", passed_, failed_);
    return failed_ ? 1 : 0;
}

}  // namespace hh

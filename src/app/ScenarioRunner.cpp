/*
 * Interprets scenario text line by line against a running engine and keeps a tally of its checks.
 * runText hands each line to runOne, which splits it into tokens, finds the command in kCommands,
 * checks the argument count and calls the command's function with the shared Run. A check that
 * does not hold goes through Run::fail and the scenario continues; a line that makes no sense
 * throws Malformed, which ends the scenario with code 2. Commands for input, storage and the
 * window go through ScenarioHooks, any of which may be empty.
 */
#include "app/ScenarioRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string_view>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/SceneLoader.h"

namespace hh {

namespace {

// The quotes are remembered apart from the text, because "true" in quotes is a string and true
// without them a boolean, though both have the same text.
struct Token {
    std::string text;
    bool quoted = false;
};

// Thrown when a line cannot be understood or carried out in this run. It is not counted as a
// failed check; runText and runLine catch it.
struct Malformed {
    std::string message;
};

// Splits at spaces, tabs and carriage returns, so files with Windows line ends read the same. For
// example, set Title "a b" # note gives three tokens: set, Title and the quoted a b. Throws
// Malformed on a string that is not closed or has an unknown escape.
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
            // Blanks and # are plain text inside quotes. The token is added even when nothing
            // stands between the quotes, so an empty string can be given as a value.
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
                    // Checked before the next character is read, which would otherwise lie past
                    // the end of the line.
                    if (i >= line.size()) throw Malformed{"a backslash ends the line"};
                    char e = line[i++];
                    if (e == 'n')
                        t.text += '\n';
                    else if (e == '"' || e == '\\')
                        t.text += e;
                    else
                        throw Malformed{std::string("unknown escape \\") + e};
                } else {
                    t.text += d;
                }
            }
            if (!closed) throw Malformed{"a string is not closed"};
            out.push_back(t);
        } else {
            // A word ends only at a blank, so # starts a comment only where a new token would
            // start: a#1 is one word.
            Token t;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                t.text += line[i++];
            out.push_back(t);
        }
    }
    return out;
}

// The whole token has to be a number: 12px is refused because from_chars stops before its end. A
// leading plus is skipped by hand, as from_chars does not accept one. A quoted number stays a
// string.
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
    // `from` must not exceed t.size(), or this unsigned subtraction wraps round. The minimum
    // argument counts in the command table ensure it for the callers.
    size_t n = t.size() - from;
    if (n == 1) {
        const Token& v = t[from];
        if (v.quoted) return v.text;
        if (v.text == "true") return true;
        if (v.text == "false") return false;
        double d;
        if (toNumber(v, d)) {
            // Written without a point or exponent, a whole number becomes an integer: 3 does, 3.0
            // and 3e0 stay floating. The bound keeps the integer within 32 bits, so 2500000000
            // stays floating too.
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
    // Zero words or more than four end up here.
    throw Malformed{n == 0 ? "a value is missing" : "too many values"};
}

bool sameValue(const Json& got, const Json& want) {
    constexpr double kTol = 1e-3;
    // The tolerance is absolute up to 1 and relative above it: 0.5 allows 0.001 either way, 200
    // allows 0.2, so 200.15 matches and 200.3 does not. Integers are compared this way too, so
    // 2001 passes for 2000.
    if (got.is_number() && want.is_number())
        return std::abs(got.get<double>() - want.get<double>()) <=
               kTol * std::max(1.0, std::abs(want.get<double>()));
    if (got.is_array() && want.is_array()) {
        if (got.size() != want.size()) return false;
        for (size_t i = 0; i < want.size(); ++i)
            if (!sameValue(got[i], want[i])) return false;
        return true;
    }
    // A null value, such as a reference to nothing, is matched by an expected empty string.
    if (got.is_null() && want.is_string()) return want.get<std::string>().empty();
    if (got.is_string() && want.is_string()) {
        // An object reference reads as its path; its bare name matches too.
        std::string g = got.get<std::string>(), w = want.get<std::string>();
        if (g == w) return true;
        // Only the last part of the path is tried: Room/Door matches Door, while A/B/C does not
        // match B/C.
        auto slash = g.rfind('/');
        return slash != std::string::npos && g.substr(slash + 1) == w;
    }
    // What is left, booleans and mixed kinds among them, must be equal as JSON.
    return got == want;
}

// Prints a value much as a scenario line writes it: an array as numbers with spaces between, a
// string in quotes. %g keeps a float read as a double short, 0.1 rather than 0.10000000149011612.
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

// A field named on a scenario line: a game-state field ("Name"), a script's
// class-wide field ("Script::Field") or a field of one object's script
// ("OBJECT:Script.Field", "@Script.Field"). `error` says why none was found.
struct FieldRef {
    // Either classField is set, or field together with self. When `error` is not empty both field
    // pointers are null, so callers check it before reading or writing.
    const FieldInfo* field = nullptr;
    void* self = nullptr;
    const ClassFieldInfo* classField = nullptr;
    std::string error;
};

// Object references in `set` values resolve by name or path, hidden objects too.
struct SceneRefs : RefResolver {
    Engine& engine;
    explicit SceneRefs(Engine& e) : engine(e) {}
    ObjectRef resolve(std::string_view n) override {
        // find() goes first, so findAny() is asked only when it has no answer. Nothing found gives
        // an empty reference.
        if (!engine.scene()) return {};
        GameObject* g = engine.scene()->find(n);
        if (!g) g = engine.scene()->findAny(n);
        return g ? g->ref() : ObjectRef();
    }
};

struct Command;

// One run of a scenario file: the engine it drives, the line being run and
// the tally. The commands below see the run and nothing else.
class Run {
  public:
    Run(Engine& engine, const ScenarioHooks& hooks, float frameTime, const std::string& file, int& passed,
        int& failed)
        : engine(engine),
          hooks(hooks),
          frameTime(frameTime),
          file(file),
          passed_(passed),
          failed_(failed),
          sceneRefs(engine) {
        // Plays from before this run count as already seen, so the first expect-clip covers this
        // run alone.
        if (auto* r = recorder()) clipsSeen = r->playCounts();
    }

    Engine& engine;
    const ScenarioHooks& hooks;
    const float frameTime;
    const std::string& file;
    int lineNo = 0;
    std::vector<Token> words;  // the line; words[0] is the command
    const Command* command = nullptr;
    // Clips played straight on an audio source (footsteps) rather than by a
    // sound template; counted from the previous expect-clip on.
    audio::RecordingAudioDevice::PlayCounts clipsSeen;  // as of the last expect-clip
    // Positions taken by mark, by the name the line gave.
    std::map<std::string, Vec3> marks;

    // Needs at least the command word, since size() - 1 would wrap on an empty line; runOne
    // returns before that can happen. Arguments count from 1: for set A 5 there are 2, and arg(1)
    // is A.
    size_t argCount() const { return words.size() - 1; }
    const std::string& arg(size_t i) const { return words[i].text; }
    const std::string& name() const { return words[0].text; }
    // Throws the command's usage as the reason the line is malformed.
    [[noreturn]] void usage() const;

    void pass() { ++passed_; }
    // Counts and prints the failure but does not stop the scenario; the command's function has to
    // return by itself.
    void fail(const std::string& what) {
        ++failed_;
        std::printf("FAIL %s:%d: %s\n", file.c_str(), lineNo, what.c_str());
    }
    bool boolArg(size_t i) const {
        if (arg(i) == "true") return true;
        if (arg(i) == "false") return false;
        throw Malformed{name() + ": expected true or false"};
    }
    float numArg(size_t i) const {
        double d;
        if (!toNumber(words[i], d)) throw Malformed{name() + ": expected a number, found " + arg(i)};
        return static_cast<float>(d);
    }
    // A missing hook ends the scenario as malformed instead of counting as a failed check.
    void needHook(bool present) const {
        if (!present) throw Malformed{name() + ": not available yet in this build"};
    }

    // An object by `@Script` (the first active object with that script),
    // name or path; hidden objects are found by name or path too.
    GameObject* findObject(const std::string& selector) {
        Scene* s = engine.scene();
        if (!s) return nullptr;
        if (!selector.empty() && selector[0] == '@') {
            std::string script = selector.substr(1);
            // visit() hands back the first object the lambda accepts, so with several objects
            // carrying the script the first one visited is taken.
            return s->visit([&](GameObject& g) { return g.getComponent(script) != nullptr; }, true);
        }
        if (GameObject* g = s->find(selector)) return g;
        return s->findAny(selector);
    }
    // The object argument `i` names; a missing one fails the line.
    GameObject* needObject(size_t i) {
        GameObject* g = findObject(arg(i));
        if (!g) fail(name() + ": no object " + arg(i));
        return g;
    }

    FieldRef resolveField(const std::string& path);
    // Call only with a FieldRef whose error is empty; the pointer for the kind of field is used
    // without a check.
    Json readField(const FieldRef& f) {
        return f.classField ? f.classField->get(engine) : f.field->get(f.self);
    }
    // Returns the reason the value was refused, or an empty string when it was written. Only an
    // object's or a game-state field gets sceneRefs, so only there can a string name an object.
    std::string writeField(const FieldRef& f, const Json& v) {
        return f.classField ? f.classField->set(engine, v) : f.field->set(f.self, v, &sceneRefs);
    }

    // In the background the game is paused: the time passes, no frame runs.
    void advance(int frames) {
        if (hooks.paused && hooks.paused()) return;
        for (int i = 0; i < frames; ++i) engine.frame(frameTime);
    }
    // Null when there is no audio system or its device is not the recording one, for instance when
    // the sound really plays.
    const audio::RecordingAudioDevice* recorder() {
        auto* a = engine.system<AudioSystem>();
        return a ? dynamic_cast<const audio::RecordingAudioDevice*>(&a->device()) : nullptr;
    }

  private:
    int& passed_;
    int& failed_;
    SceneRefs sceneRefs;
};

// Tells the forms apart by their punctuation. "::" has to be looked for before ":", or
// Script::Field would be taken for an object named Script. A name that does not resolve comes back
// in `error`; a path of the wrong shape throws.
FieldRef Run::resolveField(const std::string& path) {
    FieldRef r;
    if (auto cc = path.find("::"); cc != std::string::npos) {
        const TypeInfo* t = engine.types().find(path.substr(0, cc));
        if (!t)
            r.error = "no script " + path.substr(0, cc);
        else if (!(r.classField = t->classField(path.substr(cc + 2))))
            r.error = path.substr(0, cc) + " has no class-wide field " + path.substr(cc + 2);
        return r;
    }
    std::string selector, rest;
    // @Door.open gives the selector @Door, with its @ for findObject, and the rest Door.open.
    // Box:Door.open gives Box and the same rest, so both forms share the steps below.
    if (path[0] == '@') {
        auto dot = path.find('.');
        if (dot == std::string::npos) throw Malformed{"expected @Script.Field"};
        selector = path.substr(0, dot);
        rest = path.substr(1);
    } else if (auto colon = path.find(':'); colon != std::string::npos) {
        selector = path.substr(0, colon);
        rest = path.substr(colon + 1);
    } else {
        // globalField also fills r.self, the record that the field belongs to.
        r.field = engine.globalField(path, r.self);
        if (!r.field) r.error = "no game-state field " + path;
        return r;
    }
    auto dot = rest.find('.');
    if (dot == std::string::npos) throw Malformed{"expected OBJECT:Script.Field"};
    // Splits at the first dot: Door.open is the field open of the script Door.
    std::string script = rest.substr(0, dot), field = rest.substr(dot + 1);
    GameObject* g = findObject(selector);
    if (!g) {
        r.error = "no object " + selector;
        return r;
    }
    Component* c = g->getComponent(script);
    if (!c) {
        r.error = g->path() + " has no " + script;
        return r;
    }
    r.field = c->type().field(field);
    // The field is read and written through the pointer the type's own cast gives, which need not
    // be the same address as the Component pointer.
    r.self = c->type().cast(c);
    if (!r.field) r.error = script + " has no field " + field;
    return r;
}

// The commands, one function each; the table below names them.
namespace commands {

// A load that works adds nothing to the tally, one that fails counts as a failure; the creation
// handlers run in both cases.
void scene(Run& r) {
    std::string err = r.engine.loadSceneNow(r.arg(1));
    if (!err.empty()) r.fail("scene " + r.arg(1) + ": " + err);
    r.engine.runCreationHandlers();
}

void set(Run& r) {
    // The value is parsed before the field is looked up, so a malformed value ends the scenario
    // even where the field does not exist.
    Json v = parseValue(r.words, 2);
    FieldRef f = r.resolveField(r.arg(1));
    if (!f.error.empty()) return r.fail(f.error);
    std::string err = r.writeField(f, v);
    if (!err.empty()) r.fail("set " + r.arg(1) + ": " + err);
}

void expect(Run& r) {
    Json want = parseValue(r.words, 2);
    FieldRef f = r.resolveField(r.arg(1));
    if (!f.error.empty()) return r.fail(f.error);
    // Read at this moment; no frame runs here, so a change that needs time calls for a wait or
    // frames line first.
    Json got = r.readField(f);
    if (sameValue(got, want))
        r.pass();
    else
        r.fail(r.arg(1) + ": expected " + show(want) + ", found " + show(got));
}

void wait(Run& r) {
    float s = r.numArg(1);
    if (s < 0) throw Malformed{"wait: negative time"};
    // Rounds up to whole frames. The small subtraction absorbs float error: at 1/60 s a frame, 0.5
    // s is 30 frames even if the division gives 30.000001, while 0.51 s is 30.6 and becomes 31.
    // Zero seconds runs none.
    r.advance(static_cast<int>(std::ceil(s / r.frameTime - 1e-4)));
}

void frames(Run& r) {
    double d;
    // Tested by value, so 2.0 is accepted and 2.5 is not.
    if (!toNumber(r.words[1], d) || d < 0 || std::floor(d) != d) throw Malformed{"frames: a whole number"};
    r.advance(static_cast<int>(d));
}

// expect-exists sees hidden objects; expect-active asks whether an object
// is active in the hierarchy.
template <bool exists>
void expectPresence(Run& r) {
    bool want = r.boolArg(2);
    Scene* s = r.engine.scene();
    const std::string& selector = r.arg(1);
    // A name or path goes to findAny, which sees hidden objects. The @Script form visits active
    // objects only, so for expect-exists a script on an inactive object counts as absent.
    GameObject* g = s ? (selector[0] == '@' ? r.findObject(selector) : s->findAny(selector)) : nullptr;
    bool got = exists ? g != nullptr : (g && g->activeInHierarchy());
    // A missing object gets its own message when it was expected to be active. Expected inactive,
    // a missing object passes.
    if (!exists && !g && want) return r.fail("no object " + selector);
    if (got == want)
        r.pass();
    else
        r.fail(selector + ": expected " + (exists ? "exists" : "active") + " " + (want ? "true" : "false") +
               ", found " + (got ? "true" : "false"));
}

void expectText(Run& r) {
    // The text must be in quotes, or the line is malformed.
    if (!r.words[2].quoted) r.usage();
    GameObject* g = r.needObject(1);
    if (!g) return;
    const FieldInfo* tf = nullptr;
    Component* holder = nullptr;
    // Takes the first component with a string field called text, whatever its type, so any script
    // with such a field can be checked. The comparison is exact, without a tolerance for blanks or
    // case.
    for (auto& c : g->components())
        if (const FieldInfo* f = c->type().field("text"); f && f->kind == FieldKind::String) {
            tf = f;
            holder = c.get();
            break;
        }
    if (!tf) return r.fail(g->path() + " has no text");
    std::string got = tf->get(holder->type().cast(holder)).get<std::string>();
    if (got == r.arg(2))
        r.pass();
    else
        r.fail(g->path() + ": expected text " + Json(r.arg(2)).dump() + ", found " + Json(got).dump());
}

void expectScene(Run& r) {
    // With no scene loaded the name is empty, which the message shows as (none).
    std::string got = r.engine.scene() ? r.engine.scene()->name() : "";
    if (got == r.arg(1))
        r.pass();
    else
        r.fail("expected scene " + r.arg(1) + ", found " + (got.empty() ? "(none)" : got));
}

void expectNear(Run& r) {
    // The numbers are read before the object is looked up, so a malformed one ends the scenario
    // even when the object is missing. A distance equal to the tolerance still passes.
    Vec3 want{r.numArg(2), r.numArg(3), r.numArg(4)};
    float tol = r.numArg(5);
    GameObject* g = r.needObject(1);
    if (!g) return;
    Vec3 p = g->transform().position();
    if (distance(p, want) <= tol) return r.pass();
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s: expected within %g of (%g, %g, %g), found (%g, %g, %g)",
                  r.arg(1).c_str(), tol, want.x, want.y, want.z, p.x, p.y, p.z);
    r.fail(buf);
}

void mark(Run& r) {
    GameObject* g = r.needObject(1);
    // Stored under the selector as the line spells it, so expect-moved has to use the same
    // spelling. Marking again replaces the earlier position.
    if (g) r.marks[r.arg(1)] = g->transform().position();
}

// Whether an object is farther than TOLERANCE (0.001 by default) from where
// mark saw it.
void expectMoved(Run& r) {
    bool want = r.boolArg(2);
    float tol = r.argCount() == 3 ? r.numArg(3) : 0.001f;
    auto it = r.marks.find(r.arg(1));
    // A missing mark is a mistake in the scenario, not in the game, hence malformed rather than
    // failed.
    if (it == r.marks.end()) throw Malformed{"expect-moved: " + r.arg(1) + " was not marked"};
    GameObject* g = r.needObject(1);
    if (!g) return;
    Vec3 p = g->transform().position(), m = it->second;
    bool moved = distance(p, m) > tol;
    if (moved == want) return r.pass();
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s: expected %s from (%g, %g, %g), found it at (%g, %g, %g)",
                  r.arg(1).c_str(), want ? "a move" : "no move", m.x, m.y, m.z, p.x, p.y, p.z);
    r.fail(buf);
}

// The count check of expect-sound and expect-clip: `got` plays against the
// count the line gives, or at least one.
void expectPlays(Run& r, int got, const char* counted, const char* none) {
    // A given count must match exactly, so expect-sound NAME 0 checks that nothing was played.
    if (r.argCount() == 2) {
        int want = static_cast<int>(r.numArg(2));
        if (got == want)
            r.pass();
        else
            r.fail(r.arg(1) + ": expected " + std::to_string(want) + " " + counted + ", found " +
                   std::to_string(got));
    } else if (got > 0) {
        r.pass();
    } else {
        r.fail(r.arg(1) + ": expected " + none + ", found none");
    }
}

void expectSound(Run& r) {
    auto counts = r.engine.takeInstantiated();
    int got = counts.count(r.arg(1)) ? counts[r.arg(1)] : 0;
    expectPlays(r, got, "plays", "a play");
}

void expectClip(Run& r) {
    const audio::RecordingAudioDevice* rec = r.recorder();
    if (!rec) throw Malformed{"expect-clip: this run records no sound"};
    auto seen = r.clipsSeen.find(r.arg(1));
    // The device's counts keep growing, so the plays since the last check are a difference: 7 now
    // and 4 then make 3. A clip that was not in the last snapshot starts from 0.
    const int got =
        static_cast<int>(rec->playCount(r.arg(1)) - (seen == r.clipsSeen.end() ? 0 : seen->second));
    // The snapshot is replaced for every clip, not just the one asked about: plays of another clip
    // before this line no longer count in a later expect-clip.
    r.clipsSeen = rec->playCounts();
    expectPlays(r, got, "plays of the clip", "the clip to play");
}

void print(Run& r) {
    const std::string& what = r.arg(1);
    const char* file = r.file.c_str();
    // Filled by globalField, which serves here only as a test; resolveField looks the field up
    // again. A name with a colon or a dot is taken for a field, and a game-state field goes before
    // an object of the same name. Printing leaves the tally alone.
    void* record = nullptr;
    if (what.find(':') != std::string::npos || what.find('.') != std::string::npos ||
        r.engine.globalField(what, record)) {
        FieldRef f = r.resolveField(what);
        if (f.error.empty())
            std::printf("%s:%d: %s = %s\n", file, r.lineNo, what.c_str(), show(r.readField(f)).c_str());
        else
            std::printf("%s:%d: %s\n", file, r.lineNo, f.error.c_str());
    } else if (GameObject* g = r.findObject(what)) {
        Vec3 p = g->transform().position(), e = g->transform().eulerAngles();
        std::printf("%s:%d: %s active=%s position=(%g, %g, %g) rotation=(%g, %g, %g)\n", file, r.lineNo,
                    g->path().c_str(), g->activeInHierarchy() ? "true" : "false", p.x, p.y, p.z, e.x, e.y,
                    e.z);
    } else {
        std::printf("%s:%d: nothing named %s\n", file, r.lineNo, what.c_str());
    }
}

void call(Run& r) {
    GameObject* g = r.needObject(1);
    if (!g) return;
    for (auto& c : g->components())
        if (c->type().op(r.arg(2))) {
            // Only the first script that has the operation runs it, even if another one on the
            // object has it too.
            r.engine.callOperation(*c, r.arg(2));
            return;
        }
    r.fail(g->path() + " has no operation " + r.arg(2));
}

// Two forms: to a point, or to another object's position plus an offset.
void teleport(Run& r) {
    // The count is tested first because the table lets teleport through with no arguments at all.
    // The word counts include the object: Box 1 2 3 is 4, Box at Door is 3, and Box at Door 0 1 0
    // is 6.
    bool at = r.argCount() >= 2 && r.arg(2) == "at";
    if (at && r.argCount() != 3 && r.argCount() != 6) throw Malformed{"teleport OBJECT at OTHER [DX DY DZ]"};
    if (!at && r.argCount() != 4) throw Malformed{"teleport: wrong number of arguments"};
    GameObject* g = r.needObject(1);
    if (!g) return;
    Vec3 to;
    if (at) {
        GameObject* other = r.needObject(3);
        if (!other) return;
        to = other->transform().position();
        // The offset is added to the other object's position along the same axes; the other
        // object's rotation plays no part.
        if (r.argCount() == 6) to += Vec3{r.numArg(4), r.numArg(5), r.numArg(6)};
    } else {
        to = {r.numArg(2), r.numArg(3), r.numArg(4)};
    }
    g->transform().setPosition(to);
}

// face, press and click: an input hook aimed at one object.
template <std::function<bool(GameObject&, std::string&)> ScenarioHooks::*hook>
void aimAt(Run& r) {
    // The hook is chosen by the template argument, so one function serves three rows of the table.
    // It is checked before the object, so a run without input ends as malformed and does not
    // report a missing object.
    auto& h = r.hooks.*hook;
    r.needHook(bool(h));
    GameObject* g = r.needObject(1);
    if (!g) return;
    std::string err;
    if (!h(*g, err)) r.fail(r.name() + " " + r.arg(1) + ": " + err);
}

void tap(Run& r) {
    r.needHook(bool(r.hooks.tap));
    // Hold time in seconds, passed on to the hook.
    float hold = r.argCount() == 2 ? r.numArg(2) : 0.1f;
    GameObject* g = r.needObject(1);
    if (!g) return;
    std::string err;
    if (!r.hooks.tap(*g, hold, err)) r.fail("tap " + r.arg(1) + ": " + err);
}

void release(Run& r) {
    r.needHook(bool(r.hooks.release));
    std::string err;
    if (!r.hooks.release(err)) r.fail("release: " + err);
}

// joystick and look: a stick held at a vector.
template <std::function<void(Vec2)> ScenarioHooks::*hook>
void holdStick(Run& r) {
    // These hooks return nothing, so the line cannot fail once its numbers are read.
    auto& h = r.hooks.*hook;
    r.needHook(bool(h));
    h({r.numArg(1), r.numArg(2)});
}

// finger-down, finger-move and finger-up: the finger's number first.
int fingerArg(Run& r) {
    double d;
    // Fractions and numbers outside the range are refused here, before the cast to int.
    if (!toNumber(r.words[1], d) || d < 1 || d > 10 || std::floor(d) != d)
        throw Malformed{r.name() + ": a finger is a number from 1 to 10"};
    return static_cast<int>(d);
}

void fingerDown(Run& r) {
    r.needHook(bool(r.hooks.fingerDown));
    int n = fingerArg(r);
    std::string err;
    bool ok;
    // Three arguments are a finger and a point in pixels, two are a finger and an object. For an
    // object the empty point is only a filler, which the hook replaces with the place it finds.
    if (r.argCount() == 3) {
        ok = r.hooks.fingerDown(n, nullptr, {r.numArg(2), r.numArg(3)}, err);
    } else {
        GameObject* g = r.needObject(2);
        if (!g) return;
        ok = r.hooks.fingerDown(n, g, {}, err);
    }
    if (!ok) r.fail("finger-down " + r.arg(1) + ": " + err);
}

void fingerMove(Run& r) {
    r.needHook(bool(r.hooks.fingerMove));
    std::string err;
    if (!r.hooks.fingerMove(fingerArg(r), {r.numArg(2), r.numArg(3)}, err))
        r.fail("finger-move " + r.arg(1) + ": " + err);
}

void fingerUp(Run& r) {
    r.needHook(bool(r.hooks.fingerUp));
    std::string err;
    if (!r.hooks.fingerUp(fingerArg(r), err)) r.fail("finger-up " + r.arg(1) + ": " + err);
}

void safeArea(Run& r) {
    r.needHook(bool(r.hooks.safeArea));
    int m[4];
    // All four numbers are checked before the hook is called, so a bad last one leaves the margins
    // as they were. Their order is left, top, right, bottom.
    for (int i = 0; i < 4; ++i) {
        float v = r.numArg(i + 1);
        if (v < 0 || std::floor(v) != v) throw Malformed{"safe-area: whole pixels, 0 or more"};
        m[i] = static_cast<int>(v);
    }
    r.hooks.safeArea(m[0], m[1], m[2], m[3]);
}

void back(Run& r) {
    r.needHook(bool(r.hooks.back));
    r.hooks.back();
}

// background and foreground.
template <bool background>
void lifecycle(Run& r) {
    r.needHook(bool(r.hooks.lifecycle));
    r.hooks.lifecycle(background);
}

void expectSilent(Run& r) {
    bool want = r.boolArg(1);
    auto* audio = r.engine.system<AudioSystem>();
    // Here a missing audio system is a failed check, whereas expect-clip without a recorder is
    // malformed.
    if (!audio) return r.fail("no audio in this run");
    // Asks whether the device is paused; a game that merely happens to play nothing does not count
    // as silent.
    bool got = audio->device().paused();
    if (got == want)
        r.pass();
    else
        r.fail(std::string("expected the sound ") + (want ? "off" : "on") + ", found it " +
               (got ? "off" : "on"));
}

void expectQuit(Run& r) {
    const bool quitting = r.engine.quitRequested();
    // false and 0 differ: false wants no quit at all, 0 wants a quit with exit code 0.
    if (r.arg(1) == "false") {
        if (quitting)
            return r.fail("expected no quit, found a quit with " + std::to_string(r.engine.exitCode()));
        return r.pass();
    }
    int code = static_cast<int>(r.numArg(1));
    if (!quitting) return r.fail("expected a quit with " + std::to_string(code) + ", found none");
    if (r.engine.exitCode() != code)
        return r.fail("expected a quit with " + std::to_string(code) + ", found " +
                      std::to_string(r.engine.exitCode()));
    r.pass();
}

// Compares the text on disk with the value as the store writes it: a number
// by value, anything else as text.
void expectSaved(Run& r) {
    r.needHook(bool(r.hooks.saved));
    // The document's name must be in quotes. Only one word is left for the value, as the table
    // allows three arguments, so a vector cannot be checked here.
    if (!r.words[1].quoted) r.usage();
    std::string err;
    std::optional<std::string> got = r.hooks.saved(r.arg(1), r.arg(2), err);
    if (!got) return r.fail(r.arg(1) + " \"" + r.arg(2) + "\": " + err);
    Json want = parseValue(r.words, 3);
    bool same;
    // The stored text is parsed as a number, so 5.0 on disk matches 5, within sameValue's
    // tolerance; text that is no number does not match. A quoted "5" is compared letter by letter
    // instead, and true with the text true.
    if (want.is_number()) {
        double d;
        same = toNumber(Token{*got, false}, d) && sameValue(Json(d), want);
    } else {
        same = *got == (want.is_string() ? want.get<std::string>() : want.dump());
    }
    if (same)
        r.pass();
    else
        r.fail(r.arg(1) + " \"" + r.arg(2) + "\": expected " + show(want) + " on disk, found " + *got);
}

void adReward(Run& r) {
    r.needHook(bool(r.hooks.adReward));
    // Both words are checked, so a misspelt one is malformed instead of passing for deny.
    if (r.arg(1) != "grant" && r.arg(1) != "deny") r.usage();
    r.hooks.adReward(r.arg(1) == "grant");
}

// Pictures are for a person to look at, so a run without a window (every
// test run) goes past them.
void screenshot(Run& r) {
    if (!r.hooks.screenshot) return;
    std::string err;
    if (!r.hooks.screenshot(r.arg(1), err)) r.fail("screenshot " + r.arg(1) + ": " + err);
}

void expectTranslated(Run& r) {
    r.needHook(bool(r.hooks.untranslated));
    std::string keys;
    // Gathers the keys first, so that one failure names all of them.
    for (const std::string& k : r.hooks.untranslated()) keys += (keys.empty() ? "" : " ") + k;
    if (keys.empty())
        r.pass();
    else
        r.fail("no text of the language in force: " + keys);
}

}  // namespace commands

// An open-ended command (no upper bound) reports its usage when given too
// few arguments; the others say the count is wrong.
constexpr size_t kOpen = SIZE_MAX;

// A row of the table. runOne checks the bounds before it calls run, so a function may read its
// arguments up to minArgs without looking; what lies beyond, it has to test with argCount().
struct Command {
    std::string_view name;
    std::string_view args;  // as the usage shows them
    size_t minArgs, maxArgs;
    void (*run)(Run&);
    std::string_view help;
};

// FIELD is a game-state field (Name), Script::Field (class-wide),
// OBJECT:Script.Field or @Script.Field. OBJECT is a name, a path or @Script.
// VALUE is "text", true/false, a number, or two to four numbers.
constexpr Command kCommands[] = {
    {"scene", "NAME", 1, 1, commands::scene, "load a scene now and run its creation handlers"},
    {"set", "FIELD VALUE", 2, kOpen, commands::set, "write a field"},
    {"expect", "FIELD VALUE", 2, kOpen, commands::expect,
     "check a field (numbers to 0.001, or 0.1% above 1)"},
    {"wait", "SECONDS", 1, 1, commands::wait, "run frames for that much game time"},
    {"frames", "N", 1, 1, commands::frames, "run N frames"},
    {"expect-active", "OBJECT true|false", 2, 2, commands::expectPresence<false>,
     "check that an object is active in the hierarchy"},
    {"expect-exists", "OBJECT true|false", 2, 2, commands::expectPresence<true>,
     "check that an object exists, hidden or not"},
    {"expect-text", "OBJECT \"TEXT\"", 2, 2, commands::expectText, "check the text an object shows"},
    {"expect-scene", "NAME", 1, 1, commands::expectScene, "check the current scene"},
    {"expect-near", "OBJECT X Y Z TOLERANCE", 5, 5, commands::expectNear, "check an object's position"},
    {"mark", "OBJECT", 1, 1, commands::mark, "remember where an object is, for expect-moved"},
    {"expect-moved", "OBJECT true|false [TOLERANCE]", 2, 3, commands::expectMoved,
     "check whether an object has moved since its mark"},
    {"expect-sound", "RESOURCE [N]", 1, 2, commands::expectSound,
     "check a sound template's plays since the previous check"},
    {"expect-clip", "CLIP [N]", 1, 2, commands::expectClip,
     "check a clip's plays on audio sources since the previous check"},
    {"print", "FIELD|OBJECT", 1, 1, commands::print, "print a field or an object's state"},
    {"call", "OBJECT OPERATION", 2, 2, commands::call, "run an operation of one of the object's scripts"},
    // teleport checks the counts of its two forms itself.
    {"teleport", "OBJECT (X Y Z | at OTHER [DX DY DZ])", 0, kOpen, commands::teleport,
     "move an object (the player through its rig)"},
    {"face", "OBJECT", 1, 1, commands::aimAt<&ScenarioHooks::face>, "turn the view towards an object"},
    {"tap", "OBJECT [HOLD]", 1, 2, commands::tap, "touch an object where it appears (held 0.1 s by default)"},
    {"press", "OBJECT", 1, 1, commands::aimAt<&ScenarioHooks::press>, "put a finger down on an object"},
    {"release", "", 0, 0, commands::release, "lift the pressed finger"},
    {"click", "OBJECT", 1, 1, commands::aimAt<&ScenarioHooks::click>, "click a UI button"},
    {"joystick", "X Y", 2, 2, commands::holdStick<&ScenarioHooks::joystick>,
     "hold the move joystick at a vector"},
    {"look", "DX DY", 2, 2, commands::holdStick<&ScenarioHooks::look>,
     "drag a finger on the look area by DX DY pixels"},
    {"right-drag", "DX DY", 2, 2, commands::holdStick<&ScenarioHooks::rightDrag>,
     "move the mouse by DX DY pixels with its right button held (the desktop's look)"},
    {"finger-down", "N (OBJECT | X Y)", 2, 3, commands::fingerDown,
     "put finger N (1-10) down on an object or at screen pixels (next frame)"},
    {"finger-move", "N DX DY", 3, 3, commands::fingerMove, "move finger N by DX DY pixels (next frame)"},
    {"finger-up", "N", 1, 1, commands::fingerUp, "lift finger N where it is (next frame)"},
    {"safe-area", "LEFT TOP RIGHT BOTTOM", 4, 4, commands::safeArea,
     "the screen's edges a camera cut-out takes, in pixels (next frame)"},
    {"back", "", 0, 0, commands::back, "press the back button (a phone's back key, Escape on desktop)"},
    {"background", "", 0, 0, commands::lifecycle<true>,
     "the system sends the game to the background: saved, paused (waits run no frame) and silent"},
    {"foreground", "", 0, 0, commands::lifecycle<false>, "the system brings the game back"},
    {"expect-silent", "true|false", 1, 1, commands::expectSilent, "check whether the sound is off"},
    {"expect-quit", "CODE|false", 1, 1, commands::expectQuit,
     "check that the game asked to quit with CODE, or not"},
    {"expect-saved", "\"ROOT\" KEY VALUE", 3, 3, commands::expectSaved,
     "check what the data folder's document ROOT holds on disk for KEY"},
    {"ad-reward", "grant|deny", 1, 1, commands::adReward, "how the next rewarded advert ends"},
    {"expect-translated", "", 0, 0, commands::expectTranslated,
     "check that every message is in the language in force (none empty, none left in Chinese)"},
    {"screenshot", "NAME", 1, 1, commands::screenshot,
     "with --shots DIR: draw the scene now into DIR/NAME.png (nothing without a window)"},
};

// Relies on `command`, which runOne sets before it checks the arguments. For expect-text the
// message is expect-text OBJECT "TEXT".
void Run::usage() const {
    std::string text(command->name);
    if (!command->args.empty()) (text += ' ') += command->args;
    throw Malformed{text};
}

// The reference points into the constant table, so Run may keep its address. Names must match
// exactly, upper and lower case included.
const Command& findCommand(const std::string& name) {
    for (const Command& c : kCommands)
        if (c.name == name) return c;
    throw Malformed{"unknown command " + name};
}

// The commands that change the game other than through its input.
bool acts(const Command& c) {
    // runOne reports these to hooks.acted. A new command that changes the game directly has to be
    // added to this list, or the hook will not hear of it.
    constexpr std::string_view kActing[] = {"scene", "set",        "call",       "teleport",
                                            "face",  "background", "foreground", "ad-reward"};
    return std::find(std::begin(kActing), std::end(kActing), c.name) != std::end(kActing);
}

// Runs a line; false when it holds no command. Throws Malformed.
bool runOne(Run& run, const std::string& line, const ScenarioHooks& hooks) {
    // Blank lines and lines with only a comment have no words and stop here, so they do not count
    // as commands.
    run.words = tokenize(line);
    if (run.words.empty()) return false;
    run.command = &findCommand(run.name());
    size_t n = run.argCount();
    if (n < run.command->minArgs || n > run.command->maxArgs) {
        // Only set, expect and teleport are open-ended, and since teleport's minimum is 0, just
        // the first two can get here with too few arguments.
        if (run.command->maxArgs == kOpen) run.usage();
        throw Malformed{run.name() + ": wrong number of arguments"};
    }
    // Reported before the command runs, so the hook hears of it even if the command then fails.
    // The line is passed without the blanks around it but with any comment at its end. Both
    // searches succeed, because a line with words has a character that is not blank.
    if (hooks.acted && acts(*run.command)) {
        size_t b = line.find_first_not_of(" \t");
        size_t e = line.find_last_not_of(" \t\r");
        hooks.acted(line.substr(b, e - b + 1));
    }
    run.command->run(run);
    return true;
}

}  // namespace

std::string scenarioCommandsText() {
    auto syntax = [](const Command& c) {
        return std::string(c.name) + (c.args.empty() ? "" : " ") + std::string(c.args);
    };
    // The first pass finds the longest syntax, the second pads to it: with a longest of 40, one of
    // 10 gets 32 blanks, so the help texts start in one column two blanks after the longest.
    size_t width = 0;
    for (const Command& c : kCommands) width = std::max(width, syntax(c).size());
    std::string out;
    for (const Command& c : kCommands) {
        std::string s = syntax(c);
        out += "  " + s + std::string(width + 2 - s.size(), ' ') + std::string(c.help) + "\n";
    }
    return out;
}

int ScenarioRunner::runFile(const std::string& path) {
    std::error_code ec;
    // A folder gets a message of its own. With ec given, is_directory does not throw; on an error
    // it returns false and the reading below decides.
    if (std::filesystem::is_directory(path, ec)) {
        std::printf("%s: is a folder, not a scenario file\n", path.c_str());
        return 2;
    }
    std::string text;
    if (!readTextFile(path, text)) {
        std::printf("%s: cannot be read\n", path.c_str());
        return 2;
    }
    return runText(text, path);
}

// False means that the line held no command or was malformed, with `error` set. A check that fails
// still returns true: it is printed and shows in the tally.
bool ScenarioRunner::runLine(const std::string& line, const std::string& file, int lineNo,
                             std::string& error) {
    // Each line gets a Run of its own: the tally carries over to the next call, while marks and
    // the clip counts do not.
    Run run(engine_, hooks_, frameTime_, file, passed_, failed_);
    run.lineNo = lineNo;
    try {
        if (!runOne(run, line, hooks_)) {
            error = "no command";
            return false;
        }
    } catch (const Malformed& m) {
        error = "malformed: " + m.message;
        return false;
    }
    return true;
}

// Returns 0 when no check failed, 1 when one did, and 2 when a line is malformed or nothing ran.
// The single Run lasts for the whole text, which is what lets a mark on one line serve a later
// one.
int ScenarioRunner::runText(const std::string& text, const std::string& file) {
    Run run(engine_, hooks_, frameTime_, file, passed_, failed_);
    std::istringstream in(text);
    std::string line;
    int commandsRun = 0;
    while (std::getline(in, line)) {
        // Counted before the line runs, so the first line is 1; blank and comment lines count too,
        // which keeps the messages in step with the file.
        ++run.lineNo;
        try {
            if (runOne(run, line, hooks_)) ++commandsRun;
        } catch (const Malformed& m) {
            std::printf("%s:%d: malformed: %s\n", file.c_str(), run.lineNo, m.message.c_str());
            // Stops at the first malformed line: later lines do not run and the tally is not
            // printed.
            return 2;
        }
    }
    // A file that runs nothing checks nothing: an empty file, or the wrong one.
    if (commandsRun == 0) {
        std::printf("%s: no commands to run\n", file.c_str());
        return 2;
    }
    // The counts belong to the runner and are not set back here, so a second text run by the same
    // runner adds to the first one's, and an earlier failure makes its result 1 as well.
    std::printf("%d passed, %d failed\n", passed_, failed_);
    return failed_ ? 1 : 0;
}

}  // namespace hh

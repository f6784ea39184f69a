/*
 * Turns scene and template JSON into live objects in two stages. Parsing checks keys, types and
 * values and fills a tree of descriptions, copying in the templates it places; references are then
 * checked against an index of the finished tree. Building creates all the objects, holds back
 * their reference fields, and sets those once the whole tree exists, before anything goes live. A
 * fault in the first stage is thrown as LoadError and handed back as an error message, so the
 * second stage relies on checked data and only logs a reference it cannot set.
 */
#include "platform/data/SceneLoader.h"

#include <fstream>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/TemplateCache.h"
#include "platform/json/JsonParse.h"

namespace hh {

namespace {

// Thrown inside the loader only; the public functions turn it into a message.
struct LoadError {
    std::string message;
};

// A message stays one short line whatever the file holds: names, keys and
// values come from the file and may be any length or hold line breaks.
[[noreturn]] void fail(const std::string& file, const std::string& objectPath, const std::string& field,
                       const std::string& what) {
    // Gives, for example, a.json: object "Hall/Door": colour: unknown key. An empty path or field
    // is left out together with its colon.
    std::string m = file;
    if (!objectPath.empty()) m += ": object \"" + textExcerpt(objectPath, 200) + "\"";
    if (!field.empty()) m += ": " + textExcerpt(field, 100);
    m += ": " + textExcerpt(what, 400);
    throw LoadError{oneLine(std::move(m))};
}

// Name, template, children and nested overrides are absent: an override changes values on a
// template's object but cannot rename it or add children under it.
const std::set<std::string, std::less<>> kOverrideKeys = {"tag",   "active",     "position", "rotation",
                                                          "scale", "components", "scripts"};
const std::set<std::string, std::less<>> kObjectKeys = {"overrides",  "name",     "tag",      "active",
                                                        "template",   "position", "rotation", "scale",
                                                        "components", "scripts",  "children"};
const std::set<std::string, std::less<>> kSceneKeys = {"settings", "objects"};

Vec3 readVec3(const Json& v, const std::string& file, const std::string& path, const char* key, Vec3 dflt) {
    // A missing key keeps dflt, which for a placed template is the template's own value.
    if (!v.contains(key)) return dflt;
    const Json& x = v[key];
    // Scale alone may be written as one number for all axes: 2 gives (2, 2, 2).
    if (std::string(key) == "scale" && x.is_number()) {
        float f = 0;
        if (std::string err = detail::setValue(f, x); !err.empty()) fail(file, path, key, err);
        return Vec3::one() * f;
    }
    Vec3 out;
    if (std::string err = detail::setValue(out, x); !err.empty()) fail(file, path, key, err);
    return out;
}

// Deeper trees are refused rather than recursed into until the stack runs out.
constexpr int kMaxDepth = 100;

// Reads one document into descriptions. A fault leaves by throwing and ends the whole parse, so
// depth needs no repair on that way out.
struct Parser {
    TemplateCache& templates;
    std::vector<std::string> templateStack;  // catches a template that includes itself
    int depth = 0;

    // Tries each value on a throwaway component with the same setters the build uses later, which
    // is why createTree can ignore their results. Reference fields only have their shape checked
    // here, since their targets may stand further on in the file.
    void checkFields(ComponentDesc& c, const std::string& file, const std::string& path) {
        auto scratch = c.type->create();
        void* self = c.type->cast(scratch.get());
        for (auto& [key, value] : c.fields.items()) {
            const FieldInfo* f = c.type->field(key);
            std::string where = c.type->name + "." + key;
            if (!f) fail(file, path, where, "unknown field of " + c.type->name);
            if (f->isReference()) {
                // A list is accepted only for an ObjectList, and each entry must be a string
                // because checkRefs later reads it as one without asking again. Null passes for
                // either kind.
                bool ok = value.is_string() || value.is_null() ||
                          (f->kind == FieldKind::ObjectList && value.is_array());
                if (ok && value.is_array())
                    for (auto& e : value) ok = ok && e.is_string();
                if (!ok) fail(file, path, where, std::string("expected ") + fieldKindName(f->kind));
                continue;  // resolved once the whole tree is known
            }
            if (std::string err = f->set(self, value, nullptr); !err.empty()) fail(file, path, where, err);
            // The path is also looked up among the resources, so a misspelt one fails the load. An
            // empty path is let through without a lookup.
            if (f->kind == FieldKind::Resource || f->kind == FieldKind::ResourceList) {
                std::vector<std::string> paths;
                if (value.is_string())
                    paths.push_back(value.get<std::string>());
                else
                    for (auto& e : value) paths.push_back(e.get<std::string>());
                for (auto& p : paths)
                    if (!p.empty() && !templates.resourceExists(p))
                        fail(file, path, where, "no resource \"" + p + "\"");
            }
        }
    }

    // The isScript flag of the registered type must match the list the entry came from; a script
    // under "components" fails with a message naming the right list.
    ComponentDesc parseComponent(const std::string& typeName, Json fields, const std::string& file,
                                 const std::string& path, bool script) {
        const TypeInfo* type = templates.engine().types().find(typeName);
        if (!type)
            fail(file, path, script ? "scripts" : "components",
                 "unknown " + std::string(script ? "script" : "component") + " \"" + typeName + "\"");
        if (type->isScript != script)
            fail(file, path, script ? "scripts" : "components",
                 "\"" + typeName + "\" is " +
                     (type->isScript ? "a script: list it under \"scripts\""
                                     : "a component: list it under \"components\""));
        ComponentDesc c{type, std::move(fields), file};
        checkFields(c, file, path);
        return c;
    }

    // Entries under "components" are appended even if the object came from a template that has one
    // of the same type, while scripts are matched by name and merged.
    void parseComponents(ObjectDesc& o, const Json& v, const std::string& file, const std::string& path) {
        if (v.contains("components")) {
            const Json& list = v["components"];
            if (!list.is_array()) fail(file, path, "components", "expected a list");
            for (auto& c : list) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    fail(file, path, "components", "each component needs a \"type\" string");
                // Work on a copy: "type" is the loader's own key, and checkFields would otherwise
                // look it up as a field.
                Json fields = c;
                fields.erase("type");
                o.components.push_back(
                    parseComponent(c["type"].get<std::string>(), fields, file, path, false));
            }
        }
        if (v.contains("scripts")) {
            const Json& map = v["scripts"];
            if (!map.is_object()) fail(file, path, "scripts", "expected {\"ScriptName\": {fields}}");
            for (auto& [name, fields] : map.items()) {
                if (!fields.is_object()) fail(file, path, "scripts." + name, "expected an object of fields");
                // A template's script of the same name takes the new values over its own.
                bool merged = false;
                for (auto& existing : o.components)
                    if (existing.type->name == name && existing.type->isScript) {
                        // The new values are checked alone, then merged key by key. A template
                        // script with speed 2 and range 5, given speed 3, ends with speed 3 and
                        // range 5.
                        ComponentDesc probe = parseComponent(name, fields, file, path, true);
                        for (auto& [k, val] : probe.fields.items()) existing.fields[k] = val;
                        // The template's own values were checked with it; only these can fail now.
                        existing.file = file;
                        merged = true;
                        break;
                    }
                if (!merged) o.components.push_back(parseComponent(name, fields, file, path, true));
            }
        }
    }

    // Tag, active flag, transform and component values written on an object.
    void applyValues(ObjectDesc& o, const Json& v, const std::string& file, const std::string& path) {
        // Only keys that are present change anything, which lets the same code fill a fresh
        // object, adjust a template copy and apply an override.
        if (v.contains("tag")) {
            if (!v["tag"].is_string()) fail(file, path, "tag", "expected a string");
            o.tag = v["tag"].get<std::string>();
        }
        if (v.contains("active")) {
            if (!v["active"].is_boolean()) fail(file, path, "active", "expected true or false");
            o.active = v["active"].get<bool>();
        }
        o.position = readVec3(v, file, path, "position", o.position);
        o.rotation = readVec3(v, file, path, "rotation", o.rotation);
        o.scale = readVec3(v, file, path, "scale", o.scale);
        parseComponents(o, v, file, path);
    }

    // Follows child names down from `o`, taking the first match at each step; unlike
    // Transform::find, it does not search deeper for a bare name. An empty path gives null, so an
    // override cannot address the root itself. The result points into the children vectors and
    // holds only until they grow.
    static ObjectDesc* descendant(ObjectDesc& o, std::string_view path) {
        ObjectDesc* at = &o;
        while (at && !path.empty()) {
            size_t slash = path.find('/');
            std::string_view part = path.substr(0, slash);
            ObjectDesc* next = nullptr;
            for (auto& c : at->children)
                if (c.name == part) {
                    next = &c;
                    break;
                }
            at = next;
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return at == &o ? nullptr : at;
    }

    // The order of steps decides which value wins: template copy, name, the object's own values,
    // overrides inside the copy, then extra children. The path used in messages grows from the
    // parent's path on the way down.
    ObjectDesc parseObject(const Json& v, const std::string& file, const std::string& parentPath) {
        if (!v.is_object()) fail(file, parentPath, "", "an object must be a JSON object");
        std::string name;
        if (v.contains("name")) {
            if (!v["name"].is_string()) fail(file, parentPath, "name", "expected a string");
            name = v["name"].get<std::string>();
        }
        ObjectDesc o;
        if (v.contains("template")) {
            std::string here = parentPath.empty() ? name : parentPath + "/" + name;
            if (!v["template"].is_string()) fail(file, here, "template", "expected a resource path");
            std::string t = v["template"].get<std::string>();
            std::string err;
            const ObjectDesc* base = templates.get(t, err);
            if (!base) fail(file, here, "template", err);
            // A copy, so that changes for this placement leave the template's description as it
            // was for the next one.
            o = *base;
            // Taken from the template before the object is renamed: one rooted at "infobox" and
            // placed as "Help" still answers references that say "infobox".
            o.templateRoot = base->name;
        }
        if (!name.empty()) o.name = name;
        if (o.name.empty()) fail(file, parentPath, "name", "every object needs a name");
        std::string path = parentPath.empty() ? o.name : parentPath + "/" + o.name;
        for (auto& [key, _] : v.items())
            if (!kObjectKeys.count(key)) fail(file, path, key, "unknown key");
        // A placed template keeps the file its description already carries.
        if (o.file.empty() || !v.contains("template")) o.file = file;
        applyValues(o, v, file, path);
        if (v.contains("overrides")) {
            // {"Door/Handle": {"active": false, "scripts": {...}}}: values for
            // objects inside the template this object stands for.
            const Json& ov = v["overrides"];
            if (!v.contains("template"))
                fail(file, path, "overrides", "only an object placing a template has overrides");
            if (!ov.is_object()) fail(file, path, "overrides", "expected {\"child/path\": {values}}");
            // Applied before this file's children are added, so a path can only reach objects the
            // template brought.
            for (auto& [childPath, values] : ov.items()) {
                ObjectDesc* child = descendant(o, childPath);
                if (!child)
                    fail(file, path, "overrides." + childPath, "the template has no object at that path");
                if (!values.is_object())
                    fail(file, path, "overrides." + childPath, "expected an object of values");
                for (auto& [key, _] : values.items())
                    if (!kOverrideKeys.count(key))
                        fail(file, path + "/" + childPath, key, "cannot be overridden");
                applyValues(*child, values, file, path + "/" + childPath);
            }
        }
        if (v.contains("children")) {
            if (!v["children"].is_array()) fail(file, path, "children", "expected a list");
            // A hundred nested children lists pass and the next one fails. The count goes back
            // down after each list, so it measures nesting and not the number of objects.
            if (++depth > kMaxDepth)
                fail(file, path, "children",
                     "nested more than " + std::to_string(kMaxDepth) + " levels deep");
            // These follow any children that came with the template.
            for (auto& c : v["children"]) o.children.push_back(parseObject(c, file, path));
            --depth;
        }
        return o;
    }
};

// Name and path lookup over descriptions, with the same rules as Scene::findAny.
struct DescIndex {
    struct Node {
        const ObjectDesc* desc;
        std::string path;
        const Node* parent;
    };
    // Held by pointer so that a node's address, kept as its children's parent, survives the vector
    // growing. The descriptions must stay put as well, so the index is built only after parsing
    // has finished.
    std::vector<std::unique_ptr<Node>> nodes;

    // A node's path starts at its top-level object, as in "Hall/Door/Handle".
    void add(const ObjectDesc& d, const Node* parent) {
        auto n = std::make_unique<Node>(Node{&d, parent ? parent->path + "/" + d.name : d.name, parent});
        const Node* me = n.get();
        nodes.push_back(std::move(n));
        for (auto& c : d.children) add(c, me);
    }
    bool has(std::string_view ref) const {
        // One leading slash is dropped before choosing between name and path, so "/Door" matches
        // an object named Door at any depth, while "Hall/Door" must be the whole path.
        if (!ref.empty() && ref.front() == '/') ref.remove_prefix(1);
        for (auto& n : nodes)
            if (ref.find('/') == std::string_view::npos ? n->desc->name == ref : n->path == ref) return true;
        return false;
    }
    // Paths inside a template are written from its root; match the tail too.
    bool hasBelow(std::string_view ref) const {
        if (has(ref)) return true;
        for (auto& n : nodes) {
            // The character before the matching tail must be a slash, so that whole names are
            // compared. In "Room/Door/Handle" the tail "Door/Handle" counts, since index 16 - 11 -
            // 1 = 4 holds a slash; "oor/Handle" does not.
            std::string_view p = n->path;
            if (p.size() > ref.size() && p.substr(p.size() - ref.size()) == ref &&
                p[p.size() - ref.size() - 1] == '/')
                return true;
        }
        return false;
    }
};

// Transform::find over descriptions: a name anywhere below, or a path of children.
bool descHasBelow(const ObjectDesc& root, std::string_view ref) {
    if (ref.find('/') == std::string_view::npos) {
        for (auto& c : root.children)
            if (c.name == ref || descHasBelow(c, ref)) return true;
        return false;
    }
    const ObjectDesc* at = &root;
    // Each part must name a direct child of the object before it. The first child of that name is
    // taken, with no backing up to try a later one.
    for (size_t start = 0; at;) {
        size_t slash = ref.find('/', start);
        std::string_view part = ref.substr(start, slash == std::string_view::npos ? ref.npos : slash - start);
        const ObjectDesc* next = nullptr;
        for (auto& c : at->children)
            if (c.name == part) {
                next = &c;
                break;
            }
        at = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return at != nullptr;
}

// The rules of TreeResolver::resolve for one template instance.
bool instanceHas(const ObjectDesc& instance, std::string_view ref) {
    // The instance answers to its own name and to its template's root name. Placed as "Help" from
    // a root called "infobox", it accepts "Help/Title" and "infobox/Title" alike, and plain
    // "Title" through the last line.
    if (!ref.empty() && ref.front() == '/') ref.remove_prefix(1);
    for (std::string_view rootName :
         {std::string_view(instance.name), std::string_view(instance.templateRoot)}) {
        if (ref == rootName) return true;
        // The length test comes first because it keeps the index rootName.size() inside ref.
        if (ref.size() > rootName.size() && ref.substr(0, rootName.size()) == rootName &&
            ref[rootName.size()] == '/' && descHasBelow(instance, ref.substr(rootName.size() + 1)))
            return true;
    }
    return descHasBelow(instance, ref);
}

// Looks each reference up in the scopes TreeResolver uses at build time: the nearest template
// instance, then the template or scene as a whole. The first miss fails the load.
void checkRefs(const ObjectDesc& o, const DescIndex& index, const std::string& parentPath, bool inTemplate,
               const ObjectDesc* instance = nullptr) {
    std::string path = parentPath.empty() ? o.name : parentPath + "/" + o.name;
    // From here down, references are tried inside this instance first; a nested instance takes its
    // place for its own subtree.
    if (!o.templateRoot.empty()) instance = &o;
    for (auto& c : o.components)
        for (auto& [key, value] : c.fields.items()) {
            const FieldInfo* f = c.type->field(key);
            if (!f || !f->isReference()) continue;
            // Null adds no name and so needs no target. List entries are known to be strings from
            // checkFields.
            std::vector<std::string> names;
            if (value.is_string())
                names.push_back(value.get<std::string>());
            else if (value.is_array())
                for (auto& e : value) names.push_back(e.get<std::string>());
            // The message names c.file, where the values were written; for a script merged over a
            // template's, that is the placing file.
            for (auto& n : names)
                if (!n.empty() && !(instance && instanceHas(*instance, n)) &&
                    !(inTemplate ? index.hasBelow(n) : index.has(n)))
                    fail(c.file, path, c.type->name + "." + key,
                         "no object named \"" + n + "\"" +
                             (inTemplate ? " inside the template" : " in the scene"));
        }
    for (auto& ch : o.children) checkRefs(ch, index, path, inTemplate, instance);
}

// Syntax faults leave as LoadError too, so callers handle them like failed checks.
Json parseJson(const std::string& text, const std::string& file) {
    Json doc;
    JsonFault fault;
    if (!parseJsonDocument(text, doc, fault)) throw LoadError{fault.describe(file)};
    return doc;
}

// --- building -------------------------------------------------------------------

struct PendingRef {
    Component* component;
    const FieldInfo* field;
    // A copy of the written value: a string, a list of strings or null.
    Json value;
    GameObject* instance;  // the nearest object standing for a template, or null
    // Points into the description being built, which therefore has to outlive goLive.
    const std::string* templateRoot;
};

// Inside one object tree: its root by name (or `alias`), a name below it, or a path from it.
ObjectRef resolveInside(GameObject& root, std::string_view alias, std::string_view ref) {
    // The root's present name is tried before the alias. A path that starts with a root name but
    // leads nowhere is tried again below as a path of children, which covers a child sharing the
    // root's name.
    for (std::string_view rootName : {std::string_view(root.name()), alias}) {
        if (rootName.empty()) continue;
        if (ref == rootName) return root.ref();
        if (ref.size() > rootName.size() && ref.substr(0, rootName.size()) == rootName &&
            ref[rootName.size()] == '/')
            if (Transform* t = root.transform().find(ref.substr(rootName.size() + 1)))
                return t->gameObject().ref();
    }
    if (Transform* t = root.transform().find(ref)) return t->gameObject().ref();
    // An empty reference makes resolve() look further or, with nowhere left to look, is its answer
    // for a miss.
    return {};
}

// Widens the search step by step: the instance set for this reference, then the template root if a
// template is being built, or else the whole scene. Two placements of one template thus each bind
// to their own parts although the names are the same.
class TreeResolver : public RefResolver {
  public:
    TreeResolver(Scene& scene, GameObject* templateRoot) : scene_(scene), root_(templateRoot) {}
    // The reference being resolved was written inside this template instance.
    void setInstance(GameObject* instance, const std::string* templateRoot) {
        // Set anew for each reference; null clears the instance left by the one before.
        instance_ = instance;
        instanceTemplate_ = templateRoot ? std::string_view(*templateRoot) : std::string_view();
    }
    ObjectRef resolve(std::string_view ref) override {
        if (!ref.empty() && ref.front() == '/') ref.remove_prefix(1);
        if (instance_)
            if (ObjectRef r = resolveInside(*instance_, instanceTemplate_, ref)) return r;
        // Inside a template: its own root, a name below it, or a path from its root.
        if (root_) return resolveInside(*root_, {}, ref);
        // Reached only when a whole scene is being built, where references may cross between
        // top-level objects.
        GameObject* g = scene_.findAny(ref);
        return g ? g->ref() : ObjectRef();
    }

  private:
    Scene& scene_;
    GameObject* root_;
    GameObject* instance_ = nullptr;
    std::string_view instanceTemplate_;
};

// Creates an object, its components and then its children, so parents stand ahead of their
// children in `created`. Plain fields are set at once; reference fields go to `refs` for goLive.
GameObject* createTree(Scene& scene, const ObjectDesc& d, Transform* parent, std::vector<PendingRef>& refs,
                       std::vector<GameObject*>& created, GameObject* instance = nullptr,
                       const std::string* templateRoot = nullptr) {
    GameObject& g = scene.adoptNew(d.name);
    // Both parameters are this call's own copies, so a nested template changes them for its
    // subtree and not for its siblings.
    if (!d.templateRoot.empty()) {
        instance = &g;
        templateRoot = &d.templateRoot;
    }
    created.push_back(&g);
    // The local pose is written just below, so there is no world pose worth keeping.
    if (parent) g.transform().setParent(parent, false);
    g.setTag(d.tag);
    g.transform().setLocalPosition(d.position);
    g.transform().setLocalRotation(Quat::euler(d.rotation));
    g.transform().setLocalScale(d.scale);
    if (!d.active) g.setActive(false);
    for (auto& c : d.components) {
        Component& comp = g.attach(c.type->create(), c.type);
        void* self = c.type->cast(&comp);
        for (auto& [key, value] : c.fields.items()) {
            // A reference has to wait because its target may not exist yet: it can be a later
            // sibling or stand in another tree of the scene.
            const FieldInfo* f = c.type->field(key);
            if (f->isReference())
                refs.push_back({&comp, f, value, instance, templateRoot});
            else
                f->set(self, value, nullptr);  // checked while parsing
        }
    }
    for (auto& ch : d.children) createTree(scene, ch, &g.transform(), refs, created, instance, templateRoot);
    return &g;
}

// Finishes the created objects in three passes: references, attachAll, goLive. Each pass covers
// all of them before the next begins, so when the first object goes live, the references and the
// attach step are done for the others too, whatever their order in the file.
void goLive(Scene& scene, std::vector<PendingRef>& refs, std::vector<GameObject*>& created,
            GameObject* templateRoot) {
    TreeResolver resolver(scene, templateRoot);
    for (auto& r : refs) {
        resolver.setInstance(r.instance, r.templateRoot);
        std::string err = r.field->set(r.component->type().cast(r.component), r.value, &resolver);
        // The objects exist by now, so a reference that cannot be set is logged with its object
        // and field, and the build goes on.
        if (!err.empty())
            scene.engine().log(LogLevel::Warning, r.component->gameObject().path() + ": " +
                                                      r.component->type().name + "." + r.field->name + ": " +
                                                      err);
    }
    for (GameObject* g : created) g->attachAll();
    for (GameObject* g : created) g->goLive();
}

}  // namespace

// Fills `out` with the whole file, or returns false if it cannot be opened, measured or read in
// full. `out` may already have been resized when the read falls short.
bool readTextFile(const std::string& path, std::string& out) {
    // Binary mode keeps the measured size and the bytes read in step, where text mode could
    // translate line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Straight into a string of the file's size: a large file is held once.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || !in) return false;
    out.resize(static_cast<size_t>(size));
    in.read(out.data(), size);
    return in.gcount() == size;
}

// Parses and checks a scene held in memory. Its name stays empty here; parseScene fills it in.
std::unique_ptr<SceneDesc> SceneLoader::parseSceneText(TemplateCache& templates, const std::string& text,
                                                       const std::string& file, std::string& error) {
    try {
        Json doc = parseJson(text, file);
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            fail(file, "", "objects", "a scene is {\"objects\": [ ... ]}");
        for (auto& [key, _] : doc.items())
            if (!kSceneKeys.count(key)) fail(file, "", key, "unknown key");
        auto desc = std::make_unique<SceneDesc>();
        desc->file = file;
        if (doc.contains("settings")) {
            if (!doc["settings"].is_object()) fail(file, "", "settings", "expected an object");
            desc->settings = doc["settings"];
        }
        // One parser serves all the top-level objects, since its depth is back at 0 after each.
        Parser parser{templates, {}};
        for (auto& o : doc["objects"]) desc->objects.push_back(parser.parseObject(o, file, ""));
        DescIndex index;
        for (auto& o : desc->objects) index.add(o, nullptr);
        // Checked only once all the objects are indexed, because a reference may name one further
        // down the file.
        for (auto& o : desc->objects) checkRefs(o, index, "", false);
        return desc;
    } catch (const LoadError& e) {
        // The description was released on the way out, so the caller gets a message and no partial
        // scene.
        error = e.message;
        return nullptr;
    } catch (const Json::exception& e) {
        // A check this loader lacks: still one line naming the file.
        error = oneLine(file + ": " + textExcerpt(e.what(), 200));
        return nullptr;
    }
}

// A template document is a single object with no settings around it. Its references have to lead
// inside it, because it is checked apart from any scene it may be placed in.
std::unique_ptr<ObjectDesc> SceneLoader::parseTemplateText(TemplateCache& templates, const std::string& text,
                                                           const std::string& file, std::string& error) {
    try {
        Json doc = parseJson(text, file);
        Parser parser{templates, {}};
        auto desc = std::make_unique<ObjectDesc>(parser.parseObject(doc, file, ""));
        DescIndex index;
        index.add(*desc, nullptr);
        checkRefs(*desc, index, "", true);
        return desc;
    } catch (const LoadError& e) {
        error = e.message;
        return nullptr;
    } catch (const Json::exception& e) {
        // A check this loader lacks: still one line naming the file.
        error = oneLine(file + ": " + textExcerpt(e.what(), 200));
        return nullptr;
    }
}

std::unique_ptr<SceneDesc> SceneLoader::parseScene(TemplateCache& templates, const std::string& name,
                                                   std::string& error) {
    const assets::AssetSource& a = templates.engine().assets();
    const std::string asset = "scenes/" + name + ".json";
    // The name becomes part of an asset path, so a slash is refused and the file is looked for
    // directly under scenes/. A refused name gets the same message as a scene that does not exist.
    bool plain = !name.empty() && name.find('/') == std::string::npos && assets::isPlainAssetPath(name);
    if (!plain || !a.exists(asset)) {
        error = "no scene named \"" + name + "\"";
        return nullptr;
    }
    std::optional<std::string> text = a.read(asset, error);
    if (!text) return nullptr;
    auto desc = parseSceneText(templates, *text, a.describe(asset), error);
    if (desc) desc->name = name;
    return desc;
}

// Settings go in before the first object is created. goLive waits until the last tree exists, so
// references may cross from one tree to another; its null root makes them search the whole scene.
void SceneLoader::build(Scene& scene, const SceneDesc& desc) {
    scene.setSettings(desc.settings);
    std::vector<PendingRef> refs;
    std::vector<GameObject*> created;
    for (auto& o : desc.objects) createTree(scene, o, nullptr, refs, created);
    goLive(scene, refs, created, nullptr);
}

GameObject* SceneLoader::buildTree(Scene& scene, const ObjectDesc& desc, Transform* parent,
                                   const Placement* at) {
    std::vector<PendingRef> refs;
    std::vector<GameObject*> created;
    GameObject* root = createTree(scene, desc, parent, refs, created);
    // The setters convert from world space through the parent, so the link made in createTree has
    // to be there already. The given pose replaces the one written in the template, while the
    // scale stays.
    if (at) {
        root->transform().setPosition(at->position);
        root->transform().setRotation(at->rotation);
    }
    // Passing the root keeps references inside this tree, even when the scene holds other objects
    // of the same name.
    goLive(scene, refs, created, root);
    return root;
}

}  // namespace hh

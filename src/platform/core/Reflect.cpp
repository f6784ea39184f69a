/*
 * Looks up type descriptions by name or C++ class, and converts field values between JSON and C++.
 * The setValue and setRef functions share one contract: an empty string means success, other text
 * is the error message, and on an error the target keeps its old value. To hold to that, compound
 * values are built in a local and assigned once all their parts have passed. The toJson overloads
 * write shapes that the matching setValue accepts.
 */
#include "platform/core/Reflect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/json/JsonParse.h"

namespace hh {

// The phrases carry their own article because expected() places them in a sentence such as
// "expected a number, found ...". A new kind needs a case here, or its errors read "expected ?".
const char* fieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Int:
            return "an integer";
        case FieldKind::Float:
            return "a number";
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::String:
            return "a string";
        case FieldKind::Vec2:
            return "two numbers";
        case FieldKind::Vec3:
            return "three numbers";
        case FieldKind::Color:
            return "a colour (\"#rrggbb\", \"#rgb\" or [r, g, b(, a)])";
        case FieldKind::Object:
            return "an object name or path";
        case FieldKind::ObjectList:
            return "a list of object names or paths";
        case FieldKind::FloatList:
            return "a list of numbers";
        case FieldKind::StringList:
            return "a list of strings";
        case FieldKind::Resource:
            return "a resource path";
        case FieldKind::ResourceList:
            return "a list of resource paths";
        case FieldKind::Record:
            return "an object of named values";
    }
    return "?";
}

// A linear search where the first match wins. The pointer refers into `fields`, so it must not
// outlive this TypeInfo; op and classField work the same way.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}
const OpInfo* TypeInfo::op(std::string_view n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}
const ClassFieldInfo* TypeInfo::classField(std::string_view n) const {
    for (auto& f : classFields)
        if (f.name == n) return &f;
    return nullptr;
}

// Takes ownership of the type. A repeated name ends the program, since lookups by that name could
// no longer tell the two types apart.
void TypeRegistry::add(std::unique_ptr<TypeInfo> type) {
    if (byName_.count(type->name)) {
        std::fprintf(stderr, "hollowhouse: type \"%s\" registered twice\n", type->name.c_str());
        std::abort();
    }
    // The maps hold plain pointers, taken before the move below. Moving the unique_ptr leaves the
    // TypeInfo at its address, so they stay valid while types_ owns it.
    byName_.emplace(type->name, type.get());
    // A type without a cppType can be found by name only.
    if (type->cppType) byClass_.emplace(std::type_index(*type->cppType), type.get());
    types_.push_back(std::move(type));
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// Matches the exact class: a derived class that is not registered itself does not find its base.
const TypeInfo* TypeRegistry::find(const std::type_info& cppType) const {
    auto it = byClass_.find(std::type_index(cppType));
    return it == byClass_.end() ? nullptr : it->second;
}

// Types come in the order they were added. The pointers are borrowed from the registry.
std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

namespace detail {

static std::string expected(FieldKind k, const Json& v) {
    return std::string("expected ") + fieldKindName(k) + ", found " + jsonExcerpt(v);
}

std::string setValue(int& out, const Json& v) {
    if (v.is_number_integer()) {
        // Read as 64 bits first, so 3000000000 is seen as too large and refused instead of being
        // narrowed to some other int.
        auto x = v.get<int64_t>();
        if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
            return "integer out of range: " + jsonExcerpt(v);
        out = static_cast<int>(x);
        return {};
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // A whole number written with a fraction part is accepted: 3.0 becomes 3, while 3.5 falls
        // through to the error. The bound keeps the cast defined, and it also stops infinity,
        // which equals its own floor.
        if (std::floor(d) == d && std::abs(d) < 2147483647.0) {
            out = static_cast<int>(d);
            return {};
        }
    }
    return expected(FieldKind::Int, v);
}

// A double beyond the float range has no float to become (the conversion is
// undefined), so it is refused like any value that does not fit.
static bool asFloat(const Json& v, float& out) {
    const double d = v.get<double>();
    // 1e39 is refused here, while a value too small for a float, such as 1e-50, passes and becomes
    // 0.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

static std::string outOfRange(const Json& v) {
    return "number out of range for a float: " + jsonExcerpt(v);
}

std::string setValue(float& out, const Json& v) {
    if (!v.is_number()) return expected(FieldKind::Float, v);
    if (!asFloat(v, out)) return outOfRange(v);
    return {};
}

std::string setValue(bool& out, const Json& v) {
    if (v.is_boolean()) {
        out = v.get<bool>();
        return {};
    }
    return expected(FieldKind::Bool, v);
}

std::string setValue(std::string& out, const Json& v) {
    if (!v.is_string()) return expected(FieldKind::String, v);
    out = v.get<std::string>();
    return {};
}

// Requires exactly N numbers. `out` may be partly written when a later element fails, so callers
// pass a scratch array and copy it on success. A wrong type is reported with the whole array, a
// number out of range with just that element.
template <size_t N>
static std::string numbers(const Json& v, float (&out)[N], FieldKind k) {
    if (!v.is_array() || v.size() != N) return expected(k, v);
    for (size_t i = 0; i < N; ++i) {
        if (!v[i].is_number()) return expected(k, v);
        if (!asFloat(v[i], out[i])) return outOfRange(v[i]);
    }
    return {};
}

std::string setValue(Vec2& out, const Json& v) {
    float f[2];
    if (std::string err = numbers(v, f, FieldKind::Vec2); !err.empty()) return err;
    out = {f[0], f[1]};
    return {};
}

std::string setValue(Vec3& out, const Json& v) {
    float f[3];
    if (std::string err = numbers(v, f, FieldKind::Vec3); !err.empty()) return err;
    out = {f[0], f[1], f[2]};
    return {};
}

// Gives -1 for a character that is not a hex digit; the caller must check before combining digits.
static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Text components are bytes scaled to 0..1, while array components are taken as they stand,
// neither scaled nor clamped: [255, 0, 0] stores a red of 255. Alpha is 1 when the input leaves it
// out.
std::string setValue(Color& out, const Json& v) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if ((s.size() == 4 || s.size() == 5) && s[0] == '#') {
            // "#rgb" and "#rgba", each digit doubled as in CSS.
            std::string wide = "#";
            for (size_t i = 1; i < s.size(); ++i) wide += std::string(2, s[i]);
            s = wide;
        }
        // "#f80" arrives here as "#ff8800" and gives 1, 136/255 (about 0.53) and 0. The accepted
        // lengths leave an even number of digits after the #, so s[i + 1] stays inside the string.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
                if (hi < 0 || lo < 0) return expected(FieldKind::Color, v);
                c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            out = {c[0], c[1], c[2], c[3]};
            return {};
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return expected(FieldKind::Color, v);
            if (!asFloat(v[i], c[i])) return outOfRange(v[i]);
        }
        out = {c[0], c[1], c[2], c[3]};
        return {};
    }
    return expected(FieldKind::Color, v);
}

// One bad element refuses the whole list. An empty array is valid and empties the target.
std::string setValue(std::vector<float>& out, const Json& v) {
    if (!v.is_array()) return expected(FieldKind::FloatList, v);
    std::vector<float> r;
    for (auto& e : v) {
        if (!e.is_number()) return expected(FieldKind::FloatList, v);
        float f;
        if (!asFloat(e, f)) return outOfRange(e);
        r.push_back(f);
    }
    out = std::move(r);
    return {};
}

std::string setValue(std::vector<std::string>& out, const Json& v) {
    if (!v.is_array()) return expected(FieldKind::StringList, v);
    std::vector<std::string> r;
    for (auto& e : v) {
        if (!e.is_string()) return expected(FieldKind::StringList, v);
        r.push_back(e.get<std::string>());
    }
    out = std::move(r);
    return {};
}

std::string setRef(ObjectRef& out, const Json& v, RefResolver* refs) {
    // Null or an empty string clears the reference. This comes before the resolver check, so
    // clearing works even when `refs` is null.
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
        out.reset();
        return {};
    }
    if (!v.is_string()) return expected(FieldKind::Object, v);
    if (!refs) return "object references cannot be set here";
    ObjectRef r = refs->resolve(v.get<std::string>());
    // A name that does not resolve is an error, and the old reference stays in place.
    if (!r) return "no object named \"" + v.get<std::string>() + "\"";
    out = r;
    return {};
}

// Null and empty entries are kept as empty references, so positions in the result match those in
// the JSON. The first entry that fails ends the conversion.
std::string setRefs(std::vector<ObjectRef>& out, const Json& v, RefResolver* refs) {
    if (!v.is_array()) return expected(FieldKind::ObjectList, v);
    std::vector<ObjectRef> r;
    for (auto& e : v) {
        ObjectRef one;
        if (std::string err = setRef(one, e, refs); !err.empty()) return err;
        r.push_back(one);
    }
    out = std::move(r);
    return {};
}

Json toJson(int v) {
    return v;
}
Json toJson(float v) {
    return v;
}
Json toJson(bool v) {
    return v;
}
Json toJson(const std::string& v) {
    return v;
}
Json toJson(Vec2 v) {
    return Json::array({v.x, v.y});
}
Json toJson(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}
// Alpha is written even when it is 1, so a colour set from text comes back as four numbers, not as
// its hex form.
Json toJson(Color v) {
    return Json::array({v.r, v.g, v.b, v.a});
}
Json toJson(const std::vector<float>& v) {
    return Json(v);
}
Json toJson(const std::vector<std::string>& v) {
    return Json(v);
}

}  // namespace detail
}  // namespace hh

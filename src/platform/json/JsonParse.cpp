/*
 * Parses JSON text into a value through a SAX handler that limits nesting and records a fault
 * instead of throwing, and prints values as short excerpts for messages. parseJsonDocument owns a
 * byte counter that the parser advances and the handler reads by reference, which is how a fault
 * gets its offset. After a failure that offset is turned into a line and column by walking the
 * text. The excerpt functions all cut through cutAt, so a cut does not split a UTF-8 character.
 */
#include "platform/json/JsonParse.h"

#include <algorithm>

namespace hh {

using nlohmann::json;

namespace {

// nlohmann's DOM builder, told to stop where a document nests too deep and
// to keep its faults instead of throwing them.
class LimitedDomBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
    using Base = nlohmann::detail::json_sax_dom_parser<json>;

  public:
    // The false tells the base not to throw. The counter is held by reference: it must outlive the
    // builder and be the one the parse advances.
    LimitedDomBuilder(json& root, int maxDepth, const std::size_t& consumed)
        : Base(root, false), maxDepth_(maxDepth), consumed_(consumed) {}

    // The depth check comes first, so a container beyond the limit is never created; returning
    // false stops the parser.
    bool start_object(std::size_t n) { return deeper() && Base::start_object(n); }
    bool start_array(std::size_t n) { return deeper() && Base::start_array(n); }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }

    // The base has no virtual functions. This version is the one called because sax_parse is a
    // template on the handler's type.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        // The position counts bytes read, so position 5 means the byte at offset 4.
        offset = position > 0 ? position - 1 : 0;
        // Id 406 is the library's number overflow, as for 1e999; the number's own text says more
        // than the library's message.
        reason = ex.id == 406 ? "number out of range: " + textExcerpt(token, 24) : libraryReason(ex.what());
        return false;
    }

    std::size_t offset = 0;
    std::string reason;

  private:
    bool deeper() {
        // With a limit of 256 the 256th open bracket passes and the 257th fails.
        if (++depth_ <= maxDepth_) return true;
        // The bracket has just been read when this runs, so the byte before the count is the
        // bracket itself.
        offset = consumed_ > 0 ? consumed_ - 1 : 0;
        reason = "nested more than " + std::to_string(maxDepth_) + " levels deep";
        return false;
    }
    // The library's own message without its location (ours is better) and
    // without the excerpt it ends with, which may be long or not UTF-8.
    static std::string libraryReason(std::string_view what) {
        if (auto at = what.find("column "); at != std::string_view::npos) {
            if (auto colon = what.find(": ", at); colon != std::string_view::npos)
                what.remove_prefix(colon + 2);
        } else if (what.rfind("[json.exception", 0) == 0) {
            if (auto space = what.find("] "); space != std::string_view::npos) what.remove_prefix(space + 2);
        }
        if (auto last = what.find("; last read"); last != std::string_view::npos) what = what.substr(0, last);
        return textExcerpt(what, 120);
    }

    int maxDepth_;
    int depth_ = 0;
    const std::size_t& consumed_;
};

// The first `maxBytes` of `s`, not splitting a UTF-8 sequence.
std::size_t cutAt(std::string_view s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) return s.size();
    // s[n] is the first byte left out. While it is a continuation byte the cut would fall inside a
    // character, so it moves back: "aé" cut at 2 keeps only "a".
    std::size_t n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return n;
}

void appendString(std::string& out, std::string_view s, std::size_t room) {
    const std::size_t n = cutAt(s, room);
    // dump adds the quotes and escapes, and the replace handler keeps invalid UTF-8 from throwing.
    out += json(std::string(s.substr(0, n))).dump(-1, ' ', false, json::error_handler_t::replace);
    // Goes in before the closing quote, giving "abc...".
    if (n < s.size()) out.insert(out.size() - 1, "...");
}

// Appends `v` until `out` holds more than `budget` bytes.
void appendExcerpt(std::string& out, const json& v, std::size_t budget, int depth) {
    if (out.size() > budget) return;
    const bool isObject = v.is_object();
    if (isObject || v.is_array()) {
        if (v.empty()) {
            out += isObject ? "{}" : "[]";
            return;
        }
        out += isObject ? '{' : '[';
        // Bounds the recursion: a non-empty container 16 levels down prints as [...] or {...}.
        if (depth >= 16) {
            out += "...";
        } else {
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (out.size() > budget) break;
                if (!first) out += ", ";
                first = false;
                if (isObject) {
                    // The extra byte makes a cut string overrun the budget, which ends the loop.
                    // The min keeps the unsigned subtraction from wrapping once out is already
                    // over.
                    appendString(out, it.key(), budget - std::min(budget, out.size()) + 1);
                    out += ": ";
                }
                appendExcerpt(out, it.value(), budget, depth + 1);
            }
        }
        out += isObject ? '}' : ']';
        return;
    }
    if (v.is_string()) {
        appendString(out, v.get_ref<const std::string&>(), budget - std::min(budget, out.size()) + 1);
        return;
    }
    out += v.dump();
}

}  // namespace

std::string JsonFault::describe(std::string_view file) const {
    return oneLine(std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                   reason);
}

bool parseJsonDocument(std::string_view text, json& out, JsonFault& fault, int maxDepth) {
    out = json();
    std::size_t consumed = 0;
    LimitedDomBuilder builder(out, maxDepth, consumed);
    bool ok = false;
    try {
        ok = saxParseCounting(text, builder, consumed) && !builder.is_errored();
    } catch (const json::exception& e) {
        // The builder keeps its faults; this is for anything the library
        // still throws on its way.
        builder.offset = consumed > 0 ? consumed - 1 : 0;
        builder.reason = textExcerpt(e.what(), 120);
    }
    if (ok) return true;
    // Drops the partly built tree, so a failed parse leaves null in out.
    out = json();
    fault.offset = std::min(builder.offset, text.size());
    fault.line = 1;
    fault.column = 1;
    for (std::size_t i = 0; i < fault.offset; ++i) {
        if (text[i] == '\n') {
            ++fault.line;
            fault.column = 1;
        } else {
            ++fault.column;
        }
    }
    fault.reason = builder.reason.empty() ? "not a JSON document" : builder.reason;
    return false;
}

std::string oneLine(std::string text) {
    // Bytes from 0x80 up are left alone, so UTF-8 text survives.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return text;
}

std::string textExcerpt(std::string_view text, std::size_t maxBytes) {
    const std::size_t n = cutAt(text, maxBytes);
    std::string out(text.substr(0, n));
    // The dots come on top of maxBytes, so the result can be three bytes longer.
    if (n < text.size()) out += "...";
    return out;
}

std::string jsonExcerpt(const json& value, std::size_t maxBytes) {
    std::string out;
    appendExcerpt(out, value, maxBytes, 0);
    // appendExcerpt stops only after passing the budget, so a longer text here means it still
    // needs cutting.
    if (out.size() <= maxBytes) return out;
    return textExcerpt(out, maxBytes);
}

}  // namespace hh

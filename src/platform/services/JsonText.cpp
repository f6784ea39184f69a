#include "platform/services/JsonText.h"

#include <cctype>
#include <cstdio>
#include <unordered_set>

#include "platform/services/Utf8.h"

namespace hh {

std::string TextFault::describe(std::string_view source) const {
    // Names and values quoted in the reason come from the file.
    return oneLine(std::string(source) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                   reason);
}

TextFault faultAt(std::string_view text, std::size_t offset, std::string reason) {
    TextFault f;
    lineAndColumn(text, offset, f.line, f.column);
    f.reason = std::move(reason);
    return f;
}

TextFault jsonParseFault(std::string_view text, std::size_t offset, std::string_view what) {
    std::string_view reason = what;
    if (auto at = reason.find("column "); at != std::string_view::npos) {
        if (auto colon = reason.find(": ", at); colon != std::string_view::npos)
            reason.remove_prefix(colon + 2);
    } else if (reason.rfind("[json.exception", 0) == 0) {
        // Faults found past the syntax (a number beyond a double) carry no
        // position, only the library's tag.
        if (auto tag = reason.find("] "); tag != std::string_view::npos) reason.remove_prefix(tag + 2);
    }
    if (auto last = reason.find("; last read"); last != std::string_view::npos)
        reason = reason.substr(0, last);
    // The library quotes the token, which may be any length.
    return faultAt(text, offset, textExcerpt(reason, 120));
}

namespace {

// Accepts exactly a flat object and keeps each number's own text, so that a
// float reads back as it was written rather than through a double.
class FlatReader : public FaultingSax {
  public:
    FlatReader(std::vector<FlatEntry>& out, const std::size_t& consumed) : FaultingSax(consumed), out_(out) {}

    bool null() override { return wrongType("null"); }
    bool boolean(bool v) override { return value(FlatType::Bool, v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return value(FlatType::Int, std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return value(FlatType::Int, std::to_string(v)); }
    bool number_float(number_float_t, const string_t& text) override {
        // The library hands over its token with the decimal point already
        // swapped for the C locale's (ready for strtod); undo that, so a
        // German phone reads "0.45" and not "0,45".
        std::string plain = text;
        for (char& c : plain) {
            if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '+' && c != 'e' && c != 'E')
                c = '.';
        }
        return value(FlatType::Float, std::move(plain));
    }
    bool string(string_t& v) override { return value(FlatType::String, std::move(v)); }
    bool binary(binary_t&) override { return wrongType("binary data"); }
    bool start_array(std::size_t) override { return wrongType("an array"); }
    bool end_array() override { return true; }
    bool start_object(std::size_t) override { return depth_++ == 0 ? true : wrongType("an object"); }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool key(string_t& k) override {
        // A set, not a walk over the keys so far: a document of many keys
        // reads in linear time.
        if (!seen_.insert(k).second) return fail("\"" + textExcerpt(k, 60) + "\" given twice");
        key_ = std::move(k);
        keyOffset_ = here();
        return true;
    }

  private:
    bool value(FlatType type, std::string text) {
        if (depth_ == 0) return fail("expected an object");
        out_.push_back({std::move(key_), type, std::move(text), keyOffset_});
        return true;
    }
    bool wrongType(const char* found) {
        if (depth_ == 0) return fail(std::string("expected an object, not ") + found);
        return fail("\"" + textExcerpt(key_, 60) + "\" holds " + found +
                    ", where a string, number or boolean belongs");
    }

    std::vector<FlatEntry>& out_;
    std::unordered_set<std::string> seen_;
    int depth_ = 0;
    std::string key_;
    std::size_t keyOffset_ = 0;
};

}  // namespace

bool parseFlatJsonObject(std::string_view text, std::vector<FlatEntry>& entries, TextFault& fault) {
    Utf8Error badUtf8;
    if (!checkUtf8(text, &badUtf8)) {
        fault = faultAt(text, badUtf8.offset, badUtf8.reason);
        return false;
    }
    std::size_t consumed = 0;
    FlatReader reader(entries, consumed);
    if (saxParseCounting(text, reader, consumed)) return true;
    fault = reader.located(text);
    return false;
}

void appendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04X",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace hh

// Reading JSON documents that come from files: scenes, templates, sound
// recipes. A file may hold anything (a hand edit, a damaged disk, a hostile
// download), so parsing never throws and never recurses: nesting is limited
// while the text is read, numbers beyond a double are refused there, and what
// a message quotes of a value is cut short.
#pragma once

#include <cstddef>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace hh {

/// How deep arrays and objects may nest in a document. Real files nest
/// about 15 levels (a scene's object tree counts two per level of children);
/// the limit bounds the stack that copying or printing a value takes.
inline constexpr int kMaxJsonDepth = 256;

/// Where and why a document could not be read. `line` and `column` count
/// from 1, the column in bytes.
struct JsonFault {
    std::size_t offset = 0;
    std::size_t line = 1;
    std::size_t column = 1;
    std::string reason;

    /// "FILE:LINE:COLUMN: reason".
    std::string describe(std::string_view file) const;
};

/// Parses `text` as one JSON document into `out`. Returns false with `fault`
/// set for a syntax error, invalid UTF-8 in a string, a number beyond the
/// range of a double, or arrays and objects nested deeper than `maxDepth`.
/// Never throws (except std::bad_alloc).
bool parseJsonDocument(std::string_view text, nlohmann::json& out, JsonFault& fault,
                       int maxDepth = kMaxJsonDepth);

/// The JSON text of `value` for a message, at most about `maxBytes` long: a
/// longer text is cut (at a character boundary) and ends in "...". Reads no
/// more of the value than it prints.
std::string jsonExcerpt(const nlohmann::json& value, std::size_t maxBytes = 48);

/// `text` cut to at most `maxBytes` at a UTF-8 character boundary, with
/// "..." added when it was cut.
std::string textExcerpt(std::string_view text, std::size_t maxBytes = 48);

/// `text` with every control character (a line break among them) turned
/// into a space: a message quoting a name or a value from a file stays on
/// its one line.
std::string oneLine(std::string text);

/// Runs nlohmann's SAX parser over `text` while keeping `consumed` equal to
/// the number of bytes the parser has read, so that a handler can locate the
/// token it is being told about (SAX callbacks carry no position).
template <class Handler>
bool saxParseCounting(std::string_view text, Handler& handler, std::size_t& consumed);

// ---------------------------------------------------------------------------

namespace detail {

class CountingIterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* base, const char* at, std::size_t* consumed)
        : base_(base), at_(at), consumed_(consumed) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        ++at_;
        *consumed_ = static_cast<std::size_t>(at_ - base_);
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const CountingIterator& o) const { return at_ == o.at_; }
    bool operator!=(const CountingIterator& o) const { return at_ != o.at_; }

  private:
    const char* base_;
    const char* at_;
    std::size_t* consumed_;
};

}  // namespace detail

template <class Handler>
bool saxParseCounting(std::string_view text, Handler& handler, std::size_t& consumed) {
    consumed = 0;
    detail::CountingIterator first(text.data(), text.data(), &consumed);
    detail::CountingIterator last(text.data(), text.data() + text.size(), &consumed);
    return nlohmann::json::sax_parse(first, last, &handler, nlohmann::detail::input_format_t::json, true);
}

}  // namespace hh

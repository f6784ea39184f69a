/*
 * Reads a translation table, a JSON object with one "language" string and one "messages" object of
 * strings, and reports the first fault with its place in the text. loadStringTable() reads the
 * file and passes its bytes to parseStringTable(), which checks the UTF-8 and runs the JSON parser
 * over TableReader. The reader fills the table as the events arrive and tracks its position in
 * where_, which also serves to word the faults. A table is returned only if both checks succeed.
 */
#include "platform/services/StringTable.h"

#include <fstream>
#include <iterator>

#include "platform/services/JsonText.h"
#include "platform/services/Utf8.h"

namespace hh {

// The pointer refers to the text inside this table, so it must not be used after the table is
// gone.
const std::string* StringTable::find(std::string_view key) const {
    auto it = messages.find(key);
    return it == messages.end() ? nullptr : &it->second;
}

namespace {

// Walks the document once and keeps track of where it is, so that any fault,
// the parser's own included, can be reported with the message it is in.
class TableReader : public FaultingSax {
  public:
    TableReader(StringTable& table, const std::size_t& consumed) : FaultingSax(consumed), table_(table) {}

    // The message whose text is being read, or "" outside one.
    const std::string& currentMessage() const {
        // A static empty string, because the function returns a reference and needs something that
        // outlives the call.
        static const std::string none;
        return where_ == Where::MessageValue ? key_ : none;
    }
    bool readingMessageKey() const { return where_ == Where::MessageKey; }

    bool null() override { return wrongType("null"); }
    bool boolean(bool) override { return wrongType("a boolean"); }
    bool number_integer(number_integer_t) override { return wrongType("a number"); }
    bool number_unsigned(number_unsigned_t) override { return wrongType("a number"); }
    bool number_float(number_float_t, const string_t&) override { return wrongType("a number"); }
    bool binary(binary_t&) override { return wrongType("binary data"); }
    bool start_array(std::size_t) override { return wrongType("an array"); }
    // start_array() has already stopped the parse by returning false, so no accepted document gets
    // here.
    bool end_array() override { return true; }

    bool string(string_t& value) override {
        if (where_ == Where::LanguageValue) {
            table_.language = std::move(value);
            where_ = Where::TopKey;
            return true;
        }
        if (where_ == Where::MessageValue) {
            // emplace() would keep an older text for the same key, but key() has already refused
            // duplicates, so this always inserts.
            table_.messages.emplace(key_, std::move(value));
            where_ = Where::MessageKey;
            return true;
        }
        return wrongType("a string");
    }

    bool start_object(std::size_t) override {
        if (where_ == Where::Start) {
            where_ = Where::TopKey;
            return true;
        }
        if (where_ == Where::MessagesValue) {
            where_ = Where::MessageKey;
            return true;
        }
        return wrongType("an object");
    }

    bool end_object() override {
        // The same event closes both objects. In state MessageKey it ends "messages" and returns
        // to the top level; otherwise it ends the table itself, the first moment at which a
        // missing member can be known.
        if (where_ == Where::MessageKey) {
            where_ = Where::TopKey;
            return true;
        }
        if (!seenLanguage_) return fail("missing \"language\"");
        if (!seenMessages_) return fail("missing \"messages\"");
        return true;
    }

    bool key(string_t& k) override {
        if (where_ == Where::TopKey) {
            // Any name other than "language" picks seenMessages_ here, which does no harm because
            // unknown names are refused before `seen` is used.
            bool& seen = k == "language" ? seenLanguage_ : seenMessages_;
            if (k != "language" && k != "messages")
                return fail("unknown member \"" + textExcerpt(k, 60) +
                            "\" (a table holds \"language\" and \"messages\")");
            if (seen) return fail("\"" + k + "\" given twice");
            seen = true;
            where_ = k == "language" ? Where::LanguageValue : Where::MessagesValue;
            return true;
        }
        // Kept for string(), which receives only the value, and for naming the message in a fault.
        key_ = k;
        if (table_.messages.count(k)) return fail("message \"" + textExcerpt(k, 60) + "\" given twice");
        where_ = Where::MessageValue;
        return true;
    }

  private:
    // The usual path is Start, TopKey, LanguageValue, TopKey, MessagesValue, then MessageKey and
    // MessageValue in turn until "messages" closes and TopKey returns. The two members may come in
    // either order.
    enum class Where { Start, TopKey, LanguageValue, MessagesValue, MessageKey, MessageValue };

    bool wrongType(const char* found) {
        switch (where_) {
            case Where::Start:
                return fail(std::string("a table is an object, not ") + found);
            case Where::LanguageValue:
                return fail(std::string("\"language\" must be a string, not ") + found);
            case Where::MessagesValue:
                return fail(std::string("\"messages\" must be an object, not ") + found);
            case Where::MessageValue:
                return fail("message \"" + textExcerpt(key_, 60) + "\" must be a string, not " +
                            std::string(found));
            default:
                return fail(std::string("unexpected ") + found);
        }
    }

    StringTable& table_;
    Where where_ = Where::Start;
    std::string key_;
    bool seenLanguage_ = false;
    bool seenMessages_ = false;
};

}  // namespace

std::optional<StringTable> parseStringTable(std::string_view text, std::string_view sourceName,
                                            std::string* error) {
    // A leading UTF-8 byte order mark is dropped before parsing, so offsets in faults count from
    // the byte after it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    Utf8Error badUtf8;
    const bool utf8Ok = checkUtf8(text, &badUtf8);

    StringTable table;
    std::size_t consumed = 0;
    // The reader holds a reference to `consumed`, the same counter that is given to the parser
    // call, so the counter must be declared first and outlive the reader.
    TableReader reader(table, consumed);
    const bool parsed = saxParseCounting(text, reader, consumed);
    if (parsed && utf8Ok) return table;

    TextFault fault;
    if (!utf8Ok) {
        // The parser stops at the bad byte when it is inside a string, and
        // earlier on a syntax error before it; its state then says whether the
        // byte sits in a message. A syntax error comes first when it comes
        // first in the file.
        if (!parsed && (reader.failed || reader.parserFault) && reader.faultOffset < badUtf8.offset) {
            fault = reader.located(text);
        } else {
            fault = faultAt(text, badUtf8.offset, badUtf8.reason);
            if (!reader.currentMessage().empty())
                fault.reason += " in message \"" + textExcerpt(reader.currentMessage(), 60) + "\"";
            else if (reader.readingMessageKey())
                fault.reason += " in a message key";
        }
    } else if (reader.parserFault) {
        fault = jsonParseFault(text, reader.faultOffset, reader.fault);
        if (!reader.currentMessage().empty())
            fault.reason += " in message \"" + textExcerpt(reader.currentMessage(), 60) + "\"";
    } else {
        // The reader itself refused the content. Its text already names the message where that
        // matters, so nothing is added.
        fault = faultAt(text, reader.faultOffset, reader.fault);
    }
    if (error) *error = fault.describe(sourceName);
    return std::nullopt;
}

std::optional<StringTable> loadStringTable(const std::filesystem::path& file, std::string* error) {
    // Binary mode keeps line ends as they are in the file, so offsets match its bytes.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot be opened";
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error) *error = file.string() + ": read failed";
        return std::nullopt;
    }
    return parseStringTable(text, file.string(), error);
}

}  // namespace hh

/*
 * Turns recordings into text and back. For writing, quotedText, stepText, eventLine and hashLine
 * each build a piece or a whole line, without touching a file. For reading, parseRecording walks
 * the text line by line, first the header and after "body" the items: split cuts a line into
 * words, Line checks their number and type, and parseBodyLine, which tries parseEvent first, makes
 * the Item. A problem is thrown as a Fault with its column and caught in parseRecording, which
 * adds the path and line number. The two directions share no table but the key and state part
 * names, so a change to a line's form must be made in both.
 */
#include "app/replay/Recording.h"

#include <array>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace hh::replay {

namespace {

// Indexed by the value of input::Key, both when writing and when reading, so the order must be
// that of the enum. Changing a spelling makes recordings that use the old one unreadable.
constexpr std::array<std::string_view, input::kKeyCount> kKeyNames = {
    "W", "A", "S", "D", "Up", "Down", "Left", "Right", "F3", "F11", "Escape", "Back"};

// to_chars without a precision gives the shortest text that reads back as the very same float,
// whatever the locale, so a replay gets the recorded bits. 1/60 becomes 0.016666668; rounding to
// fewer digits would make the replay drift.
std::string number(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

// The order touch, finger, x, y is what parseEvent expects: finger(1) takes the first two words
// and vec(3) the next two.
std::string fingerWords(const input::FingerId& id, Vec2 at) {
    return std::to_string(id.touch) + ' ' + std::to_string(id.finger) + ' ' + number(at.x) + ' ' +
           number(at.y);
}

// A fault found while reading a line: what, and the byte of the line (0
// for the line as a whole).
struct Fault {
    // The column counts from 1, which leaves 0 free to mean that no column is printed.
    std::string what;
    std::size_t column = 0;
};

// The words of one line, each with the byte it starts at.
struct Word {
    // The flag outlives the quotes, so that a bare none and the string "none" can be told apart.
    std::string text;
    bool quoted = false;
    std::size_t column = 1;
};

// Cuts a line at spaces and undoes the escapes of quotedText. Example: pack "a b" gives the bare
// word pack at column 1 and the quoted word a b at column 6. An empty string in quotes still gives
// a word, with empty text. A quote opens a string just at the start of a word; inside a bare word
// it is an ordinary character.
std::vector<Word> split(std::string_view line) {
    std::vector<Word> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        Word w;
        w.column = i + 1;
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ') w.text += line[i++];
            out.push_back(std::move(w));
            continue;
        }
        w.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                w.text += c;
                continue;
            }
            // The backslash was the last byte, at index i - 1, so i is its column counted from 1.
            if (i >= line.size()) throw Fault{"a backslash ends the line", i};
            char e = line[i++];
            switch (e) {
                case '\\':
                    w.text += '\\';
                    break;
                case '"':
                    w.text += '"';
                    break;
                case 'n':
                    w.text += '\n';
                    break;
                case 'r':
                    w.text += '\r';
                    break;
                case 't':
                    w.text += '\t';
                    break;
                case 'x': {
                    unsigned v = 0;
                    // The length is checked before the end pointer is formed, as fewer than two
                    // bytes may be left.
                    auto r = i + 2 <= line.size()
                                 ? std::from_chars(line.data() + i, line.data() + i + 2, v, 16)
                                 : std::from_chars_result{nullptr, std::errc::invalid_argument};
                    // from_chars stops without an error at the first byte that is no hex digit, so
                    // \x4g would pass as 4 if the end were not compared too. The backslash is two
                    // bytes back, which makes its column i - 1.
                    if (r.ec != std::errc() || r.ptr != line.data() + i + 2)
                        throw Fault{"\\x needs two hex digits", i - 1};
                    w.text += static_cast<char>(v);
                    i += 2;
                    break;
                }
                default:
                    throw Fault{std::string("unknown escape \\") + e, i - 1};
            }
        }
        if (!closed) throw Fault{"a string is not closed", w.column};
        out.push_back(std::move(w));
    }
    return out;
}

class Line {
  public:
    // Needs at least one word, as name() reads the first unchecked. parseRecording sees to it by
    // refusing lines that are empty or begin with a space.
    Line(std::vector<Word> words) : words_(std::move(words)) {}
    std::size_t size() const { return words_.size(); }
    const std::string& name() const { return words_[0].text; }
    // The limits leave out the name: "key W repeat" has size 3 and counts as 2. Call this before
    // using word, num or the others with an index, since they do not check it.
    void count(std::size_t min, std::size_t max, std::string_view usage) const {
        if (size() - 1 < min || size() - 1 > max) throw Fault{name() + ": expected " + std::string(usage)};
    }
    const Word& word(std::size_t i) const { return words_[i]; }
    // The whole word must be the number: 12x, a leading plus, 1.5 for an integer type and values
    // out of range are refused, as is a number in quotes. For floats from_chars also takes inf and
    // nan, so a caller that needs a range has to check it.
    template <class T>
    T num(std::size_t i) const {
        const Word& w = words_[i];
        T v{};
        const char* b = w.text.data();
        const char* e = b + w.text.size();
        auto r = std::from_chars(b, e, v);
        if (w.quoted || w.text.empty() || r.ec != std::errc() || r.ptr != e)
            throw Fault{"not a number: " + w.text, w.column};
        return v;
    }
    // Quotes are required even where the text has no spaces, as the writer puts them there.
    std::string text(std::size_t i) const {
        if (!words_[i].quoted) throw Fault{"expected a string in double quotes", words_[i].column};
        return words_[i].text;
    }
    Vec2 vec(std::size_t i) const { return {num<float>(i), num<float>(i + 1)}; }
    input::Key key(std::size_t i) const {
        for (std::size_t k = 0; k < kKeyNames.size(); ++k)
            if (kKeyNames[k] == words_[i].text) return static_cast<input::Key>(k);
        throw Fault{"unknown key " + words_[i].text, words_[i].column};
    }
    input::FingerId finger(std::size_t i) const { return {num<std::int64_t>(i), num<std::int64_t>(i + 1)}; }

  private:
    std::vector<Word> words_;
};

// Returns nothing when the name is not an event's, which lets parseBodyLine try its own lines. A
// known name with wrong arguments throws instead, so the message is about the arguments and not
// about an unknown line.
std::optional<input::InputEvent> parseEvent(const Line& l) {
    using namespace input;
    const std::string& n = l.name();
    if (n == "down" || n == "up") {
        l.count(4, 4, "TOUCH FINGER X Y");
        if (n == "down") return FingerDown{l.finger(1), l.vec(3)};
        return FingerUp{l.finger(1), l.vec(3)};
    }
    if (n == "move") {
        l.count(6, 6, "TOUCH FINGER X Y DX DY");
        return FingerMove{l.finger(1), l.vec(3), l.vec(5)};
    }
    if (n == "key") {
        l.count(1, 2, "NAME [repeat]");
        // The third word can only be repeat; after this check its presence alone sets the flag
        // below.
        if (l.size() == 3 && l.word(2).text != "repeat") throw Fault{"expected repeat", l.word(2).column};
        return KeyDown{l.key(1), l.size() == 3};
    }
    if (n == "keyup") {
        l.count(1, 1, "NAME");
        return KeyUp{l.key(1)};
    }
    if (n == "drag") {
        l.count(2, 2, "DX DY");
        return LookDrag{l.vec(1)};
    }
    if (n == "resize") {
        l.count(2, 2, "WIDTH HEIGHT");
        return Resized{l.num<int>(1), l.num<int>(2)};
    }
    if (n == "safe-area") {
        l.count(4, 4, "LEFT TOP RIGHT BOTTOM");
        return SafeArea{l.num<int>(1), l.num<int>(2), l.num<int>(3), l.num<int>(4)};
    }
    struct Bare {
        std::string_view name;
        InputEvent event;
    };
    // Events that carry no data need just their name. The names must match what eventLine writes.
    static const Bare kBare[] = {{"quit", Quit{}},
                                 {"focus-lost", FocusLost{}},
                                 {"focus-gained", FocusGained{}},
                                 {"background", WillEnterBackground{}},
                                 {"foreground", DidEnterForeground{}},
                                 {"terminating", Terminating{}},
                                 {"low-memory", LowMemory{}}};
    for (const Bare& b : kBare)
        if (b.name == n) {
            l.count(0, 0, "nothing more");
            return b.event;
        }
    return std::nullopt;
}

// Needs the raw line besides its words, because a command is kept as it was written.
Item parseBodyLine(const Line& l, std::string_view raw) {
    Item it;
    const std::string& n = l.name();
    if (auto e = parseEvent(l)) {
        it.kind = Item::Kind::Event;
        it.event = *e;
    } else if (n == "f") {
        l.count(1, 2, "FRAMES [STEP]");
        it.kind = Item::Kind::Frames;
        it.count = l.num<std::uint64_t>(1);
        // The recorder never writes an empty run, so a zero means a damaged or badly edited line.
        if (it.count == 0) throw Fault{"no frames", l.word(1).column};
        if (l.size() == 3) {
            it.step = l.num<float>(2);
            // Written as a negated condition so that nan, for which both comparisons are false, is
            // refused as well. An explicit 0 is refused too, which lets parseRecording take a step
            // of 0 as one left out.
            if (!(it.step > 0 && it.step <= 1))
                throw Fault{"a step is above 0 and at most 1 s", l.word(2).column};
        }
    } else if (n == "screen") {
        l.count(2, 2, "WIDTH HEIGHT");
        it.kind = Item::Kind::Screen;
        int w = l.num<int>(1), h = l.num<int>(2);
        // Checked as integers, before the conversion to float.
        if (w < 1 || h < 1 || w > 16384 || h > 16384) throw Fault{"not a screen size", l.word(1).column};
        it.vector = {static_cast<float>(w), static_cast<float>(h)};
    } else if (n == "sync") {
        l.count(0, 0, "nothing more");
        it.kind = Item::Kind::Sync;
    } else if (n == "stick") {
        l.count(2, 2, "X Y");
        it.kind = Item::Kind::Stick;
        it.vector = l.vec(1);
    } else if (n == "do") {
        if (l.size() < 2) throw Fault{"do: expected a scenario command"};
        it.kind = Item::Kind::Command;
        // Skips "do " and keeps the rest untouched: do tap "A b" gives tap "A b", with its quotes,
        // where joining the split words would lose them.
        it.command = std::string(raw.substr(3));
    } else if (n == "hash") {
        // The second and all the parts must be there, in the order of kStatePartNames; a change to
        // that list makes older hash lines unreadable.
        l.count(1 + kStatePartCount, 1 + kStatePartCount, "SECOND and each part");
        it.kind = Item::Kind::Hash;
        it.second = l.num<std::int64_t>(1);
        for (std::size_t p = 0; p < kStatePartCount; ++p) {
            const Word& w = l.word(2 + p);
            std::string want = std::string(kStatePartNames[p]) + "=";
            std::uint32_t v = 0;
            const char* b = w.text.data() + want.size();
            const char* e = w.text.data() + w.text.size();
            // The name and the length are tested before any digit is read. Eight hex digits always
            // fit 32 bits, so comparing the end is enough to find a bad one: 0000002a gives 42,
            // while 0000002g stops early.
            if (w.text.compare(0, want.size(), want) != 0 || e - b != 8 ||
                std::from_chars(b, e, v, 16).ptr != e)
                throw Fault{"expected " + want + " and 8 hex digits", w.column};
            it.hash.parts[p] = v;
        }
    } else if (n == "end") {
        l.count(1, 1, "FRAMES");
        it.kind = Item::Kind::End;
        it.count = l.num<std::uint64_t>(1);
    } else {
        throw Fault{"unknown line \"" + n + "\"", 1};
    }
    return it;
}

}  // namespace

// Makes one line of any bytes, to be read back by split. A quote, a backslash and control
// characters are escaped, so neither a line end nor a NUL in a document can break the line
// structure.
std::string quotedText(std::string_view bytes) {
    std::string out = "\"";
    for (char c : bytes) {
        // char may be signed: without the cast, bytes from 0x80 up could be negative, count as
        // below 0x20 and be escaped wrongly. This way UTF-8 text passes through as it is.
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            (out += '\\') += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            char buf[8];
            // Two digits even for small values, since split reads exactly two: byte 1 becomes
            // \x01.
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string stepText(float step) {
    return number(step);
}

// The visitor has no catch-all, so a new event type does not compile until it has a line here. The
// compiler does not ask for its counterpart in parseEvent; without that, the line would be written
// but refused on reading.
std::string eventLine(const input::InputEvent& event) {
    using namespace input;
    struct Visitor {
        std::string operator()(const FingerDown& e) { return "down " + fingerWords(e.id, e.position); }
        std::string operator()(const FingerMove& e) {
            return "move " + fingerWords(e.id, e.position) + ' ' + number(e.delta.x) + ' ' +
                   number(e.delta.y);
        }
        std::string operator()(const FingerUp& e) { return "up " + fingerWords(e.id, e.position); }
        std::string operator()(const KeyDown& e) {
            // The key's value is used as an index unchecked, so it must be below kKeyCount.
            return "key " + std::string(kKeyNames[static_cast<std::size_t>(e.key)]) +
                   (e.repeat ? " repeat" : "");
        }
        std::string operator()(const KeyUp& e) {
            return "keyup " + std::string(kKeyNames[static_cast<std::size_t>(e.key)]);
        }
        std::string operator()(const LookDrag& e) {
            return "drag " + number(e.delta.x) + ' ' + number(e.delta.y);
        }
        std::string operator()(const Quit&) { return "quit"; }
        std::string operator()(const FocusLost&) { return "focus-lost"; }
        std::string operator()(const FocusGained&) { return "focus-gained"; }
        std::string operator()(const Resized& e) {
            return "resize " + std::to_string(e.width) + ' ' + std::to_string(e.height);
        }
        std::string operator()(const SafeArea& e) {
            return "safe-area " + std::to_string(e.left) + ' ' + std::to_string(e.top) + ' ' +
                   std::to_string(e.right) + ' ' + std::to_string(e.bottom);
        }
        std::string operator()(const WillEnterBackground&) { return "background"; }
        std::string operator()(const DidEnterForeground&) { return "foreground"; }
        std::string operator()(const Terminating&) { return "terminating"; }
        std::string operator()(const LowMemory&) { return "low-memory"; }
    };
    return std::visit(Visitor{}, event);
}

std::string hashLine(std::int64_t second, const StateHash& hash) {
    std::string out = "hash " + std::to_string(second);
    for (std::size_t p = 0; p < kStatePartCount; ++p) {
        char buf[16];
        // Padded with zeros to 8 digits, the width parseBodyLine insists on: 42 becomes =0000002a.
        std::snprintf(buf, sizeof buf, "=%08" PRIx32, hash.parts[p]);
        (out += ' ') += std::string(kStatePartNames[p]) + buf;
    }
    return out;
}

bool readRecording(const std::string& path, Recording& out, std::string& error) {
    // Binary mode keeps the bytes as written; text mode could change line ends on some platforms.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return parseRecording(text, path, out, error);
}

// Clears out first and fills it as it goes, so after a failure it holds the lines read up to then
// and should not be used. The path is not opened here; it goes into out and the messages.
bool parseRecording(std::string_view text, const std::string& path, Recording& out, std::string& error) {
    out = Recording{};
    out.path = path;
    int lineNo = 0;
    std::size_t at = 0;
    bool inBody = false;
    float step = 0;  // of the frames line before
    auto fail = [&](const Fault& f) {
        error = path + ":" + std::to_string(lineNo) + (f.column ? ":" + std::to_string(f.column) : "") +
                ": " + f.what;
        return false;
    };
    while (at < text.size()) {
        ++lineNo;
        std::size_t nl = text.find('\n', at);
        // A cut last line has to be refused before it is parsed, since it may still look valid: "f
        // 120" cut short reads as "f 12". A single line that does not begin like a recording is
        // let through, to get the clearer message that it is none.
        if (nl == std::string_view::npos && (lineNo > 1 || text.substr(0, sizeof kMagic - 1) == kMagic))
            return fail({"the last line is cut off (no line end): the recording is truncated"});
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view raw = text.substr(at, nl - at);
        at = nl + 1;
        try {
            // The first line is exempt, so that some other binary file is reported as not a
            // recording and not as a damaged one.
            if (lineNo > 1)
                if (std::size_t z = raw.find('\0'); z != std::string_view::npos)
                    throw Fault{"a NUL byte: a damaged recording", z + 1};
            if (lineNo == 1) {
                std::string want = std::string(kMagic) + " ";
                if (raw.substr(0, want.size()) != want)
                    throw Fault{"not a recording (it does not start with \"" + std::string(kMagic) + "\")"};
                int v = 0;
                auto r = std::from_chars(raw.data() + want.size(), raw.data() + raw.size(), v);
                if (r.ec != std::errc() || r.ptr != raw.data() + raw.size())
                    throw Fault{"not a format version: " + std::string(raw.substr(want.size())),
                                want.size() + 1};
                // The version must match exactly; older formats are not converted.
                if (v != kFormatVersion)
                    throw Fault{"a recording of format version " + std::to_string(v) +
                                "; this build reads version " + std::to_string(kFormatVersion)};
                continue;
            }
            if (raw.empty() || raw.front() == ' ') throw Fault{"an empty line", 1};
            Line l(split(raw));
            if (!inBody) {
                const std::string& n = l.name();
                if (n == "body") {
                    l.count(0, 0, "nothing more");
                    // Of the header lines just the game line is required. The others may be left
                    // out and come in any order; a repeated seed, mode or pack replaces the one
                    // before, while assets and documents add up.
                    if (out.gameVersion.empty()) throw Fault{"the header has no game line"};
                    inBody = true;
                } else if (n == "game") {
                    l.count(1, 1, "VERSION");
                    out.gameVersion = l.word(1).text;
                    // Checked as soon as the line is read, so this is reported ahead of problems
                    // further down.
                    if (out.gameVersion != kGameVersion)
                        throw Fault{"recorded by version " + out.gameVersion +
                                    " of the game; this is version " + kGameVersion +
                                    ", which cannot replay it"};
                } else if (n == "seed") {
                    l.count(1, 1, "N");
                    out.seed = l.num<std::uint64_t>(1);
                } else if (n == "mode") {
                    l.count(1, 1, "N");
                    out.mode = l.num<int>(1);
                } else if (n == "language") {
                    l.count(1, 1, "\"NAME\"");
                    out.language = l.text(1);
                } else if (n == "ads") {
                    l.count(1, 1, "scripted|local");
                    if (l.word(1).text != "scripted" && l.word(1).text != "local")
                        throw Fault{"expected scripted or local", l.word(1).column};
                    out.localAds = l.word(1).text == "local";
                } else if (n == "assets") {
                    l.count(1, 1, "\"DIR\"");
                    out.assets.push_back(l.text(1));
                } else if (n == "pack") {
                    l.count(1, 1, "\"FILE\"");
                    out.pack = l.text(1);
                } else if (n == "document") {
                    l.count(2, 2, "NAME \"BYTES\"|none");
                    std::string name = l.word(1).text;
                    bool known = false;
                    for (std::string_view d : kDocuments) known = known || d == name;
                    if (!known) throw Fault{"not a document of the data folder: " + name, l.word(1).column};
                    // Just a bare none means that there is no document. The string "none" in
                    // quotes is a document of four bytes, and any other bare word is refused by
                    // text().
                    if (!l.word(2).quoted && l.word(2).text == "none")
                        out.documents.emplace_back(name, std::nullopt);
                    else
                        out.documents.emplace_back(name, l.text(2));
                } else {
                    throw Fault{"unknown header line \"" + n + "\"", 1};
                }
                continue;
            }
            if (out.ended) throw Fault{"a line after the end line"};
            Item it = parseBodyLine(l, raw);
            it.line = lineNo;
            if (it.kind == Item::Kind::Frames) {
                // The writer leaves out a step equal to the last one written, so it is carried
                // over: "f 60 0.5" then "f 3" gives both items 0.5. Input lines between them
                // change nothing. With the step stored in each frames item, a reader of the items
                // need not look back.
                if (it.step == 0) it.step = step;
                if (it.step == 0) throw Fault{"the first frames line needs its step"};
                step = it.step;
            }
            // A missing end line is not an error: a run that crashed leaves none, and ended stays
            // false to tell.
            if (it.kind == Item::Kind::End) out.ended = true;
            out.items.push_back(std::move(it));
        } catch (const Fault& f) {
            return fail(f);
        }
    }
    out.lines = lineNo;
    if (lineNo == 0) {
        lineNo = 1;
        return fail({"empty: not a recording"});
    }
    // Reached when the text stops within the header, at a clean line end; the message names the
    // last line read.
    if (!inBody) return fail({"the header never ends (no body line): the recording is truncated"});
    return true;
}

}  // namespace hh::replay

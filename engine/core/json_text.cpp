#include "engine/core/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qv {

namespace {

using Json = nlohmann::json;

// Builds the document as the library's own parser does, and stops the parse at the first value
// nested deeper than the limit.
class DepthLimitedDocument {
  public:
    explicit DepthLimitedDocument(Json& root) : dom_(root) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return dom_.number_float(v, s);
    }
    bool string(Json::string_t& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) { return deeper() && dom_.start_object(n); }
    bool key(Json::string_t& v) { return dom_.key(v); }
    bool end_object() { return --depth_, dom_.end_object(); }
    bool start_array(std::size_t n) { return deeper() && dom_.start_array(n); }
    bool end_array() { return --depth_, dom_.end_array(); }
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
        return dom_.parse_error(at, token, e);  // throws e
    }

  private:
    bool deeper() { return ++depth_ <= kMaxJsonDepth; }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    int depth_ = 0;
};

// The library's parser, which words every problem: used for any text the quick reader below
// does not take.
std::optional<Json> parseCarefully(std::string_view text, std::string& problem) {
    Json doc;
    DepthLimitedDocument builder(doc);
    try {
        if (Json::sax_parse(text, &builder, Json::input_format_t::json, true, true)) return doc;
        // The builder stops the parse only for depth; syntax errors throw.
        problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } catch (const Json::exception& e) {
        problem = e.what();
    }
    return std::nullopt;
}

// A reader for well-formed text, several times quicker than the library's character-by-character
// lexer (content is most of start-up). It builds exactly the document the library would build
// (the same number kinds and values, the last of repeated keys) and gives up on anything it is
// not sure of: invalid text, "\u" escapes, nesting at the limit, a NUL byte. The caller then
// parses the text the careful way, so every problem keeps the library's wording.
class QuickReader {
  public:
    explicit QuickReader(std::string_view text)
        : p_(text.data()), end_(text.data() + text.size()) {}

    bool read(Json& out) {
        if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) {
            if (end_ - p_ < 3 || std::memcmp(p_, "\xEF\xBB\xBF", 3) != 0) return false;
            p_ += 3;
        }
        return skipSpace() && value(out, 0) && skipSpace() && p_ == end_;
    }

  private:
    // Whitespace and comments.
    bool skipSpace() {
        for (;;) {
            while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
                ++p_;
            if (p_ == end_ || *p_ != '/') return true;
            if (end_ - p_ < 2) return false;
            if (p_[1] == '/') {
                p_ += 2;
                while (p_ != end_ && *p_ != '\n' && *p_ != '\r') {
                    if (*p_ == '\0') return false;
                    ++p_;
                }
            } else if (p_[1] == '*') {
                p_ += 2;
                for (;; ++p_) {
                    if (end_ - p_ < 2 || *p_ == '\0') return false;
                    if (p_[0] == '*' && p_[1] == '/') break;
                }
                p_ += 2;
            } else {
                return false;
            }
        }
    }

    bool literal(const char* word, size_t n) {
        if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    bool value(Json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return object(out, depth + 1);
            case '[':
                return array(out, depth + 1);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                out = true;
                return literal("true", 4);
            case 'f':
                out = false;
                return literal("false", 5);
            case 'n':
                out = nullptr;
                return literal("null", 4);
            default:
                return number(out);
        }
    }

    bool object(Json& out, int depth) {
        if (depth >= kMaxJsonDepth) return false;
        ++p_;
        out = Json::value_t::object;
        Json::object_t& members = *out.get_ptr<Json::object_t*>();
        if (!skipSpace()) return false;
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            std::string key;
            if (p_ == end_ || *p_ != '"' || !string(key) || !skipSpace()) return false;
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            if (!skipSpace() || !value(members[std::move(key)], depth) || !skipSpace())
                return false;
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            if (!skipSpace()) return false;
        }
    }

    bool array(Json& out, int depth) {
        if (depth >= kMaxJsonDepth) return false;
        ++p_;
        out = Json::value_t::array;
        Json::array_t& items = *out.get_ptr<Json::array_t*>();
        if (!skipSpace()) return false;
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        // Most arrays in content are short (vectors, colours): one allocation instead of three.
        items.reserve(4);
        for (;;) {
            if (!value(items.emplace_back(), depth) || !skipSpace() || p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            if (!skipSpace()) return false;
        }
    }

    // Bytes of one UTF-8 sequence starting at p (of at most `left` bytes), 0 when it is not a
    // well-formed one (overlong forms, surrogates and code points past U+10FFFF are not).
    static size_t utf8Length(const unsigned char* p, size_t left) {
        auto cont = [&](size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
            return i < left && p[i] >= lo && p[i] <= hi;
        };
        const unsigned char c = p[0];
        if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
        if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
        if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
        if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
        if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
        if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
        if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
        return 0;
    }

    bool string(std::string& out) {
        ++p_;
        const char* run = p_;
        for (;;) {
            if (p_ == end_) return false;
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c < 0x80 && c != '\\') {
                ++p_;
                continue;
            }
            if (c >= 0x80) {
                const size_t n = utf8Length(reinterpret_cast<const unsigned char*>(p_), end_ - p_);
                if (n == 0) return false;
                p_ += n;
                continue;
            }
            out.append(run, p_);
            if (end_ - p_ < 2) return false;
            switch (p_[1]) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    return false;  // "\u" and invalid escapes
            }
            p_ += 2;
            run = p_;
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, read as the library reads it: a whole
    // number into a signed (negative) or unsigned integer while it fits, anything else into a
    // double, which must be finite.
    bool number(Json& out) {
        const char* start = p_;
        if (p_ != end_ && *p_ == '-') ++p_;
        if (p_ == end_ || !digit(*p_)) return false;
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && digit(*p_))
                ++p_;
        }
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ != end_ && digit(*p_))
                ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ != end_ && digit(*p_))
                ++p_;
        }
        if (whole) {
            if (*start == '-') {
                int64_t v = 0;
                auto [at, ec] = std::from_chars(start, p_, v);
                if (ec == std::errc() && at == p_) {
                    out = v;
                    return true;
                }
            } else {
                uint64_t v = 0;
                auto [at, ec] = std::from_chars(start, p_, v);
                if (ec == std::errc() && at == p_) {
                    out = v;
                    return true;
                }
            }
        }
        double v = 0;
        auto [at, ec] = std::from_chars(start, p_, v);
        if (ec != std::errc() || at != p_ || !std::isfinite(v)) return false;
        out = v;
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& problem) {
    Json doc;
    if (QuickReader(text).read(doc)) return doc;
    return parseCarefully(text, problem);
}

}  // namespace qv

#pragma once
// JSON text from outside (content, settings, scripts) parsed with limits: a number beyond a
// double's range or nesting deeper than anything we write is an error, not a crash, and no
// caller later recurses through a value deep enough to overflow the stack.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qv {

// Deeper than any scene, template or setting we author.
constexpr int kMaxJsonDepth = 256;

namespace detail {

// Builds the document as the plain parser does, and stops the parse at the first value
// nested deeper than the limit.
class DepthLimitedDocument {
  public:
    using Json = nlohmann::json;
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

}  // namespace detail

// Comments are allowed. Nothing, with `problem` set, when the text cannot be used.
inline std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& problem) {
    nlohmann::json doc;
    detail::DepthLimitedDocument builder(doc);
    try {
        if (nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true,
                                      true))
            return doc;
        // The builder stops the parse only for depth; syntax errors throw.
        problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } catch (const nlohmann::json::exception& e) {
        problem = e.what();
    }
    return std::nullopt;
}

}  // namespace qv

// parseJsonText reads well-formed text its own quick way and hands everything else to the
// library: these tests hold it to the library's result, value for value and problem for problem.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/json_text.h"
#include "tests/test_support.h"

namespace {

using Json = nlohmann::json;

// Equal values of equal kinds all the way down (the library's == takes 1 and 1.0 as equal, and
// -0.0 as 0.0).
bool sameDocument(const Json& a, const Json& b) {
    // Comparing the kinds first tells 1 from 1.0. The equal sizes checked here let the loops below
    // walk both sides with one end test.
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        // Objects of this library keep their keys sorted, so walking both in step compares like
        // with like whatever order the text had.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !sameDocument(ia.value(), ib.value())) return false;
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameDocument(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float())
        return std::signbit(a.get<double>()) == std::signbit(b.get<double>()) && a == b;
    return a == b;
}

// parseJsonText against the library's own parse (comments allowed): both take the text or both
// refuse it, with the same document or the same words.
::testing::AssertionResult readsAsTheLibrary(const std::string& text) {
    // Each parser gets its own problem string. Ours reports a refusal by an empty result, the
    // library by an exception, whose text is kept for the comparison.
    std::string problem;
    std::optional<Json> ours = qv::parseJsonText(text, problem);
    std::string theirsProblem;
    std::optional<Json> theirs;
    try {
        // The arguments are no callback, exceptions on, and comments skipped.
        theirs = Json::parse(text, nullptr, true, true);
    } catch (const Json::exception& e) {
        theirsProblem = e.what();
    }
    if (ours.has_value() != theirs.has_value())
        return ::testing::AssertionFailure()
               << "'" << text << "': ours " << (ours ? "took it" : "refused: " + problem)
               << ", the library " << (theirs ? "took it" : "refused: " + theirsProblem);
    if (!ours) {
        // When both refuse, the wording must match exactly, including the position the library
        // puts in its message.
        if (problem == theirsProblem) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "'" << text << "': '" << problem << "' vs '" << theirsProblem << "'";
    }
    if (sameDocument(*ours, *theirs)) return ::testing::AssertionSuccess();
    // Cut to 300 characters, since a whole content file would bury the report.
    return ::testing::AssertionFailure() << "'" << text << "': " << ours->dump().substr(0, 300)
                                         << " vs " << theirs->dump().substr(0, 300);
}

std::string fileText(const std::filesystem::path& file) {
    // Binary mode keeps line ends as they are on disk, so positions in error messages refer to the
    // real bytes.
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(JsonTextTest, EveryContentFileReadsAsTheLibraryReadsIt) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(qvtest::sourcePath("content")))
        if (entry.path().extension() == ".json") {
            ++files;
            EXPECT_TRUE(readsAsTheLibrary(fileText(entry.path()))) << entry.path();
        }
    // A search that finds no files would otherwise pass without comparing anything.
    EXPECT_GT(files, 50);
}

TEST(JsonTextTest, EdgesOfTheGrammarReadAsTheLibraryReadsThem) {
    // No row states whether it is valid, because the library decides that. Many stand in pairs
    // around a limit: 18446744073709551615 is the largest unsigned 64-bit number and the next one
    // no longer fits, so its kind changes. The rows with NUL bytes pass their length, as a plain
    // literal would end at the first NUL.
    const std::vector<std::string> texts = {
        // numbers: kinds, limits, forms the grammar refuses
        "0", "-0", "-0.0", "0.1", "1E5", "1e+2", "2.5e-3", "01", "-", "1.", ".5", "1e", "1e+", "+1",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808",
        "-9223372036854775809", "123456789012345678901234567890", "1e400", "-1e400", "1e-400",
        "5e-324", "2.2250738585072011e-308", "0.30000000000000004", "[1 2]", "1a",
        // strings: escapes, UTF-8, control characters
        "\"\"", "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"", "\"\\u00e9\"", "\"\\uD83D\\uDE00\"",
        "\"\\uDE00\"", "\"\\x\"", "\"tab\there\"", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"",
        "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"", "\"\xFF\"",
        "\"open", "\"a\\",
        // literals and structure
        "true", "false", "null", "tru", "truex", "nul", "[true,false,null]", "[]", "{}", "[", "{",
        "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{1:2}", "{\"a\":1 \"b\":2}", "{\"b\":1,\"a\":2}",
        "{\"a\":1,\"a\":[2]}", "", " ", "1 2", "[[[]]]", "\t\r\n [ 1 ,\n2 ] \n",
        // comments
        "// c\n{}", "{} // end", "{}// end", "{}/* x */", "/* a */ [1, /* b */ 2] /**/",
        "/* unterminated", "/* ends with star *", "/*/ 1", "/ x", "{}/", "[1,// c\r2]",
        // byte order mark
        "\xEF\xBB\xBF{}", "\xEF\xBB{}", "\xEF",
        // NUL bytes
        std::string("[1,\0]", 5), std::string("// c\0\n{}", 8), std::string("{}\0", 3),
        std::string("\"a\0\"", 4)};
    // EXPECT lets the loop go on, so one run shows every text that differs.
    for (const std::string& text : texts)
        EXPECT_TRUE(readsAsTheLibrary(text));
}

TEST(JsonTextTest, NestingStopsAtTheLimitWithItsOwnWords) {
    // Depth 3 with square brackets gives "[[[]]]".
    auto nested = [](int depth, char open, char close) {
        return std::string(depth, open) + std::string(depth, close);
    };
    std::string problem;
    EXPECT_TRUE(qv::parseJsonText(nested(qv::kMaxJsonDepth, '[', ']'), problem));
    // Opens an object inside an object up to the limit, with the number 1 in the innermost. The
    // number adds no level, so this text is still accepted, and one more object around it is one
    // too many.
    const std::string objects = [] {
        std::string s;
        for (int i = 0; i < qv::kMaxJsonDepth; ++i)
            s += "{\"a\":";
        s += "1";
        return s + std::string(qv::kMaxJsonDepth, '}');
    }();
    EXPECT_TRUE(qv::parseJsonText(objects, problem));
    for (const std::string& deep :
         {nested(qv::kMaxJsonDepth + 1, '[', ']'), "{\"a\":" + objects + "}"}) {
        // Emptied so that the words compared below come from this round.
        problem.clear();
        EXPECT_FALSE(qv::parseJsonText(deep, problem));
        // Compared with fixed words and not through readsAsTheLibrary, because this limit is the
        // parser's own.
        EXPECT_EQ(problem, "nested deeper than 256 levels");
    }
}

// Damaged copies of a content-like text: every one reads as the library reads it.
TEST(JsonTextTest, DamagedTextReadsAsTheLibraryReadsIt) {
    const std::string original =
        "// a clip\n{\n  \"length\": 0.62, \"loop\": false, \"count\": -3, \"big\": 1e300,\n"
        "  \"events\": [{\"time\": 0.1, \"functionName\": \"PlaySFX\", \"argument\": "
        "\"String\"}],\n"
        "  /* poses */ \"poses\": [{\"time\": 0, \"hips\": [0, -20.5, 3E2], \"name\": "
        "\"a\\tb\"}],\n"
        "  \"text\": \"caf\xC3\xA9\", \"none\": null, \"yes\": true\n}\n";
    // The undamaged text is compared first, so a difference further down comes from an edit.
    ASSERT_TRUE(readsAsTheLibrary(original));
    // Mostly characters that mean something in JSON, plus bytes that belong to multi-byte
    // characters, so that an edit is likely to hit the grammar or the encoding.
    const std::string alphabet = "{}[]:,\"\\/*-+.eE0123456789 \n\tatrufnl\xC3\xA9\xEF\x80";
    // The seed is fixed and the raw numbers are used with %, not a standard distribution, whose
    // results may differ between libraries. So every run makes the same copies.
    std::mt19937 random(20261225);
    int taken = 0;
    const int copies = 3000;
    for (int i = 0; i < copies; ++i) {
        std::string text = original;
        // One to three edits for each copy. The loop also stops at an empty text, where taking a
        // position would divide by zero.
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            // Replaces, inserts or erases one byte. An inserted byte lands before an existing one,
            // never after the last.
            switch (random() % 3) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(text.begin() + static_cast<long>(at), c);
                    break;
                default:
                    text.erase(at, 1);
                    break;
            }
        }
        // Stops at the first difference; with the fixed seed the number printed is enough to find
        // that copy again.
        ASSERT_TRUE(readsAsTheLibrary(text)) << "edit " << i;
        std::string problem;
        if (qv::parseJsonText(text, problem)) ++taken;
    }
    // Both kinds were met: copies still valid and copies refused.
    EXPECT_GT(taken, copies / 20);
    // With 3000 copies, more than 150 and fewer than 2850 must be accepted. Outside that range the
    // test would hardly exercise one of the two outcomes.
    EXPECT_LT(taken, copies - copies / 20);
}

}  // namespace

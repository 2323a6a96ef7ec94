/*
 * Checks the program's JSON by reading it back with a small parser kept here, separate from the
 * code that writes it. JsonReader turns one text into a tree of Json nodes, and the tests pick
 * values out of that tree by member name and index. Numbers stay as the text that was written, so
 * the tests compare digits and not rounded doubles. One-shot runs go through json_answer(), while
 * tables and lists are cut at their newlines and read one object at a time.
 */
#include "cli/json.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/calculations.h"
#include "cli/testkit/cli_test_kit.h"

namespace quorbel::cli {
namespace {

using testing::cat;
using testing::CliRun;
using testing::run_cli;

// A strict reader of one JSON text (RFC 8259), ASCII only (as the program writes it),
// enough to read answers back; \u escapes become UTF-8.
struct Json {
  // The default matters: value_into() sets no kind for true, false and null.
  enum class Kind { object, array, string, number, literal } kind = Kind::literal;
  std::string text;  // a string's bytes (escapes decoded), a number's or literal's text
  // Sorted by name, so the order in which members were written is not kept.
  std::map<std::string, Json> members;
  std::vector<Json> items;

  // at() throws on an absent name or index, so a missing member fails the test instead of reading
  // as an empty value.
  const Json& operator[](const std::string& name) const { return members.at(name); }
  const Json& operator[](std::size_t i) const { return items.at(i); }
};

// A recursive descent parser with one cursor, at_, that only moves forward. Each method that fills
// a value leaves the cursor just behind it on success. After a failure the cursor and the
// half-filled value stay as they are, so the reader is not to be used again.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // The value, or nothing when the text is not exactly one valid JSON value.
  std::optional<Json> read() {
    Json value;
    if (!value_into(value)) return std::nullopt;
    // Blanks behind the value are allowed, which lets an answer be read with its closing newline.
    // Anything else left over is refused: "[1] 2" stops with the cursor on the 2.
    skip_blanks();
    if (at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  // The first byte that is not blank decides the kind of value; objects and arrays call back here
  // for what they hold.
  bool value_into(Json& value) {
    skip_blanks();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '{') return object_into(value);
    if (c == '[') return array_into(value);
    if (c == '"') {
      value.kind = Json::Kind::string;
      return string_into(value.text);
    }
    if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return number_into(value);
    for (const std::string_view literal : {"true", "false", "null"}) {
      // Only the literal's own length is compared. What follows is left to the caller, so "nullx"
      // matches here and read() then refuses the x.
      if (text_.substr(at_, literal.size()) == literal) {
        at_ += literal.size();
        value.text = literal;
        return true;
      }
    }
    return false;
  }

  bool object_into(Json& value) {
    value.kind = Json::Kind::object;
    ++at_;
    skip_blanks();
    // The empty object is settled before the loop. Inside it a name must follow each comma, so
    // {"a":1,} fails when string_into() meets the brace.
    if (take('}')) return true;
    do {
      skip_blanks();
      std::string name;
      if (!string_into(name)) return false;
      skip_blanks();
      if (!take(':')) return false;
      // This has to come before members[name] below, which would create the member.
      if (value.members.count(name) != 0) return false;  // no name twice
      if (!value_into(value.members[name])) return false;
      skip_blanks();
    } while (take(','));
    return take('}');
  }

  bool array_into(Json& value) {
    value.kind = Json::Kind::array;
    ++at_;
    skip_blanks();
    if (take(']')) return true;
    do {
      // The item is added first and filled in place. The reference from back() stays valid, as
      // reading the item grows only the item's own lists.
      value.items.emplace_back();
      if (!value_into(value.items.back())) return false;
      skip_blanks();
    } while (take(','));
    return take(']');
  }

  bool string_into(std::string& out) {
    if (!take('"')) return false;
    while (at_ < text_.size()) {
      // Unsigned, so that bytes from 0x80 up do not compare as negative numbers.
      const auto c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') return true;
      if (c < 0x20 || c >= 0x80) return false;
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (at_ >= text_.size()) return false;
      const char escape = text_[at_++];
      // The two strings run in parallel: the letter at an index in `simple` means the byte at the
      // same index in `meant`, so n, at 5, gives a newline.
      const std::string_view simple = "\"\\/bfnrt";
      const std::string_view meant = "\"\\/\b\f\n\r\t";
      if (const std::size_t i = simple.find(escape); i != std::string_view::npos) {
        out += meant[i];
      } else if (escape == 'u') {
        if (!code_point_into(out)) return false;
      } else {
        return false;
      }
    }
    // The text ended before the closing quote.
    return false;
  }

  // Four hex digits after \u (and a second escape after a high surrogate).
  std::optional<unsigned long> unit() {
    if (at_ + 4 > text_.size()) return std::nullopt;
    const std::string hex(text_.substr(at_, 4));
    // Checked beforehand because stoul would also take leading blanks, a sign or a 0x prefix.
    if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
    at_ += 4;
    return std::stoul(hex, nullptr, 16);
  }

  bool code_point_into(std::string& out) {
    std::optional<unsigned long> code = unit();
    if (!code || (*code >= 0xDC00 && *code <= 0xDFFF)) return false;
    if (*code >= 0xD800 && *code <= 0xDBFF) {
      if (text_.substr(at_, 2) != "\\u") return false;
      at_ += 2;
      const std::optional<unsigned long> low = unit();
      if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
      code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
    }
    append_utf8(out, *code);
    return true;
  }

  // The lead byte carries the top bits and each further byte six more: 0x3a9 gives 0xc0 | 0x0e =
  // 0xce, then 0x80 | 0x29 = 0xa9. Surrogates have been refused or joined before this point.
  static void append_utf8(std::string& out, unsigned long code) {
    const auto put = [&out](unsigned long byte) { out += static_cast<char>(byte); };
    if (code < 0x80) {
      put(code);
    } else if (code < 0x800) {
      put(0xC0 | (code >> 6));
      put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      put(0xE0 | (code >> 12));
      put(0x80 | ((code >> 6) & 0x3F));
      put(0x80 | (code & 0x3F));
    } else {
      put(0xF0 | (code >> 18));
      put(0x80 | ((code >> 12) & 0x3F));
      put(0x80 | ((code >> 6) & 0x3F));
      put(0x80 | (code & 0x3F));
    }
  }

  // True only when at least one digit was taken, which is what refuses "1." and "1e".
  bool digits() {
    const std::size_t start = at_;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
    return at_ > start;
  }

  bool number_into(Json& value) {
    value.kind = Json::Kind::number;
    const std::size_t start = at_;
    take('-');
    // After a leading 0 no further digits are taken, so in "01" the 1 is left over and the caller
    // refuses it.
    if (take('0')) {
      // a leading zero stands alone
    } else if (!digits()) {
      return false;
    }
    if (take('.') && !digits()) return false;
    if (take('e') || take('E')) {
      if (!take('+')) take('-');
      if (!digits()) return false;
    }
    // Kept exactly as written, exponent and sign included, with no conversion that could overflow
    // or round.
    value.text = text_.substr(start, at_ - start);
    return true;
  }

  // Moves the cursor only on a match, so callers can use it to test for an optional character.
  bool take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  void skip_blanks() {
    // Only the four blanks JSON allows; isspace() would let a vertical tab or form feed through.
    while (at_ < text_.size() &&
           std::string_view(" \t\n\r").find(text_[at_]) != std::string::npos) {
      ++at_;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The answer of a one-shot run as JSON; fails the test when it is not one valid object
// on one line.
Json json_answer(const CliRun& run) {
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The first newline must be the last byte. With empty output both sides are the largest size_t
  // and compare equal, and the reading below then reports the failure.
  EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
  std::optional<Json> json = JsonReader(run.out).read();
  EXPECT_TRUE(json.has_value()) << run.out;
  return json.value_or(Json{});
}

TEST(JsonReader, RefusesWhatIsNotStrictJson) {
  for (const std::string_view bad : {"{", "[1,]", "{\"a\":1,}", ".5", "-.5", "01", "1.", "1e",
                                     "\"\x01\"", "\"\\x\"", "{\"a\":1,\"a\":2}", "[1] 2", "nul"}) {
    EXPECT_FALSE(JsonReader(bad).read().has_value()) << bad;
  }
  for (const std::string_view good : {"{}", "[]", "-0.5", "1E+07", "1.5e-07", "\"\\u00ff\"",
                                      "{\"a\":[1,{\"b\":null}]}", " true "}) {
    EXPECT_TRUE(JsonReader(good).read().has_value()) << good;
  }
}

TEST(JsonAnswer, CarriesCalculatorInputsAndResultsInTheScreensOrder) {
  const Json coil = json_answer(run_cli({"coil", "3.3", "3.1", "345", "--json"}));
  EXPECT_EQ(coil["calculator"].text, "coil");
  ASSERT_EQ(coil["inputs"].items.size(), 3u);
  EXPECT_EQ(coil["inputs"][0]["label"].text, "diameter");
  EXPECT_EQ(coil["inputs"][0]["value"].text, "3.3");
  EXPECT_EQ(coil["inputs"][2]["unit"].text, "");
  const Json& result = coil["results"][0];
  EXPECT_EQ(result["label"].text, "inductance");
  EXPECT_EQ(result["value"].kind, Json::Kind::number);
  // The formula, 3.3 x 3.3 x 345 x 345 / (18 x 3.3 + 40 x 3.1), is 7067.51499 when worked out
  // exactly, just under the half. The expected 7067.52 therefore pins the program's own precision:
  // a more exact calculation would round to 7067.51.
  EXPECT_EQ(result["value"].text, "7067.52");
  EXPECT_EQ(result["unit"].text, "uH");
  EXPECT_EQ(result["shown"].text, "7067.52");

  const Json antenna = json_answer(run_cli({"antenna", "7.15", "--json"}));
  ASSERT_EQ(antenna["results"].items.size(), 7u);
  EXPECT_EQ(antenna["results"][4]["label"].text, "1/10 wave");
  EXPECT_EQ(antenna["results"][4]["value"].text, "13.9");

  const Json bands = json_answer(run_cli({"colors", "4700", "--json"}));
  EXPECT_EQ(bands["inputs"][0]["value"].kind, Json::Kind::string);
  EXPECT_EQ(bands["results"][2]["value"].kind, Json::Kind::string);
  // The third band is the multiplier: 4700 is 47 x 100, and red stands for 100.
  EXPECT_EQ(bands["results"][2]["value"].text, "RED");
  const Json ohms = json_answer(run_cli({"ohms", "brown", "black", "orange", "--json"}));
  // The value as a number of ohms; the screen's text beside it.
  EXPECT_EQ(ohms["results"][0]["value"].text, "10000");
  EXPECT_EQ(ohms["results"][0]["value"].kind, Json::Kind::number);
  EXPECT_EQ(ohms["results"][0]["shown"].text, "10,000");
  EXPECT_EQ(ohms["results"][1]["label"].text, "tolerance");
  EXPECT_EQ(ohms["results"][1]["value"].text, "20");
}

// Every form of the display: fixed, bare point, negative, exponent, zero; inputs are shown
// as entered (unrounded), results after round2.
TEST(JsonAnswer, EveryDisplayFormIsAValidNumber) {
  struct Case {
    std::vector<std::string_view> args;
    std::string input_shown;
    std::string value;
    std::string shown;
  };
  // Each row holds the arguments, the first input as shown, then the result as a JSON number and
  // as shown. The display drops the zero before a point, which JSON requires, so -0.25 goes with
  // -.25. In the row for -0.001, rounding gives floor(-0.1 + 0.5) / 100 = 0.
  const Case cases[] = {
      {{"voltage", "0.5", "-0.5"}, ".5", "-0.25", "-.25"},
      {{"voltage", "0.68", "1"}, ".68", "0.68", ".68"},
      {{"voltage", "12345678", "1"}, "1.234568E+07", "1.234568E+07", "1.234568E+07"},
      {{"voltage", "3.4E38", "1"}, "3.4E+38", "3.4E+38", "3.4E+38"},
      {{"voltage", "1.5E-07", "1"}, "1.5E-07", "0", "0"},
      {{"voltage", "-0.001", "1"}, "-.001", "0", "0"},
      {{"voltage", "1E-45", "1"}, "1.401298E-45", "0", "0"},
      {{"voltage", "-1234567", "1"}, "-1234567", "-1234567", "-1234567"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.args[1]));
    std::vector<std::string_view> args = c.args;
    args.push_back("--json");
    args.push_back("--quiet");  // a result shown as 0 comes with a note
    const Json json = json_answer(run_cli(args));
    EXPECT_EQ(json["inputs"][0]["shown"].text, c.input_shown);
    EXPECT_EQ(json["inputs"][0]["value"].kind, Json::Kind::number);
    EXPECT_EQ(json["results"][0]["value"].text, c.value);
    EXPECT_EQ(json["results"][0]["shown"].text, c.shown);
  }
}

// A text entry with any bytes is refused; its error object in a table stays valid JSON.
TEST(JsonAnswer, AnyBytesOfATextEntryStayValidJson) {
  const CliRun run = run_cli({"colors", "-", "--json"}, "\xff\x01\x7f\"\\\n");
  const auto error = JsonReader(run.out).read();
  ASSERT_TRUE(error) << run.out;
  // The first 19 bytes run to the closing quote of the entry. The bytes ff, 01 and 7f each show as
  // a question mark, while the quote and the backslash come back as typed.
  EXPECT_EQ((*error)["error"].text.substr(0, 19), "colors OHMS '???\"\\'");
}

TEST(JsonAnswer, ATableGivesOneObjectALineAndAFailedLineItsError) {
  const CliRun run = run_cli({"antenna", "-", "--json"}, "7.15\nabc\n\n# a comment\n14.2\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quorbel: line 2: antenna MHZ 'abc': not a number\n");
  std::vector<Json> objects;
  std::size_t start = 0;
  while (start < run.out.size()) {
    const std::size_t end = run.out.find('\n', start);
    // This must stop the test: with npos, end + 1 would wrap to 0 and the loop would start over.
    ASSERT_NE(end, std::string::npos) << run.out;
    const auto object = JsonReader(run.out.substr(start, end - start)).read();
    ASSERT_TRUE(object) << run.out.substr(start, end - start);
    objects.push_back(*object);
    start = end + 1;
  }
  // Five lines go in and three objects come out: the blank line and the comment give none, and the
  // failed second line does not stop the fifth.
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0]["inputs"][0]["value"].text, "7.15");
  EXPECT_EQ(objects[1]["line"].text, "2");
  EXPECT_EQ(objects[1]["error"].text, "antenna MHZ 'abc': not a number");
  EXPECT_EQ(objects[2]["results"][0]["value"].text, "70");
  EXPECT_EQ(run_cli({"current", "-", "--json"}, "5 0\n").out,
            "{\"line\":1,\"error\":\"Division by zero\",\"format\":1}\n");
}

// `list --json`: one object a calculation of the table, with its entries and results.
TEST(JsonList, DescribesEveryCalculationOfTheTable) {
  // Walks the table and the output side by side, so the objects must come in the table's order.
  const CliRun run = run_cli({"list", "--json"});
  EXPECT_EQ(run.status, 0);
  std::size_t start = 0;
  for (const Calculation* calculation : all_calculations()) {
    SCOPED_TRACE(std::string(calculation->name));
    const std::size_t end = run.out.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    const auto object = JsonReader(run.out.substr(start, end - start)).read();
    ASSERT_TRUE(object);
    EXPECT_EQ((*object)["name"].text, calculation->name);
    ASSERT_EQ((*object)["entries"].items.size(), calculation->entries.size());
    EXPECT_EQ((*object)["entries"][0]["name"].text, calculation->entries[0].name);
    ASSERT_EQ((*object)["results"].items.size(), calculation->results.size());
    EXPECT_EQ((*object)["results"][0]["unit"].text, calculation->results[0].unit);
    start = end + 1;
  }
  // Nothing may be left once the table is used up, so an extra object fails here.
  EXPECT_EQ(start, run.out.size());
}

TEST(JsonString, EscapesEachCharacterOutsidePrintableAsciiByItsCodePoint) {
  struct Case {
    std::string text;
    std::string json;
  };
  // The first text gives its length, 10, because it holds a null byte. The literal "\xce" "A" is
  // split because A is a hex digit and would otherwise be read as part of the escape.
  const std::vector<Case> cases = {
      {std::string("a\"b\\c\n\x7f\0 /", 10), R"("a\"b\\c\u000a\u007f\u0000 /")"},
      {"4\xce\xa9 \xc2\xb5", R"("4\u03a9 \u00b5")"},  // Ω, µ
      {"\xe2\x80\xae", R"("\u202e")"},                // a right-to-left override
      {"\xf0\x9f\x93\xbb", R"("\ud83d\udcfb")"},      // above the BMP: a surrogate pair
      {"\xf4\x8f\xbf\xbf", R"("\udbff\udfff")"},      // U+10FFFF, the last
      {"\x80", R"("\ufffd")"},                        // a lone continuation byte
      {"\xce", R"("\ufffd")"},                        // a character cut short
      {"\xce"
       "A",
       R"("\ufffdA")"},
      {"\xc0\xaf", R"("\ufffd\ufffd")"},                      // an overlong '/'
      {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // a surrogate
      {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // above U+10FFFF
      {"\xff\xfe", R"("\ufffd\ufffd")"},
  };
  for (const Case& c : cases) {
    std::string out;
    append_json_string(out, c.text);
    EXPECT_EQ(out, c.json) << c.json;
    const auto back = JsonReader(out).read();
    ASSERT_TRUE(back) << out;
    if (c.json.find("fffd") == std::string::npos) {
      EXPECT_EQ(back->text, c.text) << c.json;
    }
  }
}

// An error text outside ASCII reads back as the text on standard error.
TEST(JsonAnswer, AnErrorTextReadsBackAsTyped) {
  for (const std::string_view line : {"5 4x\n", "5 4\xc2\xb5x\n", "5 \xf0\x9f\x93\xbb\n"}) {
    const CliRun run = run_cli({"current", "-", "--json"}, line);
    SCOPED_TRACE(run.err);
    const auto error = JsonReader(run.out.substr(0, run.out.size() - 1)).read();
    ASSERT_TRUE(error) << run.out;
    // The same text must reach both outputs: standard error adds only the prefix and a newline,
    // and undoing the JSON escapes gives the typed bytes again.
    EXPECT_EQ(cat("quorbel: line 1: ", (*error)["error"].text, "\n"), run.err);
    EXPECT_EQ((*error)["format"].text, "1");
  }
}

}  // namespace
}  // namespace quorbel::cli

/*
 * Feeds byte strings with invented arrival times into a KeyDecoder and compares the keys that come
 * out with expected ones. The table tests go through decode_now() and decode_trickled(), which
 * start from a fresh decoder for each row, while the timing tests drive one decoder by hand with
 * times from at_ms(). No clock is read, so a wait passes simply by naming a later time, and take()
 * is the call that lets held bytes expire. Results are compared as the text that shown() makes of
 * them. The last part runs a tab-separated data file of terminal key strings through the same two
 * helpers, with keys_named() turning its key names into expected keys.
 */
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quorbel {

// Lets the tests look at the held bytes.
struct KeyDecoderProbe {
  // KeyDecoder names quorbel::KeyDecoderProbe as its friend, so this struct has to stay outside
  // the unnamed namespace below: moved into it, it would be a different type without access to
  // held_.
  static std::size_t held(const KeyDecoder& decoder) { return decoder.held_.size(); }
};

namespace {

using namespace std::literals;
using Clock = KeyDecoder::Clock;
using Keys = std::vector<Key>;

// The origin is away from zero on purpose of the checks: the decoder's time fields start at the
// clock's epoch, so one that was left unset lies 1000 s back and its wait counts as long over.
const Clock::time_point kStart{std::chrono::seconds(1000)};

Clock::time_point at_ms(int ms) {
  return kStart + std::chrono::milliseconds(ms);
}

// The tables give scan codes as plain numbers instead of the scan:: names the decoder uses, so a
// changed constant there shows up as a failure here.
Key pc(int scan_code) {
  return scan_key(static_cast<std::uint8_t>(scan_code));
}
// Taking an int lets callers pass 'a' and 0xC3 alike; the cast brings both to the 0 to 255 range
// of a character code.
Key ch(int code) {
  return char_key(static_cast<std::uint8_t>(code));
}

// Does more than empty the queue: once no key is ready, take() also decides held bytes whose wait
// has run out by `now`. The loop ends at the first empty result.
Keys take_all(KeyDecoder& decoder, Clock::time_point now) {
  Keys keys;
  while (auto key = decoder.take(now)) keys.push_back(*key);
  return keys;
}

// The keys ready at once after one feed: no waiting allowed.
Keys decode_now(std::string_view bytes, KeyDecoder::Options options = {}) {
  KeyDecoder decoder(options);
  decoder.feed(bytes, kStart);
  // Taken at the same instant as the feed, so with the default wait of 25 ms nothing can expire
  // and the keys come from complete sequences alone.
  Keys keys = take_all(decoder, kStart);
  // The ready keys are already drained, so busy() can only mean held bytes. A lone Esc would fail
  // here, which is why such input has tests of its own.
  EXPECT_FALSE(decoder.busy()) << "bytes still held";
  return keys;
}

// The same bytes one at a time, 10 ms apart, taking keys after each.
Keys decode_trickled(std::string_view bytes, KeyDecoder::Options options = {}) {
  KeyDecoder decoder(options);
  Keys keys;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto now = at_ms(static_cast<int>(10 * i));
    decoder.feed(bytes.substr(i, 1), now);
    // Each take follows its feed at the same instant, so no held byte times out. A key that
    // appears too early therefore means the parser settled on a prefix, such as "\x1b[1;" of
    // Ctrl-Left.
    for (const Key key : take_all(decoder, now)) keys.push_back(key);
  }
  EXPECT_FALSE(decoder.busy()) << "bytes still held";
  return keys;
}

// Writes the bytes of each key's text as numbers, which keeps control characters readable in a
// failure message. The brackets keep two one-byte keys apart from one two-byte key, and an empty
// list gives an empty string.
std::string shown(const Keys& keys) {
  std::ostringstream out;
  for (const Key key : keys) {
    out << '[';
    // Where char is signed, byte 0xE9 would print as -23 without the step through unsigned char;
    // with it, it prints as 233.
    for (const char c : key.text()) out << static_cast<int>(static_cast<unsigned char>(c)) << ' ';
    out << ']';
  }
  return out.str();
}

// One input and the keys it must give. For example "\x1b[1;6Q" carries modifier parameter 6; less
// 1 that is 5, Ctrl (4) with Shift (1). Ctrl wins, and F2 is one past Ctrl-F1's code 94, so the
// row expects 95.
struct Case {
  const char* what;
  // The sv suffix keeps the length, so "\x00"sv is one byte and not an empty string. A hex escape
  // takes in every hex digit after it, so Alt-a has to be written as two literals, "\x1b" "a".
  std::string_view bytes;
  // Empty when the input must be dropped without a key. Some dropped inputs are followed by a
  // plain character to show where the dropping stops: in "\x1b[M !!1" the mouse report takes the
  // three bytes after M, and '1' is left as a key.
  Keys keys;
};

// clang-format off
const Case kCases[] = {
    {"Up, normal cursor mode", "\x1b[A"sv, {pc(72)}},
    {"Up, application cursor mode", "\x1bOA"sv, {pc(72)}},
    {"Down", "\x1b[B"sv, {pc(80)}},
    {"Right", "\x1b[C"sv, {pc(77)}},
    {"Left, application mode", "\x1bOD"sv, {pc(75)}},
    {"Home, xterm", "\x1b[H"sv, {pc(71)}},
    {"End, xterm", "\x1b[F"sv, {pc(79)}},
    {"Home, xterm application mode", "\x1bOH"sv, {pc(71)}},
    {"End, xterm application mode", "\x1bOF"sv, {pc(79)}},
    {"Home, tmux and screen", "\x1b[1~"sv, {pc(71)}},
    {"End, tmux and screen", "\x1b[4~"sv, {pc(79)}},
    {"Home, rxvt", "\x1b[7~"sv, {pc(71)}},
    {"End, rxvt", "\x1b[8~"sv, {pc(79)}},
    {"Ins", "\x1b[2~"sv, {pc(82)}},
    {"Del", "\x1b[3~"sv, {pc(83)}},
    {"PgUp", "\x1b[5~"sv, {pc(73)}},
    {"PgDn", "\x1b[6~"sv, {pc(81)}},
    {"F1, SS3", "\x1bOP"sv, {pc(59)}},
    {"F4, SS3", "\x1bOS"sv, {pc(62)}},
    {"F1, PuTTY and rxvt", "\x1b[11~"sv, {pc(59)}},
    {"F4, PuTTY and rxvt", "\x1b[14~"sv, {pc(62)}},
    {"F1, linux console", "\x1b[[A"sv, {pc(59)}},
    {"F5, linux console", "\x1b[[E"sv, {pc(63)}},
    {"F5", "\x1b[15~"sv, {pc(63)}},
    {"F6", "\x1b[17~"sv, {pc(64)}},
    {"F10", "\x1b[21~"sv, {pc(68)}},
    {"F11", "\x1b[23~"sv, {pc(133)}},
    {"F12", "\x1b[24~"sv, {pc(134)}},
    {"Shift-F1", "\x1b[1;2P"sv, {pc(84)}},
    {"Shift-F5", "\x1b[15;2~"sv, {pc(88)}},
    {"Shift-F12", "\x1b[24;2~"sv, {pc(136)}},
    {"Ctrl-F1", "\x1b[1;5P"sv, {pc(94)}},
    {"Ctrl-F10", "\x1b[21;5~"sv, {pc(103)}},
    {"Ctrl-F11", "\x1b[23;5~"sv, {pc(137)}},
    {"Alt-F1", "\x1b[1;3P"sv, {pc(104)}},
    {"Alt-F12", "\x1b[24;3~"sv, {pc(140)}},
    {"Ctrl-Shift-F2: Ctrl wins", "\x1b[1;6Q"sv, {pc(95)}},
    {"Ctrl-Alt-Shift-F5: Alt wins", "\x1b[15;8~"sv, {pc(108)}},
    {"Meta-F1 counts as Alt", "\x1b[1;9P"sv, {pc(104)}},
    {"Shift-F1, konsole", "\x1bO2P"sv, {pc(84)}},
    {"Ctrl-F3, konsole", "\x1bO5R"sv, {pc(96)}},
    {"Ctrl-Left", "\x1b[1;5D"sv, {pc(115)}},
    {"Ctrl-Right", "\x1b[1;5C"sv, {pc(116)}},
    {"Ctrl-End", "\x1b[1;5F"sv, {pc(117)}},
    {"Ctrl-PgDn", "\x1b[6;5~"sv, {pc(118)}},
    {"Ctrl-Home", "\x1b[1;5H"sv, {pc(119)}},
    {"Ctrl-PgUp", "\x1b[5;5~"sv, {pc(132)}},
    {"Ctrl-Left, older xterm", "\x1b[5D"sv, {pc(115)}},
    {"Ctrl-Shift-Left is Ctrl-Left", "\x1b[1;6D"sv, {pc(115)}},
    {"Shift-Up is Up", "\x1b[1;2A"sv, {pc(72)}},
    {"Shift-Del is Del", "\x1b[3;2~"sv, {pc(83)}},
    {"Ctrl-Up: no PC key", "\x1b[1;5A"sv, {}},
    {"Alt-Left: no PC key", "\x1b[1;3D"sv, {}},
    {"Ctrl-Del: no PC key", "\x1b[3;5~"sv, {}},
    {"rxvt Shift-Up", "\x1b[a"sv, {pc(72)}},
    {"rxvt Shift-Left", "\x1b[d"sv, {pc(75)}},
    {"rxvt Ctrl-Left", "\x1bOd"sv, {pc(115)}},
    {"rxvt Ctrl-Right", "\x1bOc"sv, {pc(116)}},
    {"rxvt Ctrl-Up: no PC key", "\x1bOa"sv, {}},
    {"rxvt Ctrl-Home", "\x1b[7^"sv, {pc(119)}},
    {"rxvt Ctrl-End", "\x1b[8^"sv, {pc(117)}},
    {"rxvt Ctrl-PgUp", "\x1b[5^"sv, {pc(132)}},
    {"rxvt Ctrl-PgDn", "\x1b[6^"sv, {pc(118)}},
    {"rxvt Shift-Del", "\x1b[3$"sv, {pc(83)}},
    {"rxvt Ctrl-F1", "\x1b[11^"sv, {pc(94)}},
    {"rxvt Shift-F5", "\x1b[15$"sv, {pc(88)}},
    {"rxvt Shift-F11", "\x1b[23$"sv, {pc(135)}},
    {"rxvt Ctrl-Shift-F12", "\x1b[24@"sv, {pc(138)}},
    {"keypad 0", "\x1bOp"sv, {ch('0')}},
    {"keypad 9", "\x1bOy"sv, {ch('9')}},
    {"keypad point", "\x1bOn"sv, {ch('.')}},
    {"keypad Enter", "\x1bOM"sv, {ch(13)}},
    {"keypad +", "\x1bOk"sv, {ch('+')}},
    {"keypad + as PuTTY sends it", "\x1bOl"sv, {ch('+')}},
    {"keypad -", "\x1bOm"sv, {ch('-')}},
    {"keypad *", "\x1bOj"sv, {ch('*')}},
    {"keypad /", "\x1bOo"sv, {ch('/')}},
    {"keypad =", "\x1bOX"sv, {ch('=')}},
    {"keypad 5 without Num Lock", "\x1b[E"sv, {}},
    {"keypad 5, linux console", "\x1b[G"sv, {}},
    {"Shift-Tab", "\x1b[Z"sv, {pc(15)}},
    {"Shift-Tab, linux console", "\x1b\t"sv, {pc(15)}},
    {"Alt-a", "\x1b" "a"sv, {pc(30)}},
    {"Alt-A", "\x1b" "A"sv, {pc(30)}},
    {"Alt-Q", "\x1bq"sv, {pc(16)}},
    {"Alt-L", "\x1bl"sv, {pc(38)}},
    {"Alt-M", "\x1bm"sv, {pc(50)}},
    {"Alt-1", "\x1b" "1"sv, {pc(120)}},
    {"Alt-9", "\x1b" "9"sv, {pc(128)}},
    {"Alt-0", "\x1b" "0"sv, {pc(129)}},
    {"Alt--", "\x1b-"sv, {pc(130)}},
    {"Alt-=", "\x1b="sv, {pc(131)}},
    {"Alt-comma: no PC key", "\x1b,"sv, {}},
    {"Alt-Enter: no PC key", "\x1b\r"sv, {}},
    {"Alt-Backspace: no PC key", "\x1b\x7f"sv, {}},
    {"Alt-F1, PuTTY", "\x1b\x1b[11~"sv, {pc(104)}},
    {"Alt-F12, PuTTY", "\x1b\x1b[24~"sv, {pc(140)}},
    {"Alt-F1, Esc before SS3", "\x1b\x1bOP"sv, {pc(104)}},
    {"Alt-Up, Esc before CSI: no PC key", "\x1b\x1b[A"sv, {}},
    {"Esc Esc x: Esc, then Alt-X", "\x1b\x1bx"sv, {ch(27), pc(45)}},
    {"Alt with keypad 1, PuTTY: no PC key", "\x1b\x1bOq"sv, {}},
    {"Ctrl with keypad 1, konsole: no PC key", "\x1bO5q"sv, {}},
    {"Alt with keypad Enter, xterm: no PC key", "\x1bO3M"sv, {}},
    {"Backspace as 127", "\x7f"sv, {ch(8)}},
    {"Ctrl-H", "\x08"sv, {ch(8)}},
    {"Ctrl-Space", "\x00"sv, {pc(3)}},
    {"Enter", "\r"sv, {ch(13)}},
    {"Ctrl-J", "\n"sv, {ch(10)}},
    {"Tab", "\t"sv, {ch(9)}},
    {"Ctrl-C", "\x03"sv, {ch(3)}},
    {"M is not Right", "M"sv, {ch('M')}},
    {"8-bit byte is a character", "\x82"sv, {ch(0x82)}},
    {"0x9B is a character, not CSI", "\x9b" "A"sv, {ch(0x9B), ch('A')}},
    {"F13 dropped", "\x1b[25~"sv, {}},
    {"F13 dropped, next key kept", "\x1b[25~x"sv, {ch('x')}},
    {"bracketed paste start dropped", "\x1b[200~"sv, {}},
    {"SGR mouse report dropped", "\x1b[<0;10;5Mq"sv, {ch('q')}},
    {"X10 mouse report dropped", "\x1b[M !!1"sv, {ch('1')}},
    {"focus report dropped", "\x1b[I"sv, {}},
    {"modifyOtherKeys dropped", "\x1b[27;5;13~"sv, {}},
    {"device attributes dropped", "\x1b[?1;2c"sv, {}},
    {"unknown final dropped", "\x1b[1;5X"sv, {}},
    {"unknown modifier dropped", "\x1b[1;99D"sv, {}},
    {"intermediate dropped", "\x1b[2 q"sv, {}},
    {"broken off by Enter", "\x1b[1;\r"sv, {ch(13)}},
    {"broken off by a new sequence", "\x1b[\x1b[A"sv, {pc(72)}},
    {"keys in a row", "a\x1b[Ab\x1bOB"sv, {ch('a'), pc(72), ch('b'), pc(80)}},
    {"colour report ended by BEL dropped", "\x1b]11;rgb:0000/0000/0000\a1"sv, {ch('1')}},
    {"colour report ended by ST dropped", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\1"sv, {ch('1')}},
    {"DCS reply dropped", "\x1bP1$r0;37;40m\x1b\\k"sv, {ch('k')}},
    {"APC, PM and SOS dropped", "\x1b_a\x1b\\\x1b^b\a\x1bXc\x1b\\x"sv, {ch('x')}},
    {"a string broken off by a key's Esc", "\x1b]11;rgb\x1b[Ay"sv, {pc(72), ch('y')}},
    {"cursor position report dropped", "\x1b[24;80R"sv, {}},
    {"status report dropped", "\x1b[0n"sv, {}},
    {"secondary attributes dropped", "\x1b[>41;390;0c"sv, {}},
    {"mode report dropped whole", "\x1b[?2026;2$y1"sv, {ch('1')}},
    {"ANSI mode report dropped whole", "\x1b[4;2$yx"sv, {ch('x')}},
};
// clang-format on

TEST(KeyDecoder, DecodesEachSequenceAsOneKey) {
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(shown(decode_now(row.bytes)), shown(row.keys));
  }
}

TEST(KeyDecoder, DecodesSequencesTrickledByteByByte) {
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.what);
    // A row has to give the same keys as in the test above: the result may depend on the bytes,
    // but not on where the reads happen to cut them.
    EXPECT_EQ(shown(decode_trickled(row.bytes)), shown(row.keys));
  }
}

TEST(KeyDecoder, SequenceSplitAcrossFeedsIsOneKey) {
  KeyDecoder decoder;
  const std::string_view parts[] = {"\x1b", "[", "1", ";", "5", "D"};
  int ms = 0;
  for (const std::string_view part : parts) {
    // Asked before the next part is fed, when the gap is widest: 20 ms of the 25. A wait counted
    // from the first byte would already run out at 40 ms and drop the sequence.
    EXPECT_FALSE(decoder.take(at_ms(ms)).has_value()) << "at " << ms << " ms";
    decoder.feed(part, at_ms(ms));
    ms += 20;
  }
  // 100 ms from the first byte to the last, never 25 ms without one.
  EXPECT_EQ(shown(take_all(decoder, at_ms(ms))), shown({pc(115)}));
  EXPECT_FALSE(decoder.busy());
}

TEST(KeyDecoder, WaitBeforeTheDeadlineRoundsUpAndStopsAtZero) {
  using std::chrono::milliseconds;
  KeyDecoder decoder;
  // No value is different from zero: with nothing held there is no deadline, so a caller's wait
  // for input needs no limit on the decoder's account.
  EXPECT_FALSE(decoder.wait_before_deadline(at_ms(0)).has_value());
  decoder.feed("\x1b", at_ms(0));
  EXPECT_EQ(decoder.wait_before_deadline(at_ms(0)), KeyDecoder::kEscWait);
  // A fraction of a millisecond left is a whole one: a wait of 0 would come back early.
  EXPECT_EQ(decoder.wait_before_deadline(at_ms(0) + std::chrono::microseconds(24500)),
            milliseconds{1});
  // The deadline was at 25 ms, so 15 ms too many have passed; the negative remainder is clamped to
  // zero.
  EXPECT_EQ(decoder.wait_before_deadline(at_ms(40)), milliseconds{0});
}

TEST(KeyDecoder, LoneEscIsDecidedAfterTheWait) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.deadline().has_value());
  decoder.feed("\x1b", at_ms(0));
  EXPECT_TRUE(decoder.busy());
  EXPECT_EQ(decoder.deadline(), at_ms(0) + KeyDecoder::kEscWait);
  EXPECT_FALSE(decoder.take(at_ms(0)).has_value());
  // The wait is compared with >=, so 24 ms still holds the Esc and exactly 25 ms, two lines on,
  // decides it. Asking too early changes nothing.
  EXPECT_FALSE(decoder.take(at_ms(24)).has_value());
  EXPECT_TRUE(decoder.busy());
  EXPECT_EQ(decoder.take(at_ms(25)), ch(27));
  EXPECT_FALSE(decoder.busy());
  EXPECT_FALSE(decoder.deadline().has_value());
}

// The gap counts as the reader saw it: a letter read before the Esc was decided joins
// it, however late it was read (a program busy writing reads late, and the letter was
// already waiting); once the Esc has been taken, the letter is a key of its own.
TEST(KeyDecoder, EscThenLetterDependsOnTheGap) {
  struct Row {
    const char* what;
    int letter_ms;
    bool taken_at_the_letter;  // take() asked at the letter's time before it was fed
    Keys keys;
  };
  const Row rows[] = {
      {"24 ms: Alt-A", 24, true, {pc(30)}},
      {"25 ms: Esc, then a", 25, true, {ch(27), ch('a')}},
      {"a second later: Esc, then a", 1000, true, {ch(27), ch('a')}},
      {"read at 25 ms before the Esc was decided: Alt-A", 25, false, {pc(30)}},
      {"read a second late before the Esc was decided: Alt-A", 1000, false, {pc(30)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KeyDecoder decoder;
    decoder.feed("\x1b", at_ms(0));
    Keys keys;
    // Only take() expires held bytes; feed() appends to them whatever the time. Whether this call
    // is made is thus the sole difference between the two rows at 25 ms.
    if (row.taken_at_the_letter) keys = take_all(decoder, at_ms(row.letter_ms));
    decoder.feed("a", at_ms(row.letter_ms));
    // Appended after any key taken before the letter was fed, so the list keeps the order in which
    // the keys came out.
    for (const Key& key : take_all(decoder, at_ms(row.letter_ms))) keys.push_back(key);
    EXPECT_EQ(shown(keys), shown(row.keys));
  }
}

TEST(KeyDecoder, DueOnlyWhenTheHeldBytesWouldBeDecided) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.due(at_ms(100)));
  // The 'a' is complete and goes to the ready queue at once, while Esc [ stays held behind it.
  decoder.feed("a\x1b[", at_ms(0));
  EXPECT_FALSE(decoder.due(at_ms(30))) << "a key is ready before the held bytes";
  // A ready key is handed out without looking at the held bytes, so Esc [ survives although 30 ms
  // have passed. A second take() at this point would drop it and break the steps below.
  EXPECT_EQ(decoder.take(at_ms(30)), ch('a'));
  // Time steps back from 30 to 24 ms here, which works because due() changes no state and just
  // compares its argument with the arrival at 0 ms.
  EXPECT_FALSE(decoder.due(at_ms(24)));
  EXPECT_TRUE(decoder.due(at_ms(25)));
  // The tail, read only now: the sequence is still whole.
  decoder.feed("D", at_ms(60));
  EXPECT_EQ(shown(take_all(decoder, at_ms(60))), shown({pc(75)}));
  EXPECT_FALSE(decoder.due(at_ms(1000)));
}

TEST(KeyDecoder, TheEscWaitIsAnOption) {
  struct Row {
    const char* what;
    int wait_ms;
    int taken_ms;  // when the program looks, before the sequence's tail is read
    Keys keys;
  };
  // The rows sit on both sides of the limit: 99 of 100 ms keeps the sequence, 100 of 100 drops its
  // start. With a wait of 0 the elapsed 0 ms is already enough, so a first look ends it.
  const Row rows[] = {
      {"100 ms, looked at 40 ms: Left", 100, 40, {pc(75)}},
      {"100 ms, looked at 99 ms: Left", 100, 99, {pc(75)}},
      {"100 ms, looked at 100 ms: Esc [ dropped, then D", 100, 100, {ch('D')}},
      {"the default, looked at 40 ms: Esc [ dropped, then D", 25, 40, {ch('D')}},
      {"none, looked at once: Esc [ dropped, then D", 0, 0, {ch('D')}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KeyDecoder decoder({.esc_wait = std::chrono::milliseconds{row.wait_ms}});
    decoder.feed("\x1b[", at_ms(0));
    // When the wait has run out, this take drops Esc [ and, unlike clear(), starts no skipping of
    // the tail. That is why the D fed next comes out as a typed letter.
    Keys keys = take_all(decoder, at_ms(row.taken_ms));
    decoder.feed("D", at_ms(row.taken_ms));
    for (const Key& key : take_all(decoder, at_ms(row.taken_ms))) keys.push_back(key);
    EXPECT_EQ(shown(keys), shown(row.keys));
  }
}

TEST(KeyDecoder, EachByteRestartsTheWait) {
  KeyDecoder decoder;
  decoder.feed("\x1b", at_ms(0));
  decoder.feed("[", at_ms(20));
  EXPECT_EQ(decoder.deadline(), at_ms(20) + KeyDecoder::kEscWait);
  // At 44 ms the Esc is long past 25 ms, but the "[" is only 24 ms old, and the latest byte is the
  // one that counts.
  EXPECT_FALSE(decoder.take(at_ms(44)).has_value());
  decoder.feed("B", at_ms(44));
  EXPECT_EQ(decoder.take(at_ms(44)), pc(80));
}

TEST(KeyDecoder, UnfinishedSequenceTimesOutWhole) {
  KeyDecoder decoder;
  decoder.feed("\x1b[1;", at_ms(0));
  EXPECT_FALSE(decoder.take(at_ms(24)).has_value());
  // Empty as at 24 ms, but for another reason: then the bytes were still held, now this call has
  // dropped them, as busy() confirms. The x fed later therefore stands alone.
  EXPECT_FALSE(decoder.take(at_ms(25)).has_value());
  EXPECT_FALSE(decoder.busy());
  decoder.feed("x", at_ms(30));
  EXPECT_EQ(shown(take_all(decoder, at_ms(30))), shown({ch('x')}));
}

TEST(KeyDecoder, TimedOutHeldBytes) {
  struct Row {
    const char* what;
    std::string_view bytes;
    Keys keys;
  };
  const Row rows[] = {
      {"Esc Esc: two Esc keys", "\x1b\x1b"sv, {ch(27), ch(27)}},
      {"Esc O: Alt-O", "\x1bO"sv, {pc(24)}},
      {"Esc [: Alt-[ has no PC key", "\x1b["sv, {}},
      {"Esc Esc [: Esc, then nothing", "\x1b\x1b["sv, {ch(27)}},
      {"Linux F-key prefix", "\x1b[["sv, {}},
      {"X10 mouse report cut short", "\x1b[M !"sv, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KeyDecoder decoder;
    decoder.feed(row.bytes, at_ms(0));
    EXPECT_FALSE(decoder.take(at_ms(24)).has_value());
    // One take() settles all the held bytes, since decode_held() loops until none are left. For
    // Esc Esc [ the first pass gives an Esc key for one byte, and the second finds the unfinished
    // Esc [ and drops it.
    EXPECT_EQ(shown(take_all(decoder, at_ms(25))), shown(row.keys));
    EXPECT_FALSE(decoder.busy());
  }
}

TEST(KeyDecoder, Utf8CharactersMapToCodePage437) {
  struct Row {
    const char* what;
    std::string_view bytes;
    // For the box drawing row, E2 94 80 gives 2, then 2 * 64 + 0x14 = 0x94, then 0x94 * 64 + 0 =
    // U+2500, whose code page 437 code is 196.
    Keys with_utf8;
    // With no charset set either, a byte from 128 up is its own code. In the Alt row the Esc then
    // takes just the byte 0xC3, which has no Alt code, and 0xA9 is left over as a character.
    Keys without_utf8;
  };
  // The malformed rows rely on the narrowed range of the second byte: after 0xE0 it starts at
  // 0xA0, after 0xED it ends at 0x9F, after 0xF4 at 0x8F. Each of these rows breaks that range, so
  // the lead byte is dropped alone and the continuation bytes follow one by one as strays.
  const Row rows[] = {
      {"e acute", "\xc3\xa9"sv, {ch(130)}, {ch(0xC3), ch(0xA9)}},
      {"box drawing", "\xe2\x94\x80"sv, {ch(196)}, {ch(0xE2), ch(0x94), ch(0x80)}},
      {"smiley is code 1", "\xe2\x98\xba"sv, {ch(1)}, {ch(0xE2), ch(0x98), ch(0xBA)}},
      {"no-break space", "\xc2\xa0"sv, {ch(255)}, {ch(0xC2), ch(0xA0)}},
      {"euro sign: not in the code page", "\xe2\x82\xac"sv, {}, {ch(0xE2), ch(0x82), ch(0xAC)}},
      {"four-byte character", "\xf0\x9f\x98\x80"sv, {}, {ch(0xF0), ch(0x9F), ch(0x98), ch(0x80)}},
      {"overlong slash", "\xc0\xaf"sv, {}, {ch(0xC0), ch(0xAF)}},
      {"overlong three bytes", "\xe0\x80\xaf"sv, {}, {ch(0xE0), ch(0x80), ch(0xAF)}},
      {"surrogate", "\xed\xa0\x80"sv, {}, {ch(0xED), ch(0xA0), ch(0x80)}},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80"sv, {}, {ch(0xF4), ch(0x90), ch(0x80), ch(0x80)}},
      {"stray continuation", "\xa9x"sv, {ch('x')}, {ch(0xA9), ch('x')}},
      {"lead byte broken off", "\xc3x"sv, {ch('x')}, {ch(0xC3), ch('x')}},
      {"Alt with e acute: no PC key", "\x1b\xc3\xa9"sv, {}, {ch(0xA9)}},
      {"ASCII unchanged", "a\r"sv, {ch('a'), ch(13)}, {ch('a'), ch(13)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(shown(decode_now(row.bytes, {.utf8 = true})), shown(row.with_utf8));
    // Trickling also checks that a character's first bytes are held and yield nothing until its
    // last one arrives.
    EXPECT_EQ(shown(decode_trickled(row.bytes, {.utf8 = true})), shown(row.with_utf8));
    EXPECT_EQ(shown(decode_now(row.bytes, {.utf8 = false})), shown(row.without_utf8));
  }
}

TEST(KeyDecoder, UnfinishedUtf8CharacterTimesOut) {
  KeyDecoder decoder({.utf8 = true});
  decoder.feed("\xe2\x94", at_ms(0));
  EXPECT_FALSE(decoder.take(at_ms(24)).has_value());
  EXPECT_TRUE(decoder.busy());
  // Both bytes go together when the wait ends, so no part of the character turns up as a key.
  EXPECT_FALSE(decoder.take(at_ms(25)).has_value());
  EXPECT_FALSE(decoder.busy());
}

TEST(KeyDecoder, ClearDropsReadyAndHeldKeys) {
  KeyDecoder decoder;
  decoder.feed("ab\x1b[1;", at_ms(0));
  EXPECT_TRUE(decoder.busy());
  // Besides emptying both stores, this starts a skip, because the held bytes are an open CSI. The
  // skip's time is the arrival of the last held byte, 0 ms, and not the moment of the call.
  decoder.clear();
  EXPECT_FALSE(decoder.busy());
  EXPECT_FALSE(decoder.deadline().has_value());
  EXPECT_FALSE(decoder.take(at_ms(1)).has_value());
  // The tail of the cut-off sequence is no typing either.
  decoder.feed("5D", at_ms(5));
  // The 5 was skipped as a parameter byte and the D as the final byte that ends the skip, so x is
  // a key again. Had "5D" come 25 ms or more after the held bytes, the skip would have lapsed and
  // both would have been typed.
  decoder.feed("x", at_ms(6));
  EXPECT_EQ(shown(take_all(decoder, at_ms(6))), shown({ch('x')}));
}

TEST(KeyDecoder, ClearOfALoneEsc) {
  KeyDecoder decoder;
  decoder.feed("\x1b", at_ms(0));
  // A lone Esc opens no sequence, so no skip starts and the q that follows is neither swallowed
  // nor turned into Alt-Q.
  decoder.clear();
  decoder.feed("q", at_ms(1));
  EXPECT_EQ(shown(take_all(decoder, at_ms(100))), shown({ch('q')}));
}

TEST(KeyDecoder, OverlongSequenceIsDroppedWithItsTail) {
  KeyDecoder decoder;
  std::string bytes = "\x1b[";
  // The string grows to 402 bytes. On the 32nd the decoder gives up holding it and skips the rest,
  // which consists of parameter bytes.
  for (int i = 0; i < 200; ++i) bytes += "1;";
  decoder.feed(bytes, at_ms(0));
  EXPECT_LE(KeyDecoderProbe::held(decoder), 32u);
  // The final byte belongs to the dropped sequence: it is swallowed and ends the skip. It comes 1
  // ms later, within the wait that keeps a skip alive.
  decoder.feed("D", at_ms(1));
  decoder.feed("x", at_ms(2));
  EXPECT_EQ(shown(take_all(decoder, at_ms(2))), shown({ch('x')}));
}

// A Latin-1 terminal: its bytes are characters of that set, mapped to their CP437 code.
TEST(KeyDecoder, ASingleByteSetsCharactersMapToCodePage437) {
  std::array<char32_t, 128> upper{};
  // Entry i stands for byte 128 + i. Latin-1 numbers its characters as Unicode does, so byte 0xE9
  // is U+00E9.
  for (std::size_t i = 0; i < upper.size(); ++i) upper[i] = static_cast<char32_t>(128 + i);
  const EightBitCharset latin1(upper);
  KeyDecoder::Options options;
  // The options keep a pointer, so latin1 has to outlive each decoder that is built from them.
  options.charset = &latin1;
  // In this set 0x9B is a control character and 0xAE the registered sign. Code page 437 has
  // neither, so five bytes give four keys less one. The literal is split before the a, which would
  // otherwise count as a hex digit of \xae.
  EXPECT_EQ(shown(decode_now("\xe9\xfc\xb5\x9b\xae"
                             "a"sv,
                             options)),
            shown({ch(130), ch(129), ch(230), ch('a')}));
  EXPECT_EQ(shown(decode_now("\xe9"sv)), shown({ch(0xE9)})) << "without a set, a byte is its code";
}

TEST(KeyDecoder, LongControlStringIsDroppedWhole) {
  for (const char* end : {"\a", "\x1b\\"}) {
    KeyDecoder decoder;
    // 3000 bytes are far over the 32 that are held but under the 4096 that are skipped, so the end
    // is met while skipping. For the second ending the Esc must be remembered until the backslash
    // after it shows that the string is over.
    decoder.feed("\x1b]52;c;" + std::string(3000, 'Q') + end + "1", at_ms(0));
    EXPECT_LE(KeyDecoderProbe::held(decoder), 32u);
    EXPECT_EQ(shown(take_all(decoder, at_ms(0))), shown({ch('1')}));
  }
}

TEST(KeyDecoder, UnendedControlStringEndsAfterSilenceOrItsLimit) {
  KeyDecoder decoder;
  decoder.feed("\x1b]11;rgb:" + std::string(100, '0'), at_ms(0));
  // After 10 ms the skip is still alive, and this take must not end it or report any of the string
  // as keys.
  EXPECT_FALSE(decoder.take(at_ms(10)).has_value());
  // feed() checks for a stale skip before it looks at its bytes, so the k is decoded even though
  // no take() came in between the silence and the key.
  decoder.feed("k", at_ms(100));  // typed after a silence: a key
  EXPECT_EQ(shown(take_all(decoder, at_ms(100))), shown({ch('k')}));

  KeyDecoder endless;
  endless.feed("\x1b]" + std::string(10000, 'Q') + "1", at_ms(0));
  const Keys keys = take_all(endless, at_ms(0));
  EXPECT_FALSE(keys.empty()) << "a string without an end swallows every key";
  // Of 10003 bytes the first 32 are held and dropped and the next 4096 skipped, which leaves 5875
  // keys, under the limit of 6000. Without the skip there would be over 9900.
  EXPECT_LT(keys.size(), 10000u - 4000u) << "the string was not skipped";
}

TEST(KeyDecoder, EndlessSequenceHoldsLittleAndEndsAfterSilence) {
  KeyDecoder decoder;
  decoder.feed("\x1b[", at_ms(0));
  // A skipped sequence has no length limit, unlike a control string. Each digit is a parameter
  // byte and renews the skip's time, so with 1 ms between feeds it lasts through the whole second.
  for (int i = 1; i <= 1000; ++i) {
    decoder.feed(std::string(97, '9'), at_ms(i));
    ASSERT_LE(KeyDecoderProbe::held(decoder), 32u);
  }
  EXPECT_FALSE(decoder.take(at_ms(1000)).has_value());
  EXPECT_FALSE(decoder.take(at_ms(1100)).has_value());  // the silence is seen
  // The y would be a valid final byte, so it would be swallowed if the skip were still on; that it
  // arrives as a key proves the silence ended it.
  decoder.feed("y", at_ms(1100));
  EXPECT_EQ(shown(take_all(decoder, at_ms(1100))), shown({ch('y')}));
}

// --- The key strings of the terminal database. ---

struct TerminalKey {
  std::string terminal;
  std::string capability;
  std::string bytes;
  // A key name that keys_named() understands.
  std::string expected;
};

// Turns the data file's escapes into bytes: \E is Esc, \x with two hex digits is that byte, and a
// backslash before anything else gives that character. So \E[1~ becomes four bytes, and a
// backslash at the very end stays as it is.
std::string unescape(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      bytes += text[i];
    } else if (text[i + 1] == 'E') {
      bytes += '\x1b';
      ++i;
    } else if (text[i + 1] == 'x' && i + 3 < text.size()) {
      bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      // Passes the x and its two digits; the loop's own step makes it four characters in all.
      i += 3;
    } else {
      bytes += text[i + 1];
      ++i;
    }
  }
  return bytes;
}

std::vector<TerminalKey> read_terminal_keys() {
  // A file that fails to open yields no lines and so an empty list, not an error. The tests below
  // check the number of keys for that reason.
  std::ifstream file(QUORBEL_SOURCE_DIR "/tests/data/terminal_keys.tsv");
  std::vector<TerminalKey> keys;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    TerminalKey key;
    std::string bytes;
    std::getline(fields, key.terminal, '\t');
    std::getline(fields, key.capability, '\t');
    std::getline(fields, bytes, '\t');
    // A line with too few fields leaves this one empty, and keys_named() has no key for an empty
    // name, so the line fails its test instead of passing unnoticed.
    std::getline(fields, key.expected, '\t');
    key.bytes = unescape(bytes);
    keys.push_back(key);
  }
  return keys;
}

// A key's name as the data file writes it, as key texts: none for "drop".
std::optional<Keys> keys_named(const std::string& name) {
  static const std::map<std::string, int> kScanCodes = {
      {"Up", 72},        {"Down", 80},       {"Left", 75},       {"Right", 77},
      {"Home", 71},      {"End", 79},        {"PgUp", 73},       {"PgDn", 81},
      {"Ins", 82},       {"Del", 83},        {"Ctrl-Left", 115}, {"Ctrl-Right", 116},
      {"Ctrl-End", 117}, {"Ctrl-PgDn", 118}, {"Ctrl-Home", 119}, {"Ctrl-PgUp", 132},
      {"Shift-Tab", 15},
  };
  static const std::map<std::string, int> kCharacters = {
      {"Enter", 13}, {"Backspace", 8}, {"Tab", 9}, {"Esc", 27}, {"Ctrl-Z", 26},
  };
  // F1-F10 and F11-F12 of each modifier.
  static const std::map<std::string, std::pair<int, int>> kFunctionKeys = {
      {"F", {59, 133}},
      {"Shift-F", {84, 135}},
      {"Ctrl-F", {94, 137}},
      {"Alt-F", {104, 139}},
  };
  if (name == "drop") return Keys{};
  if (auto it = kScanCodes.find(name); it != kScanCodes.end()) return Keys{pc(it->second)};
  if (auto it = kCharacters.find(name); it != kCharacters.end()) return Keys{ch(it->second)};
  // Any other single printable character names itself. This has to come before the split below,
  // which rejects a name made of digits alone, such as "5".
  if (name.size() == 1 && name[0] > 32 && name[0] < 127) return Keys{ch(name[0])};
  // Finds where the trailing number starts: in "Ctrl-F5" the last non-digit is at index 5, so the
  // prefix is the first 6 characters. If there is no non-digit, npos + 1 wraps to 0, which the
  // next line rejects.
  const std::size_t digits = name.find_last_not_of("0123456789") + 1;
  // Also keeps a name without a number away from stoi, which throws on an empty string.
  if (digits == 0 || digits == name.size()) return std::nullopt;
  const auto group = kFunctionKeys.find(name.substr(0, digits));
  const int number = std::stoi(name.substr(digits));
  if (group == kFunctionKeys.end() || number < 1 || number > 12) return std::nullopt;
  const auto [first, eleventh] = group->second;
  // F11 and F12 do not follow on from F10 in the PC's codes, hence two bases: Ctrl-F10 is 94 + 10
  // - 1 = 103, and Shift-F12 is 135 + 12 - 11 = 136.
  return Keys{pc(number <= 10 ? first + number - 1 : eleventh + number - 11)};
}

TEST(KeyDecoder, TerminalDatabaseFileCoversTheFamilies) {
  const std::vector<TerminalKey> keys = read_terminal_keys();
  ASSERT_GT(keys.size(), 1000u) << "tests/data/terminal_keys.tsv missing or short";
  std::set<std::string> terminals;
  for (const TerminalKey& key : keys) terminals.insert(key.terminal);
  for (const char* needed : {"xterm-256color", "vt220", "linux", "rxvt-unicode-256color",
                             "screen-256color", "tmux-256color", "putty"}) {
    EXPECT_TRUE(terminals.count(needed)) << needed;
  }
}

TEST(KeyDecoder, DecodesEveryKeyOfTheTerminalDatabase) {
  int checked = 0;
  for (const TerminalKey& key : read_terminal_keys()) {
    SCOPED_TRACE(key.terminal + " " + key.capability + " expects " + key.expected);
    const std::optional<Keys> expected = keys_named(key.expected);
    // An unknown name stops the test, so a misspelt entry in the file cannot be skipped over.
    ASSERT_TRUE(expected.has_value()) << "unknown key name";
    EXPECT_EQ(shown(decode_now(key.bytes)), shown(*expected));
    EXPECT_EQ(shown(decode_trickled(key.bytes)), shown(*expected));
    ++checked;
  }
  // With an empty list the loop runs zero times and would pass without having checked anything.
  EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace quorbel

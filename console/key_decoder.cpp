#include "console/key_decoder.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "console/cp437.h"

// How bytes become keys:
// - Escape sequences are read to their end by the grammar of ECMA-48 (CSI: parameter
//   bytes 0x30-0x3F, intermediates 0x20-0x2F, a final 0x40-0x7E; SS3: parameters and a
//   final), then looked up in kRows with the modifier parameter taken off. A sequence
//   that kRows lacks, or whose key the PC keyboard lacks, is dropped whole.
// - Modifiers with a function key give the PC's code for the strongest of them, Alt
//   before Ctrl before Shift (the PC has no code for two at once). With a cursor or edit
//   key, Shift is ignored, Ctrl gives the PC's Ctrl code where there is one, and anything
//   with Alt is dropped.
// - Esc followed by a character is Alt with it; Esc followed by a sequence is Alt with
//   that key. A lone Esc waits for more (Options::esc_wait), counted from the latest
//   byte read; bytes read after the wait but before the held ones were decided still
//   belong to them. Esc Esc waits for a third byte: "[" or "O" makes it Alt with a
//   sequence (PuTTY), anything else makes the first Esc a key of its own. An unfinished sequence
//   that the wait runs out on is dropped whole; an unfinished "Esc O" is Alt-O.
// - The terminal's replies are not keys: a control string (OSC, DCS, APC, PM, SOS, as a
//   colour report sends) is read to its BEL or ST and dropped, however long, and so are
//   status and cursor reports (CSI with a private marker or two parameters that name no
//   key). Esc followed by ] P _ ^ X is taken for such a string, not for Alt with them.
// - Bytes 128 to 255: in a UTF-8 locale they form characters, which map to their code
//   page 437 code (and are dropped when it has none); otherwise each is a character of
//   the locale's 8-bit set, mapped the same way (Options::charset), or taken as its code
//   page 437 code where the set is not known. So 0x9B is never taken for an 8-bit CSI: in those
//   sets it is a character.

namespace quorbel {

namespace {

using namespace std::literals;

constexpr char kEsc = '\x1b';

// Modifier bits, as xterm's modifier parameter carries them (the parameter minus 1).
constexpr std::uint8_t kShift = 1;
constexpr std::uint8_t kAlt = 2;
constexpr std::uint8_t kCtrl = 4;
constexpr std::uint8_t kMeta = 8;

enum class Kind : std::uint8_t {
  kNone,      // a key the PC keyboard lacks: dropped
  kFunction,  // F1 to F12; value: the number
  kCursor,    // cursor and edit keys; value: the plain key's scan code
  kBackTab,
  kChar,  // a key that types a character; value: its code
  kScan,  // a fixed scan code
};

// A key as the terminal names it, before it becomes the PC's key.
struct TermKey {
  Kind kind = Kind::kNone;
  std::uint8_t value = 0;
  std::uint8_t mods = 0;
};

constexpr TermKey none() {
  return {};
}
constexpr TermKey fn(std::uint8_t number) {
  return {Kind::kFunction, number};
}
constexpr TermKey cursor(std::uint8_t code, std::uint8_t mods = 0) {
  return {Kind::kCursor, code, mods};
}
constexpr TermKey chr(char code) {
  return {Kind::kChar, static_cast<std::uint8_t>(code)};
}
constexpr TermKey fixed(std::uint8_t code) {
  return {Kind::kScan, code};
}
constexpr TermKey kBackTabKey{Kind::kBackTab};
constexpr TermKey kEscKey = chr(27);

struct Row {
  // For CSI and SS3 the form without a modifier: CSI 1;5 D and rxvt's CSI 5 ^ are
  // looked up as CSI D and CSI 5 ~.
  std::string_view bytes;
  TermKey key;
  std::string_view note;  // who sends it, where that is not every terminal
};

// clang-format off
constexpr Row kRows[] = {
    {"\x7f"sv, chr(8), "Backspace on most terminals"},
    {"\x00"sv, fixed(scan::ctrl_2), "Ctrl-Space, Ctrl-2, Ctrl-@"},
    {"\x1b\t"sv, kBackTabKey, "linux console: Shift-Tab"},

    {"\x1b[A"sv, cursor(scan::up), "normal cursor mode"},
    {"\x1b[B"sv, cursor(scan::down), ""},
    {"\x1b[C"sv, cursor(scan::right), ""},
    {"\x1b[D"sv, cursor(scan::left), ""},
    {"\x1bOA"sv, cursor(scan::up), "application cursor mode"},
    {"\x1bOB"sv, cursor(scan::down), ""},
    {"\x1bOC"sv, cursor(scan::right), ""},
    {"\x1bOD"sv, cursor(scan::left), ""},
    {"\x1b[H"sv, cursor(scan::home), "xterm"},
    {"\x1b[F"sv, cursor(scan::end), "xterm"},
    {"\x1bOH"sv, cursor(scan::home), "xterm, application cursor mode"},
    {"\x1bOF"sv, cursor(scan::end), "xterm, application cursor mode"},
    {"\x1b[E"sv, none(), "xterm, VTE: keypad 5 without Num Lock"},
    {"\x1bOE"sv, none(), "xterm: keypad 5, application mode"},
    {"\x1b[G"sv, none(), "linux console: keypad 5"},
    {"\x1b[Z"sv, kBackTabKey, "Shift-Tab"},
    {"\x1b[a"sv, cursor(scan::up, kShift), "rxvt: Shift-Up"},
    {"\x1b[b"sv, cursor(scan::down, kShift), "rxvt: Shift-Down"},
    {"\x1b[c"sv, cursor(scan::right, kShift), "rxvt: Shift-Right"},
    {"\x1b[d"sv, cursor(scan::left, kShift), "rxvt: Shift-Left"},
    {"\x1bOa"sv, cursor(scan::up, kCtrl), "rxvt: Ctrl-Up"},
    {"\x1bOb"sv, cursor(scan::down, kCtrl), "rxvt: Ctrl-Down"},
    {"\x1bOc"sv, cursor(scan::right, kCtrl), "rxvt: Ctrl-Right"},
    {"\x1bOd"sv, cursor(scan::left, kCtrl), "rxvt: Ctrl-Left"},

    {"\x1b[1~"sv, cursor(scan::home), "VT220 Find; Home on linux, screen, tmux, PuTTY"},
    {"\x1b[2~"sv, cursor(scan::insert), ""},
    {"\x1b[3~"sv, cursor(scan::del), ""},
    {"\x1b[4~"sv, cursor(scan::end), "VT220 Select; End on linux, screen, tmux, PuTTY"},
    {"\x1b[5~"sv, cursor(scan::page_up), ""},
    {"\x1b[6~"sv, cursor(scan::page_down), ""},
    {"\x1b[7~"sv, cursor(scan::home), "rxvt"},
    {"\x1b[8~"sv, cursor(scan::end), "rxvt"},

    {"\x1bOP"sv, fn(1), "VT100 PF1 to PF4: xterm's F1 to F4"},
    {"\x1bOQ"sv, fn(2), ""},
    {"\x1bOR"sv, fn(3), ""},
    {"\x1bOS"sv, fn(4), ""},
    {"\x1b[P"sv, fn(1), "xterm: F1 to F4 with a modifier, CSI 1;m P"},
    {"\x1b[Q"sv, fn(2), ""},
    {"\x1b[R"sv, fn(3), ""},
    {"\x1b[S"sv, fn(4), ""},
    {"\x1b[[A"sv, fn(1), "linux console: F1 to F5"},
    {"\x1b[[B"sv, fn(2), ""},
    {"\x1b[[C"sv, fn(3), ""},
    {"\x1b[[D"sv, fn(4), ""},
    {"\x1b[[E"sv, fn(5), ""},
    {"\x1b[11~"sv, fn(1), "rxvt, PuTTY: F1 to F4"},
    {"\x1b[12~"sv, fn(2), ""},
    {"\x1b[13~"sv, fn(3), ""},
    {"\x1b[14~"sv, fn(4), ""},
    {"\x1b[15~"sv, fn(5), "VT220 numbering from F5 on"},
    {"\x1b[17~"sv, fn(6), ""},
    {"\x1b[18~"sv, fn(7), ""},
    {"\x1b[19~"sv, fn(8), ""},
    {"\x1b[20~"sv, fn(9), ""},
    {"\x1b[21~"sv, fn(10), ""},
    {"\x1b[23~"sv, fn(11), ""},
    {"\x1b[24~"sv, fn(12), ""},

    {"\x1bOp"sv, chr('0'), "application keypad"},
    {"\x1bOq"sv, chr('1'), ""},
    {"\x1bOr"sv, chr('2'), ""},
    {"\x1bOs"sv, chr('3'), ""},
    {"\x1bOt"sv, chr('4'), ""},
    {"\x1bOu"sv, chr('5'), ""},
    {"\x1bOv"sv, chr('6'), ""},
    {"\x1bOw"sv, chr('7'), ""},
    {"\x1bOx"sv, chr('8'), ""},
    {"\x1bOy"sv, chr('9'), ""},
    {"\x1bOn"sv, chr('.'), ""},
    {"\x1bOM"sv, chr(13), "keypad Enter"},
    {"\x1bOk"sv, chr('+'), ""},
    {"\x1bOl"sv, chr('+'), "the VT220 keypad's comma: PuTTY sends it for the PC's keypad +"},
    {"\x1bOm"sv, chr('-'), ""},
    {"\x1bOj"sv, chr('*'), ""},
    {"\x1bOo"sv, chr('/'), ""},
    {"\x1bOX"sv, chr('='), "xterm: keypad ="},
};
// clang-format on

const Row* find_row(std::string_view bytes) {
  const auto* row = std::find_if(std::begin(kRows), std::end(kRows),
                                 [bytes](const Row& r) { return r.bytes == bytes; });
  return row == std::end(kRows) ? nullptr : row;
}

TermKey lookup(std::string_view bytes) {
  const Row* row = find_row(bytes);
  return row ? row->key : none();
}

std::uint8_t byte_at(std::string_view s, std::size_t i) {
  return static_cast<std::uint8_t>(s[i]);
}
bool is_param(std::uint8_t c) {
  return c >= 0x30 && c <= 0x3F;
}
bool is_intermediate(std::uint8_t c) {
  return c >= 0x20 && c <= 0x2F;
}
bool is_final(std::uint8_t c) {
  return c >= 0x40 && c <= 0x7E;
}

// --- The parse of one key from the front of the held bytes. ---

enum class Status { kNeedMore, kDone };

struct Parse {
  Status status = Status::kDone;
  std::size_t length = 0;  // bytes taken from the front
  TermKey key{};           // kNone: the bytes are dropped
};

Parse need_more() {
  return {Status::kNeedMore};
}
Parse done(std::size_t length, TermKey key = none()) {
  return {Status::kDone, length, key};
}

// Up to two numeric parameters ("1;5"); anything else makes them unusable.
struct Params {
  bool ok = true;
  int count = 0;
  int value[2] = {0, 0};
};

Params parse_params(std::string_view text) {
  Params params;
  if (text.empty()) return params;
  params.count = 1;
  for (const char c : text) {
    if (c == ';') {
      if (++params.count > 2) params.ok = false;
    } else if (c >= '0' && c <= '9') {
      int& v = params.value[std::min(params.count, 2) - 1];
      v = std::min(v * 10 + (c - '0'), 9999);
    } else {
      params.ok = false;  // private forms such as the SGR mouse's "<"
    }
  }
  return params;
}

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8); 0 and 1 mean none.
TermKey add_modifiers(TermKey key, int parameter, std::uint8_t more = 0) {
  if (key.kind == Kind::kNone) return key;
  if (parameter > 16) return none();  // lock states and the like: not a key we know
  key.mods |= static_cast<std::uint8_t>((parameter > 1 ? parameter - 1 : 0) | more);
  return key;
}

// rxvt marks modifiers in the final of its CSI n ~ keys.
std::uint8_t rxvt_suffix_modifiers(char final_byte) {
  switch (final_byte) {
    case '$':
      return kShift;
    case '^':
      return kCtrl;
    case '@':
      return kCtrl | kShift;
    default:
      return 0;
  }
}

TermKey decode_csi(std::string_view param_text, std::string_view intermediates, char final_byte) {
  const Params params = parse_params(param_text);
  if (!params.ok || !intermediates.empty()) return none();
  const std::uint8_t suffix = rxvt_suffix_modifiers(final_byte);
  if (final_byte == '~' || (suffix != 0 && params.count == 1)) {
    if (params.count == 0) return none();
    const std::string form = "\x1b[" + std::to_string(params.value[0]) + "~";
    return add_modifiers(lookup(form), params.count == 2 ? params.value[1] : 0, suffix);
  }
  int modifier = 0;
  if (params.count == 2) {
    if (params.value[0] > 1) return none();
    modifier = params.value[1];
  } else if (params.count == 1) {
    modifier = params.value[0];  // the older xterm form, CSI 5 D
  }
  return add_modifiers(lookup("\x1b["s + final_byte), modifier);
}

TermKey decode_ss3(std::string_view param_text, char final_byte) {
  const Params params = parse_params(param_text);
  if (!params.ok || (params.count == 2 && params.value[0] > 1)) return none();
  // Konsole puts the modifier between SS3 and the final: SS3 5 P is Ctrl-F1.
  const int modifier = params.count == 0 ? 0 : params.value[params.count - 1];
  return add_modifiers(lookup("\x1bO"s + final_byte), modifier);
}

// The X10 mouse report: CSI M and three raw bytes.
Parse parse_x10_mouse(std::string_view s) {
  return s.size() < 6 ? need_more() : done(6);
}

// ESC [ [ A to E.
Parse parse_linux_function(std::string_view s) {
  if (s.size() < 4) return need_more();
  if (!is_final(byte_at(s, 3))) return done(3);
  return done(4, lookup(s.substr(0, 4)));
}

// ESC ] (OSC), P (DCS), _ (APC), ^ (PM), X (SOS): a string the terminal sends, up to BEL
// or ST (ESC \ ); another ESC breaks it off and is decoded anew.
bool starts_control_string(char c) {
  return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X';
}

// s starts with a control string's opening.
Parse parse_control_string(std::string_view s) {
  for (std::size_t i = 2; i < s.size(); ++i) {
    if (s[i] == '\a') return done(i + 1);
    if (s[i] != kEsc) continue;
    if (i + 1 == s.size()) return need_more();
    return s[i + 1] == '\\' ? done(i + 2) : done(i);
  }
  return need_more();
}

// rxvt's Shift keys end in '$' after one number; a reply such as DECRPM's "?2026;2$y"
// has more.
bool is_rxvt_shift_form(std::string_view params) {
  return !params.empty() &&
         std::all_of(params.begin(), params.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// s starts with ESC [.
Parse parse_csi(std::string_view s) {
  if (s.size() < 3) return need_more();
  if (s[2] == '[') return parse_linux_function(s);
  std::size_t i = 2;
  while (i < s.size() && is_param(byte_at(s, i))) ++i;
  const std::string_view params = s.substr(2, i - 2);
  // '$' is an intermediate to ECMA-48, but rxvt ends its Shift keys with it.
  if (i < s.size() && s[i] == '$' && is_rxvt_shift_form(params))
    return done(i + 1, decode_csi(params, {}, '$'));
  const std::size_t intermediates_start = i;
  while (i < s.size() && is_intermediate(byte_at(s, i))) ++i;
  if (i == s.size()) return need_more();
  // A byte outside the grammar breaks the sequence off; it is decoded anew.
  if (!is_final(byte_at(s, i))) return done(i);
  if (s[i] == 'M' && i == 2) return parse_x10_mouse(s);
  const std::string_view intermediates = s.substr(intermediates_start, i - intermediates_start);
  return done(i + 1, decode_csi(params, intermediates, s[i]));
}

// s starts with ESC O.
Parse parse_ss3(std::string_view s) {
  std::size_t i = 2;
  while (i < s.size() && is_param(byte_at(s, i))) ++i;
  if (i == s.size()) return need_more();
  if (!is_final(byte_at(s, i))) return done(i);
  return done(i + 1, decode_ss3(s.substr(2, i - 2), s[i]));
}

// One UTF-8 character; overlong forms, surrogates and stray bytes are dropped.
Parse parse_utf8(std::string_view s) {
  const std::uint8_t lead = byte_at(s, 0);
  std::size_t length = 0;
  char32_t value = 0;
  std::uint8_t low = 0x80;  // the range of the second byte
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return done(1);
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i == s.size()) return need_more();
    const std::uint8_t c = byte_at(s, i);
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return done(i);
    value = (value << 6) | (c & 0x3F);
  }
  const int code = cp437_from_unicode(value);
  return code > 0 ? done(length, {Kind::kChar, static_cast<std::uint8_t>(code)}) : done(length);
}

// Alt with a character: the PC has codes for the letters, digits, '-' and '='.
TermKey alt_key(char c) {
  if (const std::uint8_t letter = scan::alt_letter(c)) return fixed(letter);
  if (c >= '1' && c <= '9') return fixed(static_cast<std::uint8_t>(scan::alt_1 + (c - '1')));
  if (c == '0') return fixed(scan::alt_1 + 9);
  if (c == '-') return fixed(scan::alt_minus);
  if (c == '=') return fixed(scan::alt_equals);
  return none();
}

Parse parse_escape(std::string_view s, bool utf8);

// s starts with ESC ESC: Alt with a sequence (PuTTY), or a lone Esc followed by more.
Parse parse_alt_sequence(std::string_view s, bool utf8) {
  if (s.size() < 3) return need_more();
  if (s[2] != '[' && s[2] != 'O') return done(1, kEscKey);
  Parse inner = parse_escape(s.substr(1), utf8);
  if (inner.status == Status::kNeedMore) return inner;
  inner.length += 1;
  inner.key.mods |= kAlt;
  return inner;
}

Parse parse_escape(std::string_view s, bool utf8) {
  if (s.size() < 2) return need_more();
  const char next = s[1];
  if (next == '[') return parse_csi(s);
  if (next == 'O') return parse_ss3(s);
  if (next == kEsc) return parse_alt_sequence(s, utf8);
  if (starts_control_string(next)) return parse_control_string(s);
  if (const Row* row = find_row(s.substr(0, 2))) return done(2, row->key);
  if (utf8 && byte_at(s, 1) >= 0x80) {
    const Parse character = parse_utf8(s.substr(1));
    // Alt with a character beyond ASCII has no PC code.
    return character.status == Status::kNeedMore ? character : done(character.length + 1);
  }
  return done(2, alt_key(next));
}

// A byte of a single-byte set: its character's code, or nothing where CP437 lacks it.
Parse parse_eight_bit(std::uint8_t byte, const EightBitCharset& charset) {
  const int code = charset.code_of_byte(byte);
  return code > 0 ? done(1, {Kind::kChar, static_cast<std::uint8_t>(code)}) : done(1);
}

Parse parse_key(std::string_view s, bool utf8, const EightBitCharset* charset) {
  if (s[0] == kEsc) return parse_escape(s, utf8);
  if (utf8 && byte_at(s, 0) >= 0x80) return parse_utf8(s);
  if (charset != nullptr && byte_at(s, 0) >= 0x80) return parse_eight_bit(byte_at(s, 0), *charset);
  if (const Row* row = find_row(s.substr(0, 1))) return done(1, row->key);
  return done(1, {Kind::kChar, byte_at(s, 0)});
}

// Held bytes that the wait ran out on.
Parse parse_timed_out(std::string_view s) {
  if (s == "\x1b"sv || s.starts_with("\x1b\x1b"sv)) return done(1, kEscKey);
  if (s == "\x1bO"sv) return done(2, fixed(scan::alt_letter('o')));
  return done(s.size());  // an unfinished sequence or character: dropped whole
}

bool is_open_control_string(std::string_view s) {
  return s.size() >= 2 && s[0] == kEsc && starts_control_string(s[1]);
}

// True when the held bytes are an unfinished CSI or SS3, whose tail may still come.
bool is_open_sequence(std::string_view s) {
  if (s.starts_with("\x1b\x1b"sv)) s.remove_prefix(1);
  return s.size() >= 2 && s[0] == kEsc && (s[1] == '[' || s[1] == 'O');
}

// --- From the terminal's key to the PC's. ---

std::uint8_t function_scan(std::uint8_t number, std::uint8_t mods) {
  const bool low = number <= 10;
  const std::uint8_t offset = low ? number - 1 : number - 11;
  if (mods & (kAlt | kMeta)) return (low ? scan::alt_f1 : scan::alt_f11) + offset;
  if (mods & kCtrl) return (low ? scan::ctrl_f1 : scan::ctrl_f11) + offset;
  if (mods & kShift) return (low ? scan::shift_f1 : scan::shift_f11) + offset;
  return (low ? scan::f1 : scan::f11) + offset;
}

constexpr std::pair<std::uint8_t, std::uint8_t> kCtrlCursor[] = {
    {scan::left, scan::ctrl_left},       {scan::right, scan::ctrl_right},
    {scan::home, scan::ctrl_home},       {scan::end, scan::ctrl_end},
    {scan::page_up, scan::ctrl_page_up}, {scan::page_down, scan::ctrl_page_down},
};

Key cursor_key(std::uint8_t code, std::uint8_t mods) {
  if (mods & (kAlt | kMeta)) return {};
  if (!(mods & kCtrl)) return scan_key(code);
  for (const auto& [plain, with_ctrl] : kCtrlCursor) {
    if (plain == code) return scan_key(with_ctrl);
  }
  return {};
}

Key pc_key(const TermKey& key) {
  const bool alt_or_ctrl = (key.mods & (kAlt | kMeta | kCtrl)) != 0;
  switch (key.kind) {
    case Kind::kNone:
      return {};
    case Kind::kFunction:
      return scan_key(function_scan(key.value, key.mods));
    case Kind::kCursor:
      return cursor_key(key.value, key.mods);
    case Kind::kBackTab:
      return alt_or_ctrl ? Key{} : scan_key(scan::shift_tab);
    case Kind::kChar:
      return alt_or_ctrl || key.value == 0 ? Key{} : char_key(key.value);
    case Kind::kScan:
      return key.mods != 0 ? Key{} : scan_key(key.value);
  }
  return {};
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, Clock::time_point now) {
  end_stale_skip(now);
  for (const char byte : bytes) push(byte, now);
  // The wait restarts with every byte, so a sequence trickling in over a slow link
  // stays one key.
  if (!bytes.empty() && !held_.empty()) held_since_ = now;
}

std::optional<Key> KeyDecoder::take(Clock::time_point now) {
  if (ready_.empty()) expire(now);
  if (ready_.empty()) return std::nullopt;
  const Key key = ready_.front();
  ready_.pop_front();
  return key;
}

bool KeyDecoder::due(Clock::time_point now) const {
  if (!ready_.empty()) return false;
  return (!held_.empty() && now - held_since_ >= options_.esc_wait) ||
         (skipping_ != Skip::none && now - skipping_since_ >= options_.esc_wait);
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::deadline() const {
  if (held_.empty()) return std::nullopt;
  return held_since_ + options_.esc_wait;
}

std::optional<std::chrono::milliseconds> KeyDecoder::wait_before_deadline(
    Clock::time_point now) const {
  const auto due = deadline();
  if (!due) return std::nullopt;
  const auto until = std::chrono::ceil<std::chrono::milliseconds>(*due - now);
  return std::max(until, std::chrono::milliseconds{0});
}

bool KeyDecoder::busy() const {
  return !ready_.empty() || !held_.empty();
}

bool KeyDecoder::holds(Key key) const {
  return std::find(ready_.begin(), ready_.end(), key) != ready_.end();
}

void KeyDecoder::clear() {
  // The tail of a sequence cut off here must not turn into typed characters.
  if (is_open_sequence(held_)) start_skipping(Skip::sequence, held_since_);
  if (is_open_control_string(held_)) start_skipping(Skip::string, held_since_);
  held_.clear();
  ready_.clear();
}

bool KeyDecoder::skip_sequence_byte(std::uint8_t c, Clock::time_point now) {
  if (is_param(c) || is_intermediate(c)) {
    skipping_since_ = now;
    return true;
  }
  skipping_ = Skip::none;
  return is_final(c);
}

bool KeyDecoder::skip_string_byte(char byte, Clock::time_point now) {
  const bool after_esc = skipping_ == Skip::string_esc;
  skipping_since_ = now;
  skipped_ += 1;
  if (after_esc) {
    skipping_ = Skip::none;
    // ST ends the string; any other Esc breaks it off and starts a key anew.
    if (byte == '\\') return true;
    held_.push_back(kEsc);
    return false;
  }
  if (byte == '\a' || skipped_ >= kMaxString) {
    skipping_ = Skip::none;
    return true;
  }
  if (byte == kEsc) skipping_ = Skip::string_esc;
  return true;
}

void KeyDecoder::push(char byte, Clock::time_point now) {
  if (skipping_ == Skip::sequence && skip_sequence_byte(static_cast<std::uint8_t>(byte), now)) {
    return;
  }
  if ((skipping_ == Skip::string || skipping_ == Skip::string_esc) && skip_string_byte(byte, now)) {
    return;
  }
  held_.push_back(byte);
  decode_held(false);
  if (held_.size() >= kMaxHeld) {
    const Skip skip = is_open_control_string(held_) ? Skip::string : Skip::sequence;
    held_.clear();
    start_skipping(skip, now);
  }
}

void KeyDecoder::start_skipping(Skip skip, Clock::time_point since) {
  skipping_ = skip;
  skipping_since_ = since;
  skipped_ = 0;
}

void KeyDecoder::end_stale_skip(Clock::time_point now) {
  if (skipping_ != Skip::none && now - skipping_since_ >= options_.esc_wait) {
    skipping_ = Skip::none;
  }
}

void KeyDecoder::expire(Clock::time_point now) {
  end_stale_skip(now);
  if (!held_.empty() && now - held_since_ >= options_.esc_wait) decode_held(true);
}

void KeyDecoder::decode_held(bool timed_out) {
  while (!held_.empty()) {
    Parse parse = parse_key(held_, options_.utf8, options_.charset);
    if (parse.status == Status::kNeedMore) {
      if (!timed_out) return;
      parse = parse_timed_out(held_);
    }
    const Key key = pc_key(parse.key);
    if (!key.empty()) ready_.push_back(key);
    held_.erase(0, parse.length);
  }
}

}  // namespace quorbel

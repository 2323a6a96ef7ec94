// libFuzzer target: any line of up to 255 bytes read as a text field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "numbers/number_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 255) return -1;  // longer than any line the editor returns
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto result = quorbel::parse_text_entry(line);
  if (result.message != quorbel::EntryMessage::none) std::abort();  // texts have no message
  if (result.value) {
    const std::string& text = *result.value;
    if (text.size() > line.size()) std::abort();
    // The text is always a piece of the line as typed.
    if (line.find(text) == std::string_view::npos) std::abort();
  }
  return 0;
}

#include "calculators/frame/command.h"

namespace quorbel {

void Results::add_number(Single stored) {
  ResultValue& value = next();
  value.is_text = false;
  value.number = stored;
}

void Results::add_text(std::string_view text) {
  ResultValue& value = next();
  value.is_text = true;
  value.text.assign(text);
}

ResultValue& Results::next() {
  return values_.at(count_++);
}

}  // namespace quorbel

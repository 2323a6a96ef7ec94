#include "calculators/frame/command.h"

namespace quorbel {

void Results::add_number(Single stored) {
  ResultValue& value = next();
  value.is_text = false;
  value.is_decimal = false;
  value.number = stored;
}

void Results::add_text(std::string_view text) {
  ResultValue& value = next();
  value.is_text = true;
  value.is_decimal = false;
  value.text.assign(text);
  value.shown.clear();
}

void Results::add_decimal(std::string_view decimal, std::string_view shown) {
  ResultValue& value = next();
  value.is_text = true;
  value.is_decimal = true;
  value.text.assign(decimal);
  value.shown.assign(shown == decimal ? std::string_view() : shown);
}

void Results::add_absent() {
  ResultValue& value = next();
  value.is_text = true;
  value.is_decimal = false;
  value.text.clear();
  value.shown.clear();
  value.absent = true;
}

ResultValue& Results::next() {
  ResultValue& value = values_.at(count_++);
  value.absent = false;
  return value;
}

}  // namespace quorbel

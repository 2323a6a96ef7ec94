#include "cli/streams.h"

#include <string>

namespace quorbel::cli {

void complain(const Streams& streams, std::string_view text) {
  streams.out.flush();
  std::string line = "quorbel: ";
  line.append(text).append("\n");
  streams.err.write(line);
  streams.err.flush();
}

void emit(const Answers& answers, const Streams& streams) {
  const std::string_view text = answers.text;
  std::size_t written = 0;
  for (const Answers::Complaint& complaint : answers.complaints) {
    streams.out.write(text.substr(written, complaint.at - written));
    written = complaint.at;
    complain(streams, complaint.text);
  }
  streams.out.write(text.substr(written));
}

}  // namespace quorbel::cli

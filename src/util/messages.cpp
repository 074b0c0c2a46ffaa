/*
 * Formats printf-style reports, cuts them to a byte limit and hands them to the sink installed for
 * their kind. The sinks and the count of boxes are shared by the whole process. Without a sink,
 * box texts go to stderr and status texts are dropped.
 */
#include "util/messages.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>

namespace planovix::util {
namespace {

MessageSinks& Sinks() {
  static MessageSinks sinks;
  return sinks;
}

size_t g_shownBoxes = 0;

std::string FormatV(const char* format, va_list args) {
  // vsnprintf uses up its va_list, so the measuring pass runs on a copy and `args` is still fresh
  // for the second pass.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // Covers a formatting error (negative) as well as an empty result.
  if (n <= 0) return {};
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(n));
  return text;
}

void Deliver(const MessageSink& sink, std::string text, size_t limit, bool isBox) {
  CutUtf8(text, limit);
  // Counted before the sink is looked up, so a text that goes to stderr counts as shown too.
  if (isBox) ++g_shownBoxes;
  if (sink) {
    sink(text);
  } else if (isBox) {
    std::cerr << text << '\n';
  }
}

}  // namespace

MessageSinks InstallMessageSinks(MessageSinks sinks) {
  MessageSinks previous = std::move(Sinks());
  Sinks() = std::move(sinks);
  return previous;
}

size_t ShownBoxCount() { return g_shownBoxes; }

void CutUtf8(std::string& text, size_t limit) {
  if (text.size() <= limit) return;
  // With limit 4, "ab" and a three-byte character (5 bytes) steps from 4 to 2 and keeps "ab".
  size_t end = limit;
  // Step back over continuation bytes so the cut falls before a whole character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
}

void SetStatusMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  Deliver(Sinks().status, std::move(text), kStatusMessageLimit, false);
}

void ShowMessageF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  Deliver(Sinks().message, std::move(text), kShowMessageLimit, true);
}

void ShowErrorF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  // Cut before the prefix is added, so the prefix takes nothing from the text's own limit and
  // Deliver has nothing left to cut.
  CutUtf8(text, kShowErrorLimit);
  Deliver(Sinks().error, std::string(kErrorPrefix) + text, kErrorPrefix.size() + kShowErrorLimit,
          true);
}

}  // namespace planovix::util

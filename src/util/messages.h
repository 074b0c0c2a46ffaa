#pragma once
// The three ways the program speaks to the user: the status line, an information box and an
// error box. The window, the command-line tool and the tests each install their own sinks;
// texts are UTF-8 (drawing strings are converted before they are formatted in).
#include <functional>
#include <string>
#include <string_view>

namespace planovix::util {

using MessageSink = std::function<void(std::string_view text)>;

struct MessageSinks {
  MessageSink status;   // status pane 0; without one, status reports are dropped
  MessageSink message;  // an OK box; without one, the text goes to stderr
  MessageSink error;    // an OK box for errors; without one, the text goes to stderr
};

// Installs `sinks` and returns the ones they replace.
MessageSinks InstallMessageSinks(MessageSinks sinks);

// The longest texts the status line and the two boxes take, in bytes of UTF-8 (their buffers
// are 512 and 1024 bytes with the terminator): a longer text is cut at a character boundary,
// never overrun.
inline constexpr size_t kStatusMessageLimit = 511;
inline constexpr size_t kShowMessageLimit = 1023;
inline constexpr size_t kShowErrorLimit = 1023;
inline constexpr std::string_view kErrorPrefix = "Error occurred: ";

void SetStatusMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ShowMessageF(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ShowErrorF(const char* format, ...) __attribute__((format(printf, 1, 2)));

// How many boxes (information and error) have been shown so far, so that a caller can tell
// whether an operation it ran has told the user about its failure already.
size_t ShownBoxCount();

// Cuts `text` to at most `limit` bytes without splitting a UTF-8 character.
void CutUtf8(std::string& text, size_t limit);

// Installs the given sinks for the lifetime of the object (tests, the command-line tool).
class ScopedMessageSinks {
 public:
  explicit ScopedMessageSinks(MessageSinks sinks) : previous_(InstallMessageSinks(std::move(sinks))) {}
  ~ScopedMessageSinks() { InstallMessageSinks(std::move(previous_)); }
  ScopedMessageSinks(const ScopedMessageSinks&) = delete;
  ScopedMessageSinks& operator=(const ScopedMessageSinks&) = delete;

 private:
  MessageSinks previous_;
};

}  // namespace planovix::util

// Fuzz target: a schedule row's command text (UTF-8 bytes) split into the
// build path and its parameters, and the output pattern expanded with it.
// The parts must come from the text: the path and the parameters are pieces
// of it, and neither holds the label's '>' position unless the text does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "build_worker.h"
#include "platform/base/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string text = platform::Utf8ToWide(bytes);
  const siltra::build_command_s parsed = siltra::ParseBuildCommandText(text);
  if (parsed.path.size() + parsed.params.size() > text.size()) std::abort();
  if (!parsed.path.empty() && text.find(parsed.path) == std::u16string::npos) std::abort();
  if (!parsed.params.empty() && text.find(parsed.params) == std::u16string::npos) std::abort();
  if (text.find(u'>') == std::u16string::npos && !parsed.params.empty()) std::abort();
  const std::u16string out = siltra::ExpandOutputPattern(text, parsed.path, parsed.params, u"${PRJ_NAME}");
  (void)out;
  (void)siltra::PathFolder(parsed.path);
  return 0;
}

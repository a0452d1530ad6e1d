// libFuzzer target: any bytes as the start-up settings file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/base/codepage.h"
#include "run_settings.h"
#include "startup_file.h"

// Writes the input to a settings file in a temp folder named after the process id, loads it, then
// clears the settings record. The folder is created once per process, while the file is truncated
// on each call, so no tail of a longer earlier input is left.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    std::string f = std::filesystem::temp_directory_path().string() + "/korvath-fuzz-startup-" +
                    std::to_string(getpid());
    std::filesystem::create_directories(f + "/Settings");
    return f;
  }();
  {
    // The enclosing block closes the stream, so the bytes are written out before the loader opens
    // the file.
    std::ofstream out(folder + "/Settings/vexa_init_run.txt", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  static const std::u16string folderW = platform::Utf8ToWide(folder) + u"/";
  app_run_setting_s settings{};
  GfxClearAppRunSettings(&settings, 0);
  login_info_s login{};
  TCHAR dll[MAX_PATH], first[100], dll2[MAX_PATH];
  GfxLoadVexaSettingsFromTextFile(&settings, &login, folderW.c_str(), dll, first, dll2);
  GfxClearAppRunSettings(&settings, 0);
  return 0;
}

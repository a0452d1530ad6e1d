// The Tesseract engine of a view (see ocr_engine.h).
#include "ocr_engine.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <filesystem>
#include <system_error>

namespace siltra {

std::string OcrLanguageText(int type) {
  switch (type) {
    case 2:
      return "kor";
    case 3:
      return "chi_sim";
    case 4:
      return "jpn";
    case 5:
      return "vie";
    case 6:
      return "tha";
    default:
      return "eng";
  }
}

std::string ResolveOcrLanguage(const std::string& tessdataNative, int type) {
  const std::string lang = OcrLanguageText(type);
  std::error_code ec;
  const std::filesystem::path data = std::filesystem::path(tessdataNative) / (lang + ".traineddata");
  // The error code form returns false instead of throwing when the path cannot be examined, and
  // that leads to "eng" too. The "eng" file itself is not looked for, so its absence shows up in
  // Init.
  return std::filesystem::is_regular_file(data, ec) ? lang : std::string("eng");
}

struct OcrEngine::Impl {
  std::unique_ptr<tesseract::TessBaseAPI> api;
};

OcrEngine::OcrEngine() : impl_(std::make_unique<Impl>()) {}

// Defined here because destroying the unique_ptr needs the complete Impl type.
OcrEngine::~OcrEngine() { End(); }

// May be called repeatedly: without an engine it just clears the language.
void OcrEngine::End() {
  if (impl_->api) impl_->api->End();
  impl_->api.reset();
  lang_.clear();
}

bool OcrEngine::Init(const std::string& tessdataNative, const std::string& lang) {
  End();
  // A refused Init leaves the object half set up: a new one is made per set-up.
  auto api = std::make_unique<tesseract::TessBaseAPI>();
  if (api->Init(tessdataNative.c_str(), lang.c_str(), tesseract::OEM_LSTM_ONLY, nullptr, 0, nullptr, nullptr, false) !=
      0)
    return false;
  // Stored only after success, so Ready and Language never describe a refused set-up.
  impl_->api = std::move(api);
  lang_ = lang;
  return true;
}

bool OcrEngine::Ready() const { return impl_->api != nullptr; }

std::optional<std::string> OcrEngine::RecogniseFile(const std::string& imageNative) {
  if (!impl_->api) return std::nullopt;
  PIX* pix = pixRead(imageNative.c_str());
  if (!pix) return std::nullopt;
  impl_->api->SetImage(pix);
  char* text = impl_->api->GetUTF8Text();
  std::string out = text ? std::string(text) : std::string();
  // Tesseract hands over a new[] buffer, so it is copied first and then freed.
  delete[] text;
  // Drops the results and the image but keeps the language loaded, so the next file needs no new
  // Init.
  impl_->api->Clear();
  pixDestroy(&pix);
  return out;
}

}  // namespace siltra

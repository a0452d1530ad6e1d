#pragma once
// Text recognition of the screen-area monitor and the name-card view: one
// Tesseract engine (LSTM only) per view. Window-free; paths reach Tesseract
// and Leptonica as native UTF-8 (no code-page conversion).
//
// Threads: an engine is used by one thread at a time (the view's worker);
// Init, End and RecogniseFile must not overlap. Engines of different views
// are independent.
//
// The data path is the "tessdata" folder itself (Tesseract 5 looks for
// "<folder>/<lang>.traineddata" in it). Recognition uses Tesseract's default
// page segmentation, which reads a line of digits in a 120 x 30 screen copy;
// copies without a resolution (screen copies) are read as they are, quietly.
#include <memory>
#include <optional>
#include <string>

namespace siltra {

// ---- ocrengine (ocr_engine.cpp)

// The Tesseract language text of a language type: 2 "kor", 3 "chi_sim",
// 4 "jpn", 5 "vie", 6 "tha", anything else "eng".
std::string OcrLanguageText(int type);
// The language text of `type`, or "eng" when "<tessdata>/<lang>.traineddata"
// does not exist (`tessdataNative`: the folder, native).
std::string ResolveOcrLanguage(const std::string& tessdataNative, int type);

class OcrEngine {
 public:
  OcrEngine();
  ~OcrEngine();
  OcrEngine(const OcrEngine&) = delete;
  OcrEngine& operator=(const OcrEngine&) = delete;

  // Ends an earlier set-up, then initialises on the data folder (native) in
  // `lang` with the LSTM engine, no configuration files and no variables.
  // False when Tesseract refused (the engine then recognises nothing until
  // the next good Init).
  bool Init(const std::string& tessdataNative, const std::string& lang);
  void End();
  bool Ready() const;
  // The language of the last good Init (empty before or after a failure).
  const std::string& Language() const { return lang_; }
  // The UTF-8 text of an image file (native path); nullopt when not ready or
  // the image could not be read; an empty string when nothing was found.
  std::optional<std::string> RecogniseFile(const std::string& imageNative);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string lang_;
};

}  // namespace siltra

#pragma once
// Drawing from the command line without a window: Qt on its offscreen platform (unless the
// caller chose one), the Japanese font names mapped to installed fonts, Qt's fonts and images,
// and a canvas with the user's palette read without writing a missing palette file. Make one
// per command, after the drawing has been read, and before any other Qt object.
#include <QGuiApplication>

#include <memory>

#include "platform/qt/qt_font_source.h"
#include "platform/qt/qt_image_source.h"
#include "render/canvas.h"

namespace planovix::cli {

class HeadlessCanvas {
 public:
  HeadlessCanvas();
  HeadlessCanvas(const HeadlessCanvas&) = delete;
  HeadlessCanvas& operator=(const HeadlessCanvas&) = delete;

  render::TDPrnCanvas2d& canvas() { return *canvas_; }
  platform::QtFontSource& fonts() { return *fonts_; }

 private:
  // QGuiApplication keeps the argument count and vector for its life.
  int argc_ = 1;
  char name_[13] = "planovix-cli";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
  std::unique_ptr<platform::QtFontSource> fonts_;
  std::unique_ptr<platform::QtImageSource> images_;
  std::unique_ptr<render::TDPrnCanvas2d> canvas_;
};

}  // namespace planovix::cli

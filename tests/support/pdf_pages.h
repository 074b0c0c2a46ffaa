#pragma once
// A printed PDF page looked at as pixels: rasterised by pdftoppm, with the box of the ink in
// millimetres on the sheet.
#include <QImage>
#include <QRectF>
#include <filesystem>
#include <functional>

namespace planovix::test {

// Page `page` (from 1) of `pdf` at `dpi`; a null image when pdftoppm is missing or fails (or
// there is no such page).
QImage RasterisePdf(const std::filesystem::path& pdf, int dpi, int page = 1);

// The box, in millimetres from the sheet's top-left corner, of the pixels inside `area` (also
// millimetres) for which `ink` holds; empty when there are none.
QRectF InkBoxMm(const QImage& page, int dpi, const QRectF& area, const std::function<bool(const QColor&)>& ink);

}  // namespace planovix::test

#pragma once
// The album files the program ships, made by its own code when it is built: a cover and two
// page layouts (two and three photographs a page), and the list of construction-photo
// categories. The pages are A4 as drawings hold it, 297 × 210 landscape: they lie within that
// paper, centred on the origin, so the window, the thumbnails and a landscape print centred on
// the print base point show the whole page.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/jww_doc.h"

namespace planovix::album {

struct ShippedTemplate {
  std::string_view folder;  // kCoverTemplateFolder or kPageTemplateFolder
  std::string_view fileName;
  int photosPerPage;        // 0 for the cover
};
extern const std::vector<ShippedTemplate> kShippedTemplates;

std::unique_ptr<model::CJwwDoc> MakeShippedTemplate(const ShippedTemplate& which);

// "Bunrui.txt" as shipped: Shift-JIS lines ended by CR LF.
std::string ShippedCategoryFile();

}  // namespace planovix::album

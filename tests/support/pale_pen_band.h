#pragma once
// A drawing of one band of lines in a colour that shows which palette a picture was drawn
// with.
#include "model/jww_doc.h"

namespace planovix::test {

// Forty lines 200 mm long and 1 mm apart (x from -100 to 100, y from 0 to 39) in pen colour
// 2: the built-in palette's pale peach, which a black screen shows well and white paper
// hardly at all.
model::CJwwDoc PalePenBand();

}  // namespace planovix::test

/*
 * Fixed table from paper code to name and landscape size. Codes 5 to 7 have no entry, so they fall
 * to the default like codes above 14.
 */
#include "model/paper_size.h"

namespace planovix::model {

PaperSize GetPaperSize(uint32_t paperCode) {
  switch (paperCode) {
    case 0: return {"A0", 1189, 841};
    case 1: return {"A1", 841, 594};
    case 2: return {"A2", 594, 420};
    case 3: return {"A3", 420, 297};
    case 4: return {"A4", 297, 210};
    // The nA sizes scale both sides of A0: 3A is 3 x 1189 by 3 x 841.
    case 8: return {"2A", 2378, 1682};
    case 9: return {"3A", 3567, 2523};
    case 10: return {"4A", 4756, 3364};
    case 11: return {"5A", 5945, 4205};
    case 12: return {"10m", 10000, 10000};
    case 13: return {"50m", 50000, 50000};
    case 14: return {"100m", 100000, 100000};
    default: return {"A4", 297, 210};
  }
}

}  // namespace planovix::model

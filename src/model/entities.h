#pragma once
// All entity classes, for code that works with every kind.
#include "model/data_block.h"
#include "model/data_enko.h"
#include "model/data_list.h"
#include "model/data_moji.h"
#include "model/data_sen.h"
#include "model/data_solid.h"
#include "model/data_sunpou.h"
#include "model/data_ten.h"
#include "model/entity.h"

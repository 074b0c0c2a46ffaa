#include <cstdio>
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "util/evaluator.h"
#include "util/sjis.h"

namespace planovix::cli {

int RunEval(Arguments args) {
  if (args.size() != 1) {
    std::cerr << "usage: planovix-cli eval TEXT\n";
    return kExitUsage;
  }
  // The evaluator reads what an edit field of the program holds: Shift-JIS.
  double value = util::EvaluateExpression(util::Utf8ToSjis(args[0]));
  std::printf("%.17g\n", value);
  return kExitOk;
}

}  // namespace planovix::cli

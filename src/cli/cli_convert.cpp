#include <iostream>
#include <string>

#include "cli/commands.h"
#include "model/jww_doc.h"

namespace planovix::cli {

int RunConvert(Arguments args) {
  if (args.size() != 2) {
    std::cerr << "usage: planovix-cli convert IN OUT.jww\n";
    return kExitUsage;
  }
  model::CJwwDoc doc;
  std::string error;
  if (!doc.ReadFile(std::string(args[0]), &error)) {
    std::cerr << "planovix-cli: cannot read " << args[0] << ": " << error << '\n';
    return kExitFailed;
  }
  if (!doc.WriteFile(std::string(args[1]), &error)) {
    std::cerr << "planovix-cli: cannot write " << args[1] << ": " << error << '\n';
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace planovix::cli

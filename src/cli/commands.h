#pragma once
// The commands of planovix-cli. Each returns the process exit code: 0 done, 1 the work
// failed (a message says why on stderr), 2 bad usage.
#include <span>
#include <string_view>

namespace planovix::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

using Arguments = std::span<const std::string_view>;

int RunInfo(Arguments args);
int RunConvert(Arguments args);
int RunEval(Arguments args);
int RunPalette(Arguments args);
int RunRender(Arguments args);
int RunText(Arguments args);
int RunMerge(Arguments args);
int RunAlbum(Arguments args);
int RunPrint(Arguments args);
int RunThumbnail(Arguments args);

}  // namespace planovix::cli

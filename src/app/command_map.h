#pragma once
// The command map: every command id the window knows with its menu text, accelerator,
// toolbar place, status help and tooltip, the object that handles it and whether this build
// carries it out. The window builds its menus, toolbar and shortcuts from this one table.
#include <span>
#include <string_view>

namespace planovix::app {

enum class CommandHandler { App, Doc, View, Frame, Platform };

struct CommandInfo {
  int id = 0;
  // The menu the item sits in ("" for commands only other windows or keys send) and its text
  // there, a tab separating the accelerator's name as the menu shows it.
  std::string_view menu;
  std::string_view menuText;
  std::string_view key;  // the accelerator, "Ctrl+Shift+P" style; "" for none
  // The status help shown while the item is highlighted, a line feed, then the tooltip.
  std::string_view help;
  CommandHandler handler = CommandHandler::Platform;
  // False for commands whose feature this build does not have yet: they are shown disabled.
  bool built = false;
};

// Every command in menu order within each menu.
std::span<const CommandInfo> CommandMap();
// The entry of `id`, or nullptr.
const CommandInfo* FindCommand(int id);

// The toolbar, left to right; 0 stands for a separator. Entry i uses icon i.
std::span<const int> ToolbarLayout();

// The help text before the line feed, and the tooltip after it (the whole text when there is
// no line feed).
std::string_view StatusHelp(const CommandInfo& command);
std::string_view Tooltip(const CommandInfo& command);

// The menus in order, with the titles the menu bar shows.
struct MenuInfo {
  std::string_view key;    // what CommandInfo::menu names
  std::string_view title;  // the menu bar's text
};
std::span<const MenuInfo> Menus();

}  // namespace planovix::app

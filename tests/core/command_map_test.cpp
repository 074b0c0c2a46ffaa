/*
 * Checks that the command table agrees with itself and with the menus and toolbar that refer to
 * it. A command's help is one string with a line break in it: the status text comes before the
 * break and the tooltip after it, and the lookups at the end check both halves.
 */
#include "app/command_map.h"

#include <gtest/gtest.h>

#include <set>

#include "app/command_ids.h"

namespace planovix::app {
namespace {

TEST(CommandMap, IdsAndKeysAreUniqueAndEveryMenuIsKnown) {
  std::set<int> ids;
  std::set<std::string_view> menus, keys;
  for (const MenuInfo& m : Menus()) menus.insert(m.key);
  for (const CommandInfo& c : CommandMap()) {
    if (!c.menu.empty()) {
      EXPECT_TRUE(menus.count(c.menu)) << c.menu;
    }
    // Entries with id 0 are no commands and may repeat, so they leave before the uniqueness
    // checks, though their menu has been checked.
    if (c.id == 0) continue;
    EXPECT_TRUE(ids.insert(c.id).second) << c.id;
    if (!c.key.empty()) EXPECT_TRUE(keys.insert(c.key).second) << c.key;
    EXPECT_FALSE(c.help.empty()) << c.id;
  }
}

TEST(CommandMap, ToolbarHasTwentySixEntriesOfKnownCommands) {
  auto bar = ToolbarLayout();
  ASSERT_EQ(bar.size(), 26u);
  EXPECT_EQ(bar[0], cmd::kFileNew);
  EXPECT_EQ(bar[1], 0);
  EXPECT_EQ(bar[25], cmd::kEditText);
  for (int id : bar) {
    if (id != 0) {
      EXPECT_NE(FindCommand(id), nullptr) << id;
    }
  }
}

TEST(CommandMap, HelpSplitsIntoStatusTextAndTooltip) {
  const CommandInfo* select = FindCommand(cmd::kSelectArea);
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->menuText, "範囲選択\tCtrl+H(&S)");
  EXPECT_EQ(StatusHelp(*select), "範囲を指定し図形を選択する");
  EXPECT_EQ(Tooltip(*select), "範囲選択");
  EXPECT_TRUE(select->built);
  const CommandInfo* album = FindCommand(cmd::kPhotoAlbum);
  ASSERT_NE(album, nullptr);
  EXPECT_TRUE(album->built);
  const CommandInfo* pens = FindCommand(cmd::kPrintPenWidths);
  ASSERT_NE(pens, nullptr);
  EXPECT_EQ(StatusHelp(*pens), "印刷時のデフォルト線幅を設定");
  // Here the tooltip is the longer half, so the split cannot go by length.
  EXPECT_EQ(Tooltip(*pens), "印刷時のデフォルト線幅を設定する");
  const CommandInfo* lineColours = FindCommand(cmd::kLineColourViewer);
  ASSERT_NE(lineColours, nullptr);
  EXPECT_EQ(lineColours->help, "線色の設定\n線色の設定");
}

}  // namespace
}  // namespace planovix::app

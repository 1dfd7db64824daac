// SPDX-License-Identifier: GPL-3.0-or-later
// The recent-file list: the Part's four examples, exact names, and the File
// menu's items following the list.

#include "files/recent_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "files/tests/file_station.h"

namespace orv::files::testing {
namespace {

using List = std::array<std::string, 4>;

// Checks the list of four recent files, first as plain strings passed to PutAtHead, then through
// Memo_fichier and the File menu built from it. Entries carry a "__1 " to "__4 " prefix that gives
// their position, so a name that moves must also be renumbered. This helper builds such lists from
// bare names, at most four, and leaves the remaining places empty.
List Entries(std::initializer_list<const char*> names) {
  List list;
  std::size_t i = 0;
  for (const char* name : names) {
    list[i] = "__" + std::to_string(i + 1) + " " + name;
    ++i;
  }
  return list;
}

TEST(RecentList, ThePartsExamples) {
  struct Case {
    List before;
    const char* opened;
    List after;
    bool changed;
  };
  // A listed name moves up and only those above it shift: opening "three" pushes "one" and "two"
  // down while "four" stays. A new name in a full list drops the last. Reopening the head changes
  // nothing and returns false.
  const Case cases[] = {
      {Entries({"one", "two", "three", "four"}), "three", Entries({"three", "one", "two", "four"}),
       true},
      {Entries({"one", "two", "three", "four"}), "five", Entries({"five", "one", "two", "three"}),
       true},
      {Entries({"one", "two", "three", "four"}), "two", Entries({"two", "one", "three", "four"}),
       true},
      {Entries({"one"}), "one", Entries({"one"}), false},
      {List{}, "first", Entries({"first"}), true},
      {Entries({"one", "two"}), "three", Entries({"three", "one", "two"}), true},
  };
  for (const Case& c : cases) {
    List list = c.before;
    EXPECT_EQ(PutAtHead(list, c.opened), c.changed) << c.opened;
    EXPECT_EQ(list, c.after) << c.opened;
  }
}

// Linux names differ by case: /a/Trace.spn is another file than /a/trace.spn.
TEST(RecentList, NamesAreComparedExactly) {
  List list = Entries({"/a/trace.spn", "/a/b.cfg"});
  EXPECT_TRUE(PutAtHead(list, "/a/Trace.spn"));
  EXPECT_EQ(list, Entries({"/a/Trace.spn", "/a/trace.spn", "/a/b.cfg"}));
}

TEST(RecentList, AGapInADamagedListNeverCopiesAPrefixAlone) {
  // The second place is empty: "three" goes to the head, "one" becomes "__2 one", and the gap must
  // not turn into a bare "__3 ".
  List list{"__1 one", "", "__3 three", ""};
  EXPECT_TRUE(PutAtHead(list, "three"));
  EXPECT_EQ(list, (List{"__1 three", "__2 one", "", ""}));
}

class RecentItems : public FileStation {
 protected:
  // Returns a copy of the nodes, so they can be examined after Read() has ended.
  std::vector<uir::MenuNode> FileMenu() {
    return ui().Read([this](const uir::Model& m) {
      for (const auto& top : m.menuBars.at(menu).menus)
        if (top.id == MAINMENU_FILE) return top.children;
      return std::vector<uir::MenuNode>{};
    });
  }
};

TEST_F(RecentItems, OneItemPerEntryJustBeforeTheRecentSeparator) {
  Memo_fichier(ctx(), "/d/one.cfg");
  Memo_fichier(ctx(), "/d/two.spn");
  // Opening the first file again swaps the two entries and must not add a third.
  Memo_fichier(ctx(), "/d/one.cfg");
  const auto items = FileMenu();
  const auto recent = std::find_if(items.begin(), items.end(),
                                   [](const auto& n) { return n.id == MAINMENU_FILE_RECENT; });
  ASSERT_NE(recent, items.end());
  // The checks below reach three places back: two items and the separator before them.
  ASSERT_GE(recent - items.begin(), 3);
  EXPECT_EQ((recent - 2)->label, "__1 /d/one.cfg");
  EXPECT_EQ((recent - 2)->callback, "MenuFichier");
  EXPECT_EQ((recent - 1)->label, "__2 /d/two.spn");
  EXPECT_EQ((recent - 3)->id, MAINMENU_FILE_SEPARATOR3) << "the old items were discarded";
  EXPECT_EQ(in().app.fichierMenu[0], (recent - 2)->id);
  // An unused place holds 0 in place of a menu item id.
  EXPECT_EQ(in().app.fichierMenu[2], 0);
}

}  // namespace
}  // namespace orv::files::testing

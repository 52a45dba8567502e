// The menus as the window builds them, and the pictures that belong to each place.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/selection.h"
#include "catalogue/tables.h"
#include "tests/support/fakes.h"

namespace {

// Checks the menu tables in two ways: against hand-written rows, and by walking the tables
// themselves. Two parameterised tests take an ItemRow or a MenuRow and compare it with what
// MenuItems, MenuName, PlaceOfPicture and MenuOf return, with RowName giving each case its
// readable suffix. The plain tests then cover picture numbers mapped to places and back, the
// uniqueness of item names across menus, and a choice carried through ChooseMenuItem to the
// picture it loads. No state passes from one test to another.
template <class Row>
std::string RowName(const testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

struct ItemRow {
    // Becomes part of the test's name, so it must be unique among the rows and hold only letters,
    // digits and underscores, or GoogleTest rejects it.
    const char *name;
    PopupMenu menu;
    // Position in the menu counted from 0, so the row named "Fifth" has index 4.
    std::size_t index;
    // The object name, which need not follow the caption: "man1" belongs to "Veteran bowman".
    std::string item;
    std::string caption;
    std::string picture;
    bool icon;
    bool hidden;
    // The value handed over when the item is chosen, which is separate from its position: in
    // OffMelee index 4 carries 5 and index 5 carries 4, and in Gate index 1 carries 150.
    std::int32_t choice;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its
    // raw bytes.
    friend void PrintTo(const ItemRow &row, std::ostream *out) { *out << row.name; }
};

class MenuItem : public testing::TestWithParam<ItemRow> {};

TEST_P(MenuItem, LooksAsDesigned)
{
    const ItemRow &row = GetParam();
    const std::vector<MenuItemInfo> items = MenuItems(row.menu);
    // An assertion and not an expectation, because the subscript below would read past the end if
    // the menu were shorter than the row expects.
    ASSERT_LT(row.index, items.size());
    const MenuItemInfo &item = items[row.index];
    EXPECT_EQ(item.item, row.item);
    EXPECT_EQ(std::string(item.caption), row.caption);  // byte for byte, trailing blanks too
    EXPECT_EQ(std::string(item.picture), row.picture);
    EXPECT_EQ(item.icon, row.icon);
    EXPECT_EQ(item.hidden, row.hidden);
    EXPECT_EQ(item.choice, row.choice);
}

// The rows pick out irregular entries: swapped codes, captions ending in a blank, hidden items,
// unusual spellings, and "Empty" items with and without an icon.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, MenuItem,
    testing::Values(
        ItemRow{"MeleeFifthIsRoyalKnightCode5", PopupMenu::OffMelee, 4, "Royalknight1", "Royal knight",
                "img/royalknight.bmp", true, false, 5},
        ItemRow{"MeleeSixthIsRenegadeSwashbucklerCode4", PopupMenu::OffMelee, 5, "Renegadeswashbuckler1",
                "Renegade swashbuckler", "img/swashbuckler.bmp", true, false, 4},
        ItemRow{"MeleeEmptyHasNoIcon", PopupMenu::OffMelee, 0, "Empty4", "Empty", "img/emptyunit.bmp", false, false, 0},
        ItemRow{"RangedCustomIsHiddenWithIcon", PopupMenu::OffRanged, 13, "Custom4", "Custom", "img/custom.bmp", true,
                true, 13},
        ItemRow{"VeteranSpearmenEndsInBlank", PopupMenu::DefMelee, 1, "Veteranspearmen1", "Veteran spearmen ",
                "img/veteranspearman.bmp", true, false, 2},
        ItemRow{"SpearmanEndsInBlank", PopupMenu::DefMelee, 6, "Spearman1", "Spearman ", "img/spearman.bmp", true,
                false, 7},
        ItemRow{"CompositeBowmanEndsInBlank", PopupMenu::DefRanged, 2, "Compositebowman1", "Composite bowman ",
                "img/composite.bmp", true, false, 3},
        ItemRow{"VeteranBowmanItemIsMan1", PopupMenu::DefRanged, 1, "man1", "Veteran bowman", "img/veteranbowman.bmp",
                true, false, 2},
        ItemRow{"CrossbowmanDefenderItemIsBowman1", PopupMenu::DefRanged, 6, "Bowman1", "Crossbowman",
                "img/crossbowman.bmp", true, false, 7},
        ItemRow{"MeleeDefenderCustomIsHidden", PopupMenu::DefMelee, 7, "Custom1", "Custom", "img/custom.bmp", true,
                true, 8},
        ItemRow{"PortcullisHasBlankAfterPlus", PopupMenu::Gate, 1, "Portcullisx21501", "Portcullis x2 + 150%",
                "img/portcullis.bmp", true, false, 150},
        ItemRow{"InsulatinMatAsSpelt", PopupMenu::Gate, 2, "Insulatinmatx21201", "Insulatin mat x2 +120%",
                "img/mat.bmp", true, false, 120},
        ItemRow{"MoatEmptyHasNoIcon", PopupMenu::Moat, 0, "Empty3", "Empty", "img/emptymoat.bmp", false, false, 0},
        ItemRow{"Wall1KeepsItsOwnItemNames", PopupMenu::Wall1, 1, "MurderHole1", "Murder hole +50%", "img/murder.bmp",
                true, false, 1},
        ItemRow{"Wall3FirstItemIsMenuItem9", PopupMenu::Wall3, 0, "MenuItem9", "Empty", "img/empty.bmp", false, false,
                0},
        ItemRow{"Wall5LastItemIsMenuItem32", PopupMenu::Wall5, 7, "MenuItem32", "Lime powder bomb +33%", "img/bomb.bmp",
                true, false, 7},
        ItemRow{"ToolEmptyCarriesIcon", PopupMenu::Tools1, 0, "Empty6", "Empty", "img/emptytool.bmp", true, false, 0},
        ItemRow{"SecondToolBouldersHasOwnItem", PopupMenu::Tools2, 4, "Boulders2", "Boulders", "img/boulders.bmp", true,
                false, 4},
        ItemRow{"GateToolLastIsBatteringRam", PopupMenu::ToolsGate, 3, "Batteringram1", "Battering ram",
                "img/ram10.bmp", true, false, 3}),
    RowName<ItemRow>);

struct MenuRow {
    const char *name;
    PopupMenu menu;
    std::string objectName;
    std::size_t items;
    // Listed in ascending order, since the test collects them that way and vector equality depends
    // on order.
    std::vector<int> pictures;  // the pictures on which it opens
    friend void PrintTo(const MenuRow &row, std::ostream *out) { *out << row.name; }
};

class PopupMenus : public testing::TestWithParam<MenuRow> {};

TEST_P(PopupMenus, OpenOnTheirPictures)
{
    const MenuRow &row = GetParam();
    EXPECT_EQ(std::string(MenuName(row.menu)), row.objectName);
    EXPECT_EQ(MenuItems(row.menu).size(), row.items);
    std::vector<int> pictures;
    // Runs well beyond the last picture, 39, so a number wrongly given a place up there shows up
    // as an extra entry in some menu's list.
    for (int image = 0; image <= 90; ++image) {
        const std::optional<PicturePlace> place = PlaceOfPicture(image);
        if (place && MenuOf(*place) == row.menu)
            pictures.push_back(image);
    }
    EXPECT_EQ(pictures, row.pictures);
}

// The menus of the waves open on six pictures each, five apart: OffMelee has 10 for wave 1, 15 for
// wave 2 and so on to 35 for wave 6. Together the rows account for each of the 39 pictures once.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, PopupMenus,
    testing::Values(
        MenuRow{"Wall1", PopupMenu::Wall1, "pmWall1", 8, {1}}, MenuRow{"Wall2", PopupMenu::Wall2, "pmWall2", 8, {4}},
        MenuRow{"Wall3", PopupMenu::Wall3, "pmWall3", 8, {5}}, MenuRow{"Wall4", PopupMenu::Wall4, "pmWall4", 8, {6}},
        MenuRow{"Wall5", PopupMenu::Wall5, "pmWall5", 8, {7}}, MenuRow{"Gate", PopupMenu::Gate, "pmGate", 4, {2}},
        MenuRow{"Moat", PopupMenu::Moat, "pmMoat", 4, {3}},
        MenuRow{"DefMelee", PopupMenu::DefMelee, "pmDefMelee", 8, {8}},
        MenuRow{"DefRanged", PopupMenu::DefRanged, "pmDefRanged", 8, {9}},
        MenuRow{"OffMelee", PopupMenu::OffMelee, "pmOffMelee", 14, {10, 15, 20, 25, 30, 35}},
        MenuRow{"OffRanged", PopupMenu::OffRanged, "pmOffRanged", 14, {11, 16, 21, 26, 31, 36}},
        MenuRow{"Tools1", PopupMenu::Tools1, "pmTools11", 7, {12, 17, 22, 27, 32, 37}},
        MenuRow{"Tools2", PopupMenu::Tools2, "pmTools21", 7, {13, 18, 23, 28, 33, 38}},
        MenuRow{"ToolsGate", PopupMenu::ToolsGate, "pmToolsGate1", 4, {14, 19, 24, 29, 34, 39}}),
    RowName<MenuRow>);

TEST(PicturePlaces, EveryPlaceHasOnePictureAndBack)
{
    int places = 0;
    // Starts below zero so that negative numbers and 0 are also tried; a place found for either
    // would raise the count.
    for (int image = -1; image <= 90; ++image) {
        const std::optional<PicturePlace> place = PlaceOfPicture(image);
        if (!place)
            continue;
        ++places;
        EXPECT_EQ(PictureOf(place->place, place->number), image) << "Image" << image;
    }
    // The round trip above passes trivially for pictures without a place, so the count is what
    // catches a missing one.
    EXPECT_EQ(places, 39);  // Image1 .. Image39
    // Wave pictures start at 10 with five to a wave, ranged attackers second: 10 + 3 * 5 + 1 = 26
    // is wave 4. An empty optional compares unequal, so no separate check is needed.
    EXPECT_EQ(PlaceOfPicture(26), (PicturePlace{Place::RangedAttacker, 4}));
    EXPECT_EQ(PlaceOfPicture(5), (PicturePlace{Place::WallSlot, 3}));
    // Numbers outside a place's range give 0, which is no picture: waves end at 6, and wall slots
    // count from 1.
    EXPECT_EQ(PictureOf(Place::FirstTool, 7), 0);
    EXPECT_EQ(PictureOf(Place::WallSlot, 0), 0);
}

TEST(PopupMenus, ItemObjectNamesAreUniqueInTheWindow)
{
    std::map<std::string, std::string> owner;
    for (const PopupMenu menu : kPopupMenus)
        for (const MenuItemInfo &item : MenuItems(menu)) {
            // emplace leaves an existing entry alone, so on a duplicate `where` still points to
            // the menu that used the name first and the message can name both. The comparison is
            // case-sensitive.
            const auto [where, added] = owner.emplace(item.item, std::string(MenuName(menu)));
            EXPECT_TRUE(added) << item.item << " in " << MenuName(menu) << " and " << where->second;
        }
}

// Choosing any item of any menu shows that item's own picture in the picture the menu opened on.
TEST(PopupMenus, EveryChoiceShowsItsOwnPictureInItsPlace)
{
    for (const PopupMenu menu : kPopupMenus) {
        std::optional<PicturePlace> place;  // the last picture with this menu: wave 6 for waves
        // Counts down and stops at the first match, so OffMelee settles on 35, not 10. A late wave
        // shows that the choice follows the current wave and does not just fill the first one.
        for (int image = 39; image >= 1 && !place; --image) {
            const std::optional<PicturePlace> candidate = PlaceOfPicture(image);
            if (candidate && MenuOf(*candidate) == menu)
                place = candidate;
        }
        // Guards the dereferences of `place` below; a failure ends the whole test, leaving later
        // menus untried.
        ASSERT_TRUE(place) << MenuName(menu);
        for (const MenuItemInfo &item : MenuItems(menu)) {
            SCOPED_TRACE(std::string(MenuName(menu)) + " " + item.item);
            // A new harness for each item keeps earlier loads out of the list, so the single load
            // expected below can only come from this choice.
            Harness h;
            // Must be set before the choice, as the menu and the code alone do not say which
            // wave's picture to change. For walls the number is the slot instead, such as 3 for
            // picture 5.
            h.state.currentwave = static_cast<std::uint16_t>(place->number);
            ChooseMenuItem(h.Context(), menu, item.choice);
            // Exactly one load is allowed: none would make the subscript below invalid, and a
            // second would mean another picture was touched.
            ASSERT_EQ(h.pictures.Loads().size(), 1u);
            EXPECT_EQ(h.pictures.Loads()[0],
                      (PictureLoad{PictureOf(place->place, place->number), std::string(item.picture)}));
        }
    }
}

}  // namespace

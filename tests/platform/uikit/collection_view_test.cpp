#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/uikit/testing.h"
#include "platform/uikit/testing_collections.h"
#include "recorders.h"

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::StartsWith;
using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

// Answers a collection view from `counts` (items per section), tagging each cell with its item, and notes
// selections; it sizes items itself only when `itemSize` is set.
class Tiles : public objc::Object {
public:
    static objc::Class staticClass() {
        static const objc::Class cls =
            objc::ClassBuilder<Tiles>("Tiles", objc::rootClass())
                .method("numberOfSectionsInCollectionView:", sections)
                .method("collectionView:numberOfItemsInSection:", items)
                .method("collectionView:cellForItemAtIndexPath:", cell)
                .method("collectionView:shouldSelectItemAtIndexPath:", shouldSelect)
                .method("collectionView:didSelectItemAtIndexPath:", didSelect)
                .get();
        return cls;
    }
    static objc::Ref<Tiles> make(std::vector<long> counts) {
        auto tiles = objc::cast<Tiles>(staticClass()->createInstance());
        tiles->counts = std::move(counts);
        return tiles;
    }
    std::vector<long> counts;
    bool allowsSelection = true;

private:
    static Tiles* me(objc::Object* self) { return static_cast<Tiles*>(self); }
    static std::string name(NSIndexPath* path) {
        return std::to_string(path->section()) + "." + std::to_string(path->row());
    }
    static long sections(objc::Object* self, objc::SEL, objc::Object*) {
        return static_cast<long>(me(self)->counts.size());
    }
    static long items(objc::Object* self, objc::SEL, objc::Object*, long section) {
        return me(self)->counts[static_cast<std::size_t>(section)];
    }
    static objc::Ref<UICollectionViewCell> cell(objc::Object*, objc::SEL, UICollectionView* view,
                                                NSIndexPath* path) {
        journal().push_back("cell " + name(path));
        auto made = view->dequeueReusableCell("Tile", path);
        made->setTag(path->row());
        return made;
    }
    static bool shouldSelect(objc::Object* self, objc::SEL, objc::Object*, NSIndexPath*) {
        return me(self)->allowsSelection;
    }
    static void didSelect(objc::Object*, objc::SEL, objc::Object*, NSIndexPath* path) {
        journal().push_back("selected " + name(path));
    }
};

class SizedTiles : public Tiles {
public:
    static objc::Class staticClass() {
        static const objc::Class cls = objc::ClassBuilder<SizedTiles>("SizedTiles", Tiles::staticClass())
                                           .method("collectionView:layout:sizeForItemAtIndexPath:", size)
                                           .get();
        return cls;
    }

private:
    // Every item is as wide as ten points per item number, plus ten.
    static CGSize size(objc::Object*, objc::SEL, objc::Object*, objc::Object*, NSIndexPath* path) {
        return {10.0 * static_cast<double>(path->row() + 1), 20};
    }
};

class Collections : public testing::Test {
protected:
    void SetUp() override {
        auto root = UIViewController::make();
        window = drive::showInWindow(root);
        layout->setItemSize({50, 40});
        layout->setSectionInset({5, 5, 5, 5});
        collection->registerClass(UICollectionViewCell::staticClass(), "Tile");
        root->view()->addSubview(collection);
    }
    void show(objc::Ref<Tiles> source) {
        tiles = std::move(source);
        collection->setDataSource(tiles);
        collection->setDelegate(tiles);
        collection->layoutIfNeeded();
        journal().clear();
    }
    CGRect frameOf(long item, long section = 0) {
        collection->scrollToItem(NSIndexPath::make(item, section));
        return collection->cellForItem(NSIndexPath::make(item, section))->frame();
    }
    objc::Ref<UIWindow> window;
    objc::Ref<UICollectionViewFlowLayout> layout = UICollectionViewFlowLayout::make();
    objc::Ref<UICollectionView> collection = UICollectionView::make({{0, 100}, {200, 300}}, layout);
    objc::Ref<Tiles> tiles;
};

TEST_F(Collections, AFlowLayoutFillsRowsWithinTheSectionInsets) {
    show(Tiles::make({7, 2}));
    EXPECT_EQ(frameOf(2), (CGRect{{125, 5}, {50, 40}})) << "three items fit in 190 points";
    EXPECT_EQ(frameOf(3), (CGRect{{5, 55}, {50, 40}}));
    EXPECT_EQ(frameOf(6), (CGRect{{5, 105}, {50, 40}}));
    EXPECT_EQ(frameOf(1, 1), (CGRect{{65, 155}, {50, 40}}));
    EXPECT_EQ(collection->contentSize(), (CGSize{200, 200}));
    EXPECT_EQ(collection->cellForItem(NSIndexPath::make(1, 1))->superview(), collection);
}

TEST_F(Collections, TheDelegateSizesItemsThroughTheRuntime) {
    show(objc::cast<Tiles>(SizedTiles::staticClass()->createInstance()));
    tiles->counts = {6};
    collection->reloadData();
    collection->layoutIfNeeded();
    // Items 10 to 50 wide and their spacings end exactly at 195; the sixth starts a row.
    EXPECT_EQ(frameOf(4), (CGRect{{145, 5}, {50, 20}}));
    EXPECT_EQ(frameOf(5), (CGRect{{5, 35}, {60, 20}}));
}

TEST_F(Collections, OnlyItemsInViewGetCellsAndCellsAreReused) {
    show(Tiles::make({60}));
    auto firstCells = collection->visibleCells();
    std::set<UICollectionViewCell*> earlier;
    for (const auto& cell : firstCells) earlier.insert(cell.get());
    EXPECT_EQ(firstCells.size(), 18U) << "six rows of three reach into 300 points";
    EXPECT_FALSE(collection->cellForItem(NSIndexPath::make(40, 0)));

    collection->setContentOffset({0, 600});
    collection->layoutIfNeeded();
    auto shown = collection->cellForItem(NSIndexPath::make(40, 0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->tag(), 40);
    EXPECT_TRUE(earlier.count(shown.get())) << "a cell that left the view came back for a new item";
    EXPECT_FALSE(collection->cellForItem(NSIndexPath::make(0, 0)));
    EXPECT_EQ(collection->indexPathForCell(shown)->row(), 40);
}

TEST_F(Collections, TappingAnItemSelectsItAndTellsTheDelegate) {
    show(Tiles::make({60}));
    drive::tapItem(collection, 4);
    drive::tapItem(collection, 50);
    EXPECT_THAT(journal(), Contains("selected 0.50"));
    EXPECT_EQ(journal().front(), "selected 0.4");
    auto selected = collection->indexPathsForSelectedItems();
    ASSERT_EQ(selected.size(), 1U);
    EXPECT_EQ(selected[0]->row(), 50);
    EXPECT_TRUE(collection->cellForItem(selected[0])->isSelected());

    tiles->allowsSelection = false;
    journal().clear();
    drive::tapItem(collection, 51);
    EXPECT_THAT(journal(), Not(Contains(StartsWith("selected"))));
    EXPECT_EQ(collection->indexPathsForSelectedItems()[0]->row(), 50);
    EXPECT_THROW(drive::tapItem(collection, 60), std::logic_error);
}

TEST_F(Collections, ReloadAsksTheDataSourceAgain) {
    show(Tiles::make({2}));
    tiles->counts = {1, 1};
    EXPECT_EQ(collection->numberOfSections(), 1) << "counts hold until a reload";
    collection->reloadData();
    EXPECT_EQ(collection->numberOfSections(), 2);
    collection->layoutIfNeeded();
    EXPECT_THAT(journal(), ElementsAre("cell 0.0", "cell 1.0"));
    EXPECT_THROW(collection->dequeueReusableCell("Unregistered", NSIndexPath::make(0, 0)), objc::Exception);
}

}  // namespace

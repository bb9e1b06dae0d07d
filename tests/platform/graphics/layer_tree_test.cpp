/*
 * Checks that a view's layer tree mirrors its view tree. Adding, inserting, reordering and
 * removing subviews reorders the parent layer's sublayers in the same way. A bare layer inserted
 * among view layers keeps its place as more views arrive. A view's layer shares its frame, hidden
 * flag and delegate with the view, while a layer made on its own has no delegate.
 */
#include <gtest/gtest.h>

#include "platform/uikit/view.h"

namespace {

// Copies the sublayers out as raw pointers so a whole ordering can be compared in one EXPECT_EQ;
// index 0 is the back-most layer, as the insertions at index 0 and sendSubviewToBack below show.
std::vector<CALayer*> sublayersOf(const UIView& view) {
    std::vector<CALayer*> out;
    for (const auto& layer : view.layer()->sublayers()) out.push_back(layer.get());
    return out;
}

TEST(LayerTree, SubviewLayersFollowTheSubviewsOrder) {
    auto parent = UIView::make();
    auto a = UIView::make(), b = UIView::make(), c = UIView::make();
    parent->addSubview(a);
    parent->addSubview(b);
    // Index 0 puts c behind a and b, so its layer becomes the first sublayer.
    parent->insertSubview(c, 0);
    EXPECT_EQ(sublayersOf(*parent), (std::vector<CALayer*>{c->layer(), a->layer(), b->layer()}));
    parent->bringSubviewToFront(c);
    parent->sendSubviewToBack(b);
    EXPECT_EQ(sublayersOf(*parent), (std::vector<CALayer*>{b->layer(), a->layer(), c->layer()}));
    a->removeFromSuperview();
    EXPECT_EQ(sublayersOf(*parent), (std::vector<CALayer*>{b->layer(), c->layer()}));
    // Removing the view must also detach its layer, leaving it with no superlayer.
    EXPECT_FALSE(a->layer()->superlayer());
}

TEST(LayerTree, ALayerInsertedBelowAViewsLayerStaysBelowItAsViewsCome) {
    auto parent = UIView::make();
    auto table = UIView::make(), input = UIView::make();
    parent->addSubview(table);
    parent->addSubview(input);
    auto preview = CALayer::make();
    parent->layer()->insertSublayerBelow(preview.get(), table->layer());
    auto overlay = UIView::make();
    // The new view's layer is appended after all existing sublayers, so the preview layer keeps
    // its slot in front of table.
    parent->addSubview(overlay);
    EXPECT_EQ(sublayersOf(*parent),
              (std::vector<CALayer*>{preview.get(), table->layer(), input->layer(), overlay->layer()}));
    // Inserting a layer that is already in the tree moves it rather than adding it twice: it
    // leaves its old slot and reappears right after input.
    parent->layer()->insertSublayerAbove(preview.get(), input->layer());
    EXPECT_EQ(sublayersOf(*parent),
              (std::vector<CALayer*>{table->layer(), input->layer(), preview.get(), overlay->layer()}));
    preview->removeFromSuperlayer();
    EXPECT_EQ(sublayersOf(*parent),
              (std::vector<CALayer*>{table->layer(), input->layer(), overlay->layer()}));
}

TEST(LayerTree, AViewsLayerHasTheViewsGeometryAndVisibility) {
    auto view = UIView::make({{10, 20}, {30, 40}});
    EXPECT_EQ(view->layer()->frame(), (CGRect{{10, 20}, {30, 40}}));
    // Bounds keep the frame's size with a zero origin, so frame (10, 20, 30, 40) gives bounds (0,
    // 0, 30, 40).
    EXPECT_EQ(view->layer()->bounds(), (CGRect{{0, 0}, {30, 40}}));
    EXPECT_EQ(view->layer()->delegate(), view.get());
    // Writes made through the layer must reach the view, so the view's frame and hidden getters
    // see the layer's new values.
    view->layer()->setFrame({{1, 2}, {3, 4}});
    EXPECT_EQ(view->frame(), (CGRect{{1, 2}, {3, 4}}));
    view->layer()->setHidden(true);
    EXPECT_TRUE(view->isHidden());

    auto own = CALayer::make();
    own->setFrame({{5, 6}, {7, 8}});
    EXPECT_EQ(own->bounds(), (CGRect{{0, 0}, {7, 8}}));
    // A layer made on its own has no view to act as its delegate.
    EXPECT_EQ(own->delegate(), nullptr);
}

}  // namespace

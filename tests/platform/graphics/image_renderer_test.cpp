#include <gtest/gtest.h>

#include "platform/graphics/image_context.h"
#include "platform/graphics/image_renderer.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/window.h"
#include "tests/platform/graphics/pixels.h"

namespace {

objc::Ref<NSBlock> fill(RGBAColor color, CGRect rect) {
    return Block<void(objc::Object*)>::make([color, rect](objc::Object* context) {
        auto* ctx = objc::cast<UIGraphicsImageRendererContext>(context);
        ASSERT_TRUE(ctx);
        ASSERT_EQ(ctx->cgContext(), UIGraphicsGetCurrentContext());
        cairo_t* cr = ctx->cgContext()->cairo();
        cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
        cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        cairo_fill(cr);
    });
}

TEST(ImageRenderer, ImagesHaveTheRenderersSizeInPointsAtTheFormatsScale) {
    auto renderer = UIGraphicsImageRenderer::make({40, 30});
    auto image = renderer->image(fill({0, 1, 0, 1}, {{0, 0}, {10, 10}}).get());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (CGSize{40, 30}));
    EXPECT_EQ(image->scale(), UIScreen::mainScreen()->scale());
    EXPECT_EQ(image->pixels().width, 120);
    EXPECT_EQ(image->pixels().height, 90);
    EXPECT_EQ(pixels::at(*image, 5, 5), (pixels::RGBA{0, 255, 0, 255}));
    EXPECT_EQ(pixels::at(*image, 20, 20), (pixels::RGBA{0, 0, 0, 0}));
    EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);
}

TEST(ImageRenderer, AnOpaqueFormatStartsBlackAndPNGDataDecodesToTheSamePixels) {
    auto format = UIGraphicsImageRendererFormat::preferred();
    format->setScale(1);
    format->setOpaque(true);
    auto renderer = UIGraphicsImageRenderer::make({8, 8}, format.get());
    auto image = renderer->image(fill({0.5, 0, 0, 0.5}, {{0, 0}, {4, 8}}).get());
    EXPECT_EQ(pixels::at(*image, 6, 1), (pixels::RGBA{0, 0, 0, 255}));
    auto png = renderer->pngData(fill({0.5, 0, 0, 0.5}, {{0, 0}, {4, 8}}).get());
    auto decoded = UIImage::withData(png.get());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels(), image->pixels());
}

TEST(ImageRenderer, DrawingAHierarchyNeedsACurrentContextAndFillsTheRect) {
    auto view = UIView::make({{0, 0}, {10, 10}});
    view->setBackgroundColor(UIColor::make({0, 0, 1, 1}));
    auto draw = [&](CGRect rect) {
        return objc::send<bool(CGRect, bool)>(view.get(), "drawViewHierarchyInRect:afterScreenUpdates:", rect,
                                              true);
    };
    EXPECT_FALSE(draw({{0, 0}, {10, 10}}));
    bool drew = false;
    auto format = UIGraphicsImageRendererFormat::preferred();
    format->setScale(1);
    auto image = UIGraphicsImageRenderer::make({40, 40}, format.get())
                     ->image(Block<void(objc::Object*)>::make([&](objc::Object*) {
                                 drew = draw({{20, 20}, {20, 20}});
                             }).get());
    EXPECT_TRUE(drew);
    EXPECT_EQ(pixels::at(*image, 30, 30), (pixels::RGBA{0, 0, 255, 255}));
    EXPECT_EQ(pixels::at(*image, 10, 10), (pixels::RGBA{0, 0, 0, 0}));
}

TEST(ImageRenderer, RenderInContextDrawsALayerAtTheContextsOrigin) {
    auto view = UIView::make({{50, 50}, {10, 10}});
    view->setBackgroundColor(UIColor::make({1, 0, 0, 1}));
    auto format = UIGraphicsImageRendererFormat::preferred();
    format->setScale(1);
    auto image = UIGraphicsImageRenderer::make({20, 20}, format.get())
                     ->image(Block<void(objc::Object*)>::make([&](objc::Object* context) {
                                 objc::send<void(objc::id)>(
                                     view->layer(), "renderInContext:",
                                     objc::cast<UIGraphicsImageRendererContext>(context)->cgContext());
                             }).get());
    EXPECT_EQ(pixels::at(*image, 5, 5), (pixels::RGBA{255, 0, 0, 255}));
    EXPECT_EQ(pixels::at(*image, 15, 15), (pixels::RGBA{0, 0, 0, 0}));
}

TEST(ImageRenderer, AWindowsScreenshotIsTheWindowTimesTheScreensScale) {
    auto window = UIWindow::make();
    window->setBackgroundColor(UIColor::white(1));
    window->makeKeyAndVisible();
    ASSERT_EQ(window->screen().get(), UIScreen::mainScreen());
    auto image = graphics::snapshot(window.get(), window->screen()->scale());
    CGSize size = window->bounds().size;
    EXPECT_EQ(image->pixels().width, static_cast<long>(size.width * 3));
    EXPECT_EQ(image->pixels().height, static_cast<long>(size.height * 3));
    EXPECT_EQ(pixels::at(*image, 100, 100), (pixels::RGBA{255, 255, 255, 255}));
}

// The older begin/read/end family shares the current-context stack with the renderer.
TEST(ImageContext, BeginDrawReadAndEndNestAsAStack) {
    EXPECT_FALSE(UIGraphicsGetImageFromCurrentImageContext()) << "no image context begun";
    auto view = UIView::make({{0, 0}, {10, 10}});
    view->setBackgroundColor(UIColor::make({0, 0, 1, 1}));

    UIGraphicsBeginImageContextWithOptions({20, 10}, false, 0);
    CGContext* outer = UIGraphicsGetCurrentContext();
    ASSERT_TRUE(outer);
    EXPECT_TRUE(objc::send<bool(CGRect, bool)>(
        view.get(), "drawViewHierarchyInRect:afterScreenUpdates:", CGRect{{10, 0}, {10, 10}}, true));
    UIGraphicsBeginImageContext({4, 4});
    auto inner = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    EXPECT_EQ(UIGraphicsGetCurrentContext(), outer);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);

    ASSERT_TRUE(inner && image);
    EXPECT_EQ(inner->scale(), 1);
    EXPECT_EQ(inner->pixels().width, 4);
    EXPECT_EQ(image->scale(), UIScreen::mainScreen()->scale()) << "scale 0 is the screen's";
    EXPECT_EQ(image->pixels().width, static_cast<long>(20 * UIScreen::mainScreen()->scale()));
    EXPECT_EQ(pixels::at(*image, 15, 5), (pixels::RGBA{0, 0, 255, 255}));
    EXPECT_EQ(pixels::at(*image, 5, 5), (pixels::RGBA{0, 0, 0, 0}));
}

TEST(ImageContext, EndingLeavesAPushedContextThatIsNotAnImageContext) {
    UIGraphicsBeginImageContext({4, 4});
    auto other = CGContext::make({2, 2}, 1);
    UIGraphicsPushContext(other.get());
    EXPECT_FALSE(UIGraphicsGetImageFromCurrentImageContext());
    UIGraphicsEndImageContext();
    EXPECT_EQ(UIGraphicsGetCurrentContext(), other.get());
    UIGraphicsPopContext();
    EXPECT_TRUE(UIGraphicsGetImageFromCurrentImageContext());
    UIGraphicsEndImageContext();
    EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);
}

}  // namespace

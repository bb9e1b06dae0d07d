/*
 * Renders view and layer trees into images with graphics::snapshot and checks chosen pixels, given
 * in points, against expected colours. Canvas gives each test a white 200 × 200 root view, and
 * draws at scale 2, so one point covers a 2 × 2 block of pixels. A point such as 19.5 therefore
 * lands on the last pixel before an edge at 20. Exact equality is used where a pixel lies well
 * inside or outside a shape. pixels::near or counts of inked pixels are used where antialiasing or
 * font shapes vary.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/foundation/nsnumber.h"
#include "platform/graphics/image_renderer.h"
#include "platform/uikit/bar_appearance.h"
#include "platform/uikit/gradient_layer.h"
#include "platform/uikit/image_view.h"
#include "platform/uikit/label.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/text_field.h"
#include "platform/uikit/visual_effect_view.h"
#include "tests/platform/graphics/pixels.h"

namespace {

using pixels::RGBA;

// kClear is what a pixel holds when nothing at all is drawn over it, as where a root without a
// background shows through.
const RGBA kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};

// A white 200 × 200 canvas view, drawn at scale 2 unless told otherwise.
struct Canvas {
    // The root keeps the whole tree alive between draws, so a test can change a view and draw
    // again.
    objc::Ref<UIView> root = UIView::make({{0, 0}, {200, 200}});
    Canvas() { root->setBackgroundColor(UIColor::white(1)); }
    // Gives the new view a solid background, attaches it to parent or, when parent is null, to the
    // root, and returns it so a test can nest into it or adjust it.
    objc::Ref<UIView> add(CGRect frame, objc::Ref<UIColor> color, UIView* parent = nullptr) {
        auto view = UIView::make(frame);
        view->setBackgroundColor(color.get());
        (parent ? parent : root.get())->addSubview(view);
        return view;
    }
    // Each call renders the tree as it is now; pixels::at reads the result at the image's own
    // scale, so tests keep working in points.
    objc::Ref<UIImage> draw(double scale = 2) const { return graphics::snapshot(root.get(), scale); }
};

objc::Ref<UIColor> red() {
    return UIColor::make({1, 0, 0, 1});
}
objc::Ref<UIColor> blue() {
    return UIColor::make({0, 0, 1, 1});
}

TEST(Renderer, AViewsBackgroundFillsItsFrameAndNothingElse) {
    Canvas c;
    c.add({{20, 30}, {50, 40}}, red());
    auto image = c.draw();
    EXPECT_EQ(pixels::at(*image, 45, 50), kRed);
    // At scale 2 the frame covers pixel columns 40–139 and rows 60–139; 20.2 and 30.2 hit the
    // first column and row inside, 19.5 maps to column 39 just left of it, and 70.5 maps to row
    // 141 just below it.
    EXPECT_EQ(pixels::at(*image, 20.2, 30.2), kRed);
    EXPECT_EQ(pixels::at(*image, 19.5, 50), kWhite);
    EXPECT_EQ(pixels::at(*image, 45, 70.5), kWhite);
}

TEST(Renderer, SubviewsSitInTheirSuperviewsCoordinatesAboveIt) {
    Canvas c;
    auto outer = c.add({{50, 50}, {100, 100}}, red());
    c.add({{10, 10}, {20, 20}}, blue(), outer.get());
    auto image = c.draw();
    // The blue frame (10, 10, 20, 20) is relative to outer at (50, 50), so it covers 60–80 in root
    // coordinates; 65 is inside it, while (15, 15), where the frame would sit if the offset were
    // ignored, stays white.
    EXPECT_EQ(pixels::at(*image, 65, 65), kBlue);
    EXPECT_EQ(pixels::at(*image, 15, 15), kWhite);
    EXPECT_EQ(pixels::at(*image, 90, 90), kRed);
}

TEST(Renderer, HiddenAndTransparentViewsAreNotDrawnWithTheirSubviews) {
    Canvas c;
    auto hidden = c.add({{0, 0}, {50, 50}}, red());
    c.add({{10, 10}, {10, 10}}, blue(), hidden.get());
    hidden->setHidden(true);
    c.add({{100, 0}, {50, 50}}, red())->setAlpha(0);
    auto image = c.draw();
    // The blue child of the hidden view must vanish with it, so (15, 15) stays white, and the
    // alpha-0 view spanning x 100–150 is probed at 125.
    EXPECT_EQ(pixels::at(*image, 25, 25), kWhite);
    EXPECT_EQ(pixels::at(*image, 15, 15), kWhite);
    EXPECT_EQ(pixels::at(*image, 125, 25), kWhite);
}

TEST(Renderer, AlphaBlendsAViewAndItsSubviewsAsOne) {
    Canvas c;
    auto half = c.add({{0, 0}, {100, 100}}, red());
    c.add({{0, 0}, {50, 50}}, blue(), half.get());
    half->setAlpha(0.5);
    auto image = c.draw();
    // At (75, 75) only the red lies over white, so half alpha gives (255, 127, 127) within near's
    // default tolerance of 3.
    EXPECT_TRUE(pixels::near(pixels::at(*image, 75, 75), {255, 127, 127, 255}));
    // The blue subview covers the red beneath it before the whole is made half transparent.
    EXPECT_TRUE(pixels::near(pixels::at(*image, 25, 25), {127, 127, 255, 255}));
}

TEST(Renderer, TransformsTurnAndScaleAboutTheCentre) {
    Canvas c;
    auto view = c.add({{80, 80}, {40, 20}}, red());
    // The frame's centre is (100, 90); turned a quarter the bar spans x 90–110 and y 70–110, so
    // (100, 82) is red and (85, 100), left of x 90, is white.
    view->setTransform(CGAffineTransformMakeRotation(std::numbers::pi / 2));
    auto image = c.draw();
    // Turned a quarter, the 40 × 20 bar stands 20 wide and 40 tall about the same centre.
    EXPECT_EQ(pixels::at(*image, 100, 82), kRed);
    EXPECT_EQ(pixels::at(*image, 85, 100), kWhite);
    // The new transform replaces the turn rather than composing with it: doubled about the same
    // centre, the bar spans x 60–140, so x 65 is red although the untransformed frame starts at
    // 80.
    view->setTransform(CGAffineTransformMakeScale(2, 2));
    image = c.draw();
    EXPECT_EQ(pixels::at(*image, 65, 100), kRed);
}

TEST(Renderer, ClippingKeepsSubviewsInsideTheirSuperview) {
    Canvas c;
    auto box = c.add({{50, 50}, {50, 50}}, red());
    c.add({{25, 25}, {100, 100}}, blue(), box.get());
    auto unclipped = c.draw();
    // The child at (25, 25) inside box spans 75–175 in root coordinates, well past box's edge at
    // 100, so without clipping (120, 120) shows blue.
    EXPECT_EQ(pixels::at(*unclipped, 120, 120), kBlue);
    box->setClipsToBounds(true);
    auto clipped = c.draw();
    // With clipping on, everything beyond box's 50–100 square is cut away, while (90, 90), inside
    // both, stays blue.
    EXPECT_EQ(pixels::at(*clipped, 120, 120), kWhite);
    EXPECT_EQ(pixels::at(*clipped, 90, 90), kBlue);
}

TEST(Renderer, ARoundedCornerLeavesItsOutsidePixelClearAndBordersDrawOnTop) {
    auto root = UIView::make({{0, 0}, {100, 100}});
    auto card = UIView::make({{0, 0}, {100, 100}});
    root->addSubview(card);
    card->setBackgroundColor(red());
    card->layer()->setCornerRadius(30);
    card->layer()->setBorderWidth(4);
    card->layer()->setBorderColor(blue());
    auto image = graphics::snapshot(root.get(), 2);
    // There is no Canvas here, so the root has no background and pixels outside the 30-point
    // corner arcs stay fully transparent rather than white. The centre shows the red fill. Points
    // one point in from the middle of an edge lie inside the 4-point border, which is drawn over
    // the fill.
    EXPECT_EQ(pixels::at(*image, 1, 1), kClear);
    EXPECT_EQ(pixels::at(*image, 99, 99), kClear);
    EXPECT_EQ(pixels::at(*image, 50, 50), kRed);
    EXPECT_EQ(pixels::at(*image, 50, 1), kBlue);
    EXPECT_EQ(pixels::at(*image, 1, 50), kBlue);
}

TEST(Renderer, AShadowDarkensBelowAndBesideTheLayer) {
    Canvas c;
    auto card = c.add({{50, 50}, {100, 60}}, UIColor::white(1));
    card->layer()->setShadowOpacity(0.5);
    card->layer()->setShadowOffset({0, 6});
    card->layer()->setShadowRadius(4);
    auto image = c.draw();
    // The card ends at y 110 and its shadow is shifted down 6 and blurred by 4, so y 113 is
    // darkened below 230 in red. (100, 80) is on the white card, which covers its own shadow, and
    // (100, 140) is far past the blur.
    RGBA under = pixels::at(*image, 100, 113);
    EXPECT_LT(under.r, 230);
    EXPECT_EQ(pixels::at(*image, 100, 80), kWhite);
    EXPECT_EQ(pixels::at(*image, 100, 140), kWhite);
}

TEST(Renderer, LabelsPutInkWhereTheirTextIsAndNonePastIt) {
    Canvas c;
    auto label = UILabel::make("你好 Zephyrnook", {{10, 10}, {180, 30}});
    c.root->addSubview(label);
    auto image = c.draw();
    // The first 60 points of the label must hold more than 50 inked pixels from the leading
    // glyphs. The area from y 60 down must stay blank, since the 30-point-tall label ends at y 40.
    EXPECT_GT(pixels::inkIn(*image, {{10, 10}, {60, 30}}, kWhite), 50);
    EXPECT_EQ(pixels::inkIn(*image, {{10, 60}, {180, 100}}, kWhite), 0);
}

// Digits and their separators are text, in the label's colour: a colour emoji face must not take them.
TEST(Renderer, DigitsAreDrawnInTheLabelsColourLikeItsLetters) {
    Canvas c;
    auto label = UILabel::make("8.0.56 15,2", {{10, 10}, {180, 40}});
    label->setFont(UIFont::systemFont(30).get());
    label->setTextColor(red().get());
    c.root->addSubview(label);
    auto image = c.draw();
    long ink = 0, notRed = 0;
    // Visits every pixel of the label's 180 × 40 frame at scale 2, skipping pixels within 40 of
    // white per channel, the same background test pixels::inkIn uses.
    for (double y = 10; y < 50; y += 0.5)
        for (double x = 10; x < 190; x += 0.5) {
            RGBA p = pixels::at(*image, x, y);
            if (pixels::near(p, kWhite, 40)) continue;
            ++ink;
            // A pixel counts as red only if red leads both green and blue by 30 or more; red
            // blended with white at an antialiased edge keeps that lead once near-white pixels are
            // skipped, so only ink of another hue is counted here.
            if (p.r - p.g < 30 || p.r - p.b < 30) ++notRed;
        }
    EXPECT_GT(ink, 100);
    EXPECT_EQ(notRed, 0) << "every inked pixel is the label's red";
}

TEST(Renderer, LabelsAlignTheirTextAndTruncateOneLineAtTheTail) {
    Canvas c;
    auto label = UILabel::make("OK", {{0, 0}, {200, 30}});
    label->setTextAlignment(NSTextAlignment::right);
    c.root->addSubview(label);
    auto right = c.draw();
    // Right-aligned "OK" in a 200-point label must leave the left 150 points blank and put its ink
    // in the last 50.
    EXPECT_EQ(pixels::inkIn(*right, {{0, 0}, {150, 30}}, kWhite), 0);
    EXPECT_GT(pixels::inkIn(*right, {{150, 0}, {50, 30}}, kWhite), 0);

    // Eighty W's are far wider than 200 points, so the next draw checks both that the text stays
    // on one line and that it still reaches the right-hand 50 points.
    label->setText(std::string(80, 'W'));
    label->setTextAlignment(NSTextAlignment::left);
    auto truncated = c.draw();
    // One line: nothing spills below, the text is cut to the label's width.
    EXPECT_EQ(pixels::inkIn(*truncated, {{0, 30}, {200, 170}}, kWhite), 0);
    EXPECT_GT(pixels::inkIn(*truncated, {{150, 0}, {50, 30}}, kWhite), 0);
}

TEST(Renderer, TextFieldsShowTheirPlaceholderUntilTheyHoldText) {
    Canvas c;
    auto field = UITextField::make({{10, 10}, {180, 40}});
    c.root->addSubview(field);
    // An empty field with no placeholder puts nothing in its frame.
    EXPECT_EQ(pixels::inkIn(*c.draw(), {{10, 10}, {180, 40}}, kWhite), 0);
    field->setPlaceholder("搜索");
    auto placeholder = c.draw();
    // The placeholder's ink count is kept so that, once the same two characters are real text, the
    // field must put more ink down than the faint placeholder did.
    long faint = pixels::inkIn(*placeholder, {{10, 10}, {180, 40}}, kWhite);
    EXPECT_GT(faint, 0);
    field->setText("搜索");
    EXPECT_GT(pixels::inkIn(*c.draw(), {{10, 10}, {180, 40}}, kWhite), faint);
}

TEST(Renderer, SwitchesShowTheirStateInTheTrack) {
    Canvas c;
    auto control = UISwitch::make(true);
    control->setFrame({{20, 20}, {51, 31}});
    c.root->addSubview(control);
    // The track's left end is green while on, and the knob sits at the right.
    EXPECT_EQ(pixels::at(*c.draw(), 26, 35.5), (RGBA{0x34, 0xc7, 0x59, 255}));
    EXPECT_EQ(pixels::at(*c.draw(), 60, 35.5), kWhite);
    control->setOn(false);
    // Switched off, the same point on the track is white, so the green fill is drawn only while
    // on.
    EXPECT_EQ(pixels::at(*c.draw(), 26, 35.5), kWhite);
}

// Builds a width × height bitmap of one colour, four bytes per pixel in r, g, b, a order and row
// after row, the layout pixels::at reads.
uikit::Bitmap solid(long width, long height, RGBA color) {
    uikit::Bitmap b{width, height, {}};
    for (long i = 0; i < width * height; ++i)
        b.rgba.insert(b.rgba.end(), {static_cast<std::uint8_t>(color.r), static_cast<std::uint8_t>(color.g),
                                     static_cast<std::uint8_t>(color.b), static_cast<std::uint8_t>(color.a)});
    return b;
}

TEST(Renderer, ImageViewsPlaceTheirImageByContentMode) {
    struct Case {
        UIViewContentMode mode;
        CGPoint inside, outside;
    };
    // A square image in a 100 × 50 view.
    for (auto [mode, inside, outside] : {Case{UIViewContentMode::scaleToFill, {5, 25}, {50, 60}},
                                         Case{UIViewContentMode::scaleAspectFit, {50, 25}, {10, 25}},
                                         Case{UIViewContentMode::center, {50, 25}, {40, 25}},
                                         Case{UIViewContentMode::topLeft, {5, 5}, {15, 5}}}) {
        // Per case: scaleToFill stretches the image over the whole view, and (50, 60) lies below
        // it. scaleAspectFit fits it as a centred 50 × 50 square at x 25–75, so x 10 is white.
        // center keeps it 10 × 10 at x 45–55, y 20–30, so x 40 is outside. topLeft keeps it at
        // 0–10, so x 15 is outside.
        Canvas c;
        auto view = UIImageView::make(UIImage::withPixels(solid(10, 10, kRed)));
        view->setFrame({{0, 0}, {100, 50}});
        view->setContentMode(mode);
        c.root->addSubview(view);
        auto image = c.draw();
        // The mode is streamed as a number so that a failure names its case.
        EXPECT_EQ(pixels::at(*image, inside.x, inside.y), kRed) << static_cast<long>(mode);
        EXPECT_EQ(pixels::at(*image, outside.x, outside.y), kWhite) << static_cast<long>(mode);
    }
}

TEST(Renderer, SymbolImagesDrawAGlyphAndAnUnknownNameAnEmptyBox) {
    Canvas c;
    auto known = UIImageView::make(UIImage::systemImage("magnifyingglass"));
    known->setFrame({{0, 0}, {40, 40}});
    auto unknown = UIImageView::make(UIImage::systemImage("no.such.symbol"));
    unknown->setFrame({{100, 0}, {40, 40}});
    c.root->addSubview(known);
    c.root->addSubview(unknown);
    auto image = c.draw();
    // Both views must put ink down, but the unknown name's middle at (120, 20) stays white,
    // telling its outline box apart from a glyph or a filled square.
    EXPECT_GT(pixels::inkIn(*image, {{0, 0}, {40, 40}}, kWhite), 20);
    EXPECT_GT(pixels::inkIn(*image, {{100, 0}, {40, 40}}, kWhite), 20);
    EXPECT_EQ(pixels::at(*image, 120, 20), kWhite);
}

TEST(Renderer, BlurViewsTintWhatIsBehindThem) {
    Canvas c;
    c.add({{0, 0}, {100, 100}}, red());
    auto blur = UIVisualEffectView::make(UIBlurEffect::make(UIBlurEffectStyle::light));
    blur->setFrame({{0, 0}, {100, 50}});
    c.root->addSubview(blur);
    auto image = c.draw();
    // Red seen through the light blur must gain green above 150, while the lower half of the red
    // view, below the blur's 50-point height, stays pure red.
    RGBA tinted = pixels::at(*image, 50, 25);
    EXPECT_GT(tinted.g, 150);
    EXPECT_EQ(pixels::at(*image, 50, 75), kRed);
}

TEST(Renderer, NavigationBarsCoverWhatScrollsUnderThemUpToTheTop) {
    Canvas c;
    c.add({{0, 0}, {200, 200}}, red());  // content scrolled under the bar
    auto bar = UINavigationBar::make({{0, 40}, {200, 44}});
    c.root->addSubview(bar);
    auto standard = c.draw();
    // y 5 lies above the bar's frame, which starts at 40, so the material must reach up to the
    // top; y 120, below the bar's end at 84, must still be red.
    for (double y : {5.0, 50.0, 80.0}) {
        RGBA p = pixels::at(*standard, 100, y);
        EXPECT_GT(p.g, 200) << "the translucent material hides the red at y " << y;
    }
    EXPECT_EQ(pixels::at(*standard, 100, 120), kRed) << "nothing below the bar";

    // A bar tint colour replaces the translucent material with opaque blue, which also reaches
    // above the frame, here at y 20.
    bar->setBarTintColor(blue().get());
    EXPECT_EQ(pixels::at(*c.draw(), 100, 20), kBlue);
}

TEST(Renderer, GradientLayersRunFromTheirStartToTheirEndColour) {
    Canvas c;
    auto gradient = CAGradientLayer::make();
    gradient->setFrame({{0, 0}, {200, 100}});
    gradient->setColors({red(), blue()});
    c.root->layer()->addSublayer(gradient.get());
    auto image = c.draw();
    // Without start or end points set, the colours run top to bottom: within 8 per channel of red
    // on the first pixel row, of blue on the last, and a mix of both halfway.
    EXPECT_TRUE(pixels::near(pixels::at(*image, 100, 0.2), kRed, 8));
    EXPECT_TRUE(pixels::near(pixels::at(*image, 100, 99.8), kBlue, 8));
    RGBA middle = pixels::at(*image, 100, 50);
    EXPECT_TRUE(middle.r > 100 && middle.b > 100);
}

TEST(Renderer, LayerContentsFillByGravity) {
    Canvas c;
    auto layer = CALayer::make();
    layer->setFrame({{0, 0}, {100, 50}});
    layer->setContents(UIImage::withPixels(solid(10, 10, kBlue)).get());
    // resizeAspectFill scales the 10 × 10 image to 100 × 100 to cover the 100 × 50 layer,
    // overflowing it by 25 above and below. masksToBounds cuts that overflow, so both far corners
    // are blue while (50, 60) below the layer stays white.
    layer->setContentsGravity("resizeAspectFill");
    layer->setMasksToBounds(true);
    c.root->layer()->addSublayer(layer.get());
    auto image = c.draw();
    EXPECT_EQ(pixels::at(*image, 2, 2), kBlue);
    EXPECT_EQ(pixels::at(*image, 98, 48), kBlue);
    EXPECT_EQ(pixels::at(*image, 50, 60), kWhite);
}

}  // namespace

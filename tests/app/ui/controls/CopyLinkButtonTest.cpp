/*
 * Checks how the copy-link button looks at rest, under the pointer and after copying, and how its
 * texts are laid out. The fixture centres a 280 by 40 button in a 320 by 80 window, gives it a
 * link too long to fit, and connects its copied input to a property the tests own. Each look comes
 * from two inputs, that property and the pointer's position, and is read only after the test clock
 * has passed the change. Some looks are also written as PNG files to the test output folder.
 */
#include "app/ui/controls/CopyLinkButton.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/ImageView.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

using app::Colors::highlightBlue;
using app::Colors::highlightGreen;

class CopyLinkButtonTest : public testing::Test {
protected:
    CopyLinkButtonTest()
    {
        window = kit::Window::make({{0, 0}, {320, 80}}, kit::WindowStyleMask::titled);
        auto content = std::make_shared<kit::View>(kit::Rect{{0, 0}, {320, 80}});
        window->setContentView(content);
        // The button is placed only by the constraints below; its own frame must not add any.
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        content->addSubview(button);
        kit::LayoutConstraint::activate({button->centerXAnchor().constraint(content->centerXAnchor()),
                                         button->centerYAnchor().constraint(content->centerYAnchor()),
                                         button->widthAnchor().constraint(280),
                                         button->heightAnchor().constraint(40)});
        // Long on purpose, so that the truncation test has something to cut.
        button->configureLinkLabel(
            "https://corvana.example/j/100200300?with=a-rather-long-tail-that-does-not-fit");
        button->copied->connect(copied);
        window->makeKeyAndOrderFront();
        // Made after the window has its content and is on screen, and declared last in the class,
        // so it is destroyed before the window it draws.
        renderer = std::make_unique<render::WindowRenderer>(window, 1);
        clock.advance(100);
    }

    void hover(bool inside)
    {
        // The button's own middle, 280 / 2 and 40 / 2, converted to window coordinates.
        const auto centre = button->convertPointTo({140, 20}, nullptr);
        // The button covers x from 20 to 300 and y from 20 to 60, so this point misses it on both
        // axes.
        const auto outside = kit::Point{5, 75};
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::mouseMoved, inside ? centre : outside));
        // Lets any animation started by the move, or by a copied change just before it, reach its
        // end, so callers can compare exact alphas and widths.
        clock.advance(500);
    }

    // A failed ASSERT in here returns from this helper only; the calling test carries on with its
    // next check, marked as failed.
    void writePNG(const std::string& name)
    {
        renderer->display();
        const auto png = renderer->pngRepresentation();
        ASSERT_FALSE(png.empty());
        std::FILE* file = std::fopen((std::filesystem::path(::testing::TempDir()) / name).c_str(), "wb");
        ASSERT_TRUE(file);
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }

    // Declared first, so the clock is in place before the button and window are created and
    // outlives them.
    foundation::TestClock clock;
    std::shared_ptr<talvo::StoredProperty<bool>> copied =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<app::CopyLinkButton> button = app::CopyLinkButton::create();
    std::shared_ptr<kit::Window> window;
    std::unique_ptr<render::WindowRenderer> renderer;
};

TEST_F(CopyLinkButtonTest, LooksForCopiedAndHover)
{
    struct Case {
        bool isCopied, hovering;
        kit::Color colour;
        double linkAlpha, copiedAlpha;
        bool fullBlock;
        // Empty where the link label is fully transparent and its colour is therefore not checked.
        std::optional<kit::Color> linkText;
        const char* picture;
    };
    // The order matters, because every case starts from the look the one before it left. From the
    // third to the fourth the pointer stays put and only the flag clears; in the fifth the flag is
    // set again and the pointer leaves, and the block must stay green and full width.
    const Case cases[] = {
        {false, false, highlightBlue(), 1, 0, false, highlightBlue(), "copy-link-rest.png"},
        {false, true, highlightBlue(), 1, 0, true, kit::Color::white(), "copy-link-hover.png"},
        {true, true, highlightGreen(), 0, 1, true, std::nullopt, "copy-link-copied.png"},
        // The flag clearing under a still pointer goes straight to the hover look.
        {false, true, highlightBlue(), 1, 0, true, kit::Color::white(), nullptr},
        {true, false, highlightGreen(), 0, 1, true, std::nullopt, nullptr},
        {false, false, highlightBlue(), 1, 0, false, highlightBlue(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.isCopied ? "copied" : "not copied") + (c.hovering ? ", hovering" : ""));
        copied->setValue(c.isCopied);
        hover(c.hovering);
        ASSERT_EQ(button->hover()->value(), c.hovering);
        EXPECT_EQ(button->layer()->borderColor(), c.colour);
        EXPECT_EQ(button->layer()->borderWidth(), 2);
        EXPECT_EQ(button->backgroundView()->layer()->backgroundColor(), c.colour);
        EXPECT_DOUBLE_EQ(button->linkLabel()->alphaValue(), c.linkAlpha);
        EXPECT_DOUBLE_EQ(button->linkIcon()->alphaValue(), c.linkAlpha);
        EXPECT_DOUBLE_EQ(button->copiedView()->alphaValue(), c.copiedAlpha);
        // The coloured block spans the whole 280 points when hovering or copied, and shrinks to
        // the icon's container at rest.
        EXPECT_DOUBLE_EQ(button->backgroundViewWidth()->constant(),
                         c.fullBlock ? button->bounds().width()
                                     : app::CopyLinkButton::kLinkIconContainerWidth);
        if (c.linkText) {
            EXPECT_EQ(button->linkLabel()->textColor(), *c.linkText);
        }
        if (c.picture)
            writePNG(c.picture);
    }
}

TEST_F(CopyLinkButtonTest, ALongLinkIsCutAtTheEndAndTheCopiedTextIsCentred)
{
    EXPECT_EQ(button->linkLabel()->lineBreakMode(), kit::LineBreakMode::byTruncatingTail);
    // The label has to end inside the 2-point border: 280 - 2 = 278, with half a point allowed for
    // rounding.
    EXPECT_LE(button->linkLabel()->frame().maxX(), button->bounds().width() - 2 + 0.5);
    EXPECT_EQ(button->copiedLabel()->stringValue(), "COPIED!");
    // Hidden before it is first shown.
    EXPECT_DOUBLE_EQ(button->copiedView()->alphaValue(), 0);
    // The copied view has its place while still transparent, so it can fade in without moving.
    const auto copiedFrame = button->copiedView()->frame();
    EXPECT_NEAR(copiedFrame.midX(), button->bounds().width() / 2, 0.5);
    EXPECT_NEAR(copiedFrame.midY(), button->bounds().height() / 2, 0.5);
}

} // namespace

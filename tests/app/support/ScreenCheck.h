#pragma once

#include "platform/kit/Window.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/render/TextFit.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// What every screen's test checks of a laid-out window, so that each new screen gets the same look:
// `checkScreen(window, "sign-in-password")` after the test has put the screen in the state to check.
namespace apptest {

namespace detail {

// The pixels of `view` drawn alone at scale 2.
inline std::shared_ptr<kit::BitmapImageRep> drawnAlone(const std::shared_ptr<kit::View>& view)
{
    render::WindowRenderer renderer(view, 2);
    renderer.display();
    return renderer.bitmap();
}

// The columns (or rows) where two pictures of the same size differ, as [first, last]; none when equal.
inline std::optional<std::pair<int, int>> differing(const kit::BitmapImageRep& a,
                                                    const kit::BitmapImageRep& b, bool columns)
{
    std::optional<std::pair<int, int>> span;
    for (int y = 0; y < a.pixelsHigh(); ++y)
        for (int x = 0; x < a.pixelsWide(); ++x) {
            const kit::Color p = a.colorAt(x, y), q = b.colorAt(x, y);
            const double d = std::max({std::abs(p.redComponent() - q.redComponent()),
                                       std::abs(p.greenComponent() - q.greenComponent()),
                                       std::abs(p.blueComponent() - q.blueComponent()),
                                       std::abs(p.alphaComponent() - q.alphaComponent())});
            if (d < 0.15)
                continue;
            const int at = columns ? x : y;
            span =
                span ? std::pair{std::min(span->first, at), std::max(span->second, at)} : std::pair{at, at};
        }
    return span;
}

// Fails the running test for a button whose image is drawn onto its title or touches it: the title's ink
// (the picture against one with the same title in a clear colour, which lays out the same) and the
// image's ink (that one against one without the image) keep at least a point apart along the axis they
// share.
inline void checkImagesBesideTitles(kit::View& root, const std::string& screen)
{
    for (const auto& child : root.subviews())
        checkImagesBesideTitles(*child, screen);
    auto* button = dynamic_cast<kit::Button*>(&root);
    if (!button || button->isHiddenOrHasHiddenAncestor() || !button->image() ||
        button->image() != button->displayedImage() || button->attributedTitle().string().empty())
        return;
    const auto position = button->imagePosition();
    const bool across =
        position == kit::ImagePosition::imageLeft || position == kit::ImagePosition::imageRight;
    const bool along =
        position == kit::ImagePosition::imageAbove || position == kit::ImagePosition::imageBelow;
    if (!across && !along)
        return;
    auto view = std::static_pointer_cast<kit::View>(button->shared_from_this());
    const kit::AttributedString title = button->attributedTitle();
    const auto image = button->image();
    kit::MutableAttributedString clear(title);
    kit::TextAttributes invisible;
    invisible.foregroundColor = kit::Color::clear();
    clear.addAttributes(invisible);
    const auto drawn = drawnAlone(view);
    button->setAttributedTitle(clear);
    const auto withoutTitle = drawnAlone(view);
    button->setImage(nullptr);
    const auto bare = drawnAlone(view);
    button->setImage(image);
    button->setAttributedTitle(title);
    if (!drawn || !withoutTitle || !bare || drawn->pixelsWide() != bare->pixelsWide() ||
        drawn->pixelsHigh() != bare->pixelsHigh())
        return;
    const auto text = differing(*drawn, *withoutTitle, across);
    const auto picture = differing(*withoutTitle, *bare, across);
    if (!text || !picture)
        return;
    const bool first =
        position == kit::ImagePosition::imageLeft || position == kit::ImagePosition::imageAbove;
    const int gap = first ? text->first - picture->second - 1 : picture->first - text->second - 1;
    if (gap < 2)
        ADD_FAILURE() << screen << ": the image of " << button->description() << " \"" << title.string()
                      << "\" is " << (gap < 0 ? "drawn onto" : "touching") << " its title (image pixels "
                      << picture->first << ".." << picture->second << ", title " << text->first << ".."
                      << text->second << " at scale 2)";
}

} // namespace detail

// Fails the running test for every text the window draws with a line cut off (by its view's frame, a
// clipping superview, the rectangle it was drawn in or the window's edge), at the display scales 1
// and 2, and for every button whose image is drawn onto or against its title, naming `screen`. Then leaves
// the window's picture at scale 2 as "<screen>.png" in the test's temporary folder, to be looked at.
inline void checkScreen(const std::shared_ptr<kit::Window>& window, const std::string& screen)
{
    for (double scale : {1.0, 2.0})
        for (const render::CutText& cut : render::cutTexts(window, scale))
            ADD_FAILURE() << screen << " at scale " << scale << ": " << cut;
    if (window->contentView())
        detail::checkImagesBesideTitles(*window->contentView(), screen);
    render::WindowRenderer renderer(window, 2);
    renderer.display();
    const auto png = renderer.pngRepresentation();
    const auto path = std::filesystem::path(::testing::TempDir()) / (screen + ".png");
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
}

} // namespace apptest

#pragma once

#include "platform/kit/Window.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/touchbar/TouchBar.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace touchbartest {

// Lays a bar's items out left to right, the items of groups one by one, on a dark strip as tall as a
// Touch Bar, and leaves the picture as "<name>.png" in the test's temporary folder, to be looked at.
// As on the Touch Bar, a button with the usual bezel (none, or the control colour) is drawn on the
// bar's grey; its own bezel colour is given back afterwards. Returns how many item views the strip
// holds.
inline int renderStrip(kit::TouchBar& bar, const std::string& name)
{
    constexpr kit::CGFloat kHeight = 30, kItemWidth = 72, kGap = 8;
    const kit::Color kStrip(0.1, 0.1, 0.1, 1), kTouchBarBezel(0.42, 0.42, 0.44, 1);
    std::vector<std::shared_ptr<kit::View>> views;
    std::function<void(kit::TouchBar&)> collect = [&](kit::TouchBar& from) {
        for (const auto& item : from.items()) {
            if (auto group = std::dynamic_pointer_cast<kit::GroupTouchBarItem>(item))
                collect(*group->groupTouchBar());
            else if (auto view = item->view())
                views.push_back(view);
        }
    };
    collect(bar);
    // Each item as wide as its content wants, at least a button's width.
    std::vector<kit::CGFloat> widths;
    kit::CGFloat width = kGap;
    for (const auto& view : views) {
        widths.push_back(std::max<kit::CGFloat>(kItemWidth, view->intrinsicContentSize().width + 16));
        width += widths.back() + kGap;
    }
    width = std::max<kit::CGFloat>(width, 200);
    auto window = kit::Window::make(kit::Rect(0, 0, width, kHeight), kit::WindowStyleMask::borderless);
    window->setBackgroundColor(kStrip);
    std::vector<std::pair<std::shared_ptr<kit::Button>, std::optional<kit::Color>>> bezels;
    for (const auto& view : views) {
        auto button = std::dynamic_pointer_cast<kit::Button>(view);
        if (!button || (button->bezelColor() && *button->bezelColor() != kit::Color::controlColor()))
            continue;
        bezels.emplace_back(button, button->bezelColor());
        button->setBezelColor(kTouchBarBezel);
    }
    kit::CGFloat x = kGap;
    for (std::size_t index = 0; index < views.size(); ++index) {
        const auto& view = views[index];
        view->removeFromSuperview();
        view->setTranslatesAutoresizingMaskIntoConstraints(true);
        view->setFrame(kit::Rect(x, 2, widths[index], kHeight - 4));
        window->contentView()->addSubview(view);
        x += widths[index] + kGap;
    }
    window->contentView()->layoutSubtreeIfNeeded();
    render::WindowRenderer renderer(window, 2);
    renderer.setBackgroundColor(kStrip);
    renderer.display();
    for (const auto& [button, bezel] : bezels)
        button->setBezelColor(bezel);
    const auto png = renderer.pngRepresentation();
    const auto path = std::filesystem::path(::testing::TempDir()) / (name + ".png");
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
    window->close();
    return static_cast<int>(views.size());
}

} // namespace touchbartest

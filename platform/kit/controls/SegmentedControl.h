#pragma once

#include "platform/kit/controls/Control.h"
#include "platform/kit/text/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {

class Image;

// Raw values are the platform's.
enum class SegmentSwitchTracking { selectOne = 0, selectAny = 1, momentary = 2 };

// A row of segments, each a label or an image, that acts as one control: a click on a segment selects
// it as the tracking mode says (one at a time, any number toggled, or only while pressed) and sends
// the action, with `selectedSegment` the segment clicked. Selecting from code sends nothing.
class SegmentedControl : public Control {
public:
    explicit SegmentedControl(const Rect& frame = Rect::zero());
    ~SegmentedControl() override;

    static std::shared_ptr<SegmentedControl> withLabels(std::vector<std::string> labels,
                                                        SegmentSwitchTracking mode, Action action = {});

    int segmentCount() const { return static_cast<int>(_segments.size()); }
    void setSegmentCount(int count);
    const std::string& label(int segment) const;
    void setLabel(std::string label, int segment);
    std::shared_ptr<Image> image(int segment) const;
    void setImage(std::shared_ptr<Image> image, int segment);
    // 0: as wide as its content.
    CGFloat width(int segment) const;
    void setWidth(CGFloat width, int segment);
    bool isEnabled(int segment) const;
    void setEnabled(bool enabled, int segment);
    using Control::isEnabled;
    using Control::setEnabled;

    SegmentSwitchTracking trackingMode() const { return _mode; }
    void setTrackingMode(SegmentSwitchTracking mode) { _mode = mode; }
    // The last segment selected (or clicked, when momentary); -1 when none.
    int selectedSegment() const { return _selected; }
    void setSelectedSegment(int segment);
    bool isSelected(int segment) const;
    void setSelected(bool selected, int segment);

    // The segment under a point in the control's coordinates; -1 when none.
    int segment(Point point) const;
    Rect rectOfSegment(int segment) const;

    Size intrinsicContentSize() const override;
    // Each segment is an element: a radio button (one selected at a time), a toggle button (any), or a
    // push button (momentary), named by its label; a press clicks it.
    std::vector<AccessibilityElement> accessibilityParts() const override;
    bool accessibilityPressPart(int part) override;
    bool isFlipped() const override { return true; }
    void mouseDown(const Event& event) override;
    void draw(const Rect& dirtyRect) override;

private:
    struct Segment {
        std::string label;
        std::shared_ptr<Image> image;
        CGFloat width = 0;
        bool selected = false;
        bool enabled = true;
    };
    CGFloat contentWidth(const Segment& segment) const;
    bool valid(int segment) const { return segment >= 0 && segment < segmentCount(); }
    void clickSegment(int segment);

    std::vector<Segment> _segments;
    Font _font;
    SegmentSwitchTracking _mode = SegmentSwitchTracking::selectOne;
    int _selected = -1;
    int _pressed = -1;
};

} // namespace kit

/*
 * Turns a one-line layout format such as `H:|-10-[a(>=50)]-[b]|` into layout constraints in a
 * single left-to-right pass. `parse` strips whitespace and hands the rest to a `Parser`, whose
 * `run` walks the views in order: `viewTerm` adds a view's own size constraints, and `connect`
 * ties the view to the one before it or to the superview, using the predicates that `connection`
 * read between them. The reading methods share the cursor `_at`. A failure throws out of the whole
 * pass, and `parse` returns it as an error with no constraints.
 */
#include "platform/kit/layout/VisualFormat.h"

#include "platform/foundation/Log.h"
#include "platform/kit/View.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace kit {

namespace {

// One condition on a distance or a size, as in `>=50@750`. The defaults are what a bare number
// means: equal and required. With `view` set, the size is compared with that view's and `constant`
// is not used.
struct Predicate {
    LayoutRelation relation = LayoutRelation::equal;
    CGFloat constant = 0;
    std::shared_ptr<View> view; // a view-relative predicate
    LayoutPriority priority = LayoutPriority::required;
};

// Thrown inside the parser only, and turned into a returned error at its boundary.
struct ParseFailure {
    VisualFormatError error;
};

// Good for one `run`, as the cursor and the collected constraints are not reset. The text, metrics
// and views are only referred to, so they must outlive it.
class Parser {
public:
    Parser(std::string_view text, const VisualFormatMetrics& metrics, const VisualFormatViews& views)
        : _text(text)
        , _metrics(metrics)
        , _views(views)
    {
    }

    LayoutConstraints run()
    {
        bool horizontal = true;
        if (_text.substr(0, 2) == "H:" || _text.substr(0, 2) == "V:") {
            horizontal = _text[0] == 'H';
            _at = 2;
        }
        // The axis matters only through these three attributes; the grammar is the same for both.
        _start = horizontal ? LayoutAttribute::leading : LayoutAttribute::top;
        _end = horizontal ? LayoutAttribute::trailing : LayoutAttribute::bottom;
        _length = horizontal ? LayoutAttribute::width : LayoutAttribute::height;

        bool leadingSuperview = accept('|');
        std::vector<Predicate> leadingConnection;
        bool leadingHasConnection = false;
        if (leadingSuperview)
            leadingHasConnection = connection(leadingConnection, true);
        if (peek() != '[')
            fail("expected a view");

        std::shared_ptr<View> previous;
        // The connection read after a view waits here until the next view, or the closing '|'
        // after the loop, shows what it leads to.
        std::vector<Predicate> pending;
        bool pendingHasConnection = false;
        while (peek() == '[') {
            auto view = viewTerm();
            // The superview is found through the first view, so a leading '|' can only be
            // connected now. Without the '|' the first view gets no constraint on its start.
            if (!previous) {
                if (leadingSuperview)
                    connect(superview(view), _start, view, _start, leadingConnection, leadingHasConnection,
                            true);
            } else {
                connect(previous, _end, view, _start, pending, pendingHasConnection, false);
            }
            previous = view;
            pending.clear();
            pendingHasConnection = connection(pending, false);
            if (peek() == '|')
                break;
            if (peek() != '[' && !atEnd())
                fail("expected a view or '|'");
            if (atEnd() && pendingHasConnection)
                fail("a connection must end at a view or '|'");
        }
        if (accept('|')) {
            // The trailing edge: superview.end relation view.end + c.
            connect(previous, _end, superview(previous), _end, pending, pendingHasConnection, true);
        } else if (pendingHasConnection) {
            fail("a connection must end at a view or '|'");
        }
        if (!atEnd())
            fail("unexpected text");
        // A member is not moved from implicitly on return; without the move the list would be
        // copied.
        return std::move(_constraints);
    }

private:
    [[noreturn]] void fail(const std::string& message)
    {
        throw ParseFailure{{"Unable to parse constraint format: " + message, _at}};
    }
    bool atEnd() const { return _at >= _text.size(); }
    // The '\0' at the end matches none of the characters the grammar tests for, so those tests
    // need no bounds check of their own.
    char peek() const { return atEnd() ? '\0' : _text[_at]; }
    bool accept(char c)
    {
        if (peek() != c)
            return false;
        ++_at;
        return true;
    }
    void expect(char c)
    {
        if (!accept(c))
            fail(std::string("expected '") + c + "'");
    }

    std::string name()
    {
        std::size_t begin = _at;
        while (!atEnd() && (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_'))
            ++_at;
        if (_at == begin || std::isdigit(static_cast<unsigned char>(_text[begin])))
            fail("expected a name");
        return std::string(_text.substr(begin, _at - begin));
    }

    // Reads an optional sign, then digits and points. When none of those follow, the cursor goes
    // back to where it was, so that the caller can try a name instead.
    std::optional<CGFloat> number()
    {
        std::size_t begin = _at;
        if (peek() == '-' || peek() == '+')
            ++_at;
        bool digits = false;
        while (!atEnd() && (std::isdigit(static_cast<unsigned char>(peek())) || peek() == '.')) {
            digits = true;
            ++_at;
        }
        if (!digits) {
            _at = begin;
            return std::nullopt;
        }
        return std::strtod(std::string(_text.substr(begin, _at - begin)).c_str(), nullptr);
    }

    CGFloat metric(const std::string& key)
    {
        auto found = _metrics.find(key);
        if (found == _metrics.end())
            fail("unknown metric '" + key + "'");
        return found->second;
    }

    CGFloat numberOrMetric()
    {
        if (auto value = number())
            return *value;
        return metric(name());
    }

    // predicate := relation? (number | metric | view) ("@" priority)?
    Predicate predicate(bool allowViews)
    {
        Predicate result;
        auto two = _text.substr(_at, 2);
        if (two == "==" || two == "<=" || two == ">=") {
            result.relation = two == "=="   ? LayoutRelation::equal
                              : two == "<=" ? LayoutRelation::lessThanOrEqual
                                            : LayoutRelation::greaterThanOrEqual;
            _at += 2;
        }
        if (auto value = number()) {
            result.constant = *value;
        } else {
            std::string key = name();
            auto view = _views.find(key);
            // A metric wins over a view of the same name. Between views `allowViews` is false, so
            // a name there must be a metric.
            if (allowViews && view != _views.end() && !_metrics.count(key))
                result.view = view->second;
            else
                result.constant = metric(key);
        }
        // The priority may be a metric too. One outside the range fails instead of being clamped.
        if (accept('@')) {
            float priority = static_cast<float>(numberOrMetric());
            if (priority < 1 || priority > 1000)
                fail("a priority must be from 1 to 1000");
            result.priority = priority;
        }
        return result;
    }

    std::vector<Predicate> predicateList(bool allowViews)
    {
        expect('(');
        std::vector<Predicate> list{predicate(allowViews)};
        while (accept(','))
            list.push_back(predicate(allowViews));
        expect(')');
        return list;
    }

    // Reads a connection; false when the next item follows directly (no '-').
    bool connection(std::vector<Predicate>& predicates, bool /*toSuperview*/)
    {
        if (!accept('-'))
            return false;
        // After the first '-' comes a list or a single value, each closed by a second '-', or the
        // next item at once, and then the empty list asks `connect` for the standard spacing. A
        // negative gap is written `[a]--5-[b]`.
        if (peek() == '(') {
            predicates = predicateList(false);
            expect('-');
        } else if (peek() != '[' && peek() != '|') {
            Predicate simple;
            simple.constant = numberOrMetric();
            predicates = {simple};
            expect('-');
        }
        return true;
    }

    std::shared_ptr<View> viewTerm()
    {
        expect('[');
        // Kept so that the error points at the start of the name, not past its end.
        std::size_t at = _at;
        std::string key = name();
        auto found = _views.find(key);
        if (found == _views.end() || !found->second) {
            _at = at;
            fail("unknown view '" + key + "'");
        }
        auto view = found->second;
        if (peek() == '(') {
            for (const Predicate& p : predicateList(true)) {
                // `[a(b)]` makes the length of a equal to that of b, while `[a(>=50)]` compares it
                // with a constant and so has no second attribute.
                auto constraint = LayoutConstraint::make(view, _length, p.relation, p.view,
                                                         p.view ? _length : LayoutAttribute::notAnAttribute,
                                                         1, p.view ? 0 : p.constant);
                constraint->setPriority(p.priority);
                _constraints.push_back(constraint);
            }
        }
        expect(']');
        return view;
    }

    // The leading '|' takes the first view's parent and the trailing '|' the last view's; nothing
    // here checks that they are the same view.
    std::shared_ptr<View> superview(const std::shared_ptr<View>& view)
    {
        auto parent = view->superviewPtr();
        if (!parent)
            fail("'|' needs the view to have a superview");
        return parent;
    }

    // later.attribute relation earlier.attribute + c, for each predicate of the connection.
    void connect(const std::shared_ptr<View>& earlier, LayoutAttribute earlierAttribute,
                 const std::shared_ptr<View>& later, LayoutAttribute laterAttribute,
                 const std::vector<Predicate>& predicates, bool hasConnection, bool toSuperview)
    {
        std::vector<Predicate> list = predicates;
        // `[a]-[b]` arrives with an empty list but a connection and gets the standard spacing;
        // `[a][b]` has neither and gets 0, so the views touch.
        if (list.empty()) {
            Predicate standard;
            standard.constant = hasConnection ? (toSuperview ? VisualFormat::kStandardSuperviewSpacing
                                                             : VisualFormat::kStandardSpacing)
                                              : 0;
            list.push_back(standard);
        }
        // A list such as `(>=5,<=20@500)` gives two constraints between the same edges, each with
        // its own priority.
        for (const Predicate& p : list) {
            auto constraint = LayoutConstraint::make(later, laterAttribute, p.relation, earlier,
                                                     earlierAttribute, 1, p.constant);
            constraint->setPriority(p.priority);
            _constraints.push_back(constraint);
        }
    }

    std::string_view _text;
    const VisualFormatMetrics& _metrics;
    const VisualFormatViews& _views;
    std::size_t _at = 0;
    LayoutAttribute _start = LayoutAttribute::leading;
    LayoutAttribute _end = LayoutAttribute::trailing;
    LayoutAttribute _length = LayoutAttribute::width;
    LayoutConstraints _constraints;
};

} // namespace

VisualFormatResult VisualFormat::parse(std::string_view format, const VisualFormatMetrics& metrics,
                                       const VisualFormatViews& views)
{
    // Whitespace goes before parsing, so the grammar has no case for it. The parser only views
    // this string, which therefore has to live until `run` returns.
    std::string compact;
    for (char c : format) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            compact.push_back(c);
    }
    try {
        return {Parser(compact, metrics, views).run(), std::nullopt};
    } catch (const ParseFailure& failure) {
        // Constraints collected before the failure are dropped with the parser, so the result is
        // all or nothing.
        return {{}, failure.error};
    }
}

// Logs a failure and returns an empty list. A valid format such as `[a]` gives an empty list as
// well, so a caller that has to tell the two apart needs `parse`.
LayoutConstraints constraintsWithVisualFormat(std::string_view format, const VisualFormatMetrics& metrics,
                                              const VisualFormatViews& views)
{
    auto result = VisualFormat::parse(format, metrics, views);
    if (result.error) {
        LOG_ERROR("{} at {} in \"{}\"", result.error->message, result.error->position, format);
        return {};
    }
    return std::move(result.constraints);
}

} // namespace kit

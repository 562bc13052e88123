/*
 * Presents the views of a self-drawn window as a tree of ATK objects, so that assistive tools can
 * read and operate them. The tree is built when a client first asks for the canvas's children;
 * after that, painted frames schedule refreshes that compare a new snapshot with the tree and
 * signal the differences. The canvas owns the top elements, and each element its children, by one
 * reference each. Clients may hold elements for longer, so a removed element first loses its
 * canvas pointer. Actions travel back to the views through weak pointers on the main run loop.
 */
#include "platform/display/AccessibleCanvas.h"

#include "platform/foundation/RunLoop.h"
#include "platform/kit/Accessibility.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace display::detail {
namespace {

struct CanvasState;

// What an element's accessible object holds: the element as last seen (its children aside), and the
// accessible objects of its children, one reference each.
struct ElementData {
    kit::AccessibilityElement element;
    std::vector<AtkObject*> children;
    CanvasState* canvas = nullptr; // null once the element is gone (defunct)
};

// Belongs to one canvas widget: made in its init function and deleted in its finalize. The window
// is held weakly, so the canvas does not keep it alive, and each use has to allow for its being
// gone.
struct CanvasState {
    std::weak_ptr<kit::Window> window;
    GtkWidget* widget = nullptr;
    // False until a client asks for the canvas's children; as long as it is false, painting
    // schedules no refresh and no snapshot is taken.
    bool materialised = false;
    std::vector<AtkObject*> children; // the window's elements, one reference each
    // -1 means that no role was applied yet, which is how accessibleCanvasPainted recognises the
    // first frame.
    int appliedWindowRole = -1;
    std::string appliedWindowLabel;
    guint refresh = 0; // the pending refresh's source, 0 for none
};

// Painted frames bring the elements up to date at most this often: an animation painting every
// frame costs one snapshot per interval, and the snapshot is never in the way of showing a frame.
constexpr guint kRefreshIntervalMs = 50;

} // namespace
} // namespace display::detail

using display::detail::CanvasState;
using display::detail::ElementData;

// ---- GObject types ----

extern "C" {

// The drawing widget: a drawing area with our accessible type.
struct CorvanaCanvas {
    // The parent's struct must be the first member here and in the structs below: GObject treats a
    // pointer to the instance as a pointer to any of its base types.
    GtkDrawingArea parent;
    CanvasState* state;
};
struct CorvanaCanvasClass {
    GtkDrawingAreaClass parent;
};

// Its accessible object: the widget's, with the window's elements for children.
struct CorvanaCanvasAccessible {
    GtkWidgetAccessible parent;
};
struct CorvanaCanvasAccessibleClass {
    GtkWidgetAccessibleClass parent;
};

// One element of the window.
struct CorvanaElement {
    AtkObject parent;
    // A separate C++ object, because GObject hands out zero-filled memory and runs no constructors
    // for the strings and vectors in it. makeElement allocates it and finalize deletes it.
    ElementData* data;
};
struct CorvanaElementClass {
    AtkObjectClass parent;
};

// An element that shows text (labels and fields): the same, with the text interface.
struct CorvanaTextElement {
    // Adds no data, so a text element can be read through CorvanaElement like any other.
    CorvanaElement parent;
};
struct CorvanaTextElementClass {
    CorvanaElementClass parent;
};

// Declared ahead because the type definitions below register them as the interfaces' set-up
// functions.
static void corvana_element_component_init(AtkComponentIface* iface);
static void corvana_element_action_init(AtkActionIface* iface);
static void corvana_text_element_text_init(AtkTextIface* iface);

// These macros define the get_type functions and the parent-class pointers, and they expect the
// class_init and init functions that follow further down. The text type derives from the element
// type, so a check for an element accepts both.
G_DEFINE_TYPE(CorvanaCanvasAccessible, corvana_canvas_accessible, GTK_TYPE_WIDGET_ACCESSIBLE)
G_DEFINE_TYPE(CorvanaCanvas, corvana_canvas, GTK_TYPE_DRAWING_AREA)
G_DEFINE_TYPE_WITH_CODE(CorvanaElement, corvana_element, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, corvana_element_component_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, corvana_element_action_init))
G_DEFINE_TYPE_WITH_CODE(CorvanaTextElement, corvana_text_element, corvana_element_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, corvana_text_element_text_init))

} // extern "C"

namespace display::detail {
namespace {

CorvanaCanvas* asCanvas(GtkWidget* widget)
{
    return G_TYPE_CHECK_INSTANCE_TYPE(widget, corvana_canvas_get_type())
               ? reinterpret_cast<CorvanaCanvas*>(widget)
               : nullptr;
}

// Null for an object that is not one of the elements, which callers use to tell the canvas's own
// accessible object from an element. It is null as well for an element that has not been given its
// data yet.
ElementData* dataOf(AtkObject* object)
{
    if (!G_TYPE_CHECK_INSTANCE_TYPE(object, corvana_element_get_type()))
        return nullptr;
    return reinterpret_cast<CorvanaElement*>(object)->data;
}

// The role depends on the states too: a text field is an entry, but with the multi-line bit a
// text; a menu item becomes a check menu item when checkable. A change of state alone can
// therefore change the role, and updateElement compares the results of this function for that
// reason.
AtkRole atkRole(kit::AccessibilityRole role, unsigned states)
{
    using R = kit::AccessibilityRole;
    switch (role) {
    case R::none:
    case R::group:
        return ATK_ROLE_PANEL;
    case R::window:
        return ATK_ROLE_FRAME;
    case R::dialog:
        return ATK_ROLE_DIALOG;
    case R::alert:
        return ATK_ROLE_ALERT;
    case R::popover:
        return ATK_ROLE_POPUP_MENU; // as the toolkit's own popovers
    case R::menu:
        return ATK_ROLE_MENU;
    case R::pushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case R::toggleButton:
        return ATK_ROLE_TOGGLE_BUTTON;
    case R::checkBox:
        return ATK_ROLE_CHECK_BOX;
    case R::radioButton:
        return ATK_ROLE_RADIO_BUTTON;
    case R::popUpButton:
        return ATK_ROLE_COMBO_BOX;
    case R::textField:
        return (states & kit::accessibilityMultiLine) ? ATK_ROLE_TEXT : ATK_ROLE_ENTRY;
    case R::passwordField:
        return ATK_ROLE_PASSWORD_TEXT;
    case R::label:
        return ATK_ROLE_LABEL;
    case R::link:
        return ATK_ROLE_LINK;
    case R::image:
        return ATK_ROLE_IMAGE;
    case R::menuItem:
        return (states & kit::accessibilityCheckable) ? ATK_ROLE_CHECK_MENU_ITEM : ATK_ROLE_MENU_ITEM;
    case R::progressIndicator:
        return ATK_ROLE_PROGRESS_BAR;
    case R::table:
        return ATK_ROLE_TABLE;
    case R::row:
        return ATK_ROLE_TABLE_ROW;
    case R::cell:
        return ATK_ROLE_TABLE_CELL;
    case R::scrollArea:
        return ATK_ROLE_SCROLL_PANE;
    }
    // Reached only by a value that none of the cases names. Without a default label, compilers can
    // warn about an enumerator that lacks a case.
    return ATK_ROLE_UNKNOWN;
}

// The toolkit's window roles for the GTK window's own accessible object.
AtkRole atkWindowRole(kit::AccessibilityRole role)
{
    // A menu's GTK window is reported as a plain window, because the canvas inside it answers with
    // the menu role.
    switch (role) {
    case kit::AccessibilityRole::dialog:
        return ATK_ROLE_DIALOG;
    case kit::AccessibilityRole::alert:
        return ATK_ROLE_ALERT;
    case kit::AccessibilityRole::popover:
        return ATK_ROLE_POPUP_MENU;
    case kit::AccessibilityRole::menu:
        return ATK_ROLE_WINDOW;
    default:
        return ATK_ROLE_FRAME;
    }
}

struct StateBit {
    unsigned kit;
    AtkStateType atk;
};
// Pairs each kit bit with the ATK state it stands for. The enabled bit appears twice, since ATK
// splits it into ENABLED and SENSITIVE; updateElement treats the second one apart.
constexpr StateBit kStates[] = {
    {kit::accessibilityEnabled, ATK_STATE_ENABLED},     {kit::accessibilityEnabled, ATK_STATE_SENSITIVE},
    {kit::accessibilityFocusable, ATK_STATE_FOCUSABLE}, {kit::accessibilityFocused, ATK_STATE_FOCUSED},
    {kit::accessibilityCheckable, ATK_STATE_CHECKABLE}, {kit::accessibilityChecked, ATK_STATE_CHECKED},
    {kit::accessibilityMixed, ATK_STATE_INDETERMINATE}, {kit::accessibilitySelectable, ATK_STATE_SELECTABLE},
    {kit::accessibilitySelected, ATK_STATE_SELECTED},   {kit::accessibilityShowing, ATK_STATE_SHOWING},
    {kit::accessibilityEditable, ATK_STATE_EDITABLE},   {kit::accessibilityMultiLine, ATK_STATE_MULTI_LINE},
};

// Fields only. Labels show text as well, but they are not meant here: the one use is to choose the
// single-line state.
bool isTextRole(kit::AccessibilityRole role)
{
    return role == kit::AccessibilityRole::textField || role == kit::AccessibilityRole::passwordField;
}

AtkObject* makeElement(CanvasState& canvas, AtkObject* parent, kit::AccessibilityElement&& element);

// The element and what it holds go: they answer as defunct from now on.
void retire(AtkObject* object)
{
    ElementData* data = dataOf(object);
    if (!data)
        return;
    // Without a canvas pointer the element's functions no longer reach the canvas state, which may
    // be deleted while a client still holds the element.
    data->canvas = nullptr;
    // The list is emptied before its references are dropped, so finalize will not release them a
    // second time. A child that a client still holds survives as a defunct object.
    for (AtkObject* child : std::exchange(data->children, {})) {
        retire(child);
        g_object_unref(child);
    }
}

void updateElement(CanvasState& canvas, AtkObject* object, kit::AccessibilityElement&& fresh);

// Brings a list of accessible children in line with the elements now there. `emit`: report the
// children added and removed on `parent`.
void updateChildren(CanvasState& canvas, AtkObject* parent, std::vector<AtkObject*>& current,
                    std::vector<kit::AccessibilityElement>&& fresh, bool emit)
{
    // First each fresh element is matched with an existing object, then unmatched objects are
    // removed, then matched ones are updated and missing ones made. Reusing objects keeps a
    // client's references valid across refreshes. From [A, B, C] to [A, C], A and C are kept and B
    // is reported as removed at index 1.
    std::vector<AtkObject*> next(fresh.size(), nullptr);
    std::vector<bool> kept(current.size(), false);
    std::size_t hint = 0; // the usual case: the same elements in the same order
    for (std::size_t i = 0; i < fresh.size(); ++i)
        for (std::size_t step = 0; step < current.size(); ++step) {
            // The search starts just after the last match and wraps around, so an unchanged list
            // finds each partner at the first try, while a reordered one is still searched in
            // full.
            std::size_t j = (hint + step) % current.size();
            const kit::AccessibilityElement& old = dataOf(current[j])->element;
            // Whether an object has the text interface is fixed by its type when it is made. An
            // element that gains or loses text therefore cannot keep its object and is replaced.
            if (!kept[j] && old.sameElement(fresh[i]) && old.hasText == fresh[i].hasText) {
                next[i] = current[j];
                kept[j] = true;
                hint = j + 1;
                break;
            }
        }
    // Goes from the end, so that each reported index is still right for a listener that removes
    // children one by one: taking 1 and 3 out of four reports 3, then 1.
    for (std::size_t j = current.size(); j-- > 0;)
        if (!kept[j]) {
            AtkObject* gone = current[j];
            if (emit) {
                atk_object_notify_state_change(gone, ATK_STATE_DEFUNCT, TRUE);
                g_signal_emit_by_name(parent, "children-changed::remove", gint(j), gone);
            }
            // Comes after the signals, which need the object, and before the list's own reference
            // is dropped.
            retire(gone);
            g_object_unref(gone);
        }
    std::vector<std::size_t> added;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        if (next[i]) {
            updateElement(canvas, next[i], std::move(fresh[i]));
        } else {
            next[i] = makeElement(canvas, parent, std::move(fresh[i]));
            added.push_back(i);
        }
    }
    // The new list is in place before any addition is reported, so a listener that asks for the
    // child at the reported index gets it. Additions are reported in rising order with their final
    // positions.
    current = std::move(next);
    if (emit)
        for (std::size_t i : added)
            g_signal_emit_by_name(parent, "children-changed::add", gint(i), current[i]);
}

// Returns an object with one reference, which belongs to the list the caller puts it in. `canvas`
// is stored as a plain pointer and must stay valid until the element is retired.
AtkObject* makeElement(CanvasState& canvas, AtkObject* parent, kit::AccessibilityElement&& element)
{
    GType type = element.hasText ? corvana_text_element_get_type() : corvana_element_get_type();
    auto* object = ATK_OBJECT(g_object_new(type, nullptr));
    auto* data = new ElementData;
    data->canvas = &canvas;
    // From here on dataOf answers for the object, so the data is attached before the calls that
    // set its parent and ID.
    reinterpret_cast<CorvanaElement*>(object)->data = data;
    atk_object_set_parent(object, parent);
    if (!element.identifier.empty())
        atk_object_set_accessible_id(object, element.identifier.c_str());
    // The children are moved out before the element is stored, since they live on as accessible
    // objects and not as part of the snapshot.
    std::vector<kit::AccessibilityElement> children = std::move(element.children);
    element.children.clear();
    data->element = std::move(element);
    // Nothing is reported for the children: no client knows this new object yet, and an addition
    // is announced for the topmost new object only.
    updateChildren(canvas, object, data->children, std::move(children), false);
    return object;
}

// A rectangle in the kit window's coordinates, in the canvas's. The GTK window is the kit's whole
// frame; window coordinates count up from its bottom edge, the canvas's down from its top.
AtkRectangle inCanvas(const CanvasState& canvas, const kit::Rect& frame)
{
    // In a window 600 high, a frame with its origin at y 100 and a height of 50 has its upper edge
    // at 150, so its top in the canvas is 600 - 150 = 450. With the window gone, the height counts
    // as 0.
    auto window = canvas.window.lock();
    double height = window ? window->frame().size.height : 0;
    return {int(std::lround(frame.origin.x)), int(std::lround(height - frame.maxY())),
            int(std::lround(frame.size.width)), int(std::lround(frame.size.height))};
}

AtkRectangle extentsInCanvas(const ElementData& data)
{
    return data.canvas ? inCanvas(*data.canvas, data.element.frame) : AtkRectangle{0, 0, 0, 0};
}

// Where the canvas's origin lies on the screen or in its toplevel window; nothing for other kinds.
std::optional<std::pair<gint, gint>> canvasOrigin(const CanvasState& canvas, AtkCoordType coordType)
{
    // Both stay 0 for the screen case while the widget has no GDK window, that is, before it is
    // realized.
    gint x = 0, y = 0;
    if (coordType == ATK_XY_SCREEN) {
        if (GdkWindow* window = gtk_widget_get_window(canvas.widget))
            gdk_window_get_origin(window, &x, &y);
        return std::pair{x, y};
    }
    if (coordType == ATK_XY_WINDOW) {
        gtk_widget_translate_coordinates(canvas.widget, gtk_widget_get_toplevel(canvas.widget), 0, 0, &x, &y);
        return std::pair{x, y};
    }
    return std::nullopt;
}

// Changes an existing element in place and reports each difference. The object must be one of the
// elements with its data attached, because the pointer is used unchecked; updateChildren passes
// only such objects.
void updateElement(CanvasState& canvas, AtkObject* object, kit::AccessibilityElement&& fresh)
{
    ElementData& data = *dataOf(object);
    kit::AccessibilityElement& old = data.element;
    // The children are set aside because they are matched separately at the end, even when the
    // element's own properties are all unchanged.
    std::vector<kit::AccessibilityElement> children = std::move(fresh.children);
    fresh.children.clear();
    if (!old.sameProperties(fresh)) {
        // The comparisons must be made before `old` is overwritten, and the signals sent
        // afterwards, so that a listener that reads the element back gets the new values.
        bool nameChanged = old.name != fresh.name, descriptionChanged = old.description != fresh.description;
        bool roleChanged = atkRole(old.role, old.states) != atkRole(fresh.role, fresh.states);
        bool textChanged = old.text != fresh.text, boundsChanged = old.frame != fresh.frame;
        if (old.identifier != fresh.identifier)
            atk_object_set_accessible_id(object, fresh.identifier.c_str());
        // Exclusive or leaves just the bits that differ: 0110 against 0011 gives 0101.
        unsigned changedStates = old.states ^ fresh.states;
        std::string oldText = std::exchange(old.text, {});
        old = std::move(fresh);
        if (nameChanged)
            g_object_notify(G_OBJECT(object), "accessible-name");
        if (descriptionChanged)
            g_object_notify(G_OBJECT(object), "accessible-description");
        if (roleChanged)
            g_object_notify(G_OBJECT(object), "accessible-role");
        // SENSITIVE shares its bit with ENABLED; it is left out of the loop and reported once
        // after it.
        for (const StateBit& bit : kStates)
            if ((changedStates & bit.kit) && bit.atk != ATK_STATE_SENSITIVE)
                atk_object_notify_state_change(object, bit.atk, (old.states & bit.kit) != 0);
        if (changedStates & kit::accessibilityEnabled)
            atk_object_notify_state_change(object, ATK_STATE_SENSITIVE,
                                           (old.states & kit::accessibilityEnabled) != 0);
        // The text is reported as replaced as a whole: from "ab" to "abc" a removal of 2
        // characters is followed by an insertion of 3. Lengths count characters, not bytes, and an
        // empty side sends no signal.
        if (textChanged && old.hasText) {
            if (!oldText.empty())
                g_signal_emit_by_name(object, "text-remove", 0, gint(g_utf8_strlen(oldText.c_str(), -1)),
                                      oldText.c_str());
            if (!old.text.empty())
                g_signal_emit_by_name(object, "text-insert", 0, gint(g_utf8_strlen(old.text.c_str(), -1)),
                                      old.text.c_str());
        }
        if (boundsChanged) {
            AtkRectangle rect = extentsInCanvas(data);
            g_signal_emit_by_name(object, "bounds-changed", &rect);
        }
    }
    updateChildren(canvas, object, data.children, std::move(children), true);
}

// Builds the tree on the first request and does nothing on later ones. The snapshot's root gets no
// object of its own: the canvas's accessible object takes its place and receives the root's
// children. No signals are sent, since the client is just asking for the list.
void materialise(CanvasState& state)
{
    if (state.materialised)
        return;
    auto window = state.window.lock();
    // The flag stays false here, so a canvas without a window keeps answering with no children.
    if (!window)
        return;
    state.materialised = true;
    kit::AccessibilityElement root = kit::accessibilitySnapshot(*window);
    updateChildren(state, gtk_widget_get_accessible(state.widget), state.children, std::move(root.children),
                   false);
}

// The GTK window's own accessible object carries the kit window's role, and its name when the window
// has an accessibility label (else GTK names it by its title). Set with the first frame, and again
// with each refresh once a client asked.
void applyWindowRole(CanvasState& state)
{
    auto window = state.window.lock();
    if (!window)
        return;
    // The last role and label are remembered, so repeated refreshes leave the GTK object alone
    // unless one of them has changed.
    int role = int(window->accessibilityRole());
    if (role == state.appliedWindowRole && window->accessibilityLabel() == state.appliedWindowLabel)
        return;
    state.appliedWindowRole = role;
    state.appliedWindowLabel = window->accessibilityLabel();
    // GTK returns the topmost ancestor even when that is no window, as for a widget not yet placed
    // in one, hence the second test.
    if (GtkWidget* toplevel = gtk_widget_get_toplevel(state.widget); toplevel && GTK_IS_WINDOW(toplevel)) {
        AtkObject* accessible = gtk_widget_get_accessible(toplevel);
        atk_object_set_role(accessible, atkWindowRole(window->accessibilityRole()));
        if (!state.appliedWindowLabel.empty())
            atk_object_set_name(accessible, state.appliedWindowLabel.c_str());
    }
}

// Brings the elements in line with the window's views, reporting what changed.
gboolean refreshElements(gpointer data)
{
    auto& state = *static_cast<CanvasState*>(data);
    // The source ends with this call. Clearing its ID first lets the next painted frame schedule
    // another refresh, and keeps finalize from removing a source that no longer exists.
    state.refresh = 0;
    applyWindowRole(state);
    if (auto window = state.window.lock()) {
        kit::AccessibilityElement root = kit::accessibilitySnapshot(*window);
        updateChildren(state, gtk_widget_get_accessible(state.widget), state.children,
                       std::move(root.children), true);
    }
    return G_SOURCE_REMOVE;
}

// The widget is null once GTK has detached the accessible object from it, which a client can
// outlast. The canvas's functions then answer as if there were no children.
CanvasState* stateOfAccessible(AtkObject* accessible)
{
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
    CorvanaCanvas* canvas = widget ? asCanvas(widget) : nullptr;
    return canvas ? canvas->state : nullptr;
}

// Runs a view's default action on the next turn of the main run loop: not inside the accessibility
// bus's call, which the action may hold up (a menu it opens tracks until it closes).
gboolean scheduleOnView(ElementData* data, std::function<void(kit::View&)> action)
{
    // A retired element or one whose view is gone is refused at once. TRUE means only that the
    // action was queued.
    if (!data || !data->canvas)
        return FALSE;
    std::weak_ptr<kit::View> weak = data->element.view;
    if (weak.expired())
        return FALSE;
    // The view is held weakly and looked up again when the action runs, as it may have gone in the
    // meantime. The action must not rely on `data` either, which may be deleted by then.
    foundation::RunLoop::main().perform([weak, action = std::move(action)] {
        if (auto view = weak.lock())
            action(*view);
    });
    return TRUE;
}

} // namespace
} // namespace display::detail

using namespace display::detail;

extern "C" {

// ---- The canvas widget ----

static void corvana_canvas_finalize(GObject* object)
{
    auto* canvas = reinterpret_cast<CorvanaCanvas*>(object);
    if (CanvasState* state = std::exchange(canvas->state, nullptr)) {
        // The timer holds a plain pointer to the state, so it must be removed before the state is
        // deleted.
        if (state->refresh)
            g_source_remove(state->refresh);
        // Retiring comes before the reference is dropped: a client may still hold these elements,
        // and their canvas pointers would otherwise lead to deleted memory.
        for (AtkObject* child : state->children) {
            retire(child);
            g_object_unref(child);
        }
        delete state;
    }
    // GObject requires each finalize to call its parent's, and to do so last, since the parent's
    // part frees the instance.
    G_OBJECT_CLASS(corvana_canvas_parent_class)->finalize(object);
}

static void corvana_canvas_class_init(CorvanaCanvasClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = corvana_canvas_finalize;
    // Makes GTK create our accessible type for this widget, through which clients reach the
    // elements.
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), corvana_canvas_accessible_get_type());
}

static void corvana_canvas_init(CorvanaCanvas* canvas)
{
    // The window is still empty at this point; newAccessibleCanvas sets it right after
    // construction.
    canvas->state = new CanvasState;
    canvas->state->widget = GTK_WIDGET(canvas);
}

// ---- The canvas's accessible object ----

static gint corvana_canvas_accessible_get_n_children(AtkObject* accessible)
{
    CanvasState* state = stateOfAccessible(accessible);
    if (!state)
        return 0;
    // Asking for the number of children is enough to build the tree, and from then on painting
    // keeps it up to date.
    materialise(*state);
    return gint(state->children.size());
}

static AtkObject* corvana_canvas_accessible_ref_child(AtkObject* accessible, gint index)
{
    CanvasState* state = stateOfAccessible(accessible);
    if (!state)
        return nullptr;
    materialise(*state);
    if (index < 0 || std::size_t(index) >= state->children.size())
        return nullptr;
    // ATK expects a new reference from this function, which the client has to release.
    return ATK_OBJECT(g_object_ref(state->children[std::size_t(index)]));
}

// Read from the window on each call. The canvas of a menu window speaks for the menu; any other is
// a mere filler between the window and its elements.
static AtkRole corvana_canvas_accessible_get_role(AtkObject* accessible)
{
    CanvasState* state = stateOfAccessible(accessible);
    auto window = state ? state->window.lock() : nullptr;
    return window && window->accessibilityRole() == kit::AccessibilityRole::menu ? ATK_ROLE_MENU
                                                                                 : ATK_ROLE_FILLER;
}

static void corvana_canvas_accessible_class_init(CorvanaCanvasAccessibleClass* klass)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = corvana_canvas_accessible_get_n_children;
    atk->ref_child = corvana_canvas_accessible_ref_child;
    atk->get_role = corvana_canvas_accessible_get_role;
}

static void corvana_canvas_accessible_init(CorvanaCanvasAccessible*) {}

// ---- Elements ----

static void corvana_element_finalize(GObject* object)
{
    // Runs when the last reference goes. For a retired element the list of children is already
    // empty, and only the data is left to delete.
    auto* element = reinterpret_cast<CorvanaElement*>(object);
    if (ElementData* data = std::exchange(element->data, nullptr)) {
        for (AtkObject* child : data->children)
            g_object_unref(child);
        delete data;
    }
    G_OBJECT_CLASS(corvana_element_parent_class)->finalize(object);
}

// The text stays the element's property and is valid until the next update of the name. A retired
// element still answers with its last known name.
static const gchar* corvana_element_get_name(AtkObject* object)
{
    ElementData* data = dataOf(object);
    return data ? data->element.name.c_str() : nullptr;
}

static const gchar* corvana_element_get_description(AtkObject* object)
{
    ElementData* data = dataOf(object);
    return data ? data->element.description.c_str() : nullptr;
}

static AtkRole corvana_element_get_role(AtkObject* object)
{
    ElementData* data = dataOf(object);
    return data ? atkRole(data->element.role, data->element.states) : ATK_ROLE_INVALID;
}

static gint corvana_element_get_n_children(AtkObject* object)
{
    ElementData* data = dataOf(object);
    return data ? gint(data->children.size()) : 0;
}

static AtkObject* corvana_element_ref_child(AtkObject* object, gint index)
{
    ElementData* data = dataOf(object);
    if (!data || index < 0 || std::size_t(index) >= data->children.size())
        return nullptr;
    return ATK_OBJECT(g_object_ref(data->children[std::size_t(index)]));
}

// A parent that is not an element must be the canvas's accessible object, so the siblings are then
// the canvas's top elements. The result is -1 for a retired element or one without a parent.
static gint corvana_element_get_index_in_parent(AtkObject* object)
{
    ElementData* data = dataOf(object);
    AtkObject* parent = atk_object_get_parent(object);
    if (!data || !data->canvas || !parent)
        return -1;
    const std::vector<AtkObject*>& siblings =
        dataOf(parent) ? dataOf(parent)->children : data->canvas->children;
    auto found = std::find(siblings.begin(), siblings.end(), object);
    return found == siblings.end() ? -1 : gint(found - siblings.begin());
}

static AtkStateSet* corvana_element_ref_state_set(AtkObject* object)
{
    AtkStateSet* set = atk_state_set_new();
    ElementData* data = dataOf(object);
    // An element whose view has gone is defunct at once, even before a refresh has removed it.
    // DEFUNCT is then the only state in the set, which is new on each call and belongs to the
    // caller.
    if (!data || !data->canvas || data->element.view.expired()) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const kit::AccessibilityElement& element = data->element;
    // VISIBLE is given to each live element, while SHOWING depends on the snapshot's own bit.
    atk_state_set_add_state(set, ATK_STATE_VISIBLE);
    for (const StateBit& bit : kStates)
        if (element.states & bit.kit)
            atk_state_set_add_state(set, bit.atk);
    if (isTextRole(element.role) && !(element.states & kit::accessibilityMultiLine))
        atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
    // A checked toggle button is reported as pressed in addition to CHECKED from the table.
    if (element.role == kit::AccessibilityRole::toggleButton && (element.states & kit::accessibilityChecked))
        atk_state_set_add_state(set, ATK_STATE_PRESSED);
    return set;
}

static void corvana_element_class_init(CorvanaElementClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = corvana_element_finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = corvana_element_get_name;
    atk->get_description = corvana_element_get_description;
    atk->get_role = corvana_element_get_role;
    atk->get_n_children = corvana_element_get_n_children;
    atk->ref_child = corvana_element_ref_child;
    atk->get_index_in_parent = corvana_element_get_index_in_parent;
    atk->ref_state_set = corvana_element_ref_state_set;
}

static void corvana_element_init(CorvanaElement* element)
{
    // Stays null until makeElement attaches the data; a type-checked object is therefore not yet
    // proof that dataOf has an answer.
    element->data = nullptr;
}

// ---- Component: where the element is ----

static void corvana_element_get_extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                                        AtkCoordType coordType)
{
    auto* object = ATK_OBJECT(component);
    ElementData* data = dataOf(object);
    // The values returned for an element that is retired or has no data.
    AtkRectangle rect{-1, -1, -1, -1};
    if (data && data->canvas) {
        rect = extentsInCanvas(*data);
        // For the screen and the window the canvas's origin is added: 120 in a canvas that starts
        // at 300 gives 420. Otherwise the position is taken relative to the parent element: 120
        // inside a parent at 100 gives 20. A top element has no parent element, and its place in
        // the canvas is already the answer.
        if (auto origin = canvasOrigin(*data->canvas, coordType)) {
            rect.x += origin->first;
            rect.y += origin->second;
        } else if (ElementData* parent = dataOf(atk_object_get_parent(object)); parent && parent->canvas) {
            AtkRectangle outer = extentsInCanvas(*parent);
            rect.x -= outer.x;
            rect.y -= outer.y;
        }
    }
    if (x)
        *x = rect.x;
    if (y)
        *y = rect.y;
    if (width)
        *width = rect.width;
    if (height)
        *height = rect.height;
}

static gboolean corvana_element_grab_focus(AtkComponent* component)
{
    ElementData* data = dataOf(ATK_OBJECT(component));
    // Uses the states of the last snapshot. The focus itself moves later, on the main run loop,
    // and only if the view is still in a window then.
    if (!data || !(data->element.states & kit::accessibilityFocusable))
        return FALSE;
    return scheduleOnView(data, [](kit::View& view) {
        if (kit::Window* window = view.window())
            window->makeFirstResponder(&view);
    });
}

static AtkLayer corvana_element_get_layer(AtkComponent*)
{
    return ATK_LAYER_WIDGET;
}

static void corvana_element_component_init(AtkComponentIface* iface)
{
    iface->get_extents = corvana_element_get_extents;
    iface->grab_focus = corvana_element_grab_focus;
    iface->get_layer = corvana_element_get_layer;
}

// ---- Action: the default action, "press" ----

static gint corvana_element_get_n_actions(AtkAction* action)
{
    ElementData* data = dataOf(ATK_OBJECT(action));
    return data && data->element.hasPress ? 1 : 0;
}

static gboolean corvana_element_do_action(AtkAction* action, gint index)
{
    ElementData* data = dataOf(ATK_OBJECT(action));
    // There is one action at most, so 0 is the only valid index.
    if (index != 0 || !data || !data->element.hasPress)
        return FALSE;
    // Copied out because the element may be gone when the action runs. A value of 0 or more names
    // a part of the view to press; a negative one stands for the view as a whole.
    int part = data->element.part;
    return scheduleOnView(data, [part](kit::View& view) {
        if (part >= 0)
            view.accessibilityPressPart(part);
        else
            view.accessibilityPerformPress();
    });
}

static const gchar* corvana_element_get_action_name(AtkAction* action, gint index)
{
    return index == 0 && corvana_element_get_n_actions(action) > 0 ? "press" : nullptr;
}

static const gchar* corvana_element_get_action_description(AtkAction* action, gint index)
{
    return index == 0 && corvana_element_get_n_actions(action) > 0 ? "Does what a click does" : nullptr;
}

static void corvana_element_action_init(AtkActionIface* iface)
{
    iface->get_n_actions = corvana_element_get_n_actions;
    iface->do_action = corvana_element_do_action;
    iface->get_name = corvana_element_get_action_name;
    // The same function serves both names, so the localized name is "press" too.
    iface->get_localized_name = corvana_element_get_action_name;
    iface->get_description = corvana_element_get_action_description;
}

// ---- Text: what a label or field shows ----

static const std::string& textOf(AtkText* text)
{
    // Static, so that the reference returned for an object without data stays valid.
    static const std::string empty;
    ElementData* data = dataOf(ATK_OBJECT(text));
    return data ? data->element.text : empty;
}

static gchar* corvana_text_element_get_text(AtkText* text, gint start, gint end)
{
    const std::string& string = textOf(text);
    // Offsets count characters, and a negative end means the end of the text. Both are limited to
    // the text, and the end to no less than the start: "héllo" from 1 to 3 gives "él", from 4 to 2
    // an empty string. The result is newly allocated, and the caller frees it.
    glong length = g_utf8_strlen(string.c_str(), -1);
    glong from = std::clamp<glong>(start, 0, length);
    glong to = end < 0 ? length : std::clamp<glong>(end, from, length);
    return g_utf8_substring(string.c_str(), from, to);
}

static gint corvana_text_element_get_character_count(AtkText* text)
{
    return gint(g_utf8_strlen(textOf(text).c_str(), -1));
}

static gunichar corvana_text_element_get_character_at_offset(AtkText* text, gint offset)
{
    const std::string& string = textOf(text);
    // Past either end the answer is 0; the test also keeps the pointer step below inside the
    // string.
    if (offset < 0 || offset >= g_utf8_strlen(string.c_str(), -1))
        return 0;
    return g_utf8_get_char(g_utf8_offset_to_pointer(string.c_str(), offset));
}

// The live view behind a text element: selections and character places change between snapshots.
static std::shared_ptr<kit::View> liveView(AtkText* text)
{
    ElementData* data = dataOf(ATK_OBJECT(text));
    return data && data->canvas ? data->element.view.lock() : nullptr;
}

// The end of the live selection serves as the caret. Without a view or a selection the caret is
// put after the last character.
static gint corvana_text_element_get_caret_offset(AtkText* text)
{
    if (auto view = liveView(text))
        if (auto selection = view->accessibilitySelection())
            return gint(selection->second);
    return corvana_text_element_get_character_count(text);
}

static gint corvana_text_element_get_n_selections(AtkText* text)
{
    auto view = liveView(text);
    return view && view->accessibilitySelection() ? 1 : 0;
}

static gchar* corvana_text_element_get_selection(AtkText* text, gint number, gint* start, gint* end)
{
    auto view = liveView(text);
    // At most one selection exists, so any other number gets the empty answer, with both offsets
    // set to 0.
    auto selection = view && number == 0 ? view->accessibilitySelection() : std::nullopt;
    if (!selection) {
        if (start)
            *start = 0;
        if (end)
            *end = 0;
        return nullptr;
    }
    if (start)
        *start = gint(selection->first);
    if (end)
        *end = gint(selection->second);
    // The range comes from the live view but the text from the last snapshot, which may be
    // shorter; get_text limits the range to what is there.
    return corvana_text_element_get_text(text, gint(selection->first), gint(selection->second));
}

static void corvana_text_element_get_character_extents(AtkText* text, gint offset, gint* x, gint* y,
                                                       gint* width, gint* height, AtkCoordType coordType)
{
    AtkRectangle rect{-1, -1, -1, -1};
    ElementData* data = dataOf(ATK_OBJECT(text));
    auto view = liveView(text);
    // A view is returned only for an element with data and a canvas, so both pointers can be used
    // below without another test.
    if (view && offset >= 0)
        if (auto frame = view->accessibilityCharacterFrame(std::size_t(offset))) {
            rect = inCanvas(*data->canvas, *frame);
            if (auto origin = canvasOrigin(*data->canvas, coordType)) {
                rect.x += origin->first;
                rect.y += origin->second;
            }
        }
    if (x)
        *x = rect.x;
    if (y)
        *y = rect.y;
    if (width)
        *width = rect.width;
    if (height)
        *height = rect.height;
}

// A character at a time, or the whole text for the larger units (labels and fields are short).
static gchar* corvana_text_element_get_string_at_offset(AtkText* text, gint offset,
                                                        AtkTextGranularity granularity, gint* start,
                                                        gint* end)
{
    gint count = corvana_text_element_get_character_count(text);
    gint from = 0, to = count;
    // In "abc", offset 1 gives the range 1 to 2 and "b". An offset at or past the end gives an
    // empty string at 3, and a negative one the first character.
    if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
        from = std::clamp(offset, 0, count);
        to = std::min(from + 1, count);
    }
    if (start)
        *start = from;
    if (end)
        *end = to;
    return corvana_text_element_get_text(text, from, to);
}

static gchar* corvana_text_element_get_text_at_offset(AtkText* text, gint offset, AtkTextBoundary boundary,
                                                      gint* start, gint* end)
{
    // Serves ATK's older boundary calls through the newer function. PARAGRAPH stands in for every
    // boundary except the character, as all larger units give the whole text.
    return corvana_text_element_get_string_at_offset(
        text, offset,
        boundary == ATK_TEXT_BOUNDARY_CHAR ? ATK_TEXT_GRANULARITY_CHAR : ATK_TEXT_GRANULARITY_PARAGRAPH,
        start, end);
}

static void corvana_text_element_text_init(AtkTextIface* iface)
{
    iface->get_text = corvana_text_element_get_text;
    iface->get_character_count = corvana_text_element_get_character_count;
    iface->get_character_at_offset = corvana_text_element_get_character_at_offset;
    iface->get_caret_offset = corvana_text_element_get_caret_offset;
    iface->get_n_selections = corvana_text_element_get_n_selections;
    iface->get_selection = corvana_text_element_get_selection;
    iface->get_character_extents = corvana_text_element_get_character_extents;
    iface->get_string_at_offset = corvana_text_element_get_string_at_offset;
    iface->get_text_at_offset = corvana_text_element_get_text_at_offset;
}

static void corvana_text_element_class_init(CorvanaTextElementClass*) {}
static void corvana_text_element_init(CorvanaTextElement*) {}

} // extern "C"

namespace display::detail {

// The window is attached right after construction, before the widget can be shown or asked for its
// children. Like any new GTK widget it has a floating reference, which the container it is added
// to takes over.
GtkWidget* newAccessibleCanvas(const std::shared_ptr<kit::Window>& window)
{
    auto* canvas = reinterpret_cast<CorvanaCanvas*>(g_object_new(corvana_canvas_get_type(), nullptr));
    canvas->state->window = window;
    return GTK_WIDGET(canvas);
}

void accessibleCanvasPainted(GtkWidget* widget)
{
    // Every frame passes here: without a client this is the whole cost.
    CorvanaCanvas* canvas = asCanvas(widget);
    CanvasState* state = canvas ? canvas->state : nullptr;
    if (!state)
        return;
    // The role is not applied at creation, because it belongs to the toplevel, which the canvas
    // reaches only after being placed in it.
    if (state->appliedWindowRole < 0)
        applyWindowRole(*state); // the first frame
    // One timer at most is pending, and later frames add nothing to it: a frame at 0 ms starts it,
    // frames at 16 and 32 ms pass by, and the refresh at about 50 ms sees the newest state. The
    // last frame of an animation is never lost, since it either finds a timer waiting or starts
    // one.
    if (state->materialised && !state->refresh)
        state->refresh = g_timeout_add(kRefreshIntervalMs, refreshElements, state);
}

// Tells whether a client has caused the tree to be built; asking does not build it. Any other kind
// of widget gives false.
bool accessibleCanvasIsMaterialised(GtkWidget* widget)
{
    CorvanaCanvas* canvas = asCanvas(widget);
    return canvas && canvas->state && canvas->state->materialised;
}

} // namespace display::detail

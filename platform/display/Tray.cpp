#include "platform/display/Tray.h"

#include "platform/foundation/Data.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/statusbar/StatusBar.h"

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace display::detail {

namespace {

// Hosts show icons around 22 points; twice that keeps them sharp on dense panels.
constexpr double kIconDensity = 2;

// Describes what the tray shows of a menu, so a change of any of it is seen.
void describe(kit::Menu& menu, std::string& out)
{
    out += '{';
    for (const auto& item : menu.items()) {
        if (item->isSeparatorItem()) {
            out += "-;";
            continue;
        }
        out += item->title();
        out += '|';
        out += item->isHidden() ? 'h' : 's';
        out += item->isEffectivelyEnabled() ? 'e' : 'd';
        out += std::to_string(static_cast<int>(item->state()));
        // A new picture is a new image object: its address tells the change.
        out += item->image() ? std::to_string(reinterpret_cast<std::uintptr_t>(item->image().get())) : "-";
        if (item->submenu())
            describe(*item->submenu(), out);
        out += ';';
    }
    out += '}';
}

// The kit item a GTK menu item stands for.
struct ItemLink {
    std::weak_ptr<kit::MenuItem> item;
};

void onActivate(GtkMenuItem*, gpointer data)
{
    std::weak_ptr<kit::MenuItem> weak = static_cast<ItemLink*>(data)->item;
    // After GTK's signal: the action may rebuild the very menu it came from.
    foundation::DispatchQueue::main().async([weak] {
        if (auto item = weak.lock(); item && item->isEffectivelyEnabled())
            item->performAction();
    });
}

// The picture of a menu entry at its natural size, for hosts that show entry images; null without one.
GdkPixbuf* pixbufOf(const std::shared_ptr<kit::Image>& image)
{
    if (!image || !image->isValid())
        return nullptr;
    auto bitmap = image->bitmap(1);
    foundation::Data png = bitmap ? bitmap->pngRepresentation() : foundation::Data{};
    if (png.empty())
        return nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    if (!loader)
        return nullptr;
    GdkPixbuf* pixbuf = nullptr;
    if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr) &&
        gdk_pixbuf_loader_close(loader, nullptr))
        pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    else
        gdk_pixbuf_loader_close(loader, nullptr);
    if (pixbuf)
        g_object_ref(pixbuf);
    g_object_unref(loader);
    return pixbuf;
}

// An entry with its image: the exported menu carries an image menu item's picture as its icon.
GtkWidget* imageMenuItem(const std::string& title, GdkPixbuf* pixbuf)
{
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkWidget* widget = gtk_image_menu_item_new_with_label(title.c_str());
    gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(widget), gtk_image_new_from_pixbuf(pixbuf));
    gtk_image_menu_item_set_always_show_image(GTK_IMAGE_MENU_ITEM(widget), TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_object_unref(pixbuf);
    return widget;
}

void addItems(GtkMenuShell* shell, kit::Menu& menu, std::vector<std::weak_ptr<kit::MenuItem>>& linked)
{
    for (const auto& item : menu.items()) {
        GtkWidget* widget = nullptr;
        if (item->isSeparatorItem()) {
            widget = gtk_separator_menu_item_new();
        } else {
            if (item->view())
                LOG_DEBUG("The tray shows the menu item \"{}\" without its custom view", item->title());
            if (item->state() == kit::ControlStateValue::on) {
                widget = gtk_check_menu_item_new_with_label(item->title().c_str());
                gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), TRUE);
            } else if (GdkPixbuf* pixbuf = pixbufOf(item->image())) {
                widget = imageMenuItem(item->title(), pixbuf);
            } else {
                widget = gtk_menu_item_new_with_label(item->title().c_str());
            }
            gtk_widget_set_sensitive(widget, item->isEffectivelyEnabled());
            if (item->submenu()) {
                GtkWidget* submenu = gtk_menu_new();
                addItems(GTK_MENU_SHELL(submenu), *item->submenu(), linked);
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), submenu);
            } else {
                linked.push_back(item);
                g_signal_connect_data(
                    widget, "activate", G_CALLBACK(onActivate), new ItemLink{item},
                    [](gpointer data, GClosure*) { delete static_cast<ItemLink*>(data); }, GConnectFlags(0));
            }
        }
        gtk_menu_shell_append(shell, widget);
        // A hidden item keeps its place, out of sight.
        if (!item->isHidden())
            gtk_widget_show(widget);
    }
}

bool sessionBusHasOwner(GDBusConnection* bus, const char* name)
{
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", name), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    gboolean owned = FALSE;
    if (reply) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    return owned;
}

} // namespace

struct Tray::Entry {
    std::weak_ptr<kit::StatusItem> item;
    int number = 0;
    AppIndicator* indicator = nullptr;
    GtkWidget* menu = nullptr;
    std::shared_ptr<kit::Menu> shownMenu;
    std::string menuDescription = "\x01"; // nothing shown yet
    // The kit items the shown entries act on: once one is gone the entries are made again, also when an
    // item made in its place looks the same.
    std::vector<std::weak_ptr<kit::MenuItem>> linkedItems;
    std::shared_ptr<kit::Image> shownImage;
    bool imageShown = false;
    std::filesystem::path iconFile;
    int iconGeneration = 0;
    std::string shownTitle;
    int shownVisible = -1;

    explicit Entry(const std::shared_ptr<kit::StatusItem>& statusItem, int n)
        : item(statusItem)
        , number(n)
    {
        std::string id = "corvana-status-" + std::to_string(number);
        indicator = app_indicator_new(id.c_str(), "corvana", APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
        app_indicator_set_title(indicator, "Corvana");
        g_signal_connect(indicator, APP_INDICATOR_SIGNAL_CONNECTION_CHANGED,
                         G_CALLBACK(+[](AppIndicator*, gboolean connected, gpointer) {
                             if (connected)
                                 LOG_INFO("The tray host shows Corvana's status item");
                             else
                                 LOG_INFO("The tray host went away; the status item is not shown");
                         }),
                         nullptr);
        menu = gtk_menu_new();
        g_object_ref_sink(menu);
        app_indicator_set_menu(indicator, GTK_MENU(menu));
        watchMenuOpening();
    }

    ~Entry()
    {
        g_object_unref(indicator); // leaves the tray
        gtk_widget_destroy(menu);
        g_object_unref(menu);
        if (!iconFile.empty()) {
            std::error_code ignored;
            std::filesystem::remove(iconFile, ignored);
        }
    }

    // The host asks for the menu's layout as it opens it: the kit menu's delegate hears of it first, so
    // it can rebuild the menu, and the tray shows what it built.
    void watchMenuOpening()
    {
        if (!g_object_class_find_property(G_OBJECT_GET_CLASS(indicator), "dbus-menu-server"))
            return;
        GObject* server = nullptr;
        g_object_get(indicator, "dbus-menu-server", &server, nullptr);
        if (!server)
            return;
        GObject* root = nullptr;
        if (g_object_class_find_property(G_OBJECT_GET_CLASS(server), "root-node"))
            g_object_get(server, "root-node", &root, nullptr);
        g_object_unref(server);
        if (!root)
            return;
        g_signal_connect(root, "about-to-show", G_CALLBACK(+[](GObject*, gpointer self) -> gboolean {
                             static_cast<Entry*>(self)->menuWillOpen();
                             return TRUE;
                         }),
                         this);
        g_object_unref(root);
    }

    void menuWillOpen()
    {
        auto statusItem = item.lock();
        if (!statusItem || !statusItem->menu())
            return;
        auto kitMenu = statusItem->menu();
        if (auto delegate = kitMenu->delegate())
            delegate->menuWillOpen(*kitMenu);
        syncMenu(*statusItem);
    }

    void syncMenu(kit::StatusItem& statusItem)
    {
        std::shared_ptr<kit::Menu> kitMenu = statusItem.menu();
        std::string description;
        if (kitMenu)
            describe(*kitMenu, description);
        else
            description = "button:" + statusItem.button()->title() +
                          (statusItem.button()->appearsDisabled() ? "d" : "e");
        const bool stale = std::any_of(linkedItems.begin(), linkedItems.end(),
                                       [](const auto& linked) { return linked.expired(); });
        if (kitMenu == shownMenu && description == menuDescription && !stale)
            return;
        linkedItems.clear();
        shownMenu = kitMenu;
        menuDescription = description;
        // The same GTK menu throughout, so the exported menu keeps its root.
        GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
        for (GList* child = children; child; child = child->next)
            gtk_widget_destroy(GTK_WIDGET(child->data));
        g_list_free(children);
        if (kitMenu) {
            addItems(GTK_MENU_SHELL(menu), *kitMenu, linkedItems);
            return;
        }
        // Indicators open a menu, never run an action: an item without a menu gets a one-entry menu
        // doing what a click on its button does.
        auto button = statusItem.button();
        GtkWidget* open =
            gtk_menu_item_new_with_label(button->title().empty() ? "Open Corvana" : button->title().c_str());
        gtk_widget_set_sensitive(open, !button->appearsDisabled());
        std::weak_ptr<kit::StatusBarButton> weakButton = button;
        g_signal_connect_data(
            open, "activate", G_CALLBACK(+[](GtkMenuItem*, gpointer data) {
                auto weak = *static_cast<std::weak_ptr<kit::StatusBarButton>*>(data);
                foundation::DispatchQueue::main().async([weak] {
                    if (auto strong = weak.lock())
                        strong->performClick();
                });
            }),
            new std::weak_ptr<kit::StatusBarButton>(weakButton),
            [](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<kit::StatusBarButton>*>(data); },
            GConnectFlags(0));
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), open);
        gtk_widget_show(open);
    }

    void syncImage(kit::StatusItem& statusItem)
    {
        auto image = statusItem.button()->image();
        if (imageShown && image == shownImage)
            return;
        imageShown = true;
        shownImage = image;
        std::filesystem::path previous = iconFile;
        iconFile.clear();
        if (image && image->isValid()) {
            // Panels are dark more often than not: a template shape shows in white.
            auto shown = image->isTemplate() ? image->tinted(kit::Color::white()) : image;
            auto bitmap = shown->bitmap(kIconDensity);
            foundation::Data png = bitmap ? bitmap->pngRepresentation() : foundation::Data{};
            std::filesystem::path folder = foundation::StandardPaths::appCache() / "tray";
            (void)foundation::FileManager::defaultManager().createDirectory(
                folder, foundation::IntermediateDirectories::create);
            // A new name for every picture: hosts keep icons by name.
            std::string name =
                "corvana-status-" + std::to_string(number) + "-" + std::to_string(++iconGeneration);
            std::filesystem::path file = folder / (name + ".png");
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            out.close();
            if (!png.empty() && out) {
                iconFile = file;
                app_indicator_set_icon_theme_path(indicator, folder.c_str());
                app_indicator_set_icon_full(indicator, name.c_str(), "Corvana");
            } else {
                LOG_ERROR("Cannot write the status item's icon to {}", file.string());
            }
        }
        if (iconFile.empty())
            app_indicator_set_icon_full(indicator, "corvana", "Corvana");
        if (!previous.empty()) {
            std::error_code ignored;
            std::filesystem::remove(previous, ignored);
        }
    }

    void sync(kit::StatusItem& statusItem, bool itemChanged)
    {
        if (itemChanged) {
            syncImage(statusItem);
            const std::string& title = statusItem.button()->title();
            if (title != shownTitle) {
                shownTitle = title;
                app_indicator_set_label(indicator, title.c_str(), title.c_str());
            }
            if (int visible = statusItem.isVisible(); visible != shownVisible) {
                shownVisible = visible;
                app_indicator_set_status(indicator, visible ? APP_INDICATOR_STATUS_ACTIVE
                                                            : APP_INDICATOR_STATUS_PASSIVE);
            }
        }
        // Menus change without telling: compared each time.
        syncMenu(statusItem);
    }
};

Tray& Tray::shared()
{
    static auto* tray = new Tray; // lives as long as GTK
    return *tray;
}

void Tray::start()
{
    if (_started)
        return;
    _started = true;
    // Held for as long as the tray runs. An indicator asks for the session bus and starts watching the
    // tray host's name at once, and uses the bus it asked for when the host is found: with no
    // connection left open, both waited on a new one, and the host could be found first, with no bus
    // to register on (a GLib critical, and an item that never shows). With the process's connection
    // open, the bus comes at the next turn of the loop, before any answer about the host.
    _bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    kit::StatusBar::setChangeHandler([] { shared()._changed = true; });
    _changed = true;
}

void Tray::sync()
{
    if (!_started)
        return;
    const auto& items = kit::StatusBar::system().items();
    if (_changed) {
        // Items gone from the bar leave the tray.
        std::erase_if(_entries, [&](const std::unique_ptr<Entry>& entry) {
            auto item = entry->item.lock();
            return !item || std::find(items.begin(), items.end(), item) == items.end();
        });
        for (const auto& item : items) {
            bool known = std::any_of(_entries.begin(), _entries.end(),
                                     [&](const auto& entry) { return entry->item.lock() == item; });
            if (known)
                continue;
            if (!_bus) {
                static bool told = false;
                if (!std::exchange(told, true))
                    LOG_INFO("No session bus: status items are not shown in the tray");
                continue;
            }
            if (!sessionBusHasOwner(_bus, "org.kde.StatusNotifierWatcher"))
                LOG_INFO("No tray host runs on this desktop; the status item shows once one starts");
            static int nextNumber = 1;
            _entries.push_back(std::make_unique<Entry>(item, nextNumber++));
        }
    }
    bool itemChanged = _changed;
    _changed = false;
    for (auto& entry : _entries)
        if (auto item = entry->item.lock())
            entry->sync(*item, itemChanged);
}

} // namespace display::detail

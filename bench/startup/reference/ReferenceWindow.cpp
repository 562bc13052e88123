// The floor any GTK 3 program pays: one bare window of the size asked, painted once, then the program
// ends. Reports its first frame as Corvana does (see the start-up benchmark).
// Usage: bench_startup_reference <width> <height>

#include <gtk/gtk.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

bool drawn = false;

gboolean onDraw(GtkWidget*, cairo_t* cr, gpointer)
{
    cairo_set_source_rgb(cr, 0.15, 0.35, 0.85);
    cairo_paint(cr);
    drawn = true;
    return TRUE;
}

void onAfterPaint(GdkFrameClock*, gpointer window)
{
    if (!drawn)
        return;
    if (const char* descriptor = g_getenv("CORVANA_FIRST_FRAME_FD")) {
        int fd = std::atoi(descriptor);
        int width = gtk_widget_get_allocated_width(GTK_WIDGET(window));
        int height = gtk_widget_get_allocated_height(GTK_WIDGET(window));
        std::string line = "first-frame " + std::to_string(width) + "x" + std::to_string(height) + "\n";
        if (fd > STDERR_FILENO && write(fd, line.data(), line.size()) > 0)
            close(fd);
    }
    gtk_main_quit();
}

} // namespace

int main(int argc, char** argv)
{
    int width = argc > 2 ? std::atoi(argv[1]) : 960;
    int height = argc > 2 ? std::atoi(argv[2]) : 540;
    gtk_init(nullptr, nullptr);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Reference window");
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    gtk_widget_set_app_paintable(window, TRUE);
    g_signal_connect(window, "draw", G_CALLBACK(onDraw), nullptr);
    gtk_widget_realize(window);
    g_signal_connect(gtk_widget_get_frame_clock(window), "after-paint", G_CALLBACK(onAfterPaint), window);
    gtk_widget_show(window);
    gtk_main();
    return 0;
}

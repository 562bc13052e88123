/* A plain GTK 3 sign-in window, the start-up benchmark's anchor: a first screen of the kind Corvana's is,
 * made the toolkit's own way. A window of the size asked holding the logo (an SVG picture loaded through
 * GdkPixbuf), two labels, two entries and three buttons; its first frame is reported as the bare
 * reference window's is (the frame clock's after-paint once the window has drawn), then the program ends.
 * Usage: bench_startup_sign_in <width> <height> <logo.svg> */

#include <gtk/gtk.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static gboolean drawn = FALSE;

static gboolean on_draw(GtkWidget* widget, cairo_t* cr, gpointer data)
{
    (void)widget;
    (void)cr;
    (void)data;
    drawn = TRUE;
    return FALSE;
}

static void on_after_paint(GdkFrameClock* clock, gpointer window)
{
    (void)clock;
    if (!drawn)
        return;
    const char* descriptor = g_getenv("CORVANA_FIRST_FRAME_FD");
    if (descriptor) {
        int fd = atoi(descriptor);
        char line[64];
        int length = snprintf(line, sizeof line, "first-frame %dx%d\n",
                              gtk_widget_get_allocated_width(GTK_WIDGET(window)),
                              gtk_widget_get_allocated_height(GTK_WIDGET(window)));
        if (fd > STDERR_FILENO && length > 0 && write(fd, line, (size_t)length) > 0)
            close(fd);
    }
    gtk_main_quit();
}

static GtkWidget* labelled_entry(const char* placeholder, gboolean secret)
{
    GtkWidget* entry = gtk_entry_new();
    gtk_entry_set_placeholder_text(GTK_ENTRY(entry), placeholder);
    gtk_entry_set_visibility(GTK_ENTRY(entry), !secret);
    gtk_entry_set_width_chars(GTK_ENTRY(entry), 32);
    return entry;
}

int main(int argc, char** argv)
{
    int width = argc > 3 ? atoi(argv[1]) : 960;
    int height = argc > 3 ? atoi(argv[2]) : 540;
    const char* logo_path = argc > 3 ? argv[3] : "logo.svg";
    gtk_init(NULL, NULL);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Sign in");
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);

    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    gtk_widget_set_halign(column, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(column, GTK_ALIGN_CENTER);

    GError* error = NULL;
    GdkPixbuf* logo = gdk_pixbuf_new_from_file_at_scale(logo_path, 73, 18, TRUE, &error);
    if (!logo) {
        fprintf(stderr, "The logo %s cannot be loaded: %s\n", logo_path, error ? error->message : "?");
        g_clear_error(&error);
        return 1;
    }
    gtk_box_pack_start(GTK_BOX(column), gtk_image_new_from_pixbuf(logo), FALSE, FALSE, 0);
    g_object_unref(logo);

    gtk_box_pack_start(GTK_BOX(column), gtk_label_new("Sign in to your account"), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), labelled_entry("Email", FALSE), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), labelled_entry("Password", TRUE), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), gtk_button_new_with_label("Sign In"), FALSE, FALSE, 0);
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    gtk_box_set_homogeneous(GTK_BOX(row), TRUE);
    gtk_box_pack_start(GTK_BOX(row), gtk_button_new_with_label("Sign Up"), TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(row), gtk_button_new_with_label("Join a Meeting"), TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(column), row, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), gtk_label_new("Forgot your password?"), FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), column);

    g_signal_connect_after(window, "draw", G_CALLBACK(on_draw), NULL);
    gtk_widget_realize(window);
    g_signal_connect(gtk_widget_get_frame_clock(window), "after-paint", G_CALLBACK(on_after_paint), window);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
